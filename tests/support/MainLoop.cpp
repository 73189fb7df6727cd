#include "support/MainLoop.h"

#include <vyrcore/Executor.h>

#include <gtest/gtest.h>

namespace support {
namespace {

using namespace std::chrono_literals;
using namespace vyrcore::threads;

// A condition may come true on a worker, with no call posted to say so.
constexpr auto kPollInterval = 1ms;

std::function<void()>& GetEventPump()
{
    static std::function<void()> sPump;
    return sPump;
}

bool HasPostedCalls()
{
    return MainThreadQueue::WaitForCalls(0ms);
}

void RunOneRound()
{
    MainThreadQueue::Drain(kPollInterval);
    if (const auto& pump = GetEventPump())
        pump();
}

} // namespace

bool RunUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "What the test waited for did not happen in " << kPatience.count() << " s.";
            return false;
        }
        MainThreadQueue::WaitForCalls(kPollInterval);
        RunOneRound();
    }
    return true;
}

void Settle()
{
    RunOneRound();
    // Workers first: once they are idle, nothing can add a call behind the test's back.
    RunUntil([] { return WaitForIdleExecutors(0ms) && !HasPostedCalls(); });
}

void RunPostedCalls()
{
    RunOneRound();
    RunUntil([] { return !HasPostedCalls(); });
}

void SetEventPump(std::function<void()> pump)
{
    GetEventPump() = std::move(pump);
}

} // namespace support
