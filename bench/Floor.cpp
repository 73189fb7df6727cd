/*
 * Decodes clips with FFmpeg's libraries and times it, both for first pictures on all cores and for
 * jumps within one clip. A `Clip` owns an open file and its decoder, and its methods work in
 * order: a seek where a jump is wanted, then a decode, which leaves its picture in `mFrame`, then
 * the scaling of that picture. The stamp that the seek answers tells the exact decode where to
 * stop. The clock is read before the pictures are checked by their stripes and bar codes, so the
 * checks cost no measured time.
 */
#include "Floor.h"

#include "EventLoop.h"
#include "Trials.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <atomic>
#include <future>
#include <thread>

namespace bench {
namespace {

void Check(int result)
{
    Verify(result >= 0, "the floor to decode its clip");
}

int CountCores()
{
    // `hardware_concurrency` may answer 0 when it can't tell, and then there would be no worker at
    // all.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

} // namespace

/// A file whose only stream is video.
class Clip
{
public:
    Clip(const QString& path, int threadCount)
    {
        Check(avformat_open_input(&mFormat, qUtf8Printable(path), av_find_input_format("mp4"), nullptr));
        const AVCodec* decoder = avcodec_find_decoder(GetStream().codecpar->codec_id);
        mCodec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(mCodec, GetStream().codecpar);
        mCodec->thread_count = threadCount;
        Check(avcodec_open2(mCodec, decoder, nullptr));
    }

    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    ~Clip()
    {
        sws_freeContext(mScaler);
        av_frame_free(&mFrame);
        av_packet_free(&mPacket);
        avcodec_free_context(&mCodec);
        avformat_close_input(&mFormat);
    }

    /// To the key frame before that frame; answers the frame's own time stamp.
    std::int64_t Seek(int frame)
    {
        // Frame 625 at 25 a second lies at 25 s, which in a time base of 1/12800 is the stamp
        // 320000.
        const std::int64_t stamp = av_rescale_q(frame, av_inv_q(GetStream().avg_frame_rate), GetStream().time_base);
        // Also ends the drain that the decode before this left behind: a draining decoder takes no
        // more packets until it is flushed.
        avcodec_flush_buffers(mCodec);
        Check(av_seek_frame(mFormat, 0, stamp, AVSEEK_FLAG_BACKWARD));
        return stamp;
    }

    /// One packet, and then a drain, so that the decoder waits for no later picture.
    void DecodeKeyFrame()
    {
        ReadPacket();
        Check(avcodec_send_packet(mCodec, mPacket));
        Check(avcodec_send_packet(mCodec, nullptr));
        Check(avcodec_receive_frame(mCodec, mFrame));
    }

    /// Passes over the pictures that no other refers to, and drains once the wanted one has been sent.
    void DecodeUpTo(std::int64_t stamp)
    {
        for (bool isSent = false;;) {
            const int result = avcodec_receive_frame(mCodec, mFrame);
            if (result >= 0 && mFrame->pts == stamp)
                return;
            // A picture other than the wanted one passes this check and is dropped in the next
            // round; an error, or the end of the stream, does not pass.
            if (result != AVERROR(EAGAIN)) {
                Check(result);
            } else if (isSent) {
                Check(avcodec_send_packet(mCodec, nullptr));
            } else {
                ReadPacket();
                isSent = mPacket->pts == stamp;
                // The wanted picture may itself be one that no other refers to, so skipping is
                // turned off before its packet goes in.
                mCodec->skip_frame = isSent ? AVDISCARD_DEFAULT : AVDISCARD_NONREF;
                Check(avcodec_send_packet(mCodec, mPacket));
            }
        }
    }

    QImage Scale(QSize size)
    {
        mScaler =
            sws_getCachedContext(mScaler, mFrame->width, mFrame->height, static_cast<AVPixelFormat>(mFrame->format),
                                 size.width(), size.height(), AV_PIX_FMT_BGRA, SWS_AREA, nullptr, nullptr, nullptr);
        // The scaler writes past the end of a row.
        QImage room(size.grownBy({0, 0, 16, 1}), QImage::Format_RGB32);
        // On a little-endian machine Qt's 32-bit pixels lie in memory as blue, green, red and
        // alpha, which is the order that the scaler is asked for.
        std::uint8_t* const planes[AV_NUM_DATA_POINTERS] = {room.bits()};
        const int rowBytes[AV_NUM_DATA_POINTERS] = {static_cast<int>(room.bytesPerLine())};
        Check(sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, mFrame->height, planes, rowBytes));
        return room.copy({QPoint(), size});
    }

private:
    const AVStream& GetStream() const { return *mFormat->streams[0]; }

    void ReadPacket()
    {
        // The packet may still hold the data of the last read, which has to be let go before it is
        // filled again.
        av_packet_unref(mPacket);
        Check(av_read_frame(mFormat, mPacket));
    }

    AVFormatContext* mFormat = nullptr;
    AVCodecContext* mCodec = nullptr;
    AVPacket* mPacket = av_packet_alloc();
    AVFrame* mFrame = av_frame_alloc();
    SwsContext* mScaler = nullptr;
};

double MeasureFirstFrames(const Folder& folder, QSize size)
{
    std::vector<QImage> pictures(static_cast<std::size_t>(folder.mCount));
    std::atomic<int> next = 0;
    const auto work = [&] {
        // Each index goes to one worker, so no two write to the same picture and no lock is
        // needed. A worker that is done early takes the next clip, and stops once the index
        // reaches the count.
        for (int index = next++; index < folder.mCount; index = next++) {
            // One decoder thread each, since there are as many workers as cores already.
            Clip clip(GetClipPath(folder, index), 1);
            clip.DecodeKeyFrame();
            pictures[static_cast<std::size_t>(index)] = clip.Scale(size);
        }
    };

    const auto start = Clock::now();
    std::vector<std::future<void>> workers;
    workers.reserve(static_cast<std::size_t>(CountCores()));
    for (int core = 0; core < CountCores(); ++core)
        workers.push_back(std::async(std::launch::async, work));
    for (auto& worker : workers)
        worker.get();
    const double time = ToMilliseconds(Clock::now() - start);

    for (const QImage& picture : pictures)
        Verify(CountPictures(picture) == 1, "the floor to make each picture");
    return time;
}

Scrubber::Scrubber(const QString& path, QSize size, Aim aim)
    : mClip(std::make_unique<Clip>(path, aim == Aim::KeyFrame ? 1 : CountCores()))
    , mSize(size)
    , mAim(aim)
{}

// Defined here, where `Clip` is complete, as the `unique_ptr` has to delete one.
Scrubber::~Scrubber() = default;

double Scrubber::MeasureJump(int frame, int expectedNumber)
{
    const auto start = Clock::now();
    const std::int64_t stamp = mClip->Seek(frame);
    if (mAim == Aim::KeyFrame)
        mClip->DecodeKeyFrame();
    else
        mClip->DecodeUpTo(stamp);
    const QImage picture = mClip->Scale(mSize);
    const double time = ToMilliseconds(Clock::now() - start);

    Verify(ReadFrameNumber(picture) == expectedNumber, "the floor to find its frame");
    return time;
}

} // namespace bench
