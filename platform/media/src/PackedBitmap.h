#pragma once

#include "Bitmap.h"
#include "Libav.h"

#include <optional>

namespace vyrmedia {

/// A picture in about a twentieth of its memory: as a fine JPEG, or as a PNG when it has transparency.
class PackedBitmap
{
public:
    static std::optional<PackedBitmap> Pack(const Bitmap& bitmap);

    /// Empty on failure. Any thread.
    Bitmap Unpack() const;

    std::size_t GetByteCount() const { return static_cast<std::size_t>(mPacket->size); }

private:
    PackedBitmap(AVCodecID codec, AVPacketPtr packet)
        : mCodec(codec)
        , mPacket(std::move(packet))
    {}

    AVCodecID mCodec;
    AVPacketPtr mPacket;
};

} // namespace vyrmedia
