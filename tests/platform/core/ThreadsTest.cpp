#include "support/Support.h"

#include <vyrcore/Executor.h>

#include <atomic>
#include <numeric>

namespace {

using namespace std::chrono_literals;
using namespace vyrcore::threads;
using support::Gate;
using testing::ElementsAre;

AsyncThreadedExecutorPtr MakeExecutor(int limit = kNoThreadLimit)
{
    return CreateSubExecutor(CreateIOBoundExecutor(), limit);
}

TEST(Executor, OneThreadRunsAFloodInOrder)
{
    std::vector<int> expected(100'000);
    std::iota(expected.begin(), expected.end(), 0);

    std::vector<int> ran;
    const auto executor = MakeExecutor(1);
    for (const int i : expected)
        executor->CallAsynchronously([&ran, i] { ran.push_back(i); });
    executor->Flush();
    EXPECT_EQ(ran, expected);
}

TEST(Executor, TwoHungQueuesLeaveThreadsForAThirdWhoseFlushIgnoresThem)
{
    Gate deadDrive;
    int hung = 0;
    for (const auto& executor : {MakeExecutor(), MakeExecutor()}) {
        for (int i = 0; i < 1000; ++i)
            executor->CallAsynchronously(deadDrive.GetWaiter());
        hung += executor->GetThreadCount();
    }
    ASSERT_TRUE(deadDrive.WaitForArrivals(hung));

    bool ran = false;
    const auto third = MakeExecutor();
    third->CallAsynchronously([&] { ran = true; });
    third->Flush();
    EXPECT_TRUE(ran);
    EXPECT_EQ(deadDrive.GetArrivals(), hung);
    EXPECT_FALSE(WaitForIdleExecutors(1ms));

    // Their tasks run although the executors have long been released.
    deadDrive.Open();
    EXPECT_TRUE(WaitForIdleExecutors(support::kPatience));
    EXPECT_EQ(deadDrive.GetArrivals(), 2000);
}

TEST(Executor, AnEndlessBacklogYieldsTheOnlyThread)
{
    const auto onlyThread = MakeExecutor(1);
    const auto busy = CreateSubExecutor(onlyThread, kNoThreadLimit);
    std::atomic<bool> stop = false;
    const Task again = [&] {
        if (!stop)
            busy->CallAsynchronously(again);
    };
    busy->CallAsynchronously(again);

    CreateSubExecutor(onlyThread, kNoThreadLimit)->CallAsynchronously([&] { stop = true; });
    support::RunUntil([&] { return stop.load(); });
    stop = true;
    onlyThread->Flush();
}

TEST(Executor, FlushOutlastsFailuresFollowUpsAndWhatTasksHold)
{
    const auto executor = MakeExecutor();
    const auto held = std::make_shared<int>(0);
    testing::internal::CaptureStderr();
    executor->CallAsynchronously([] { throw 1; });
    executor->CallAsynchronously([&executor, held] {
        executor->CallAsynchronously([held] { ++*held; });
        throw std::runtime_error("bad\nfile");
    });
    executor->Flush();

    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("bad?file\n"));
    EXPECT_EQ(*held, 1);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Executor, TerminateDropsWhatWaitsAndWhatComesLater)
{
    Gate gate;
    const auto executor = MakeExecutor(1);
    executor->CallAsynchronously(gate.GetWaiter());
    executor->CallAsynchronously(gate.GetWaiter());
    ASSERT_TRUE(gate.WaitForArrivals(1));

    executor->Terminate();
    executor->CallAsynchronously(gate.GetWaiter());
    gate.Open();
    executor->Flush();
    EXPECT_EQ(gate.GetArrivals(), 1);
}

class MainThreadTest : public testing::Test
{
protected:
    MainThreadTest()
    {
        MainThreadQueue::SetWakeUp([this] { ++mWakeUps; });
    }
    ~MainThreadTest() override { MainThreadQueue::SetWakeUp({}); }

    void Post(char name, Lane lane = Lane::Normal)
    {
        AsyncCallFromMainThread([this, name] { mRan += name; }, lane);
    }

    std::atomic<int> mWakeUps = 0;
    std::string mRan;
};

TEST_F(MainThreadTest, AFloodInOneLaneDoesNotHoldUpTheOther)
{
    for (const char name : std::string("12345"))
        Post(name, Lane::Background);
    Post('a');
    Post('b');
    support::RunPostedCalls();
    EXPECT_THAT(mRan, testing::AnyOf("a1b2345", "1a2b345"));
}

TEST_F(MainThreadTest, TheDriverIsToldOnceForABurstAndAgainForWhatASliceLeaves)
{
    Post('a');
    Post('b');
    EXPECT_EQ(mWakeUps, 1);

    EXPECT_TRUE(MainThreadQueue::Drain(0ms));
    EXPECT_EQ(mRan, "a");
    EXPECT_EQ(mWakeUps, 2);

    EXPECT_FALSE(MainThreadQueue::Drain(0ms));
    EXPECT_EQ(mWakeUps, 2);
    Post('c');
    EXPECT_EQ(mWakeUps, 3);
    support::RunPostedCalls();
}

TEST_F(MainThreadTest, ACallThatRunsAnEventLoopOfItsOwnKeepsTheRestFlowing)
{
    AsyncCallFromMainThread([&] {
        EXPECT_EQ(mWakeUps, 2);
        support::RunPostedCalls();
        mRan += '.';
    });
    AsyncCallFromMainThread([] { throw std::runtime_error("expected by the test"); });
    Post('a');
    support::RunPostedCalls();
    EXPECT_EQ(mRan, "a.");
}

TEST_F(MainThreadTest, AnObjectReleasedByAWorkerDiesOnTheMainThread)
{
    struct Witness
    {
        explicit Witness(std::vector<bool>& deaths)
            : mDeaths(deaths)
        {}
        ~Witness() { mDeaths.push_back(IsMainThread()); }
        std::vector<bool>& mDeaths;
    };
    std::vector<bool> deaths;
    MakeExecutor()->CallAsynchronously([&deaths] {
        EXPECT_FALSE(IsMainThread());
        MakeMainThreadShared<Witness>(deaths);
    });
    support::Settle();
    EXPECT_THAT(deaths, ElementsAre(true));
}

TEST_F(MainThreadTest, WhatGoesDuringCallsIsDestroyedOnceTheOutermostHasReturned)
{
    // Outside any call, at once.
    DestroyOnceCallsReturn([this] { mRan += 'a'; });
    EXPECT_EQ(mRan, "a");

    {
        const UserInterfaceCall outer;
        {
            const UserInterfaceCall inner;
            DestroyOnceCallsReturn([this] {
                mRan += 'b';
                // What a destructor's own calls close takes its turn behind what was waiting already.
                const UserInterfaceCall own;
                DestroyOnceCallsReturn([this] { mRan += 'c'; });
            });
            DestroyOnceCallsReturn([this] { mRan += 'd'; });
        }
        EXPECT_EQ(mRan, "a");
    }
    EXPECT_EQ(mRan, "abdc");

    // A posted call is one too.
    AsyncCallFromMainThread([this] {
        DestroyOnceCallsReturn([this] { mRan += 'f'; });
        mRan += 'e';
    });
    support::RunPostedCalls();
    EXPECT_EQ(mRan, "abdcef");
}

} // namespace
