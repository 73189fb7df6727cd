/*
 * Sizes pictures whose pixels may not be square. The frame's width is stretched by the pixel
 * aspect while its height stays, and an aspect with a zero in it counts as square. One function
 * returns that size from the origin; the other centres the largest rectangle of that shape in an
 * area.
 */
#include <TXV/VideoFrame.h>

#include <algorithm>
#include <cmath>

namespace TXV {
namespace {

/// To the nearest pixel, and at least one.
std::int32_t ToLength(double length)
{
    constexpr double kLongest = std::numeric_limits<std::int32_t>::max();
    // The limits come before the cast, since converting a double that an int32 can't hold is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(std::round(length), 1.0, kLongest));
}

double GetSquarePixelWidth(const KRB::ParamRect& rect, vyrmediatypes::PixelAspectRatio pixelAspect)
{
    if (pixelAspect.mNumerator == 0 || pixelAspect.mDenominator == 0)
        return rect.Width();
    return static_cast<double>(rect.Width()) * pixelAspect.mNumerator / pixelAspect.mDenominator;
}

} // namespace

KRB::ParamRect AdjustPixelAspectRectToSquarePixelRect(const KRB::ParamRect& rect,
                                                      vyrmediatypes::PixelAspectRatio pixelAspect)
{
    if (rect.IsEmpty())
        return {};
    return {0, 0, ToLength(GetSquarePixelWidth(rect, pixelAspect)), rect.Height()};
}

KRB::ParamRect AdaptVideoRectToPAR(vyrmediatypes::PixelAspectRatio pixelAspect, const KRB::ParamRect& frame,
                                   const KRB::ParamRect& area)
{
    if (frame.IsEmpty() || area.IsEmpty())
        return area;
    const double shape = GetSquarePixelWidth(frame, pixelAspect) / frame.Height();
    // A 1440 x 1080 frame at 4:3 has shape 1.78; in a 960 x 960 area the width is min(960, 1707)
    // and the height min(960, 540), which leaves 210 above.
    const std::int32_t width = std::min(area.Width(), ToLength(area.Height() * shape));
    const std::int32_t height = std::min(area.Height(), ToLength(area.Width() / shape));
    const std::int32_t left = area.left + (area.Width() - width) / 2;
    const std::int32_t top = area.top + (area.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

} // namespace TXV
