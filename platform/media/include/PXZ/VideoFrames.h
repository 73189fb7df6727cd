#pragma once

#include <TXV/VideoFrame.h>

#include <functional>
#include <vector>

/// Making, converting and scaling frames. Any thread.
namespace PXZ {

/// A transparent frame. An empty or absurd size fails and leaves `frame` empty.
KRB::Result CreateVideoFrame(TXV::VideoFrameRef& frame, TXV::PixelFormat format, std::uint32_t width,
                             std::uint32_t height, vyrmediatypes::PixelAspectRatio pixelAspect);

/// Draws artwork at any size, as premultiplied BGRA without padding, the top row first.
using ArtworkPainter = std::function<std::vector<std::uint8_t>(int width, int height)>;

/// A frame of the given size that stays sharp when it is scaled, because it is painted again instead.
TXV::VideoFrameRef CreateArtworkFrame(std::uint32_t width, std::uint32_t height, ArtworkPainter paint);

namespace VideoFrameManipulators {

/// Scales a part of one frame into a part of another; rectangles count from the top left.
/// Scaling the same part of a frame to the same size again is answered from a bounded cache.
KRB::Result CopyRect(const TXV::VideoFrameRef& source, const KRB::ParamRect& sourceRect,
                     const TXV::VideoFrameRef& destination, const KRB::ParamRect& destinationRect,
                     vyrmediatypes::RenderQuality quality);

} // namespace VideoFrameManipulators
} // namespace PXZ
