#pragma once

#include "model/ProjectItemRequest.h"

#include <vyrcore/RecursiveMutex.h>

#include <unordered_map>

namespace vyrmediabrowser {

/// The project items of paths, each path with its own. Items made for hover scrub serve every intent; the others
/// don't serve hover scrub. That a path has no items is remembered too. Any thread.
class ProjectItemCache
{
public:
    /// The results of several paths are kept only when it is plain which item is whose.
    void CacheProjectItem(const ProjectItemRequest& request);
    /// Answers only when every path of the request is cached, with their items in the order of the paths.
    bool GetCachedProjectItems(const ProjectItemRequest& request, HSK::ProjectItems& items) const;
    void Clear();

private:
    using ItemsByPath = std::unordered_map<UTF16String, HSK::ProjectItems>;

    void Store(const UTF16String& path, GetProjectItem_Intent intent, HSK::ProjectItems items);
    const HSK::ProjectItems* Find(const UTF16String& path, GetProjectItem_Intent intent) const;

    mutable vyrcore::threads::RecursiveMutex mMutex;
    ItemsByPath mScrubItems;
    ItemsByPath mGeneralItems;
};

} // namespace vyrmediabrowser
