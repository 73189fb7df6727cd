#pragma once

#include "NoticeSchedule.h"
#include "System.h"

#include <functional>
#include <mutex>

namespace PVD {

/// Announces the changes of watched containers with `TXV::DirectoryChangedMessage`, each under the path by which it is
/// watched. One thread does the waiting; it sleeps while nothing is due. Any thread.
///
/// The panel starts to watch a folder only when its content has arrived, and restarts its watches at every arrival.
/// So that no change falls into those gaps, the system's watch begins when the folder is read and lingers after its
/// last user; what happens meanwhile is announced once somebody starts watching.
class FolderWatcher
{
public:
    /// Spans the reading of a container.
    class Reading
    {
    public:
        explicit Reading(UTF16String path);
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        ~Reading();

    private:
        const UTF16String mPath;
    };

    static FolderWatcher& Get();

    /// Counted for each path. A stop without a start is ignored.
    void Start(const UTF16String& path);
    void Stop(const UTF16String& path);

    /// For a container whose changes the system doesn't report.
    void NoteChange(const UTF16String& path);

    /// The handler is called on the watcher's thread, and must be quick.
    void SetMountsChangedHandler(std::function<void()> handler);

private:
    using Clock = NoticeSchedule::Clock;
    using WatchID = system::ChangeSource::WatchID;
    using Lock = std::unique_lock<std::mutex>;

    struct Container
    {
        int mWatchers = 0;
        int mReaders = 0;
        Clock::time_point mExpiry; ///< Counts while there is neither.
        std::optional<WatchID> mWatch;
        NoticeSchedule mSchedule;
    };

    FolderWatcher();

    [[noreturn]] void Run();

    // The mutex is held for all that follows. Those that take the lock let go of it while they look at the disk.
    void Arm(const UTF16String& path, Lock& lock);
    void Disarm(const UTF16String& path, Container& container);
    void Linger(Container& container);
    void NoteChange(Container& container);
    void Take(const system::ChangeSource::Changes& changes);
    void DoWhatIsDue(Lock& lock);
    void RemoveUnusedWatches();
    void WakeBy(Clock::time_point time);

    const KRB::ImmutableString mStation;
    system::ChangeSource mSource;

    std::mutex mMutex;
    std::map<UTF16String, Container> mContainers;
    std::map<WatchID, std::set<UTF16String>> mPathsByWatch;
    int mArmingCount = 0;
    std::optional<Clock::time_point> mWakeTime;
    std::function<void()> mMountsChangedHandler;
};

} // namespace PVD
