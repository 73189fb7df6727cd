#include "Libav.h"

#include <new>

namespace vyrmedia {
namespace {

using vyrmediatypes::TickTime;

constexpr AVRational kTickBase{1, static_cast<int>(TickTime::kTicksPerSecond)};

// A damaged file is an everyday thing here, and costs its picture without a word.
[[maybe_unused]] const bool kLogIsSilenced = (av_log_set_level(AV_LOG_QUIET), true);

template <class T>
T* Allocated(T* object)
{
    if (!object)
        throw std::bad_alloc();
    return object;
}

} // namespace

AVCodecContextPtr MakeCodecContext(const AVCodec* codec)
{
    return AVCodecContextPtr(Allocated(avcodec_alloc_context3(codec)));
}

AVFramePtr MakeAVFrame()
{
    return AVFramePtr(Allocated(av_frame_alloc()));
}

AVPacketPtr MakePacket()
{
    return AVPacketPtr(Allocated(av_packet_alloc()));
}

TickTime ToTickTime(std::int64_t timeStamp, AVRational timeBase)
{
    // An overflow or a time base of zero gives the smallest integer, which is the invalid time.
    return timeStamp == AV_NOPTS_VALUE ? vyrmediatypes::kTime_Invalid
                                       : TickTime(av_rescale_q(timeStamp, timeBase, kTickBase));
}

std::int64_t ToTimeStamp(TickTime time, AVRational timeBase)
{
    return av_rescale_q(time.GetTicks(), kTickBase, timeBase);
}

} // namespace vyrmedia
