#include "StreamDecoder.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace vyrmedia {
namespace {

using namespace vyrmediatypes;

// Several times the longest usual group of pictures. A file that gives nothing in so many is not read to its end.
constexpr int kMostPacketsInVain = 2000;

constexpr TickTime kFirstStepBack{TickTime::kTicksPerSecond};
constexpr TickTime kEndOfTime{std::numeric_limits<std::int64_t>::max()};

bool IsStill(const Container& container)
{
    const auto& video = container.GetInfo().mVideo;
    return video && video->mIsStill;
}

} // namespace

std::unique_ptr<StreamDecoder> StreamDecoder::Open(std::unique_ptr<Container> container, AVStream* stream,
                                                   int threadCount)
{
    AVCodecContextPtr codec = stream ? OpenCodec(*stream, IsStill(*container), threadCount) : nullptr;
    if (!codec)
        return nullptr;
    return std::unique_ptr<StreamDecoder>(
        new StreamDecoder(std::move(container), *stream, std::move(codec), threadCount));
}

AVCodecContextPtr StreamDecoder::OpenCodec(const AVStream& stream, bool isStill, int threadCount)
{
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder)
        return nullptr;
    AVCodecContextPtr codec = MakeCodecContext(decoder);
    if (avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0)
        return nullptr;
    codec->pkt_timebase = stream.time_base;
    codec->thread_count = threadCount;
    // A still has one picture, so threads that decode pictures side by side have nothing to share, and each would
    // keep a copy of the picture's packet for as long as the decoder lives.
    if (isStill)
        codec->thread_type = FF_THREAD_SLICE;
    codec->max_pixels = Bitmap::kMaxPixels;
    if (decoder->id == AV_CODEC_ID_EXR) // Linear light looks far too dark as it is.
        av_opt_set_int(codec->priv_data, "apply_trc", AVCOL_TRC_IEC61966_2_1, 0);
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return nullptr;
    return codec;
}

StreamDecoder::StreamDecoder(std::unique_ptr<Container> container, AVStream& stream, AVCodecContextPtr codec,
                             int threadCount)
    : mContainer(std::move(container))
    , mStream(stream)
    , mCodec(std::move(codec))
    , mThreadCount(threadCount)
    , mIsStill(IsStill(*mContainer))
{
    if (const TickTime origin = FindOrigin(); origin != kTime_Invalid)
        mOrigin = origin;
    const AVFormatContext& format = mContainer->GetFormat();
    for (AVStream* other : std::span(format.streams, format.nb_streams))
        other->discard = other == &mStream ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

/// A clip starts with its first picture. Where the header doesn't say when that is, the first packet does.
TickTime StreamDecoder::FindOrigin()
{
    const AVStream* video = mContainer->GetVideoStream();
    const AVStream& lead = video ? *video : mStream;
    if (lead.start_time != AV_NOPTS_VALUE || !video || !ReadPacketOf(lead))
        return ToTickTime(lead.start_time, lead.time_base);
    mIsAtStart = &lead == &mStream;
    mIsPacketWaiting = mIsAtStart && (mPacket->flags & AV_PKT_FLAG_KEY);
    return ToTickTime(mPacket->pts, lead.time_base);
}

bool StreamDecoder::Seek(TickTime time)
{
    if (mIsAtStart && time <= kTime_Zero)
        return mIsPacketWaiting || ReadToKeyFrame(kEndOfTime);

    mIsAtStart = false;
    mLastLeftOut = kTime_Invalid;
    mCodec->skip_frame = AVDISCARD_DEFAULT;
    avcodec_flush_buffers(mCodec.get());
    const auto seekTo = [this](TickTime target) { return mContainer->SeekBefore(mStream, ToStreamTime(target)); };

    // A container without an index lands in the middle of a group, so go back until a key frame comes in time.
    for (TickTime back = kTime_Zero; back <= time && back < kEndOfTime; back = back + back + kFirstStepBack) {
        if (seekTo(time - back) && ReadToKeyFrame(time))
            return true;
    }
    return (seekTo(kTime_Zero - kFirstStepBack) || seekTo(kTime_Zero)) && ReadToKeyFrame(kEndOfTime);
}

AVFramePtr StreamDecoder::DecodeKeyFrameAlone()
{
    AVFramePtr frame = MakeAVFrame();
    const bool isDecoded = mIsPacketWaiting && avcodec_send_packet(mCodec.get(), mPacket.get()) >= 0 &&
                           avcodec_send_packet(mCodec.get(), nullptr) >= 0 &&
                           avcodec_receive_frame(mCodec.get(), frame.get()) >= 0;
    avcodec_flush_buffers(mCodec.get());
    if (mIsStill && mIsPacketWaiting && !isDecoded)
        mContainer->RefuseStill();
    if (mIsStill)
        ForgetStillInput();
    return isDecoded ? std::move(frame) : nullptr;
}

AVFramePtr StreamDecoder::DecodeNext(const std::function<bool()>& shouldStop, TickTime wantedFrom)
{
    mIsAtStart = false;
    AVFramePtr frame = MakeAVFrame();
    for (int i = 0; i < kMostPacketsInVain && !(shouldStop && shouldStop()); ++i) {
        const int result = avcodec_receive_frame(mCodec.get(), frame.get());
        if (result >= 0) {
            if (mIsStill)
                ForgetStillInput();
            return frame;
        }
        if (result == AVERROR_EOF)
            break;

        // A packet that the decoder refuses costs only its own picture.
        const bool hasPacket = mIsPacketWaiting || ReadPacketOf(mStream);
        LeaveOutPacketIfBefore(wantedFrom);
        const int sent = avcodec_send_packet(mCodec.get(), hasPacket ? mPacket.get() : nullptr);
        mIsPacketWaiting = hasPacket && sent == AVERROR(EAGAIN);
    }
    return nullptr;
}

void StreamDecoder::LetStillGo()
{
    if (!mIsStill)
        return;
    ForgetStillInput();
    mContainer->LetStillGo();
}

void StreamDecoder::ForgetStillInput()
{
    av_packet_unref(mPacket.get());
    mIsPacketWaiting = false;
    // Only a new decoder lets go of what the old one copied of the packet, and of the canvas it drew on.
    if (AVCodecContextPtr fresh = OpenCodec(mStream, mIsStill, mThreadCount))
        mCodec = std::move(fresh);
    else
        avcodec_flush_buffers(mCodec.get());
    mContainer->SeekBefore(mStream, 0);
}

void StreamDecoder::LeaveOutPacketIfBefore(TickTime time)
{
    // At a varying rate, a picture that starts long before a time may still be on show then.
    const bool isRateConstant = av_cmp_q(mStream.r_frame_rate, mStream.avg_frame_rate) == 0;
    const TickTime start = ToClipTime(mPacket->pts);
    const bool leaveOut = isRateConstant && start != kTime_Invalid && start < time;
    mCodec->skip_frame = leaveOut ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    if (leaveOut)
        mLastLeftOut = std::max(mLastLeftOut, start);
}

TickTime StreamDecoder::FindKeyFrameBefore(TickTime time) const
{
    const AVIndexEntry* entry =
        avformat_index_get_entry_from_timestamp(&mStream, ToStreamTime(time), AVSEEK_FLAG_BACKWARD);
    return entry ? ToClipTime(entry->timestamp) : kTime_Invalid;
}

TickTime StreamDecoder::GetLength(const AVFrame& frame) const
{
    return frame.pkt_duration > 0 ? ToTickTime(frame.pkt_duration, mStream.time_base) : kTime_Invalid;
}

TickTime StreamDecoder::ToClipTime(std::int64_t timeStamp) const
{
    const TickTime time = ToTickTime(timeStamp, mStream.time_base);
    return time == kTime_Invalid ? time : time - mOrigin;
}

std::int64_t StreamDecoder::ToStreamTime(TickTime time) const
{
    return ToTimeStamp(time + mOrigin, mStream.time_base);
}

TickTime StreamDecoder::GetTime(const AVPacket& packet) const
{
    return ToClipTime(packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts);
}

bool StreamDecoder::ReadPacketOf(const AVStream& stream)
{
    for (int i = 0; i < kMostPacketsInVain; ++i) {
        av_packet_unref(mPacket.get());
        if (!mContainer->ReadPacket(*mPacket))
            break;
        if (mPacket->stream_index == stream.index && mPacket->size > 0)
            return true;
    }
    return false;
}

bool StreamDecoder::ReadToKeyFrame(TickTime latest)
{
    mIsPacketWaiting = false;
    for (int i = 0; i < kMostPacketsInVain && ReadPacketOf(mStream) && GetTime(*mPacket) <= latest; ++i) {
        if (mPacket->flags & AV_PKT_FLAG_KEY)
            return mIsPacketWaiting = true;
    }
    return false;
}

} // namespace vyrmedia
