#pragma once

#include <vyrmediatypes/MediaTypes.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>

/// Ownership of FFmpeg's objects. Loading this library also silences FFmpeg's log.
namespace vyrmedia {

/// Frees through one of the functions that take the pointer's address.
template <auto Free>
struct FreeByAddress
{
    template <class T>
    void operator()(T* object) const
    {
        Free(&object);
    }
};

using AVCodecContextPtr = std::unique_ptr<AVCodecContext, FreeByAddress<avcodec_free_context>>;
using AVFramePtr = std::unique_ptr<AVFrame, FreeByAddress<av_frame_free>>;
using AVPacketPtr = std::unique_ptr<AVPacket, FreeByAddress<av_packet_free>>;

/// These throw `std::bad_alloc` rather than answer null.
AVCodecContextPtr MakeCodecContext(const AVCodec* codec);
AVFramePtr MakeAVFrame();
AVPacketPtr MakePacket();

/// Between a stream's time stamps and ticks. Invalid for no time stamp, or one too large to be true.
vyrmediatypes::TickTime ToTickTime(std::int64_t timeStamp, AVRational timeBase);
std::int64_t ToTimeStamp(vyrmediatypes::TickTime time, AVRational timeBase);

} // namespace vyrmedia
