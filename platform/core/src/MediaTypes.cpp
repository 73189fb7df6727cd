/*
 * Does tick arithmetic that saturates instead of overflowing, and picks the time display that
 * suits a frame rate.
 */
#include <vyrmediatypes/MediaTypes.h>

#include <algorithm>
#include <cmath>

namespace vyrmediatypes {
namespace {

// Saturation stops one short of `kTime_Invalid`.
constexpr std::int64_t kMostTicks = std::numeric_limits<std::int64_t>::max();

TickTime Saturate(double ticks)
{
    if (std::isnan(ticks))
        return kTime_Zero;
    // As a double the limit rounds up to 2^63, so whatever passes this test fits llround.
    if (std::abs(ticks) >= static_cast<double>(kMostTicks))
        return TickTime(ticks > 0 ? kMostTicks : -kMostTicks);
    return TickTime(std::llround(ticks));
}

TickTime SaturatingSum(std::int64_t a, std::int64_t b)
{
    // The first operand is limited before the addition, so the sum cannot overflow: with b = 5, a
    // is cut to kMostTicks - 5 at most.
    return TickTime(b >= 0 ? std::clamp(a, -kMostTicks, kMostTicks - b) + b : std::max(a, -kMostTicks - b) + b);
}

} // namespace

TickTime TickTime::FromSeconds(double seconds)
{
    return Saturate(seconds * kTicksPerSecond);
}

TickTime operator+(TickTime a, TickTime b)
{
    return SaturatingSum(a.mTicks, b.mTicks);
}

TickTime operator-(TickTime a, TickTime b)
{
    // The lowest 64-bit value has no positive counterpart, so it is raised by one before the
    // negation.
    return SaturatingSum(a.mTicks, -std::max(b.mTicks, -kMostTicks));
}

TickTime operator*(TickTime time, double factor)
{
    return Saturate(static_cast<double>(time.mTicks) * factor);
}

bool FrameRate::IsNTSC() const
{
    // Files also give these rates rounded, as 2997 / 100.
    constexpr double kSlowdown = 1.001;
    constexpr double kTolerance = 0.0002;
    // 29.97 gives 29.99997, well within the tolerance of 0.006; 24 gives 24.024, which is too far
    // from 24.
    const double whole = GetFramesPerSecond() * kSlowdown;
    return std::abs(whole - std::round(whole)) < whole * kTolerance && whole <= kFastestVideo;
}

TimeDisplay GetTimeDisplayForFrameRate(FrameRate rate, bool allowDropFrame, TimeDisplay ntscDisplay)
{
    constexpr double kDropFrameRate = 30;
    constexpr double kDoubleDropFrameRate = 60;
    // 29.97 rounds to 30 and may drop frames; 23.976 rounds to 24 and may not.
    const double whole = std::round(rate.GetFramesPerSecond());
    const bool canDropFrames = rate.IsNTSC() && (whole == kDropFrameRate || whole == kDoubleDropFrameRate);
    return allowDropFrame && canDropFrames ? ntscDisplay : TimeDisplay::NonDropFrame;
}

} // namespace vyrmediatypes
