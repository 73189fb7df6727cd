/*
 * Checks in which order waiting takers get shares of a limited allowance, and which requests are
 * refused. Each test that queues first holds a share, lines up takers through Queue, releases the
 * share and compares the order noted. The held share must be released before Finish, which waits
 * for every taker.
 */
#include "support/Support.h"

#include "MemoryBudget.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using testing::ElementsAre;
using vyrmedia::MemoryBudget;

constexpr std::uint64_t kTotal = 100;
// A request above the total but not above this is granted while nothing else is held.
constexpr std::uint64_t kMostAlone = 400;

/// Takers that line up one after another while the allowance is held, and note the order in which they get it.
class Queue
{
public:
    explicit Queue(MemoryBudget& budget)
        : mBudget(budget)
    {}

    /// A taker that is given up notes its name only if it gets a share nonetheless.
    void Add(int name, std::uint64_t bytes, bool isInBackground = false, const std::atomic<bool>* givenUp = nullptr)
    {
        const std::size_t waiting = mBudget.CountWaiting();
        mTakers.emplace_back([this, name, bytes, isInBackground, givenUp] {
            // Neither scope is passed to Take, so both must live on the calling thread until it
            // returns.
            const std::optional<MemoryBudget::BackgroundScope> background =
                isInBackground ? std::optional<MemoryBudget::BackgroundScope>(std::in_place) : std::nullopt;
            const MemoryBudget::AbandonScope abandoned([givenUp] { return givenUp && givenUp->load(); });
            const auto share = mBudget.Take(bytes);
            // Declared after the share, so the lock goes first and the name is noted before the
            // share is given back.
            const std::lock_guard lock(mMutex);
            if (share)
                mOrder.push_back(name);
        });
        // Returns once the taker is counted as waiting, which makes the order of the Add calls the
        // order in line. If the request could be met at once, this might spin forever.
        while (mBudget.CountWaiting() == waiting)
            std::this_thread::yield();
    }

    std::vector<int> Finish()
    {
        // Destroying the threads joins them, so the order can then be read without the lock.
        mTakers.clear();
        return mOrder;
    }

private:
    MemoryBudget& mBudget;
    std::mutex mMutex;
    std::vector<int> mOrder;
    // Declared last, so the threads are joined before the mutex and the order they use are
    // destroyed.
    std::vector<std::jthread> mTakers;
};

TEST(MemoryBudget, WhatTheUserOpenedGoesBeforeTheRendersThatWaitedLonger)
{
    MemoryBudget budget(kTotal, kMostAlone);
    std::optional<MemoryBudget::Share> held = budget.Take(kTotal);
    Queue queue(budget);
    queue.Add(1, kTotal, true);
    queue.Add(2, kTotal, true);
    queue.Add(3, kTotal);
    queue.Add(4, kTotal, true);
    queue.Add(5, kTotal);
    held.reset();
    EXPECT_THAT(queue.Finish(), ElementsAre(3, 5, 1, 2, 4));
}

TEST(MemoryBudget, OneLargerThanTheAllowanceRunsAloneInItsTurnAndNoneLargerThanItsLimitEverDoes)
{
    MemoryBudget budget(kTotal, kMostAlone);
    std::optional<MemoryBudget::Share> held = budget.Take(kTotal / 10);
    Queue queue(budget);
    queue.Add(1, kMostAlone);
    queue.Add(2, kTotal / 10); // It would fit beside what is held, but comes later.
    held.reset();
    EXPECT_THAT(queue.Finish(), ElementsAre(1, 2));

    EXPECT_FALSE(budget.Take(kMostAlone + 1));
    EXPECT_TRUE(budget.Take(kMostAlone));
}

TEST(MemoryBudget, ARenderGivenUpWhileItWaitsTakesNothingWhenItsTurnComes)
{
    MemoryBudget budget(kTotal, kMostAlone);
    std::optional<MemoryBudget::Share> held = budget.Take(kTotal);
    // Declared before the queue, whose takers read it until they are joined.
    std::atomic<bool> isFolderLeft = false;
    Queue queue(budget);
    queue.Add(1, kTotal, true, &isFolderLeft);
    queue.Add(2, kTotal, true, &isFolderLeft);
    queue.Add(3, kTotal, true);
    // Set while all three still wait, so it is seen when their turn comes.
    isFolderLeft = true;
    held.reset();
    EXPECT_THAT(queue.Finish(), ElementsAre(3));
    EXPECT_TRUE(budget.Take(kTotal)) << "nothing is held for them";
}

} // namespace
