/*
 * Writes a time as hours, minutes, seconds and frames. `GetString` picks the rate and whether
 * labels are dropped, `Locate` turns ticks into whole seconds plus frames, and the result is split
 * into four fields, of which leading zeros can be left out. The sign is set aside first, so the
 * arithmetic works on a magnitude.
 */
#include <KRB/Timecode.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace KRB {
namespace {

using namespace vyrmediatypes;

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kMinutesPerHour = 60;
constexpr int kFieldCount = 4;
constexpr int kSecondsAndFrames = 2;
constexpr int kFieldDigits = 2;

// Some containers keep times in milliseconds, so that a whole number of frames can come out just short.
constexpr TickTime kRoundingSlack{TickTime::kTicksPerSecond / 1000};

struct Position
{
    std::int64_t mSeconds = 0;
    std::int64_t mFrames = 0;
};

/// Drop-frame counting skips the first labels of every minute but each tenth: two at 29.97, four at 59.94.
std::int64_t CountSkippedLabels(std::int64_t frame, std::int64_t labelsPerSecond)
{
    constexpr std::int64_t kLabelsPerSecondForEachSkip = 15;
    constexpr std::int64_t kShortMinutesPerCycle = 9;

    const std::int64_t skip = labelsPerSecond / kLabelsPerSecondForEachSkip;
    const std::int64_t fullMinute = labelsPerSecond * kSecondsPerMinute;
    const std::int64_t shortMinute = fullMinute - skip;
    // At 30 labels a second a full minute has 1800 frames, a short one 1798, and the ten minutes
    // of a cycle 17982.
    const std::int64_t cycle = fullMinute + kShortMinutesPerCycle * shortMinute;
    // Taking `skip` off first makes up for the longer first minute. Frame 1799 gives 1797 / 1798 =
    // 0; frame 1800 gives 1, so it becomes label 1802, shown as 1:00;02.
    const std::int64_t shortMinutesBegun = std::max<std::int64_t>(frame % cycle - skip, 0) / shortMinute;
    return skip * (frame / cycle * kShortMinutesPerCycle + shortMinutesBegun);
}

/// NTSC rates are labelled as if they were whole; all others follow the clock.
Position Locate(std::int64_t ticks, FrameRate rate, bool dropFrame)
{
    const std::int64_t ticksPerFrame = rate.GetFrameDuration().GetTicks();
    if (!rate.IsNTSC())
        return {ticks / TickTime::kTicksPerSecond, ticks % TickTime::kTicksPerSecond / ticksPerFrame};

    // 29.97 rounds to 30, so without dropped labels 1800 frames read as one minute though they
    // last 60.06 seconds.
    const std::int64_t labelsPerSecond = std::llround(rate.GetFramesPerSecond());
    const std::int64_t frame = ticks / ticksPerFrame;
    const std::int64_t label = frame + (dropFrame ? CountSkippedLabels(frame, labelsPerSecond) : 0);
    return {label / labelsPerSecond, label % labelsPerSecond};
}

UTF16String PadNumber(std::int64_t number, int digits)
{
    const UTF16String text = vyrcore::ToDecimalString(number);
    // For a number longer than `digits`, a negative difference would turn into a huge length.
    return UTF16String(static_cast<std::size_t>(std::max<std::ptrdiff_t>(digits - std::ssize(text), 0)), u'0') + text;
}

} // namespace

UTF16String Timecode::GetString() const
{
    // `Locate` divides by the frame duration, so zero must not get that far.
    if (mTime == kTime_Invalid || mFrameRate.GetFrameDuration().GetTicks() == 0)
        return {};

    const FrameRate rate = mFrameRate.GetFramesPerSecond() > FrameRate::kFastestVideo ? kFrameRate_Video30 : mFrameRate;
    const bool dropFrame = GetTimeDisplayForFrameRate(rate, /*allowDropFrame=*/true, mFormat) == TimeDisplay::DropFrame;
    const TickTime magnitude = TickTime(std::abs(mTime.GetTicks())) + kRoundingSlack;
    const auto [seconds, frames] = Locate(magnitude.GetTicks(), rate, dropFrame);
    const std::int64_t minutes = seconds / kSecondsPerMinute;
    const std::array fields{minutes / kMinutesPerHour, minutes % kMinutesPerHour, seconds % kSecondsPerMinute, frames};

    const int leastFields = mStyle.mPadToFields ? std::clamp(mStyle.mMinimumFields, 1, kFieldCount) : kSecondsAndFrames;
    // The search ends before the last `leastFields` fields, so `field` is valid even when all are
    // zero. With 0, 0, 5, 12 and two fields kept, it stops at the 5.
    const auto* field = std::find_if(fields.begin(), fields.end() - leastFields, [](auto value) { return value != 0; });

    UTF16String text = mTime < kTime_Zero ? u"-" : u"";
    text += PadNumber(*field, mStyle.mLeadingDigits);
    while (++field != fields.end())
        text.append(dropFrame ? u";" : u":").append(PadNumber(*field, kFieldDigits));
    return text;
}

} // namespace KRB
