/*
 * Checks the order, limit, dropping and aborting of requests that a task queue hands to an
 * asynchronous executor. Requests wrap lambdas, many of which append a letter to a shared log, so
 * the final text tells which ones ran and in what order. A gate can hold requests inside their
 * work while the test rearranges those behind them. Finish then opens the gate, flushes the
 * executor and returns the log.
 */
#include "model/TaskQueue.h"
#include "support/Support.h"

#include <thread>

namespace vyrmediabrowser {
namespace {

using namespace vyrcore::threads;
using Position = WorkQueue::Position;

// The interface is a parameter so that the same body can also be built as a request that is not an
// ITaskRequest.
template <class Interface>
class Work final : public KRB::Implements<Work<Interface>, Interface>
{
public:
    explicit Work(std::function<void()> work)
        : mWork(std::move(work))
    {}
    void Process() override { mWork(); }

private:
    const std::function<void()> mWork;
};

class TaskQueueTest : public testing::Test
{
protected:
    TaskQueuePtr MakeQueue(int limit) { return TaskQueue::Create(mExecutor, limit); }

    TaskRequestRef Doing(std::function<void()> work) { return KRB::Make<Work<ITaskRequest>>(std::move(work)); }

    TaskRequestRef Logging(char name)
    {
        return Doing([this, name] {
            // Under a limit above 1 two requests may append at the same moment.
            const std::lock_guard lock(mMutex);
            mLog += name;
        });
    }

    std::string Finish()
    {
        // The gate opens before the flush, which could not complete while a request is still held
        // there. After it the log is read without the lock.
        mGate.Open();
        mExecutor->Flush();
        return mLog;
    }

    const AsyncExecutorPtr mExecutor = CreateSubExecutor(CreateIOBoundExecutor(), 8);
    support::Gate mGate;
    std::mutex mMutex;
    std::string mLog;
};

TEST_F(TaskQueueTest, WaitingRequestsCanBeMovedAndRemovedAndEachRunsOnce)
{
    const auto queue = MakeQueue(1);
    const auto running = Doing(mGate.GetWaiter());
    const auto a = Logging('a'), b = Logging('b'), c = Logging('c'), d = Logging('d'), e = Logging('e');
    // The second b changes nothing, so the order stays a b c d e. Had it moved b to the back, the
    // run would end as "deba".
    for (const auto& request : {running, a, b, c, d, e, b})
        queue->AddRequest(request);

    // Moving d to the front, twice, gives d a b c e; moving a to the back gives d b c e a; without
    // c that leaves d b e a.
    queue->AddRequestAt(d, Position::Front);
    queue->AddRequestAt(d, Position::Front);
    queue->AddRequestAt(a, Position::Back);
    queue->AddRequestAt(running, Position::Front);
    EXPECT_TRUE(queue->RemoveRequest(c));
    EXPECT_FALSE(queue->RemoveRequest(c));
    EXPECT_FALSE(queue->IsRequestPending(c));
    EXPECT_TRUE(queue->IsRequestPending(e));

    // Once started, a request is no longer pending and cannot be removed, and adding it again does
    // not run it twice: the gate counts one arrival.
    EXPECT_FALSE(queue->RemoveRequest(running));
    EXPECT_FALSE(queue->IsRequestPending(running));
    queue->AddRequestAt(running, Position::Back);

    EXPECT_EQ(Finish(), "dbea");
    EXPECT_EQ(mGate.GetArrivals(), 1);
}

TEST_F(TaskQueueTest, WhatItCannotRunIsDropped)
{
    auto queue = MakeQueue(-1);
    queue->AddRequest(nullptr);
    queue->AddRequest(KRB::Make<Work<KRB::IThreadedQueueRequest>>([this] { mLog += 'x'; }));
    queue->AddRequestAt(Logging('y'), static_cast<Position>(2));
    // Destroying a queue can run what still waits in it, as the test with a limit of zero shows,
    // so the log must stay empty after this too.
    queue.reset();
    EXPECT_EQ(Finish(), "");
}

TEST_F(TaskQueueTest, AbortAllDropsTheWaitingAndFlagsTheRunning)
{
    const auto queue = MakeQueue(2);
    const auto first = Doing(mGate.GetWaiter()), second = Doing(mGate.GetWaiter());
    for (const auto& request : {first, second, Logging('a'), Logging('b')})
        queue->AddRequest(request);
    // Both requests must be inside their work before the abort, so that they are flagged as
    // running ones while a and b are dropped as waiting ones.
    ASSERT_TRUE(mGate.WaitForArrivals(2));

    queue->AbortAll();
    EXPECT_TRUE(first->IsAborted() && second->IsAborted());
    queue->AddRequest(Logging('c'));
    EXPECT_EQ(Finish(), "c");
}

TEST_F(TaskQueueTest, ARequestThatThrowsMakesRoomForTheNext)
{
    const auto queue = MakeQueue(1);
    queue->AddRequest(Doing([] { throw std::runtime_error("expected by the test"); }));
    // With a limit of 1, this one runs only if the exception gave the place back.
    queue->AddRequest(Logging('a'));
    EXPECT_EQ(Finish(), "a");
}

TEST_F(TaskQueueTest, ALimitOfZeroRunsNothingUntilTheQueueIsDestroyed)
{
    auto queue = MakeQueue(0);
    queue->AddRequest(Logging('a'));
    EXPECT_EQ(Finish(), "");
    queue.reset();
    // No flush comes between the reset and this read, so the request has to be done when the
    // destructor returns.
    EXPECT_EQ(mLog, "a");
}

TEST_F(TaskQueueTest, ThreadsThatAddAtOnceNeverExceedTheLimit)
{
    constexpr int kLimit = 2, kThreads = 4, kEach = 1000;
    const auto queue = MakeQueue(kLimit);
    std::atomic<int> running = 0, excesses = 0, runs = 0;
    const auto work = [&] {
        // The comparison adds 0 or 1: a third request at work makes the count 3, which exceeds 2
        // and is recorded. The yield after it widens the time in which requests can overlap.
        excesses += ++running > kLimit;
        std::this_thread::yield();
        --running;
        ++runs;
    };
    {
        // The enclosing block joins the threads at its end, so 4 * 1000 requests have been added
        // before Finish flushes.
        std::vector<std::jthread> threads(kThreads);
        for (auto& thread : threads) {
            thread = std::jthread([&] {
                for (int j = 0; j < kEach; ++j)
                    queue->AddRequest(Doing(work));
            });
        }
    }
    Finish();
    EXPECT_EQ(excesses, 0);
    EXPECT_EQ(runs, kThreads * kEach);
}

TEST_F(TaskQueueTest, NoRequestSlipsPastAbortAll)
{
    const auto queue = MakeQueue(4);
    for (int round = 0; round < 200; ++round) {
        std::atomic<bool> allAborted = false;
        std::atomic<int> slipped = 0;
        // The vector gets its full size at once because the lambdas refer to its elements from
        // other threads; growing it would move them.
        std::vector<TaskRequestRef> requests(50);
        for (auto& request : requests) {
            request = Doing([&] { slipped += allAborted && !request->IsAborted(); });
            queue->AddRequest(request);
        }
        queue->AbortAll();
        // Set after AbortAll has returned, so a request that sees it without being flagged itself
        // was missed by the abort.
        allAborted = true;
        Finish();
        ASSERT_EQ(slipped, 0);
    }
}

} // namespace
} // namespace vyrmediabrowser
