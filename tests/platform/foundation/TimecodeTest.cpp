/*
 * Checks how times are written as timecode text. AtFrame turns a frame number into a time at a
 * given rate, and the tables pair such timecodes with the text expected for that rate, display and
 * style.
 */
#include "support/Support.h"

#include <KRB/Timecode.h>

namespace {

using namespace vyrmediatypes;
using enum TimeDisplay;
using KRB::Timecode;

constexpr FrameRate k25{25, 1};
constexpr FrameRate k23976{24000, 1001};
constexpr FrameRate k2997{30000, 1001};
constexpr FrameRate k5994{60000, 1001};

Timecode AtFrame(std::int64_t frame, FrameRate rate, TimeDisplay display = NonDropFrame)
{
    return Timecode(TickTime(frame * rate.GetFrameDuration().GetTicks()), rate, display);
}

TEST(Timecode, IsWrittenAtItsRateAndDisplay)
{
    // Drop-frame numbering skips ;00 and ;01 at the start of every minute except each tenth. Frame
    // 1800 at 29.97 is therefore 00;01;00;02, and frame 17'982, which is 10 * 1800 - 9 * 2, falls
    // exactly on 00;10;00;00. At 59.94 four numbers are skipped. An invalid time or a rate of zero
    // gives empty text.
    const std::pair<Timecode, KRB::UTF16String> cases[] = {
        {Timecode(), u"00:00:00:00"},
        {AtFrame(137, k25, Unspecified), u"00:00:05:12"},
        {AtFrame(-26, k25), u"-00:00:01:01"},
        {AtFrame(9'000'000, k25), u"100:00:00:00"},
        {AtFrame(86'400, k23976, DropFrame), u"01:00:00:00"},
        {AtFrame(1800, k2997), u"00:01:00:00"},
        {AtFrame(1799, k2997, DropFrame), u"00;00;59;29"},
        {AtFrame(1800, k2997, DropFrame), u"00;01;00;02"},
        {AtFrame(3598, k2997, DropFrame), u"00;02;00;02"},
        {AtFrame(17'981, k2997, DropFrame), u"00;09;59;29"},
        {AtFrame(17'982, k2997, DropFrame), u"00;10;00;00"},
        {AtFrame(107'892, {2997, 100}, DropFrame), u"01;00;00;00"},
        {AtFrame(3600, k5994, DropFrame), u"00;01;00;04"},
        {AtFrame(45'000, {25, 2}), u"01:00:00:00"},
        {AtFrame(3, {1, 5}), u"00:00:15:00"},
        {AtFrame(72'000, {48'000, 1}), u"00:00:01:15"},
        {Timecode(TickTime::FromSeconds(0.1), k2997), u"00:00:00:03"}, // Three frames, in whole milliseconds.
        {Timecode(TickTime(INT64_MAX), k25), u"3631020:06:27:20"},
        {Timecode(kTime_Invalid, k25), u""},
        {Timecode(kTime_Zero, kFrameRate_Zero), u""},
    };
    for (const auto& [timecode, text] : cases)
        EXPECT_EQ(timecode.GetString(), text);
}

TEST(Timecode, TheShortStyleLeavesOutLeadingZeros)
{
    // At 25 frames a second, 1637 frames are 65 seconds and 12 frames, hence 1:05:12 with no zero
    // before the minute.
    const std::pair<int, KRB::UTF16String> cases[] = {
        {3, u"0:03"}, {137, u"5:12"}, {1637, u"1:05:12"}, {90'000, u"1:00:00:00"}};
    for (const auto& [frame, text] : cases) {
        Timecode timecode = AtFrame(frame, k25);
        timecode.SetStyle({1, 1, false});
        EXPECT_EQ(timecode.GetString(), text);
    }
}

} // namespace
