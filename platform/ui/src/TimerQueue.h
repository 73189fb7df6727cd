#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace vyrui::detail {

/// Every running `ui::Timer`. Whatever drives the user-interface thread calls `RunDue` when the next one is due.
class TimerQueue
{
public:
    using Time = std::chrono::nanoseconds;

    static TimerQueue& Get();

    /// Never answers 0.
    std::uint64_t Add(Time interval, std::function<void()> tick);
    void Remove(std::uint64_t id);

    /// On the clock of `HighPrecisionTime`; empty when no timer runs.
    std::optional<Time> GetNextDue() const;
    void RunDue();

    /// The function is called whenever the answer of `GetNextDue` may have changed.
    void SetRescheduleFunction(std::function<void()> reschedule);

private:
    struct Entry
    {
        Time mDue;
        Time mInterval;
        /// Shared, so that a tick may stop its own timer.
        std::shared_ptr<std::function<void()>> mTick;
    };

    void Reschedule() const;

    std::map<std::uint64_t, Entry> mEntries;
    std::uint64_t mLastID = 0;
    std::function<void()> mReschedule;
};

} // namespace vyrui::detail
