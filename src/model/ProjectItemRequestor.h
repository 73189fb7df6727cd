#pragma once

#include "model/ProjectItemCache.h"

#include <vyrcore/Executor.h>

#include <deque>
#include <set>

namespace vyrmediabrowser {

/// Finds project items in the background, and remembers them. A completion runs on a worker thread, and not at all
/// when its request was aborted first. Made and destroyed on the user-interface thread.
class ProjectItemRequestor final : public vyrcore::utility::RefCountedObject, public KRB::Listener
{
public:
    ProjectItemRequestor();
    ~ProjectItemRequestor() override;

    /// A hover preview that has to run aborts the one before it. Any thread.
    void RequestProjectItems(std::vector<UTF16String> paths, const PVD::ProviderWrapper* provider,
                             ProjectItemsCompletion completion, GetProjectItem_Intent intent);

    /// A general request that nobody is waiting to see. However many there are, only a few at a time are handed to
    /// the executor, so they hold up no other request, and only the first few thousand results are cached.
    /// User-interface thread only.
    void RequestProjectItemsAtLeisure(UTF16String path, const PVD::ProviderWrapper* provider,
                                      ProjectItemsCompletion completion);

    /// Aborts requests that the executors have, and answers how many. Any thread.
    std::size_t AbortRequestsIf(const std::function<bool(const ProjectItemRequestRef&)>& predicate);
    /// Aborts all those, and drops the leisurely ones that wait. User-interface thread only.
    void AbortAllRequest();

    /// User-interface thread only.
    void ClearCache();

private:
    struct LeisurelyRequest
    {
        UTF16String mPath;
        const PVD::ProviderWrapper* mProvider;
        ProjectItemsCompletion mCompletion;
    };

    static vyrcore::threads::AsyncExecutor& GetExecutor(GetProjectItem_Intent intent);

    ProjectItemRequestRef Submit(std::vector<UTF16String> paths, const PVD::ProviderWrapper* provider,
                                 ProjectItemsCompletion completion, GetProjectItem_Intent intent);
    void SubmitLeisurelyRequests();
    void OnStationMessage(const KRB::Message& message) override;
    void OnRequestCompleted(const ProjectItemRequestRef& request);
    void UpdateConforms(GetProjectItem_Intent intent, const HSK::ProjectItems& items);

    KRB::UniqueStation mStation;
    ProjectItemCache mCache;

    vyrcore::threads::RecursiveMutex mPendingMutex;
    std::set<ProjectItemRequestRef> mPendingRequests;
    ProjectItemRequestRef mPendingHoverPreview; ///< The newest one; those before it are aborted.

    vyrcore::threads::RecursiveMutex mConformMutex;
    HSK::ProjectItems mConformingItems;

    std::deque<LeisurelyRequest> mWaitingLeisurely;
    std::set<ProjectItemRequestRef> mSubmittedLeisurely;
    std::size_t mLeisurelyResultCount = 0; ///< Since the cache was cleared.
};

} // namespace vyrmediabrowser
