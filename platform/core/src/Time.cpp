/*
 * Provides a tick clock that can be frozen and advanced by hand, and formats dates in local time.
 * One atomic holds either the frozen time or the mark for a running clock.
 */
#include <vyrcore/Time.h>

#include "System.h"

#include <vyrcore/Error.h>

#include <array>
#include <atomic>

namespace vyrcore::utility {
namespace {

constexpr std::int64_t kRunning = -1;
std::atomic<std::int64_t> sFrozenTicks = kRunning;

} // namespace

HighPrecisionTime::TickCount HighPrecisionTime::GetTickCount()
{
    // Read once, so that the test and the result use the same value even if another thread freezes
    // the clock.
    const std::int64_t frozen = sFrozenTicks;
    return frozen == kRunning ? std::chrono::steady_clock::now().time_since_epoch() : TickCount(frozen);
}

void HighPrecisionTime::Freeze()
{
    sFrozenTicks = GetTickCount().count();
}

bool HighPrecisionTime::IsFrozen()
{
    return sFrozenTicks != kRunning;
}

void HighPrecisionTime::Advance(TickCount duration)
{
    VYR_REQUIRE(IsFrozen() && duration.count() >= 0);
    sFrozenTicks += duration.count();
}

UTF16String GetDisplayStringOfDate(std::int64_t nanosSince1970)
{
    // Rounds down also before 1970: -1 ns belongs to second -1, not 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::nanoseconds(nanosSince1970));
    const std::optional<std::tm> local = system::ToLocalTime(seconds.count());
    if (!local)
        return {};
    std::array<char, sizeof "2026-03-14 09:26:53"> text{};
    return ToUTF16({text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &*local)});
}

} // namespace vyrcore::utility
