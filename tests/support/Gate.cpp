/*
 * Workers and the test meet in one `State`, which the gate and every copy of its waiter own
 * together, so a waiter can still use it once the gate is gone.
 */
#include "support/Gate.h"

#include "support/MainLoop.h"

#include <condition_variable>
#include <mutex>

namespace support {

struct Gate::State
{
    std::mutex mMutex;
    // Signals arrivals as well as the opening, so both sides notify all: waking one thread could
    // reach one that waits for the other.
    std::condition_variable mChanged;
    int mArrivals = 0;
    bool mOpen = false;
};

void Gate::Waiter::operator()() const
{
    std::unique_lock lock(mState->mMutex);
    ++mState->mArrivals;
    mState->mChanged.notify_all();
    mState->mChanged.wait(lock, [this] { return mState->mOpen; });
}

Gate::Gate()
{
    mWaiter.mState = std::make_shared<State>();
}

void Gate::Open()
{
    State& state = *mWaiter.mState;
    const std::lock_guard lock(state.mMutex);
    state.mOpen = true;
    state.mChanged.notify_all();
}

int Gate::GetArrivals() const
{
    const std::lock_guard lock(mWaiter.mState->mMutex);
    return mWaiter.mState->mArrivals;
}

bool Gate::WaitForArrivals(int count) const
{
    State& state = *mWaiter.mState;
    std::unique_lock lock(state.mMutex);
    return state.mChanged.wait_for(lock, kPatience, [&] { return state.mArrivals >= count; });
}

} // namespace support
