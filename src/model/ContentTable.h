#pragma once

#include <vyrmediabrowser/ItemHandle.h>

#include <optional>
#include <unordered_map>

namespace vyrmediabrowser {

/// The items of one content reply, found by key or by path. User-interface thread only.
class ContentTable
{
public:
    /// An empty table.
    ContentTable();
    explicit ContentTable(PVD::SharedItemMap items);

    const PVD::SharedItemMap& GetItems() const { return mItems; }

    /// Both are empty when there is no such item. Of several with one path, the last in key order is found.
    ItemHandle FindByKey(const UTF16String& key) const;
    ItemHandle FindByPath(UTF16View path) const;

private:
    using PathIndex = std::unordered_map<UTF16View, const PVD::ItemMap::value_type*>;

    const PathIndex& GetPathIndex() const;

    PVD::SharedItemMap mItems;
    /// Made at first use: a folder that is only looked at never needs it.
    mutable std::optional<PathIndex> mPathIndex;
};

} // namespace vyrmediabrowser
