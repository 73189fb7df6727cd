#pragma once

#include <KRB/Types.h>

#include <utility>

namespace PVD {

inline constexpr unsigned kMenuItemID_AddToFavorites = 31012;
inline constexpr unsigned kMenuItemID_RemoveFromFavorites = 31013;

/// An entry of a context menu. One made without an identifier is empty.
class MenuEntry
{
public:
    MenuEntry() = default;
    MenuEntry(unsigned menuItemID, KRB::UTF16String displayName)
        : mMenuItemID(menuItemID)
        , mDisplayName(std::move(displayName))
    {}

    unsigned GetMenuItemID() const { return mMenuItemID; }
    const KRB::UTF16String& GetDisplayName() const { return mDisplayName; }
    explicit operator bool() const { return mMenuItemID != 0; }

private:
    unsigned mMenuItemID = 0;
    KRB::UTF16String mDisplayName;
};

} // namespace PVD
