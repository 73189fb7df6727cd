#pragma once

#include <vyrmediabrowser/Export.h>

#include <vyrcore/Callback.h>
#include <vyrcore/ImmutableString.h>
#include <vyrcore/Strings.h>
#include <vyrcore/TypeErasedValue.h>
#include <vyrmediatypes/MediaTypes.h>

#include <map>
#include <utility>
#include <vector>

namespace vyrmediabrowser {

using vyrcore::Callback;
using vyrcore::TypeErasedValue;
using vyrcore::UTF16String;
using vyrcore::UTF16View;
using vyrcore::UTF8String;
using vyrcore::utility::ImmutableString;
using vyrmediatypes::TickTime;

/// The active content view.
enum MediaBrowserViewType : std::uint32_t {
    MediaBrowserViewType_List = 0,
    MediaBrowserViewType_Thumbnail = 1,
};

/// The layout of the thumbnail grid.
enum MediaBrowserIconViewType : std::uint32_t {
    MediaBrowserIconViewType_Standard = 0,
    MediaBrowserIconViewType_Square = 1,
};

/// The order of the thumbnail cells. Any greater value keeps the content's order too.
enum MediaBrowserSortType : std::uint32_t {
    MediaBrowserSortType_ByNameListDirection = 0, ///< By name, in the list view's direction.
    MediaBrowserSortType_ByName = 1,              ///< By name, in the thumbnail view's direction.
    MediaBrowserSortType_None = 2,
};

/// The list view and the thumbnail view each have their own.
enum MediaBrowserSortDirection : std::uint32_t {
    MediaBrowserSortDirection_Ascending = 0,
    MediaBrowserSortDirection_Descending = 1,
};

/// Why project items are requested.
enum GetProjectItem_Intent : std::uint32_t {
    GetProjectItem_Intent_General = 0,
    GetProjectItem_Intent_HoverPreview = 1, ///< For the player that scrubs under the resting pointer.
    GetProjectItem_Intent_HoverScrub = 2,   ///< For the player in the one selected cell.
    GetProjectItem_Intent_Uncached = 3,     ///< Neither answered from the cache nor kept in it.
};

/// An item of a selection or check list: its path, then the key under which its provider reported it.
using ItemPair = std::pair<UTF16String, UTF16String>;
using ItemList = std::vector<ItemPair>;

/// The marks of a clip that has been in a cell's player.
struct TranscodeClipSetting
{
    vyrmediatypes::FrameRate mFrameRate;
    TickTime mInPoint;
    TickTime mOutPoint;
};

/// By file path.
using TranscodeSettings = std::map<UTF16String, TranscodeClipSetting>;

/// One container of a chain.
struct ContainerNameListItem
{
    UTF16String mName;
    UTF16String mPath;

    friend bool operator==(const ContainerNameListItem&, const ContainerNameListItem&) = default;
};

/// Names a container: itself first, then each enclosing container, and the tree's root container last.
using ContainerChain = std::vector<ContainerNameListItem>;

} // namespace vyrmediabrowser
