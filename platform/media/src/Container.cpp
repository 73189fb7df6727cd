#include "Container.h"
#include "FileMemo.h"
#include "StreamShape.h"

#include <KRB/Paths.h>
#include <QRW/StopScope.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace vyrmedia {
namespace {

using namespace vyrmediatypes;

constexpr const char* kDemuxers = "mov,matroska,avi,mxf,mpegts,mpeg,asf,flv,dv,ogg,gif,apng,"
                                  "wav,w64,aiff,caf,mp3,aac,ac3,eac3,flac,"
                                  "jpeg_pipe,png_pipe,tiff_pipe,bmp_pipe,webp_pipe,dpx_pipe,exr_pipe,psd_pipe,"
                                  "image2pipe";

constexpr int kInputBufferBytes = 32 * 1024;

// Animated pictures whose header may say neither how long they last nor how many pictures they hold. Each packet is a
// whole picture with its duration, so reading them through, with no decoding, tells both. FFmpeg's reader of GIFs
// adds up only the delays that graphic control extensions give, so a GIF without them is counted too.
constexpr std::string_view kDemuxersCountedByReading[] = {"apng", "gif"};

// Encoders pad sound to whole blocks. That shouldn't add frames to a clip.
constexpr TickTime kMostSoundPadding{TickTime::kTicksPerSecond / 4};

int RefuseToOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

bool IsSaneFrameRate(AVRational rate)
{
    constexpr double kSlowest = 0.01;
    constexpr double kFastest = 1000;
    return rate.num > 0 && rate.den > 0 && av_q2d(rate) >= kSlowest && av_q2d(rate) <= kFastest;
}

/// The nominal rate, unless the average shows that it is only the grid that the time stamps lie on.
std::optional<FrameRate> FindFrameRate(const AVStream& stream)
{
    constexpr double kMostDrift = 0.1;
    const AVRational nominal = stream.r_frame_rate;
    const AVRational average = stream.avg_frame_rate;
    if (IsSaneFrameRate(nominal) &&
        (!IsSaneFrameRate(average) || std::abs(av_q2d(nominal) / av_q2d(average) - 1) <= kMostDrift))
        return FrameRate(nominal.num, nominal.den);
    if (IsSaneFrameRate(average))
        return FrameRate(average.num, average.den);
    return std::nullopt;
}

PixelAspectRatio GetPixelAspect(AVFormatContext& format, AVStream& stream, const Orientation& orientation)
{
    constexpr double kMostStretch = 16;
    const AVRational ratio = av_guess_sample_aspect_ratio(&format, &stream, nullptr);
    if (ratio.num <= 0 || ratio.den <= 0 || av_q2d(ratio) > kMostStretch || av_q2d(ratio) < 1 / kMostStretch)
        return kPixelAspectRatio_Square;
    const auto pixel = orientation.Apply(KRB::SizeOf({0, 0, ratio.num, ratio.den}));
    return {pixel.width, pixel.height};
}

/// Zero when the stream doesn't say.
TickTime GetDuration(const AVStream* stream)
{
    return stream ? std::max(ToTickTime(stream->duration, stream->time_base), kTime_Zero) : kTime_Zero;
}

/// The limits for the decoders that FFmpeg tries out while it examines the streams.
class TrialOptions
{
public:
    explicit TrialOptions(unsigned streamCount)
        : mOptions(streamCount)
    {
        for (AVDictionary*& options : mOptions)
            av_dict_set_int(&options, "max_pixels", Bitmap::kMaxPixels, 0);
    }
    ~TrialOptions()
    {
        for (AVDictionary*& options : mOptions)
            av_dict_free(&options);
    }
    TrialOptions(const TrialOptions&) = delete;
    TrialOptions& operator=(const TrialOptions&) = delete;

    AVDictionary** Get() { return mOptions.data(); }

private:
    std::vector<AVDictionary*> mOptions;
};

/// Lets one worker at a time read a file through: reading allocates each packet anew, and workers that read through
/// side by side wait on the few heaps in which freed memory is kept. Any thread.
class ReadingTurns
{
public:
    /// Gives the turn back as it goes.
    class Turn
    {
    public:
        explicit Turn(ReadingTurns& turns)
            : mTurns(turns)
        {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn() { mTurns.Give(); }

    private:
        ReadingTurns& mTurns;
    };

    /// Waits for the turn, asking `isMoot` every so often whether it is still wanted. True with the turn taken, for a
    /// `Turn` to give back.
    bool Take(const std::function<bool()>& isMoot)
    {
        constexpr auto kMootCheckInterval = std::chrono::milliseconds(50);
        std::unique_lock lock(mMutex);
        while (!mFree.wait_for(lock, kMootCheckInterval, [this] { return !mIsTaken; })) {
            lock.unlock();
            const bool isWanted = !isMoot();
            lock.lock();
            if (!isWanted)
                return false;
        }
        mIsTaken = true;
        return true;
    }

private:
    void Give()
    {
        {
            const std::lock_guard lock(mMutex);
            mIsTaken = false;
        }
        mFree.notify_one();
    }

    std::mutex mMutex;
    std::condition_variable mFree;
    bool mIsTaken = false;
};

} // namespace

void Container::FreeInput::operator()(AVIOContext* input) const
{
    av_freep(&input->buffer);
    avio_context_free(&input);
}

Container::Container(const KRB::UTF16String& path)
    : mFile(path)
    , mInfo{.mPath = path, .mStatus = mFile.GetStatus()}
{}

std::unique_ptr<Container> Container::Open(const KRB::UTF16String& path)
{
    std::unique_ptr<Container> container(new Container(path));
    if (!container->mFile.IsOpen() || !container->ReadHeader())
        return nullptr;
    container->ChooseStreams();
    if (container->IsPiped()) {
        if (!container->ReadStill())
            return nullptr;
    } else if (container->IsDrawnOnCanvas() && !container->PriceCanvas()) {
        return nullptr;
    } else if (!container->IsHeaderEnough()) {
        // The pictures that this decodes give their shape as well.
        container->ExamineStreams();
        if (container->MeasureDuration() == kTime_Zero && container->IsCountedByReading() &&
            !container->CountPictures())
            return nullptr;
    } else {
        container->FindPixelShapeInStream();
    }
    return container->Describe() ? std::move(container) : nullptr;
}

bool Container::ReadPacket(AVPacket& packet)
{
    // A player holds an animation's canvas for as long as it shows it, which would hold back every other still, so
    // only a render's canvas is counted.
    if (!mShare && mCost > 0 && (IsStill() || MemoryBudget::IsInBackground())) {
        if (!mIsGivenUp)
            mShare = GetStillBudget().Take(mCost);
        // Work given up is not taken up again by the next read.
        mIsGivenUp = !mShare;
        if (!mShare)
            return false;
    }
    if (!mStill)
        return av_read_frame(mFormat.get(), &packet) >= 0;
    if (std::exchange(mIsStillTaken, true))
        return false;
    const AVPacketPtr picture = mStill->Read(mFile);
    if (!picture)
        return false;
    av_packet_move_ref(&packet, picture.get());
    packet.stream_index = mVideo->index;
    packet.pts = packet.dts = 0;
    return true;
}

void Container::LetStillGo()
{
    // A render's decoder goes at once, and with it the decoded picture, which its share still counts; a player's
    // stays, and keeps that picture for as long as it shows it, which would hold back every other still.
    if (IsStill() && !MemoryBudget::IsInBackground())
        mShare.reset();
}

bool Container::SeekBefore(const AVStream& stream, std::int64_t timeStamp)
{
    if (!mStill)
        return av_seek_frame(mFormat.get(), stream.index, timeStamp, AVSEEK_FLAG_BACKWARD) >= 0;
    mIsStillTaken = false;
    return true;
}

int Container::Read(void* self, std::uint8_t* bytes, int count)
{
    auto& container = *static_cast<Container*>(self);
    const auto read =
        static_cast<int>(container.mFile.ReadAt(container.mPosition, {bytes, static_cast<std::size_t>(count)}));
    container.mPosition += read;
    return read > 0 ? read : AVERROR_EOF;
}

std::int64_t Container::Seek(void* self, std::int64_t offset, int whence)
{
    auto& container = *static_cast<Container*>(self);
    if (whence == AVSEEK_SIZE)
        return static_cast<std::int64_t>(container.mInfo.mStatus.mSize);
    if (whence != SEEK_SET || offset < 0)
        return AVERROR(EINVAL);
    return container.mPosition = offset;
}

bool Container::ReadHeader()
{
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kInputBufferBytes));
    if (buffer)
        mInput.reset(avio_alloc_context(buffer, kInputBufferBytes, 0, this, Read, nullptr, Seek));
    if (!mInput) {
        av_free(buffer);
        return false;
    }

    mFormat.reset(avformat_alloc_context());
    if (!mFormat)
        return false;
    mFormat->pb = mInput.get();
    mFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    mFormat->io_open = RefuseToOpen;
    mFormat->format_whitelist = av_strdup(kDemuxers);
    mFormat->protocol_whitelist = av_strdup("none");

    // Targa is the one format here that can't be told by its content.
    const AVInputFormat* demuxer = nullptr;
    if (vyrcore::utility::EqualsIgnoringAsciiCase(KRB::PathUtils::GetExtensionPart(mInfo.mPath), u".tga")) {
        demuxer = av_find_input_format("image2pipe");
        mFormat->video_codec_id = AV_CODEC_ID_TARGA;
    }

    AVFormatContext* format = mFormat.release(); // A failure frees it.
    avformat_open_input(&format, "", demuxer, nullptr);
    mFormat.reset(format);
    return mFormat != nullptr;
}

bool Container::IsPiped() const
{
    return std::string_view(mFormat->iformat->name).ends_with("pipe");
}

bool Container::IsStill() const
{
    const std::string_view demuxer = mFormat->iformat->name;
    return IsPiped() || ((demuxer == "gif" || IsCountedByReading()) && mVideo && mVideo->nb_frames == 1);
}

bool Container::ReadStill()
{
    // Rather than let FFmpeg read on in search of more pictures, learn the size and layout of this one from its
    // decoder.
    if (mVideo)
        mStill = StillPicture::Find(mFile, *mVideo);
    mCost = mStill ? mStill->GetCost() : 0;
    return mStill.has_value();
}

void Container::ChooseStreams()
{
    mVideo = mAudio = nullptr;
    for (AVStream* stream : std::span(mFormat->streams, mFormat->nb_streams)) {
        const AVMediaType type = stream->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && !mVideo && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            mVideo = stream;
        else if (type == AVMEDIA_TYPE_AUDIO && !mAudio)
            mAudio = stream;
    }
}

bool Container::IsCountedByReading() const
{
    return mVideo && std::ranges::count(kDemuxersCountedByReading, std::string_view(mFormat->iformat->name)) != 0;
}

bool Container::IsDrawnOnCanvas() const
{
    return mVideo && (mVideo->codecpar->codec_id == AV_CODEC_ID_GIF || mVideo->codecpar->codec_id == AV_CODEC_ID_APNG);
}

bool Container::PriceCanvas()
{
    const AVPacketPtr packet = MakePacket();
    std::optional<bool> isLearnt;
    while (!isLearnt && av_read_frame(mFormat.get(), packet.get()) >= 0) {
        if (packet->stream_index == mVideo->index)
            isLearnt = LearnLayout(*mVideo, *packet);
        av_packet_unref(packet.get());
    }
    Rewind();
    const AVCodecParameters& canvas = *mVideo->codecpar;
    mCost = GetCanvasCost(canvas.codec_id, canvas.width, canvas.height, static_cast<AVPixelFormat>(canvas.format));
    return isLearnt.value_or(false) && GetStillBudget().CanEverHold(mCost);
}

bool Container::CountPictures()
{
    struct Count
    {
        std::int64_t mDuration = 0; ///< In the stream's time base.
        std::int64_t mPictures = 0;
    };
    // A file of millions of tiny pictures takes seconds to read through, and is opened again for each thumbnail,
    // player and probe.
    constexpr std::size_t kCountsBudget = kMebibyte;
    static auto& sCounts = *new FileMemo<Count>(kCountsBudget);
    static auto& sTurns = *new ReadingTurns;
    constexpr int kPacketsBetweenStopChecks = 4096;

    std::optional<Count> count = sCounts.Find(mInfo.mPath, mInfo.mStatus);
    // One that waits for its turn may find its file counted meanwhile.
    const auto isMoot = [&] {
        count = sCounts.Find(mInfo.mPath, mInfo.mStatus);
        return count || QRW::StopScope::ShouldStop();
    };
    const auto readThrough = [&]() -> std::optional<Count> {
        std::int64_t end = 0;
        std::int64_t pictures = 0;
        const AVPacketPtr packet = MakePacket();
        for (std::int64_t read = 1; av_read_frame(mFormat.get(), packet.get()) >= 0; ++read) {
            if (packet->stream_index == mVideo->index && packet->pts != AV_NOPTS_VALUE) {
                end = std::max(end, packet->pts + std::max<std::int64_t>(packet->duration, 0));
                ++pictures;
            }
            av_packet_unref(packet.get());
            if (read % kPacketsBetweenStopChecks == 0 && QRW::StopScope::ShouldStop())
                return std::nullopt;
        }
        Rewind();
        Count counted{std::max<std::int64_t>(end - GetVideoStart(), 0), pictures};
        sCounts.Remember(mInfo.mPath, mInfo.mStatus, counted);
        return counted;
    };
    if (!count && sTurns.Take(isMoot)) {
        const ReadingTurns::Turn turn(sTurns);
        if (!isMoot())
            count = readThrough();
    }
    if (!count)
        return false;
    mVideo->duration = count->mDuration;
    mVideo->nb_frames = count->mPictures;
    return true;
}

std::int64_t Container::GetVideoStart() const
{
    return mVideo->start_time != AV_NOPTS_VALUE ? mVideo->start_time : 0;
}

void Container::Rewind()
{
    av_seek_frame(mFormat.get(), mVideo->index, GetVideoStart(), AVSEEK_FLAG_BACKWARD);
}

bool Container::IsHeaderEnough() const
{
    // The pixel shape of these two is in the pictures, and it is seldom square.
    const auto hidesPixelShape = [](AVCodecID codec) {
        return codec == AV_CODEC_ID_DVVIDEO || codec == AV_CODEC_ID_MPEG2VIDEO;
    };
    if (mVideo && (mVideo->codecpar->width <= 0 || !FindFrameRate(*mVideo) ||
                   (mVideo->sample_aspect_ratio.num == 0 && hidesPixelShape(mVideo->codecpar->codec_id))))
        return false;
    if (mAudio && mAudio->codecpar->sample_rate <= 0)
        return false;
    return !(mFormat->ctx_flags & AVFMTCTX_NOHEADER) && MeasureDuration() > kTime_Zero;
}

void Container::FindPixelShapeInStream()
{
    if (!mVideo || mVideo->sample_aspect_ratio.num != 0 || mVideo->codecpar->sample_aspect_ratio.num != 0)
        return;
    AVCodecParameters& video = *mVideo->codecpar;
    const bool isInHeaders = CanFindPixelShapeInStream(video.codec_id);
    if (!isInHeaders && !CanDecodePixelShape(video.codec_id))
        return;

    // Where the header keeps no parameter sets of the stream, its first picture has them before it.
    if (HasPixelShapeInParameterSets(video.codec_id) && video.extradata_size > 0) {
        video.sample_aspect_ratio = vyrmedia::FindPixelShapeInStream(
            video.codec_id, {video.extradata, static_cast<std::size_t>(video.extradata_size)});
        return;
    }
    // Sound may come first, but not for long.
    constexpr int kMostPacketsBeforePicture = 64;
    const AVPacketPtr packet = MakePacket();
    for (int i = 0; i < kMostPacketsBeforePicture && av_read_frame(mFormat.get(), packet.get()) >= 0; ++i) {
        const bool isVideo = packet->stream_index == mVideo->index;
        if (isVideo) {
            video.sample_aspect_ratio =
                isInHeaders ? vyrmedia::FindPixelShapeInStream(video.codec_id,
                                                               {packet->data, static_cast<std::size_t>(packet->size)})
                            : DecodePixelShape(video, *packet);
        }
        av_packet_unref(packet.get());
        if (isVideo)
            break;
    }
    Rewind();
}

void Container::ExamineStreams()
{
    // What it has learnt before a failure is still good.
    TrialOptions options(mFormat->nb_streams);
    avformat_find_stream_info(mFormat.get(), options.Get());
    ChooseStreams();
}

TickTime Container::MeasureDuration() const
{
    const TickTime video = GetDuration(mVideo);
    const TickTime audio = GetDuration(mAudio);
    if (video > kTime_Zero && audio <= video + kMostSoundPadding)
        return video;
    return std::max(audio, ToTickTime(mFormat->duration, {1, AV_TIME_BASE}));
}

bool Container::Describe()
{
    mInfo.mDuration = MeasureDuration();
    if (mAudio && mAudio->codecpar->sample_rate > 0 && mAudio->codecpar->sample_rate <= TickTime::kTicksPerSecond)
        mInfo.mAudio = {FrameRate(mAudio->codecpar->sample_rate, 1)};
    else
        mAudio = nullptr;

    if (mVideo) {
        const AVCodecParameters& picture = *mVideo->codecpar;
        if (!Bitmap::IsSaneSize(picture.width, picture.height))
            return false;
        const bool isStill = IsStill();
        const FrameRate rate = isStill ? kFrameRate_Video30 : FindFrameRate(*mVideo).value_or(kFrameRate_Video30);
        mOrientation = isStill ? Orientation::OfStill(mFile) : Orientation::OfStream(*mVideo);
        mInfo.mVideo = {mOrientation.Apply(KRB::SizeOf({0, 0, picture.width, picture.height})),
                        GetPixelAspect(*mFormat, *mVideo, mOrientation), rate, isStill, IsDrawnOnCanvas()};
        if (isStill)
            mInfo.mDuration = rate.GetFrameDuration();
    }
    return mVideo || mAudio;
}

} // namespace vyrmedia

std::optional<QRW::MediaFileInfo> QRW::ProbeMediaFile(const KRB::UTF16String& path)
{
    const auto container = vyrmedia::Container::Open(path);
    return container ? std::optional(container->GetInfo()) : std::nullopt;
}
