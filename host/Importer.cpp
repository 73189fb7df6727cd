/*
 * Works through import jobs one at a time, hopping between worker threads and the main thread.
 * Import queues a job, StartNextJob has a worker turn its folders into files, and RequestBatch
 * asks for the items of the next few paths. The answer comes back to the main thread in OnBatch,
 * which reports it and then asks for the next batch or starts the next job. Work in flight reaches
 * the importer only through a weak pointer, so whatever arrives after its destruction is dropped.
 */
#include "Importer.h"

#include "MediaFiles.h"

#include <KRB/Paths.h>
#include <vyrcore/Executor.h>
#include <vyrmediabrowser/ProjectItemUtilities.h>

namespace host {
namespace {

using namespace vyrcore::threads;
using Paths = Importer::Paths;

// Few enough that a long import is seen to advance, and that quitting need not wait for it.
constexpr std::size_t kPathsPerBatch = 16;

Paths FindFiles(const Paths& paths, Importer::Stills stills, const std::function<bool()>& isAborted)
{
    if (stills == Importer::Stills::AsSequence && vyrmediabrowser::IsStillsAsSequenceCandidate(paths))
        return FindNumberedStills(paths.front());

    Paths files;
    for (const auto& path : paths) {
        if (!KRB::PathUtils::IsDirectory(path)) {
            files.push_back(path);
            continue;
        }
        // An aborted search gives a partial list, but nobody sees it: the importer is gone by
        // then.
        for (MediaFile& file : FindMediaFiles(path, isAborted))
            files.push_back(std::move(file.mPath));
    }
    return files;
}

/// The answer to one batch. A panel drops its requests when its folder is left or changes, and an import must not
/// be lost with them: when this goes unanswered, the host imports the files itself. Any thread.
class BatchAnswer
{
public:
    using Delivery = std::function<void(const HSK::ProjectItems&)>;

    BatchAnswer(Paths paths, Delivery deliver)
        : mPaths(std::move(paths))
        , mDeliver(std::move(deliver))
    {}
    // A copy would answer the same batch a second time from its own destructor.
    BatchAnswer(const BatchAnswer&) = delete;
    BatchAnswer& operator=(const BatchAnswer&) = delete;

    // Runs when the last holder of the shared answer lets go: at the end of RequestBatch if there
    // is no request, or when the panel discards its callback.
    ~BatchAnswer()
    {
        if (!mDeliver)
            return;
        // Paths and delivery move into the task, as this object is gone before the task runs.
        CreateIOBoundExecutor()->CallAsynchronously([paths = std::move(mPaths), deliver = std::move(mDeliver)] {
            HSK::ProjectItems items;
            for (const auto& path : paths)
                ImportFile(path, items);
            deliver(items);
        });
    }

    // To be called once: the exchange empties mDeliver, which also tells the destructor that
    // nothing is left to do.
    void Give(const HSK::ProjectItems& items) { std::exchange(mDeliver, nullptr)(items); }

private:
    Paths mPaths;
    Delivery mDeliver;
};

} // namespace

KRB::Result ImportFile(const vyrcore::UTF16String& path, HSK::ProjectItems& items)
{
    HSK::ProjectItemRef item = HSK::ProjectItemFactory::CreateProjectItemForFile(path);
    if (!item)
        return vyrmediabrowser::kResult_NoProjectItem;
    items.push_back(std::move(item));
    return KRB::kSuccess;
}

vyrcore::UTF16String GetFilePath(const HSK::ProjectItemRef& item)
{
    return HSK::MasterClipUtils::GetMediaFilePath(HSK::ProjectItemUtils::GetMasterClip(item));
}

void Importer::Import(Paths paths, Stills stills, RequestFunction request, Receiver receiver)
{
    mJobs.push_back({std::move(paths), stills, std::move(request), std::move(receiver)});
    // With more than one job an earlier one is still running, and OnBatch will get to this one.
    if (mJobs.size() == 1)
        StartNextJob();
}

void Importer::StartNextJob()
{
    if (mJobs.empty())
        return;
    Job& job = mJobs.front();
    CreateIOBoundExecutor()->CallAsynchronously(
        [weak = std::weak_ptr(mSelf), paths = std::move(job.mPaths), stills = job.mStills] {
            AsyncCallFromMainThread([weak, files = FindFiles(paths, stills, [&] { return weak.expired(); })]() mutable {
                if (const auto self = weak.lock()) {
                    (*self)->mJobs.front().mPaths = std::move(files);
                    (*self)->RequestBatch();
                }
            });
        });
}

void Importer::RequestBatch()
{
    const Job& job = mJobs.front();
    // 40 paths make batches of 16, 16 and 8. A job without files still makes one batch of 0, so
    // its receiver hears that it is done.
    const std::size_t count = std::min(kPathsPerBatch, job.mPaths.size() - job.mNextPath);
    const auto first = job.mPaths.begin() + static_cast<std::ptrdiff_t>(job.mNextPath);
    const Paths batch(first, first + static_cast<std::ptrdiff_t>(count));

    const auto answer =
        std::make_shared<BatchAnswer>(batch, [weak = std::weak_ptr(mSelf), count](const HSK::ProjectItems& items) {
            AsyncCallFromMainThread([weak, items, count] {
                if (const auto self = weak.lock())
                    (*self)->OnBatch(items, count);
            });
        });
    if (job.mRequest) {
        // The project gets items of its own, which the panel's players don't share.
        job.mRequest(
            batch, [answer](const HSK::ProjectItems& items) { answer->Give(items); },
            vyrmediabrowser::GetProjectItem_Intent_Uncached);
    }
}

void Importer::OnBatch(const HSK::ProjectItems& items, std::size_t pathCount)
{
    // The reference stays good if the receiver queues another job, since push_back on a deque
    // doesn't move its elements.
    Job& job = mJobs.front();
    job.mNextPath += pathCount;
    job.mProgress.mImported += items.size();
    // 16 paths with 14 items count 2 failures. The min keeps the unsigned difference from wrapping
    // when there are more items than paths.
    job.mProgress.mFailed += pathCount - std::min(pathCount, items.size());
    job.mProgress.mIsDone = job.mNextPath == job.mPaths.size();
    job.mReceiver(items, job.mProgress);

    if (!job.mProgress.mIsDone) {
        RequestBatch();
        return;
    }
    // Removed only after the receiver's call, so that a job queued from there waits its turn.
    mJobs.pop_front();
    StartNextJob();
}

} // namespace host
