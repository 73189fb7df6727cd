#pragma once

#include <vyrmediabrowser/MenuEntryHandler.h>

#include <deque>
#include <functional>
#include <memory>

namespace host {

/// The host's own way to a file's project item, which it appends to `items`; answers a result code.
/// For worker threads.
KRB::Result ImportFile(const vyrcore::UTF16String& path, HSK::ProjectItems& items);

vyrcore::UTF16String GetFilePath(const HSK::ProjectItemRef& item);

/// Turns paths into project items in the background, and hands them over in the order in which they were asked for.
/// What is unfinished when it is destroyed is given up. User-interface thread only, as are the receivers' calls.
class Importer
{
public:
    using Paths = std::vector<vyrcore::UTF16String>;
    using RequestFunction = vyrmediabrowser::ProjectItemRequestFunction;

    struct Progress
    {
        std::size_t mImported = 0;
        std::size_t mFailed = 0;
        bool mIsDone = false;
    };

    /// Gets the items batch by batch, and at least one call.
    using Receiver = std::function<void(const HSK::ProjectItems& items, const Progress& progress)>;

    enum class Stills { Singly, AsSequence };

    /// A folder stands for all the media below it, and with `AsSequence` one numbered still also for those that follow
    /// it. `request` is the panel's; it is empty for paths that come from elsewhere.
    void Import(Paths paths, Stills stills, RequestFunction request, Receiver receiver);

private:
    void StartNextJob();
    void RequestBatch();
    void OnBatch(const HSK::ProjectItems& items, std::size_t pathCount);

    struct Job
    {
        Paths mPaths;
        Stills mStills;
        RequestFunction mRequest;
        Receiver mReceiver;
        std::size_t mNextPath = 0;
        Progress mProgress;
    };

    std::deque<Job> mJobs; ///< The first is being worked on.

    /// Held weakly by the work in flight. Workers only ask whether it has expired.
    const std::shared_ptr<Importer*> mSelf = std::make_shared<Importer*>(this);
};

} // namespace host
