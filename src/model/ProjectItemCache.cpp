#include "model/ProjectItemCache.h"

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using Lock = vyrcore::threads::RecursiveMutex::ScopedLock;

bool IsItemOfFile(const HSK::ProjectItemRef& item, const UTF16String& path)
{
    return HSK::MasterClipUtils::GetMediaFilePath(HSK::ProjectItemUtils::GetMasterClip(item)) == path;
}

} // namespace

void ProjectItemCache::CacheProjectItem(const ProjectItemRequest& request)
{
    const auto intent = request.GetIntent();
    if (intent == GetProjectItem_Intent_Uncached)
        return;
    const auto& paths = request.GetPaths();
    const auto& results = request.GetResults();

    const Lock lock(mMutex, "vyrmediabrowser::ProjectItemCache::CacheProjectItem");
    if (paths.size() == 1) {
        Store(paths.front(), intent, results);
    } else if (std::ranges::equal(results, paths, IsItemOfFile)) {
        for (std::size_t i = 0; i < paths.size(); ++i)
            Store(paths[i], intent, {results[i]});
    }
}

bool ProjectItemCache::GetCachedProjectItems(const ProjectItemRequest& request, HSK::ProjectItems& items) const
{
    if (request.GetIntent() == GetProjectItem_Intent_Uncached || request.GetPaths().empty())
        return false;

    const Lock lock(mMutex, "vyrmediabrowser::ProjectItemCache::GetCachedProjectItems");
    HSK::ProjectItems found;
    for (const auto& path : request.GetPaths()) {
        const HSK::ProjectItems* cached = Find(path, request.GetIntent());
        if (!cached)
            return false;
        found.insert(found.end(), cached->begin(), cached->end());
    }
    items = std::move(found);
    return true;
}

void ProjectItemCache::Clear()
{
    const Lock lock(mMutex, "vyrmediabrowser::ProjectItemCache::Clear");
    mScrubItems.clear();
    mGeneralItems.clear();
}

void ProjectItemCache::Store(const UTF16String& path, GetProjectItem_Intent intent, HSK::ProjectItems items)
{
    if (!IsPreviewIntent(intent)) {
        mScrubItems[path] = std::move(items);
        mGeneralItems.erase(path);
    } else if (!mScrubItems.contains(path)) {
        mGeneralItems[path] = std::move(items);
    }
}

const HSK::ProjectItems* ProjectItemCache::Find(const UTF16String& path, GetProjectItem_Intent intent) const
{
    if (const auto entry = mScrubItems.find(path); entry != mScrubItems.end())
        return &entry->second;
    const auto entry = mGeneralItems.find(path);
    return entry != mGeneralItems.end() && IsPreviewIntent(intent) ? &entry->second : nullptr;
}

} // namespace vyrmediabrowser
