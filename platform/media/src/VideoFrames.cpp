/*
 * Makes frames, and copies a scaled part of one frame into another. A copy checks both rectangles,
 * scales the source part to the destination's size, then writes the rows straight into the
 * destination's memory. Sources that are a `Frame` are scaled through one cache shared by the
 * whole process, while others are copied and scaled anew each time. Artwork has no pixels of its
 * own and is painted at whatever size is wanted.
 */
#include <PXZ/VideoFrames.h>

#include "Frame.h"
#include "LruCache.h"
#include "Scaler.h"

#include <tuple>

namespace PXZ {
namespace {

using namespace vyrmedia;
using vyrmediatypes::RenderQuality;

// Twice the pixels of a 4K screen, so that repainting a window full of thumbnails scales none of them.
constexpr std::size_t kScaledBudget = 64 * kMebibyte;

// Keeps just the painter, hence the byte count of 0. The whole frame is painted afresh at the
// target size instead of being resampled, so the painter may run many times, and at sizes other
// than the frame's own.
class ArtworkFrame final : public Frame
{
public:
    ArtworkFrame(KRB::ParamDimension size, ArtworkPainter paint)
        : Frame(size)
        , mPaint(std::move(paint))
    {}

    Bitmap GetBitmap() const override { return Paint(KRB::SizeOf(GetBounds())); }
    std::size_t GetByteCount() const override { return 0; }

    Bitmap Scale(const KRB::ParamRect& part, KRB::ParamDimension size, RenderQuality quality) const override
    {
        return part == GetBounds() ? Paint(size) : Frame::Scale(part, size, quality);
    }

private:
    Bitmap Paint(KRB::ParamDimension size) const
    {
        const KRB::ParamRect rect = KRB::RectOf(size);
        const std::vector<std::uint8_t> pixels = mPaint(rect.Width(), rect.Height());
        const std::ptrdiff_t rowBytes = std::ptrdiff_t{rect.Width()} * Bitmap::kBytesPerPixel;
        // The painter must give exactly width x height pixels without padding between rows; any
        // other amount is dropped, as copying it could read past its end.
        return std::ssize(pixels) == rowBytes * rect.Height() ? Bitmap::CopyOf(size, pixels.data(), rowBytes)
                                                              : Bitmap(size);
    }

    ArtworkPainter mPaint;
};

/// The pixels of any frame, a host's own too, addressed from the top left of its bounds.
class FramePixels
{
public:
    explicit FramePixels(const TXV::VideoFrameRef& frame)
        : mBounds(frame->GetBounds())
    {
        // Both interfaces are needed to find a row; without either, the memory stays null and the
        // object tests false.
        const auto address = frame.Query<TXV::IPixelAddress>();
        const auto layout = frame.Query<TXV::IRowLayout>();
        if (address && layout) {
            mMemory = address->GetPixelAddress();
            mRowBytes = layout->GetRowBytes();
        }
    }

    explicit operator bool() const { return mMemory != nullptr; }
    std::ptrdiff_t GetRowStep() const { return -mRowBytes; }
    std::uint8_t* GetTopLeftOf(const KRB::ParamRect& part) const
    {
        // Rows lie bottom up in memory: with bounds from 0 to 1080, row 0 is 1079 rows in and row
        // 1079 is at the address itself. Going down the picture therefore takes the negative step
        // of `GetRowStep`.
        return mMemory.get() + (mBounds.bottom - 1 - part.top) * mRowBytes +
               std::ptrdiff_t{part.left - mBounds.left} * Bitmap::kBytesPerPixel;
    }

private:
    KRB::ParamRect mBounds;
    boost::shared_ptr<std::uint8_t[]> mMemory;
    std::ptrdiff_t mRowBytes = 0;
};

bool IsPartOf(const KRB::ParamRect& part, const TXV::VideoFrameRef& frame)
{
    if (!frame || part.IsEmpty())
        return false;
    const KRB::ParamRect bounds = frame->GetBounds();
    return part.left >= bounds.left && part.top >= bounds.top && part.right <= bounds.right &&
           part.bottom <= bounds.bottom;
}

Bitmap ScaleThroughCache(const Frame& frame, const KRB::ParamRect& part, KRB::ParamDimension size,
                         RenderQuality quality)
{
    // Pictures are found by content, not by frame, so changed pixels need a new content ID, or the
    // old picture would be found.
    const std::tuple key(frame.GetContentID(), part.left, part.top, part.right, part.bottom, size.width, size.height,
                         quality);
    // Never deleted, so it outlasts static objects that may still scale frames at exit.
    static auto& sCache = *new LruCache<std::remove_const_t<decltype(key)>, Bitmap>(kScaledBudget);
    if (const auto known = sCache.Find(key))
        return *known;
    Bitmap scaled = frame.Scale(part, size, quality);
    sCache.Insert(key, scaled, scaled.GetByteCount());
    return scaled;
}

Bitmap Scale(const TXV::VideoFrameRef& frame, const KRB::ParamRect& part, KRB::ParamDimension size,
             RenderQuality quality)
{
    if (const auto own = frame.Query<Frame>())
        return ScaleThroughCache(*own, part, size, quality);

    // Nothing tells when a foreign frame has gone, so nothing is kept of it.
    const FramePixels pixels(frame);
    if (!pixels)
        return {};
    // The copy holds the part alone, its rows now top down, so the scaler takes all of it from 0,
    // 0.
    const Bitmap copy = Bitmap::CopyOf(KRB::SizeOf(part), pixels.GetTopLeftOf(part), pixels.GetRowStep());
    return Scaler().Scale(copy, KRB::RectOf(copy.GetSize()), size, quality);
}

} // namespace

KRB::Result CreateVideoFrame(TXV::VideoFrameRef& frame, TXV::PixelFormat, std::uint32_t width, std::uint32_t height,
                             vyrmediatypes::PixelAspectRatio)
{
    frame = MakeFrame(Bitmap({width, height}));
    return frame ? KRB::kSuccess : KRB::kResult_Failure;
}

TXV::VideoFrameRef CreateArtworkFrame(std::uint32_t width, std::uint32_t height, ArtworkPainter paint)
{
    if (!Bitmap::IsSaneSize(width, height))
        return {};
    return KRB::Make<ArtworkFrame>(KRB::ParamDimension{width, height}, std::move(paint));
}

KRB::Result VideoFrameManipulators::CopyRect(const TXV::VideoFrameRef& source, const KRB::ParamRect& sourceRect,
                                             const TXV::VideoFrameRef& destination,
                                             const KRB::ParamRect& destinationRect, RenderQuality quality)
{
    if (!IsPartOf(sourceRect, source) || !IsPartOf(destinationRect, destination))
        return KRB::kResult_Failure;
    const Bitmap scaled = Scale(source, sourceRect, KRB::SizeOf(destinationRect), quality);
    const FramePixels pixels(destination);
    // Tested before anything is written, so a failure here leaves the destination as it was.
    if (!scaled || !pixels)
        return KRB::kResult_Failure;

    scaled.CopyTo(pixels.GetTopLeftOf(destinationRect), pixels.GetRowStep());
    // Comes after the copy, as the cache relies on the content ID to tell new pixels from old;
    // foreign frames are never cached and need no notice.
    if (const auto own = destination.Query<Frame>())
        own->ContentChanged();
    return KRB::kSuccess;
}

} // namespace PXZ
