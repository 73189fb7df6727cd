/*
 * Allocates bitmaps, copies pixels in and out, and fits colours to their alpha. Rows are reached
 * from the top through a negative step, since the bottom one lies first in memory. The colour
 * passes share one walk that skips opaque pixels, which neither of them would change.
 */
#include "Bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vyrmedia {
namespace {

constexpr std::ptrdiff_t kAlignment = 64;
constexpr int kOpaque = 255;

void CopyRows(KRB::ParamDimension size, const std::uint8_t* from, std::ptrdiff_t fromStep, std::uint8_t* to,
              std::ptrdiff_t toStep)
{
    for (std::ptrdiff_t y = 0; y < size.height; ++y)
        std::memcpy(to + y * toStep, from + y * fromStep, std::size_t{size.width} * Bitmap::kBytesPerPixel);
}

template <class Visitor>
void ForEachTranslucentPixel(const Bitmap& bitmap, Visitor visit)
{
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        std::uint8_t* pixel = bitmap.GetPixel(0, y);
        for (int x = 0; x < bitmap.GetWidth(); ++x, pixel += Bitmap::kBytesPerPixel) {
            if (pixel[Bitmap::kAlphaByte] != kOpaque)
                visit(pixel);
        }
    }
}

} // namespace

bool Bitmap::IsSaneSize(std::int64_t width, std::int64_t height)
{
    // Both sides are checked before they are multiplied, so the product can't overflow. 16384 by
    // 8192 is just allowed.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

std::ptrdiff_t Bitmap::GetRowBytes(int width)
{
    // Rounds up to whole alignment units: 101 pixels take 404 bytes and get 448.
    return (std::ptrdiff_t{width} * kBytesPerPixel + kAlignment - 1) / kAlignment * kAlignment;
}

Bitmap::Bitmap(KRB::ParamDimension size)
{
    if (!IsSaneSize(size.width, size.height))
        return;
    mSize = size;

    // Aligned here: the allocator can't give a freed aligned block to the next request of the same size, and a long
    // scroll through thumbnails would leave hundreds of mebibytes of such holes.
    const std::size_t bytes = GetByteCount() + kAlignment;
    // The `kAlignment` in `bytes` is slack behind the last row in memory, for code that runs past
    // it; this second one lets the start move up to a boundary.
    std::size_t room = bytes + kAlignment;
    const boost::shared_ptr<std::uint8_t[]> block(new std::uint8_t[room]());
    void* start = block.get();
    // Shares ownership with `block` but points at the aligned byte, so the address that `new` gave
    // is the one freed.
    mMemory = {block, static_cast<std::uint8_t*>(std::align(kAlignment, bytes, start, room))};
}

Bitmap Bitmap::CopyOf(KRB::ParamDimension size, const std::uint8_t* topRow, std::ptrdiff_t rowStep)
{
    Bitmap copy(size);
    if (copy)
        CopyRows(size, topRow, rowStep, copy.GetPixel(0, 0), copy.GetRowStep());
    return copy;
}

void Bitmap::CopyTo(std::uint8_t* topRow, std::ptrdiff_t rowStep) const
{
    CopyRows(mSize, GetPixel(0, 0), GetRowStep(), topRow, rowStep);
}

bool Bitmap::IsOpaque() const
{
    bool isOpaque = true;
    ForEachTranslucentPixel(*this, [&](const std::uint8_t*) { isOpaque = false; });
    return isOpaque;
}

void Bitmap::Premultiply()
{
    ForEachTranslucentPixel(*this, [](std::uint8_t* pixel) {
        // Adding half the divisor rounds to the nearest: 100 at alpha 129 gives 13027 / 255 = 51,
        // not 50. A second pass would darken the pixel again.
        for (int channel = 0; channel < kAlphaByte; ++channel)
            pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * pixel[kAlphaByte] + kOpaque / 2) / kOpaque);
    });
}

void Bitmap::ClampToAlpha()
{
    ForEachTranslucentPixel(*this, [](std::uint8_t* pixel) {
        for (int channel = 0; channel < kAlphaByte; ++channel)
            pixel[channel] = std::min(pixel[channel], pixel[kAlphaByte]);
    });
}

} // namespace vyrmedia
