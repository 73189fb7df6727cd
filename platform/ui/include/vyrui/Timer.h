#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vyrui::ui {

/// Calls a function at an interval, by the clock of `vyrcore::utility::HighPrecisionTime`, until it is stopped or
/// destroyed; the function may do either. Ticks that were missed are not made up for.
class Timer
{
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { Stop(); }

    /// A timer that is running starts afresh.
    void Start(std::chrono::nanoseconds interval, std::function<void()> tick);
    void Stop();
    bool IsRunning() const { return mID != 0; }

private:
    std::uint64_t mID = 0;
};

} // namespace vyrui::ui
