/*
 * Watches the folders behind containers that are being read or watched, and posts a message to the
 * user-interface thread when a change is due. One detached thread waits for changes, enters them
 * in the containers' schedules and does what is due; other threads reach it by setting an earlier
 * wake time. A single mutex guards the shared state and is released while waiting and while adding
 * a watch. A container that nobody uses lingers with its watch, so that Start can follow a reading
 * without missing a change.
 */
#include "FolderWatcher.h"

#include "Containers.h"

#include <TXV/Messages.h>

#include <thread>
#include <utility>

namespace PVD {
namespace {

using namespace std::chrono_literals;

// Far longer than a busy panel takes from the end of a listing to the start of its watch.
constexpr auto kLingerTime = 5s;

} // namespace

FolderWatcher::Reading::Reading(UTF16String path)
    : mPath(std::move(path))
{
    FolderWatcher& watcher = Get();
    Lock lock(watcher.mMutex);
    Container& container = watcher.mContainers[mPath];

    // The listing will show all earlier changes, and nobody else is waiting to hear of them.
    if (container.mWatchers == 0 && container.mReaders == 0)
        container.mSchedule = {};
    // Counted before Arm gives up the lock, so the container can't expire in the meantime.
    ++container.mReaders;

    // Even when it is armed: by now the path may lead to another folder.
    watcher.Arm(mPath, lock);
}

FolderWatcher::Reading::~Reading()
{
    FolderWatcher& watcher = Get();
    const Lock lock(watcher.mMutex);
    Container& container = watcher.mContainers[mPath];
    --container.mReaders;
    watcher.Linger(container);
}

FolderWatcher& FolderWatcher::Get()
{
    // Never destroyed, as the detached thread goes on using it.
    static auto& sWatcher = *new FolderWatcher;
    return sWatcher;
}

FolderWatcher::FolderWatcher()
    : mStation(KRB::kStation_DirectoryChange)
{
    std::thread([this] { Run(); }).detach();
}

void FolderWatcher::Start(const UTF16String& path)
{
    Lock lock(mMutex);
    Container& container = mContainers[path];
    ++container.mWatchers;
    // A change noted during the reading set no wake-up while nobody watched, so it is made up for
    // here.
    if (const auto due = container.mSchedule.GetDueTime())
        WakeBy(*due);
    if (!container.mWatch)
        Arm(path, lock);
}

void FolderWatcher::Stop(const UTF16String& path)
{
    const Lock lock(mMutex);
    // A Stop without a matching Start is ignored, which keeps the count from falling below zero.
    if (const auto found = mContainers.find(path); found != mContainers.end() && found->second.mWatchers > 0) {
        --found->second.mWatchers;
        Linger(found->second);
    }
}

void FolderWatcher::NoteChange(const UTF16String& path)
{
    const Lock lock(mMutex);
    if (const auto found = mContainers.find(path); found != mContainers.end())
        NoteChange(found->second);
}

void FolderWatcher::SetMountsChangedHandler(std::function<void()> handler)
{
    const Lock lock(mMutex);
    mMountsChangedHandler = std::move(handler);
}

void FolderWatcher::Run()
{
    Lock lock(mMutex);
    for (;;) {
        std::optional<std::chrono::milliseconds> timeout;
        // Rounded up so that the wait doesn't end just short of the time: 0.4 ms left becomes 1
        // ms, and a time already past becomes 0.
        if (mWakeTime)
            timeout = std::max(0ms, std::chrono::ceil<std::chrono::milliseconds>(*mWakeTime - Clock::now()));

        lock.unlock();
        const auto changes = mSource.Wait(timeout);
        lock.lock();

        Take(changes);
        if (mWakeTime && *mWakeTime <= Clock::now())
            DoWhatIsDue(lock);
    }
}

// Releases the lock while the watch is added, so references into mContainers that a caller took
// earlier may be stale afterwards.
void FolderWatcher::Arm(const UTF16String& path, Lock& lock)
{
    const UTF16String folder = GetFolderOfContainer(path);
    if (folder.empty())
        return;

    ++mArmingCount;
    lock.unlock();
    const std::optional<WatchID> watch = mSource.AddWatch(folder);
    lock.lock();
    --mArmingCount;

    const auto [found, hadExpired] = mContainers.try_emplace(path);
    Container& container = found->second;
    // The container expired during the unlocked call and has just been created anew; without a
    // fresh expiry nothing would plan its removal.
    if (hadExpired)
        Linger(container);
    if (watch == container.mWatch)
        return;
    Disarm(path, container);
    container.mWatch = watch;
    // A set, because several container paths can share a watch, such as a root container and its
    // folder.
    if (watch)
        mPathsByWatch[*watch].insert(path);
}

void FolderWatcher::Disarm(const UTF16String& path, Container& container)
{
    // Only detaches the path. The watch itself goes in RemoveUnusedWatches, once no path is left
    // on it.
    if (const auto watch = std::exchange(container.mWatch, std::nullopt)) {
        mPathsByWatch[*watch].erase(path);
        WakeBy(Clock::now() + kLingerTime);
    }
}

void FolderWatcher::Linger(Container& container)
{
    container.mExpiry = Clock::now() + kLingerTime;
    if (container.mWatchers == 0 && container.mReaders == 0)
        WakeBy(container.mExpiry);
}

void FolderWatcher::NoteChange(Container& container)
{
    container.mSchedule.NoteChange(Clock::now());
    if (const auto due = container.mSchedule.GetDueTime(); due && container.mWatchers > 0)
        WakeBy(*due);
}

void FolderWatcher::Take(const system::ChangeSource::Changes& changes)
{
    for (const WatchID watch : changes.mChanged) {
        const auto found = mPathsByWatch.find(watch);
        if (found == mPathsByWatch.end())
            continue;
        // Loops over a copy, because Disarm erases the path from the original set.
        for (const UTF16String& path : std::set(found->second)) {
            Container& container = mContainers[path];
            NoteChange(container);
            if (changes.mGone.contains(watch))
                Disarm(path, container);
        }
    }
    // Nobody can tell which folders the lost changes were in, so each armed container counts as
    // changed.
    if (changes.mSomeWereLost) {
        for (auto& [path, container] : mContainers) {
            if (container.mWatch)
                NoteChange(container);
        }
    }
    // The handler runs on the watcher's thread with the mutex held.
    if (changes.mMountsChanged && mMountsChangedHandler)
        mMountsChangedHandler();
}

void FolderWatcher::DoWhatIsDue(Lock& lock)
{
    const Clock::time_point now = Clock::now();
    // Cleared first, since WakeBy accepts only earlier times and the old one would block those
    // that the loop finds.
    mWakeTime.reset();

    // Collected now and posted after the loop: Arm releases the lock, and other threads may then
    // change the map under the iterator.
    std::vector<UTF16String> duePaths;
    for (auto entry = mContainers.begin(); entry != mContainers.end();) {
        auto& [path, container] = *entry;
        if (container.mWatchers == 0 && container.mReaders == 0) {
            if (container.mExpiry <= now) {
                Disarm(path, container);
                entry = mContainers.erase(entry);
                continue;
            }
            WakeBy(container.mExpiry);
        } else if (const auto due = container.mSchedule.GetDueTime(); due && container.mWatchers > 0) {
            if (*due <= now) {
                container.mSchedule.NoteNotice(now);
                duePaths.push_back(path);
            } else {
                WakeBy(*due);
            }
        }
        ++entry;
    }
    RemoveUnusedWatches();

    for (const UTF16String& path : duePaths) {
        // Another folder may have taken the place of one that went.
        if (!mContainers[path].mWatch)
            Arm(path, lock);
        // Posted after the attempt to arm, so that a new watch already covers changes made while
        // the receiver reloads.
        KRB::StationUtils::PostMessageToUIThread(mStation, TXV::DirectoryChangedMessage(path),
                                                 vyrcore::threads::Lane::Normal);
    }
}

void FolderWatcher::RemoveUnusedWatches()
{
    for (auto entry = mPathsByWatch.begin(); entry != mPathsByWatch.end();) {
        const auto& [watch, paths] = *entry;
        if (!paths.empty()) {
            ++entry;
        } else if (mArmingCount > 0) {
            // Whoever is arming may just have been given this very watch.
            WakeBy(Clock::now() + kLingerTime);
            return;
        } else {
            mSource.RemoveWatch(watch);
            entry = mPathsByWatch.erase(entry);
        }
    }
}

void FolderWatcher::WakeBy(Clock::time_point time)
{
    // With a wake-up set for second 12, a request for 10 replaces it and one for 15 is dropped;
    // DoWhatIsDue works out later times again when it runs.
    if (!mWakeTime || time < *mWakeTime) {
        mWakeTime = time;
        mSource.WakeUp();
    }
}

} // namespace PVD
