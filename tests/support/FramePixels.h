/*
 * Reads single pixels out of a frame's memory and compares them with the colors of the test clips.
 * `QuartersOf` samples the middle of each quarter in the order in which `kFourColors` lists them,
 * so its result can be matched against that list.
 */
#pragma once

#include "support/Support.h"
#include "support/TestClips.h"

#include <TXV/VideoFrame.h>

namespace support {

/// As it lies in memory, so premultiplied; `x` and `y` run from 0 to 1, from the top left.
inline ClipColor ColorAt(const TXV::VideoFrameRef& frame, double x = 0.5, double y = 0.5)
{
    const KRB::ParamRect bounds = frame->GetBounds();
    const auto memory = frame.Require<TXV::IPixelAddress>()->GetPixelAddress();
    // Rows lie bottom up in memory while `y` runs down: at a height of 100, a `y` of 0.25 gives
    // row 99 - 25 = 74.
    const int row = bounds.Height() - 1 - static_cast<int>(y * bounds.Height());
    const std::uint8_t* pixel =
        &memory[row * frame.Require<TXV::IRowLayout>()->GetRowBytes() + static_cast<int>(x * bounds.Width()) * 4L];
    return {pixel[2], pixel[1], pixel[0], pixel[3]};
}

/// In reading order.
inline std::vector<ClipColor> QuartersOf(const TXV::VideoFrameRef& frame)
{
    return {ColorAt(frame, 0.25, 0.25), ColorAt(frame, 0.75, 0.25), ColorAt(frame, 0.25, 0.75),
            ColorAt(frame, 0.75, 0.75)};
}

MATCHER_P(LooksLike, color, "looks like " + testing::PrintToString(color))
{
    return IsNear(arg, color);
}

// Takes a pair, as `testing::Pointwise` passes it, to compare two lists.
MATCHER(LookAlike, "")
{
    return IsNear(std::get<0>(arg), std::get<1>(arg));
}

inline const std::vector<ClipColor> kFourColors{kClipRed, kClipGreen, kClipBlue, kClipYellow};
inline const ClipPainter kFourQuarters = Quarters(kClipRed, kClipGreen, kClipBlue, kClipYellow);

} // namespace support
