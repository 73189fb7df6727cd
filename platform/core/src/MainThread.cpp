#include <vyrcore/MainThread.h>

#include "RunTask.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vyrcore::threads {
namespace {

// Modules that use this library are initialised after it, so their static initialisers may ask too.
const std::thread::id kMainThread = std::this_thread::get_id();

constexpr std::size_t kLaneCount = static_cast<std::size_t>(Lane::Background) + 1;

class CallQueue
{
public:
    static CallQueue& Get()
    {
        static auto& sQueue = *new CallQueue;
        return sQueue;
    }

    void Post(Task task, Lane lane)
    {
        std::unique_lock lock(mMutex);
        mLanes[static_cast<std::size_t>(lane)].push_back(std::move(task));
        mCallsWaiting.notify_one();
        UnlockAndTellDriver(lock);
    }

    void SetWakeUp(Task wakeUp)
    {
        {
            const std::lock_guard lock(mWakeUpMutex);
            mWakeUp.swap(wakeUp);
        }
        std::unique_lock lock(mMutex);
        mDriverTold = false;
        UnlockAndTellDriver(lock);
    }

    bool Drain(std::chrono::milliseconds slice)
    {
        const auto end = std::chrono::steady_clock::now() + slice;
        std::unique_lock lock(mMutex);
        mDriverTold = false;
        while (HasCalls()) {
            Task task = TakeNext();
            // Before the call runs: it may start an event loop of its own, which must go on with the rest.
            UnlockAndTellDriver(lock);
            {
                const UserInterfaceCall call;
                RunTask(task);
            }
            lock.lock();
            if (std::chrono::steady_clock::now() >= end)
                break;
        }
        return HasCalls();
    }

    bool WaitForCalls(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mMutex);
        return mCallsWaiting.wait_for(lock, timeout, [this] { return HasCalls(); });
    }

private:
    bool HasCalls() const
    {
        return !std::ranges::all_of(mLanes, [](const auto& lane) { return lane.empty(); });
    }

    Task TakeNext()
    {
        do
            mLastLane = (mLastLane + 1) % mLanes.size();
        while (mLanes[mLastLane].empty());
        Task task = std::move(mLanes[mLastLane].front());
        mLanes[mLastLane].pop_front();
        return task;
    }

    void UnlockAndTellDriver(std::unique_lock<std::mutex>& lock)
    {
        const bool isNews = HasCalls() && !std::exchange(mDriverTold, true);
        lock.unlock();
        if (!isNews)
            return;
        const std::lock_guard wakeUpLock(mWakeUpMutex);
        if (mWakeUp)
            mWakeUp();
    }

    std::mutex mMutex;
    std::condition_variable mCallsWaiting;
    std::array<std::deque<Task>, kLaneCount> mLanes;
    std::size_t mLastLane = static_cast<std::size_t>(Lane::Background);
    bool mDriverTold = false;

    // Held during the call, so that a driver that has removed its function may go.
    std::mutex mWakeUpMutex;
    Task mWakeUp;
};

/// How deep the calls into the user interface go on this thread, and what waits for them to return.
thread_local int tCallDepth = 0;

std::deque<Task>& WaitingDestructions()
{
    static auto& sWaiting = *new std::deque<Task>;
    return sWaiting;
}

} // namespace

UserInterfaceCall::UserInterfaceCall()
{
    ++tCallDepth;
}

UserInterfaceCall::~UserInterfaceCall()
{
    if (--tCallDepth > 0 || !IsMainThread())
        return;
    // Each in turn. A destructor may make calls of its own, whose end then sees to the rest.
    auto& waiting = WaitingDestructions();
    while (tCallDepth == 0 && !waiting.empty()) {
        Task destroy = std::move(waiting.front());
        waiting.pop_front();
        destroy();
    }
}

void DestroyOnceCallsReturn(Task destroy)
{
    VYR_REQUIRE(IsMainThread());
    if (tCallDepth > 0)
        WaitingDestructions().push_back(std::move(destroy));
    else
        destroy();
}

bool IsMainThread()
{
    return std::this_thread::get_id() == kMainThread;
}

void AsyncCallFromMainThread(Task task, Lane lane)
{
    CallQueue::Get().Post(std::move(task), lane);
}

void MainThreadQueue::SetWakeUp(Task wakeUp)
{
    CallQueue::Get().SetWakeUp(std::move(wakeUp));
}

bool MainThreadQueue::Drain(std::chrono::milliseconds slice)
{
    VYR_REQUIRE(IsMainThread());
    return CallQueue::Get().Drain(slice);
}

bool MainThreadQueue::WaitForCalls(std::chrono::milliseconds timeout)
{
    return CallQueue::Get().WaitForCalls(timeout);
}

} // namespace vyrcore::threads
