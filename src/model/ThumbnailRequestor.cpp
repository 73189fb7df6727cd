/*
 * Turns requests for a path or a master clip into `ThumbnailRequest` jobs on a shared background
 * executor, with at most one job pending per path. `QueueRequest` records the job and starts it;
 * the completion message on `mStation` takes the entry out again. Aborting marks the pending jobs
 * and forgets them, as does destroying the requestor.
 */
#include <vyrmediabrowser/ThumbnailRequestor.h>

#include "model/FileUtilities.h"
#include "model/ThumbnailRequest.h"

#include <KRB/Paths.h>
#include <vyrcore/Executor.h>

namespace vyrmediabrowser {
namespace {

using namespace vyrcore::threads;

/// Null until it is needed. User-interface thread only.
AsyncThreadedExecutorPtr& ThumbExtractExecutor()
{
    // The pointer is never freed, so no static destructor ends the executor at exit;
    // `ReleaseThumbExtractExecutor` does that.
    static auto& sExecutor = *new AsyncThreadedExecutorPtr;
    return sExecutor;
}

} // namespace

ThumbnailRequestor::ThumbnailRequestor(ProjectItemRequestFunction requestProjectItems)
    : mRequestProjectItems(std::move(requestProjectItems))
{
    KRB::StationUtils::AddListener(mStation, this);
}

ThumbnailRequestor::~ThumbnailRequestor()
{
    KRB::StationUtils::RemoveListener(mStation, this);
    AbortAllRequest();
}

ImmutableString ThumbnailRequestor::GetStationID() const
{
    return mStation;
}

void ThumbnailRequestor::RequestThumbnail(const UTF16String& path)
{
    QueueRequest(path, nullptr);
}

void ThumbnailRequestor::RequestThumbnail(const HSK::MasterClipRef& masterClip)
{
    QueueRequest(HSK::MasterClipUtils::GetMediaInstanceString(masterClip), masterClip);
}

void ThumbnailRequestor::QueueRequest(UTF16String path, const HSK::MasterClipRef& masterClip)
{
    // Normalised before it becomes the key, since the completion message must carry the same path
    // to be matched. A second request for a pending path is dropped.
    NormalizeExistingPath(path);
    if (!KRB::PathUtils::IsValidPath(path) || mPendingRequests.contains(path))
        return;

    const auto request = KRB::Make<ThumbnailRequest>(path, masterClip, mRequestProjectItems, mStation.GetID());
    mPendingRequests.emplace(std::move(path), request);

    auto& executor = ThumbExtractExecutor();
    if (!executor)
        executor = CreateSubExecutor(CreateIOBoundExecutor(), kNoThreadLimit);
    // The task holds its own reference, so the request outlives an entry that `AbortAllRequest`
    // clears.
    executor->CallAsynchronously([request] { request->Process(); });
}

void ThumbnailRequestor::AbortAllRequest()
{
    for (const auto& [path, request] : mPendingRequests)
        request->Abort();
    mPendingRequests.clear();
}

void ThumbnailRequestor::OnStationMessage(const KRB::Message& message)
{
    if (const auto* completed = message.As<ThumbnailRequestCompleted>())
        OnRequestCompleted(completed->mPath);
}

void ThumbnailRequestor::OnRequestCompleted(const UTF16String& path)
{
    mPendingRequests.erase(path);
}

void ReleaseThumbExtractExecutor()
{
    // The slot is emptied first, so a later request makes a new executor.
    if (const auto executor = std::exchange(ThumbExtractExecutor(), nullptr)) {
        executor->Flush();
        executor->Terminate();
    }
    ReleaseFrameRenderer();
}

} // namespace vyrmediabrowser
