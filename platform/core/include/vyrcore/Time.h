#pragma once

#include <vyrcore/Strings.h>

#include <chrono>

namespace vyrcore::utility {

/// The monotonic clock of the user interface. Its timers run on it.
class HighPrecisionTime
{
public:
    using TickCount = std::chrono::nanoseconds;

    static TickCount GetTickCount();
    static std::int64_t ConvertToNanos(TickCount ticks) { return ticks.count(); }

    /// For tests: stops the clock, which from then on moves only by `Advance`.
    static void Freeze();
    static bool IsFrozen();
    static void Advance(TickCount duration);
};

/// A file's time in the user's time zone, in a form that sorts: "2026-03-14 09:26:53".
UTF16String GetDisplayStringOfDate(std::int64_t nanosSince1970);

} // namespace vyrcore::utility
