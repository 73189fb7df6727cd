#pragma once

#include <vyrmediabrowser/Types.h>

#include <PVD/Items.h>

namespace vyrmediabrowser {

/// One item of a provider's reply. It is the size of two pointers and keeps the whole reply alive, so what it
/// returns, and any view of those texts, is good for as long as any handle of that reply lives. Any thread.
class ItemHandle
{
public:
    /// Stands for no item; only `operator bool` may be asked of it.
    ItemHandle() = default;
    /// `entry` is one of `items`.
    ItemHandle(const PVD::SharedItemMap& items, const PVD::ItemMap::value_type& entry)
        : mEntry(items, &entry)
    {}

    explicit operator bool() const { return mEntry != nullptr; }

    /// The key under which the provider reported the item, and all that it said of it.
    const UTF16String& GetKey() const { return mEntry->first; }
    const PVD::ItemFields& GetFields() const { return mEntry->second; }

    /// Each is empty when the provider left that field out.
    const UTF16String& GetPath() const { return GetFields().GetPath(); }
    const UTF16String& GetName() const { return GetFields().GetName(); }
    const TypeErasedValue& GetState() const { return GetFields().Get(PVD::kStateField); }

    /// It looks at the disk only when the provider didn't say.
    bool IsFolder() const { return GetFields().IsFolder(); }
    /// As selection and check lists name the item.
    ItemPair ToPair() const { return {GetPath(), GetKey()}; }

private:
    boost::shared_ptr<const PVD::ItemMap::value_type> mEntry;
};

} // namespace vyrmediabrowser
