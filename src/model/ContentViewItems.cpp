/*
 * Carries the items of a drag and derives lists from them: all paths, all project items, or the
 * paths that have no project item yet. The derived lists are members that are rebuilt at every
 * call and returned by reference, so a caller sees a list change when it asks for the same one
 * again.
 */
#include <vyrmediabrowser/ContentViewItems.h>

#include "model/FileUtilities.h"

namespace vyrmediabrowser {

ContentViewBaseItem::ContentViewBaseItem(UTF16String path, TypeErasedValue state, TickTime inPoint, TickTime outPoint)
    : mPath(std::move(path))
    , mProviderState(std::move(state))
    , mInPoint(inPoint)
    , mOutPoint(outPoint)
{}

ContentViewBaseItem::~ContentViewBaseItem() = default;

std::vector<UTF16String> GetPaths(const ContentViewItems& items)
{
    std::vector<UTF16String> paths;
    paths.reserve(items.size());
    for (const auto& item : items)
        paths.push_back(item.mPath);
    return paths;
}

std::vector<TypeErasedValue> GetStates(const ContentViewItems& items)
{
    std::vector<TypeErasedValue> states;
    states.reserve(items.size());
    for (const auto& item : items)
        states.push_back(item.mProviderState);
    return states;
}

void ContentViewDragItem::AddProjectItem(HSK::ProjectItemRef item)
{
    mProjectItems.push_back(std::move(item));
}

void ContentViewDragItem::AddProjectItems(const HSK::ProjectItems& items)
{
    mProjectItems.insert(mProjectItems.end(), items.begin(), items.end());
}

ContentViewDragData::~ContentViewDragData() = default;

void ContentViewDragData::AddDragItem(ContentViewDragItem item)
{
    mDragItems.push_back(std::move(item));
}

// Replaces the earlier ones, whereas AddProjectItems on a drag item appends.
void ContentViewDragData::SetAdditionalProjectItems(HSK::ProjectItems items)
{
    mAdditionalProjectItems = std::move(items);
}

const HSK::ProjectItems& ContentViewDragData::GetProjectItems()
{
    // The additional items come first, then those of the drag items in the order they were added;
    // duplicates stay.
    mProjectItems = mAdditionalProjectItems;
    for (const auto& item : mDragItems) {
        const auto projectItems = item.GetProjectItems();
        mProjectItems.insert(mProjectItems.end(), projectItems.begin(), projectItems.end());
    }
    return mProjectItems;
}

const std::vector<UTF16String>& ContentViewDragData::GetPaths()
{
    mPaths.clear();
    for (const auto& item : mDragItems)
        mPaths.push_back(item.mPath);
    return mPaths;
}

// Fills `items` in step with the returned paths, so that equal indexes belong together. What
// `items` held before is lost, even when the result is empty.
const std::vector<UTF16String>& ContentViewDragData::GetPathsWithoutProjectItems(ContentViewItems& items,
                                                                                 bool skipCapsules)
{
    mPathsWithoutProjectItems.clear();
    items.clear();
    // Additional project items stand for the whole drag, so no path is reported next to them.
    if (!mAdditionalProjectItems.empty())
        return mPathsWithoutProjectItems;

    for (const auto& item : mDragItems) {
        // Given a clip with a project item, a capsule and a plain clip, the plain clip remains,
        // and the capsule too unless `skipCapsules` is set.
        if (item.CountProjectItems() > 0 || (skipCapsules && IsCapsuleFile(item.mPath)))
            continue;
        mPathsWithoutProjectItems.push_back(item.mPath);
        items.emplace_back(item.mPath, item.mProviderState, item.mInPoint, item.mOutPoint);
    }
    return mPathsWithoutProjectItems;
}

// The counterpart of `skipCapsules` above: it lists the capsules left out there. Additional
// project items make no difference here.
const std::vector<UTF16String>& ContentViewDragData::GetCapsulePathsOnly()
{
    mCapsulePaths.clear();
    for (const auto& item : mDragItems) {
        if (item.CountProjectItems() == 0 && IsCapsuleFile(item.mPath))
            mCapsulePaths.push_back(item.mPath);
    }
    return mCapsulePaths;
}

} // namespace vyrmediabrowser
