#pragma once

#include "Libav.h"

#include <cstdint>
#include <span>

namespace vyrmedia {

/// Whether pictures of this codec may give the shape of their pixels in headers that `FindPixelShapeInStream` reads.
bool CanFindPixelShapeInStream(AVCodecID codec);

/// The shape of a pixel as the stream's own headers give it, in H.264's parameter sets (as an MP4 keeps them, or in
/// a packet's start codes) or MPEG-4 Part 2's header of its video object layer. 0:1 when they say nothing, or when
/// there are none in `bytes`, which may hold anything.
///
/// FFmpeg would tell it only by decoding a picture, which costs as much as a thumbnail; the headers say it in a few
/// bytes, which a file that doesn't say it in its container keeps in its own header or in its first packet.
AVRational FindPixelShapeInStream(AVCodecID codec, std::span<const std::uint8_t> bytes);

} // namespace vyrmedia
