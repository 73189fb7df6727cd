#include "model/ProjectItemRequestor.h"

#include <HSK/Conform.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using namespace vyrcore::threads;
using Lock = RecursiveMutex::ScopedLock;

/// Leisurely requests get one thread in so many, which leaves threads free for what the user is looking at.
constexpr int kThreadsPerLeisurelyRequest = 2;

/// Each item that is kept pins some 10 KB of the heap in which it was probed, and few of a huge folder's are ever
/// asked for again.
constexpr std::size_t kMostCachedLeisurelyResults = 2000;

const AsyncExecutorPtr& MakeProcessWideExecutor()
{
    return *new AsyncExecutorPtr(CreateSubExecutor(CreateIOBoundExecutor(), kNoThreadLimit));
}

} // namespace

ProjectItemRequestor::ProjectItemRequestor()
{
    KRB::StationUtils::AddListener(mStation, this);
}

ProjectItemRequestor::~ProjectItemRequestor()
{
    KRB::StationUtils::RemoveListener(mStation, this);
}

AsyncExecutor& ProjectItemRequestor::GetExecutor(GetProjectItem_Intent intent)
{
    if (IsPreviewIntent(intent)) {
        static const auto& sPreviewExecutor = MakeProcessWideExecutor();
        return *sPreviewExecutor;
    }
    static const auto& sScrubExecutor = MakeProcessWideExecutor();
    return *sScrubExecutor;
}

void ProjectItemRequestor::RequestProjectItems(std::vector<UTF16String> paths, const PVD::ProviderWrapper* provider,
                                               ProjectItemsCompletion completion, GetProjectItem_Intent intent)
{
    Submit(std::move(paths), provider, std::move(completion), intent);
}

void ProjectItemRequestor::RequestProjectItemsAtLeisure(UTF16String path, const PVD::ProviderWrapper* provider,
                                                        ProjectItemsCompletion completion)
{
    mWaitingLeisurely.push_back({std::move(path), provider, std::move(completion)});
    SubmitLeisurelyRequests();
}

/// Returns the request that is now pending; nothing when the cache answered.
ProjectItemRequestRef ProjectItemRequestor::Submit(std::vector<UTF16String> paths, const PVD::ProviderWrapper* provider,
                                                   ProjectItemsCompletion completion, GetProjectItem_Intent intent)
{
    auto request = KRB::Make<ProjectItemRequest>(std::move(paths), provider, completion, intent, mStation.GetID());

    if (HSK::ProjectItems cached; mCache.GetCachedProjectItems(*request, cached)) {
        if (completion) {
            UpdateConforms(intent, cached);
            GetExecutor(intent).CallAsynchronously([completion, cached] { completion(cached); });
        }
        return nullptr;
    }

    {
        const Lock lock(mPendingMutex, "vyrmediabrowser::ProjectItemRequestor::RequestProjectItems");
        if (intent == GetProjectItem_Intent_HoverPreview) {
            if (const auto earlier = std::exchange(mPendingHoverPreview, request))
                earlier->Abort();
        }
        mPendingRequests.insert(request);
    }
    GetExecutor(intent).CallAsynchronously([request] { request->Process(); });
    return request;
}

void ProjectItemRequestor::SubmitLeisurelyRequests()
{
    constexpr auto kIntent = GetProjectItem_Intent_General;
    const std::size_t limit = std::max(1, GetExecutor(kIntent).GetThreadCount() / kThreadsPerLeisurelyRequest);

    while (mSubmittedLeisurely.size() < limit && !mWaitingLeisurely.empty()) {
        LeisurelyRequest next = std::move(mWaitingLeisurely.front());
        mWaitingLeisurely.pop_front();
        if (auto request = Submit({std::move(next.mPath)}, next.mProvider, std::move(next.mCompletion), kIntent))
            mSubmittedLeisurely.insert(std::move(request));
    }
}

std::size_t ProjectItemRequestor::AbortRequestsIf(const std::function<bool(const ProjectItemRequestRef&)>& predicate)
{
    const Lock lock(mPendingMutex, "vyrmediabrowser::ProjectItemRequestor::AbortRequestsIf");
    std::size_t count = 0;
    for (const auto& request : mPendingRequests) {
        if (predicate(request)) {
            request->Abort();
            ++count;
        }
    }
    return count;
}

void ProjectItemRequestor::AbortAllRequest()
{
    AbortRequestsIf([](const auto&) { return true; });
    mWaitingLeisurely.clear();
    // One that hangs on a dead drive must not hold up those of the next container.
    mSubmittedLeisurely.clear();
}

void ProjectItemRequestor::ClearCache()
{
    mCache.Clear();
    mLeisurelyResultCount = 0;
}

void ProjectItemRequestor::OnStationMessage(const KRB::Message& message)
{
    if (const auto* completed = message.As<ProjectItemRequestCompleted>())
        OnRequestCompleted(completed->mRequest);
}

void ProjectItemRequestor::OnRequestCompleted(const ProjectItemRequestRef& request)
{
    {
        const Lock lock(mPendingMutex, "vyrmediabrowser::ProjectItemRequestor::OnRequestCompleted");
        mPendingRequests.erase(request);
        if (mPendingHoverPreview == request)
            mPendingHoverPreview = nullptr;
    }
    const bool leisurely = mSubmittedLeisurely.erase(request) > 0;
    if (!request->IsAborted()) {
        if (!leisurely || ++mLeisurelyResultCount <= kMostCachedLeisurelyResults)
            mCache.CacheProjectItem(*request);
        UpdateConforms(request->GetIntent(), request->GetResults());
    }
    if (leisurely)
        SubmitLeisurelyRequests();
}

void ProjectItemRequestor::UpdateConforms(GetProjectItem_Intent intent, const HSK::ProjectItems& items)
{
    if (intent != GetProjectItem_Intent_HoverScrub)
        return;

    const Lock lock(mConformMutex, "vyrmediabrowser::ProjectItemRequestor::UpdateConforms");
    const std::set<HSK::ProjectItemRef> wanted(items.begin(), items.end());
    for (const auto& item : std::exchange(mConformingItems, items)) {
        if (!wanted.contains(item))
            QRW::ConformUtils::CancelConform(item);
    }
    for (const auto& item : items)
        QRW::ConformUtils::InitiateAsyncConform(HSK::ProjectItemUtils::GetMasterClip(item));
}

} // namespace vyrmediabrowser
