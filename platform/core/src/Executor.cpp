#include <vyrcore/Executor.h>

#include "RunTask.h"
#include "System.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/smart_ptr/enable_shared_from_this.hpp>
#include <boost/smart_ptr/make_shared_object.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vyrcore::threads {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A sub-executor without a limit gets one share of its parent's threads, and the pool has a share's worth for each
// core. Two queues may then hang on a dead drive, and a third still keeps the machine busy.
constexpr int kShares = 3;
constexpr int kMinimumPoolSize = 16;

// Long enough that tiny tasks don't each pay for a trip through the pool; too short for a waiting queue to notice.
constexpr auto kTurnLength = 1ms;

/// Counts the tasks that have been accepted and not yet destroyed.
class WorkCounter
{
public:
    void Add() { ++mCount; }

    void Remove(std::size_t tasks)
    {
        if ((mCount -= tasks) == 0) {
            const std::lock_guard lock(mMutex);
            mIdle.notify_all();
        }
    }

    void WaitUntilIdle()
    {
        std::unique_lock lock(mMutex);
        mIdle.wait(lock, [this] { return mCount == 0; });
    }

    bool WaitUntilIdle(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mMutex);
        return mIdle.wait_for(lock, timeout, [this] { return mCount == 0; });
    }

private:
    std::atomic<std::size_t> mCount = 0;
    std::mutex mMutex;
    std::condition_variable mIdle;
};

class PoolExecutor final : public AsyncExecutor
{
public:
    static const boost::shared_ptr<PoolExecutor>& Get()
    {
        static const auto& sPool = *new boost::shared_ptr<PoolExecutor>(new PoolExecutor);
        return sPool;
    }

    /// Apart from the pool, so that asking whether there is work starts no threads.
    static WorkCounter& GetWork()
    {
        static auto& sWork = *new WorkCounter;
        return sWork;
    }

    void CallAsynchronously(Task task) override
    {
        GetWork().Add();
        boost::asio::post(mPool, [task = std::move(task)]() mutable {
            RunTask(task);
            GetWork().Remove(1);
        });
    }

    int GetThreadCount() const override { return mThreadCount; }
    void Flush() override { GetWork().WaitUntilIdle(); }

private:
    PoolExecutor()
    {
        for (int i = 0; i < mThreadCount; ++i) {
            std::thread([this] {
                system::MarkThreadAsWorker();
                mPool.attach();
            }).detach();
        }
    }

    const int mThreadCount =
        std::max(kMinimumPoolSize, static_cast<int>(std::thread::hardware_concurrency()) * kShares);
    boost::asio::thread_pool mPool{0};
};

class ThreadPerTaskExecutor final : public AsyncExecutor, public boost::enable_shared_from_this<ThreadPerTaskExecutor>
{
public:
    void CallAsynchronously(Task task) override
    {
        mWork.Add();
        PoolExecutor::GetWork().Add();
        const auto run = [self = shared_from_this(), shared = std::make_shared<Task>(std::move(task))] {
            RunTask(*shared);
            self->mWork.Remove(1);
            PoolExecutor::GetWork().Remove(1);
        };
        try {
            std::thread(run).detach();
        } catch (const std::system_error&) {
            // The system has no thread to spare.
            PoolExecutor::Get()->CallAsynchronously(run);
        }
    }

    int GetThreadCount() const override { return std::numeric_limits<int>::max(); }
    void Flush() override { mWork.WaitUntilIdle(); }

private:
    WorkCounter mWork;
};

/// Keeps its backlog to itself, and gives the parent at most one "turn" for each thread that it may use. A turn runs
/// tasks for a moment and then goes to the back of the parent's queue, which is what makes sub-executors fair.
class SubExecutor final : public AsyncThreadedExecutor, public boost::enable_shared_from_this<SubExecutor>
{
public:
    SubExecutor(AsyncExecutorPtr parent, int threadCount)
        : mParent(std::move(parent))
        , mThreadCount(threadCount)
    {}

    void CallAsynchronously(Task task) override
    {
        {
            const std::lock_guard lock(mMutex);
            if (mTerminated)
                return;
            mWaiting.push_back(std::move(task));
            mWork.Add();
            if (mTurns == mThreadCount)
                return;
            ++mTurns;
        }
        QueueTurn();
    }

    int GetThreadCount() const override { return mThreadCount; }
    void Flush() override { mWork.WaitUntilIdle(); }

    void Terminate() override
    {
        std::deque<Task> dropped;
        {
            const std::lock_guard lock(mMutex);
            mTerminated = true;
            dropped.swap(mWaiting);
        }
        const std::size_t count = dropped.size();
        dropped.clear();
        mWork.Remove(count);
    }

private:
    void QueueTurn()
    {
        mParent->CallAsynchronously([self = shared_from_this()] { self->TakeTurn(); });
    }

    void TakeTurn()
    {
        const auto end = Clock::now() + kTurnLength;
        do {
            Task task;
            if (!TakeTaskOrRetire(task))
                return;
            RunTask(task);
            mWork.Remove(1);
        } while (Clock::now() < end);
        QueueTurn();
    }

    bool TakeTaskOrRetire(Task& task)
    {
        const std::lock_guard lock(mMutex);
        if (mWaiting.empty()) {
            --mTurns;
            return false;
        }
        task.swap(mWaiting.front());
        mWaiting.pop_front();
        return true;
    }

    const AsyncExecutorPtr mParent;
    const int mThreadCount;
    WorkCounter mWork;

    std::mutex mMutex;
    std::deque<Task> mWaiting;
    int mTurns = 0;
    bool mTerminated = false;
};

} // namespace

AsyncExecutorPtr CreateIOBoundExecutor()
{
    return PoolExecutor::Get();
}

AsyncExecutorPtr CreateThreadPerTaskExecutor()
{
    return boost::make_shared<ThreadPerTaskExecutor>();
}

AsyncThreadedExecutorPtr CreateSubExecutor(AsyncExecutorPtr parent, int threadLimit)
{
    VYR_REQUIRE(parent != nullptr);
    const int offered = parent->GetThreadCount();
    const int threadCount = std::max(1, threadLimit < 0 ? offered / kShares : std::min(threadLimit, offered));
    return boost::make_shared<SubExecutor>(std::move(parent), threadCount);
}

bool WaitForIdleExecutors(std::chrono::milliseconds timeout)
{
    return PoolExecutor::GetWork().WaitUntilIdle(timeout);
}

} // namespace vyrcore::threads
