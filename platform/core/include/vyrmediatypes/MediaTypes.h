#pragma once

#include <compare>
#include <cstdint>
#include <limits>

namespace vyrmediatypes {

/// A time in a clip, or a duration.
class TickTime
{
public:
    /// Every usual frame and sample lasts a whole number of ticks, the 1001-based rates included.
    static constexpr std::int64_t kTicksPerSecond = 705'600'000;

    constexpr TickTime() = default;
    constexpr explicit TickTime(std::int64_t ticks)
        : mTicks(ticks)
    {}

    /// To the nearest tick; saturates, and gives zero for what is not a number.
    static TickTime FromSeconds(double seconds);

    constexpr std::int64_t GetTicks() const { return mTicks; }
    constexpr double GetSeconds() const { return static_cast<double>(mTicks) / kTicksPerSecond; }

    /// These saturate, since a damaged file may claim any duration.
    friend TickTime operator+(TickTime a, TickTime b);
    friend TickTime operator-(TickTime a, TickTime b);
    friend TickTime operator*(TickTime time, double factor);

    friend constexpr auto operator<=>(const TickTime&, const TickTime&) = default;

private:
    std::int64_t mTicks = 0;
};

inline constexpr TickTime kTime_Zero;
inline constexpr TickTime kTime_Invalid{std::numeric_limits<std::int64_t>::min()};

/// Frames, or audio samples, in a second.
class FrameRate
{
public:
    /// In frames a second. Anything faster is taken for audio.
    static constexpr double kFastestVideo = 480;

    constexpr FrameRate() = default;

    /// `frames` in `seconds`: (30000, 1001). Zero unless both are positive.
    constexpr FrameRate(std::int32_t frames, std::int32_t seconds)
        : mTicksPerFrame(frames > 0 && seconds > 0 ? TickTime::kTicksPerSecond * seconds / frames : 0)
    {}

    constexpr TickTime GetFrameDuration() const { return TickTime(mTicksPerFrame); }
    constexpr double GetFramesPerSecond() const { return mTicksPerFrame ? 1 / GetFrameDuration().GetSeconds() : 0; }

    /// Whether this is a whole video rate slowed by 1000 / 1001, as 23.976 and 29.97 are.
    bool IsNTSC() const;

    friend constexpr bool operator==(const FrameRate&, const FrameRate&) = default;

private:
    std::int64_t mTicksPerFrame = 0;
};

inline constexpr FrameRate kFrameRate_Zero;
inline constexpr FrameRate kFrameRate_Video30{30, 1};

/// A pixel's width to its height.
struct PixelAspectRatio
{
    std::uint32_t mNumerator = 1;
    std::uint32_t mDenominator = 1;

    friend bool operator==(const PixelAspectRatio&, const PixelAspectRatio&) = default;
};

inline constexpr PixelAspectRatio kPixelAspectRatio_Square;

enum class RenderQuality { Draft = 2, Best = 4 };

/// How a time is written. Frames are always counted at the timecode's own rate.
enum class TimeDisplay {
    DropFrame = 102,    ///< "00;01;00;02" at 29.97 and 59.94; like `NonDropFrame` at other rates.
    NonDropFrame = 104, ///< "00:01:00:00". A rate too high for video, as audio's is, is shown at 30 frames.
    Unspecified = 999,  ///< Written like `NonDropFrame`.
};

/// The display that suits a rate. `ntscDisplay` is the answer for 29.97 and 59.94 when drop-frame is allowed.
TimeDisplay GetTimeDisplayForFrameRate(FrameRate rate, bool allowDropFrame, TimeDisplay ntscDisplay);

} // namespace vyrmediatypes
