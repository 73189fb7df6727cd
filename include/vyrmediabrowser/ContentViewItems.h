#pragma once

#include <vyrmediabrowser/Types.h>

#include <HSK/Project.h>

namespace vyrmediabrowser {

/// One item of a content view, as the host's handlers and hooks get it. A plain value, for any thread.
class VYRMEDIABROWSER_API ContentViewBaseItem
{
public:
    /// `state` is what the item's provider wants back with the path.
    ContentViewBaseItem(UTF16String path, TypeErasedValue state, TickTime inPoint = {}, TickTime outPoint = {});
    ContentViewBaseItem(const ContentViewBaseItem&) = default;
    ContentViewBaseItem(ContentViewBaseItem&&) = default;
    ContentViewBaseItem& operator=(const ContentViewBaseItem&) = default;
    ContentViewBaseItem& operator=(ContentViewBaseItem&&) = default;
    virtual ~ContentViewBaseItem();

    /// Copies of the first two fields.
    UTF16String GetPath() const { return mPath; }
    TypeErasedValue GetState() const { return mProviderState; }

    UTF16String mPath;
    TypeErasedValue mProviderState;
    TickTime mInPoint;
    TickTime mOutPoint;
};

/// In the order in which the view hands them over.
using ContentViewItems = std::vector<ContentViewBaseItem>;

/// The items' paths, and their provider states, in the items' order.
VYRMEDIABROWSER_API std::vector<UTF16String> GetPaths(const ContentViewItems& items);
VYRMEDIABROWSER_API std::vector<TypeErasedValue> GetStates(const ContentViewItems& items);

/// A dragged item, with the project items that are already known for it.
class VYRMEDIABROWSER_API ContentViewDragItem : public ContentViewBaseItem
{
public:
    using ContentViewBaseItem::ContentViewBaseItem;

    /// Both append.
    void AddProjectItem(HSK::ProjectItemRef item);
    void AddProjectItems(const HSK::ProjectItems& items);

    /// Those that were added, in that order.
    std::uint64_t CountProjectItems() const { return mProjectItems.size(); }
    HSK::ProjectItems GetProjectItems() const { return mProjectItems; }

private:
    HSK::ProjectItems mProjectItems;
};

/// The payload of a drag out of the panel. A reference that a getter returns is good until that getter's next call.
/// One thread at a time.
class VYRMEDIABROWSER_API ContentViewDragData
{
public:
    virtual ~ContentViewDragData();

    /// The items are dragged in the order in which they were added.
    void AddDragItem(ContentViewDragItem item);
    std::vector<ContentViewDragItem> GetDragItems() const { return mDragItems; }

    /// Project items that are dragged besides the items.
    void SetAdditionalProjectItems(HSK::ProjectItems items);

    /// Whether there is no drag item; additional project items don't count.
    bool empty() const { return mDragItems.empty(); }

    /// The additional project items, then those of each drag item.
    const HSK::ProjectItems& GetProjectItems();
    /// The path of each drag item.
    const std::vector<UTF16String>& GetPaths();

    /// The paths that have yet to be imported, with their items in `items`. None when there are additional
    /// project items, since those carry the drag.
    const std::vector<UTF16String>& GetPathsWithoutProjectItems(ContentViewItems& items, bool skipCapsules);

    /// The paths of the graphics and motion-graphics templates that have no project items.
    const std::vector<UTF16String>& GetCapsulePathsOnly();

private:
    HSK::ProjectItems mProjectItems;
    std::vector<UTF16String> mPaths;
    std::vector<UTF16String> mPathsWithoutProjectItems;
    std::vector<UTF16String> mCapsulePaths;
    HSK::ProjectItems mAdditionalProjectItems;
    std::vector<ContentViewDragItem> mDragItems;
};

} // namespace vyrmediabrowser
