#pragma once

#include <KRB/Types.h>
#include <vyrmediatypes/MediaTypes.h>

namespace KRB {

/// A time with the rate and the display in which it is written.
class Timecode
{
public:
    struct Style
    {
        int mMinimumFields = 4;   ///< Of hours, minutes, seconds and frames; leading fields of zero are left out.
        int mLeadingDigits = 2;   ///< The least digits of the first field.
        bool mPadToFields = true; ///< Without it the least that is written is seconds and frames: "5:12".
    };

    /// The default rate is not zero: a duration that has yet to be measured is told apart from one that can't be.
    explicit Timecode(vyrmediatypes::TickTime time = vyrmediatypes::kTime_Zero,
                      vyrmediatypes::FrameRate rate = vyrmediatypes::kFrameRate_Video30,
                      vyrmediatypes::TimeDisplay format = vyrmediatypes::TimeDisplay::Unspecified)
        : mTime(time)
        , mFrameRate(rate)
        , mFormat(format)
    {}

    vyrmediatypes::TickTime GetTime() const { return mTime; }
    vyrmediatypes::FrameRate GetFrameRate() const { return mFrameRate; }
    vyrmediatypes::TimeDisplay GetFormat() const { return mFormat; }

    void SetTime(vyrmediatypes::TickTime time) { mTime = time; }
    void SetFormat(vyrmediatypes::TimeDisplay format, vyrmediatypes::FrameRate rate)
    {
        mFormat = format;
        mFrameRate = rate;
    }
    void SetStyle(const Style& style) { mStyle = style; }

    /// "00:00:05:12" in the default style. Empty for an invalid time or a rate of zero.
    UTF16String GetString() const;

private:
    vyrmediatypes::TickTime mTime;
    vyrmediatypes::FrameRate mFrameRate;
    vyrmediatypes::TimeDisplay mFormat;
    Style mStyle;
};

} // namespace KRB
