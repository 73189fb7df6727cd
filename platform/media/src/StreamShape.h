#pragma once

#include "Libav.h"

#include <cstdint>
#include <span>

namespace vyrmedia {

/// Whether pictures of this codec may give the shape of their pixels in headers that `FindPixelShapeInStream` reads.
bool CanFindPixelShapeInStream(AVCodecID codec);

/// Whether those headers are parameter sets that a container may keep in its own header, as its codec's extra data;
/// where it doesn't, the first picture has them.
bool HasPixelShapeInParameterSets(AVCodecID codec);

/// The shape of a pixel as the stream's own headers give it, in H.264's parameter sets (as an MP4 keeps them, or in
/// a packet's start codes), MPEG-4 Part 2's header of its video object layer, or the compression id of a DNxHD picture.
/// 0:1 when they say nothing, or when there are none in `bytes`, which may hold anything.
///
/// FFmpeg would tell it only by decoding a picture, which costs as much as a thumbnail; the headers say it in a few
/// bytes, which a file that doesn't say it in its container keeps in its own header or in its first packet.
AVRational FindPixelShapeInStream(AVCodecID codec, std::span<const std::uint8_t> bytes);

/// Whether pictures of this codec may give the shape of their pixels where the headers that
/// `FindPixelShapeInStream` reads don't: in JFIF's density, in a compression id, in parameter sets of their own.
bool CanDecodePixelShape(AVCodecID codec);

/// The shape of a pixel as decoding `packet`, the stream's first picture, gives it; 0:1 when it doesn't say, or when
/// the picture doesn't decode. It costs what one picture does.
AVRational DecodePixelShape(const AVCodecParameters& stream, const AVPacket& packet);

} // namespace vyrmedia
