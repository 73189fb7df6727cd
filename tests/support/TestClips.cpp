/*
 * Writes small media files for tests, mostly through FFmpeg, but builds one TIFF and one animated
 * PNG byte by byte. An Output opens the file, and a Track made on it adds a stream and opens that
 * stream's encoder. The tracks must exist before Begin, because the header describes the streams.
 * Then WriteAll encodes a track's frames and ends with a null one to drain the encoder, and End
 * writes the trailer. Tracks point into the Output's format context, so the Output is declared
 * first and destroyed last.
 */
#include "support/TestClips.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace support {
namespace {

// FFmpeg's free functions take the address of a pointer so that they can null it. The deleter
// passes the address of its own parameter, which is enough since unique_ptr is done with its copy.
template <auto Free>
struct FreeByAddress
{
    void operator()(auto* object) const { Free(&object); }
};

using FramePtr = std::unique_ptr<AVFrame, FreeByAddress<av_frame_free>>;

// FFmpeg reports errors as negative numbers; zero and positive results pass.
void Check(int result, const char* step)
{
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    if (result < 0)
        throw std::runtime_error(std::string(step) + ": " + av_make_error_string(reason, sizeof reason, result));
}

/// The file being written.
class Output
{
public:
    explicit Output(const std::filesystem::path& path, const std::string& formatName = {})
    {
        av_log_set_level(AV_LOG_QUIET);
        // Without a format name, the extension of the path decides; no match gives null, which the
        // next check turns into an exception.
        const AVOutputFormat* muxer = formatName.empty() ? av_guess_format(nullptr, path.c_str(), nullptr)
                                                         : av_guess_format(formatName.c_str(), nullptr, nullptr);
        Check(muxer ? 0 : AVERROR_MUXER_NOT_FOUND, "choosing the format");
        // For stills the codec follows from the extension, so the path is passed here; a name in
        // .png gives the PNG codec.
        mPictureCodec = av_guess_codec(muxer, nullptr, path.c_str(), nullptr, AVMEDIA_TYPE_VIDEO);

        // The usual writer of stills would take "%d" in the name for a pattern.
        if (muxer == av_guess_format("image2", nullptr, nullptr))
            muxer = av_guess_format("image2pipe", nullptr, nullptr);
        AVFormatContext* format = nullptr;
        Check(avformat_alloc_output_context2(&format, muxer, nullptr, nullptr), "making the writer");
        // Ownership is taken before the file is opened, so a failure there still frees the
        // context. Closing its null pb does nothing.
        mFormat.reset(format);
        // The "file:" prefix keeps a colon in the path from being read as the end of a protocol's
        // name.
        Check(avio_open(&format->pb, ("file:" + path.string()).c_str(), AVIO_FLAG_WRITE), "making the file");
    }

    AVFormatContext* Get() const { return mFormat.get(); }
    AVCodecID GetPictureCodec() const { return mPictureCodec; }
    void Begin() const { Check(avformat_write_header(Get(), nullptr), "writing the header"); }
    void End() const { Check(av_write_trailer(Get()), "writing the trailer"); }

private:
    struct Close
    {
        void operator()(AVFormatContext* format) const
        {
            // avformat_free_context does not close the file, and afterwards pb could no longer be
            // reached.
            avio_closep(&format->pb);
            avformat_free_context(format);
        }
    };

    std::unique_ptr<AVFormatContext, Close> mFormat;
    AVCodecID mPictureCodec;
};

/// An encoder and its stream.
class Track
{
public:
    /// Null ends the track.
    void Write(const AVFrame* frame) const
    {
        // One frame may yield no packet or several, as encoders delay and reorder. The loop ends
        // on a negative result, which is how the encoder says that it wants more input or is
        // drained.
        Check(avcodec_send_frame(mCodec.get(), frame), "encoding");
        const std::unique_ptr<AVPacket, FreeByAddress<av_packet_free>> packet(av_packet_alloc());
        while (avcodec_receive_packet(mCodec.get(), packet.get()) >= 0) {
            // Lengths are in the encoder's ticks, so this must come before the rescaling, which
            // converts the duration along with the timestamps.
            packet->duration = std::max<std::int64_t>(packet->duration, GetLength(packet->pts));
            packet->stream_index = mStream->index;
            // Writing the header may change the stream's time base. If a tick of 1/25 s meets a
            // stream base of 1/12800, a duration of 1 becomes 512.
            av_packet_rescale_ts(packet.get(), mCodec->time_base, mStream->time_base);
            // This call takes over the packet's data and leaves the packet blank, so the loop can
            // fill it again.
            Check(av_interleaved_write_frame(mFormat, packet.get()), "writing a packet");
        }
    }

protected:
    /// Of the packet that starts then, in the encoder's time base.
    virtual std::int64_t GetLength(std::int64_t /*start*/) const { return 1; }

    // A null encoder gets through the initialisers and is reported in the body. The format context
    // owns the stream; the track owns just the encoder's context.
    Track(const Output& output, const AVCodec* encoder)
        : mFormat(output.Get())
        , mStream(avformat_new_stream(mFormat, nullptr))
        , mCodec(avcodec_alloc_context3(encoder))
    {
        Check(encoder ? 0 : AVERROR_ENCODER_NOT_FOUND, "choosing the encoder");
        mCodec->thread_count = 1;
        // Such containers keep the codec's parameters in their header. The flag must be set before
        // the encoder opens, as opening is what produces those parameters.
        if (mFormat->oformat->flags & AVFMT_GLOBALHEADER)
            mCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }

    // Derived constructors call this once their settings are complete, since most have no effect
    // on an open encoder. The stream's description is copied afterwards so that it includes what
    // opening filled in.
    void Open() const
    {
        Check(avcodec_open2(mCodec.get(), nullptr, nullptr), "opening the encoder");
        Check(avcodec_parameters_from_context(mStream->codecpar, mCodec.get()), "describing the stream");
        mStream->time_base = mCodec->time_base;
    }

    AVFormatContext* mFormat;
    AVStream* mStream;
    std::unique_ptr<AVCodecContext, FreeByAddress<avcodec_free_context>> mCodec;
};

class PictureTrack : public Track
{
public:
    PictureTrack(const Output& output, const AVCodec* encoder, const ClipRecipe& recipe)
        : Track(output, encoder)
        , mRecipe(recipe)
    {
        mCodec->width = recipe.mWidth;
        mCodec->height = recipe.mHeight;
        // The encoder's first format is the default, but RGBA wins wherever it is listed, because
        // it keeps the alpha that a painter gives.
        mCodec->pix_fmt = encoder->pix_fmts[0];
        for (const AVPixelFormat* format = encoder->pix_fmts; *format != AV_PIX_FMT_NONE; ++format) {
            if (*format == AV_PIX_FMT_RGBA)
                mCodec->pix_fmt = *format;
        }
        // One tick is one frame: with 1001 seconds per 30000 frames, a tick lasts 1001/30000 s and
        // the inverse, 30000/1001, is the frame rate.
        mCodec->time_base = {recipe.mRateSeconds, recipe.mRateFrames};
        mCodec->framerate = mStream->avg_frame_rate = av_inv_q(mCodec->time_base);
        mCodec->sample_aspect_ratio = mStream->sample_aspect_ratio = {recipe.mPixelWidth, recipe.mPixelHeight};
        mCodec->colorspace = recipe.mMatrix == ClipMatrix::BT709 ? AVCOL_SPC_BT709 : AVCOL_SPC_BT470BG;
        mCodec->color_range = recipe.mIsFullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
        mCodec->gop_size = recipe.mGroupLength;
        mCodec->bit_rate = recipe.mBitRate;
        std::int64_t start = 0;
        // The right side is evaluated first, with the old start as the key. Lengths 2, 3 and 1
        // give the entries 0→2, 2→3 and 5→1, the same starts that WriteAll uses as timestamps.
        for (const int length : recipe.mFrameLengths)
            start += mLengths[start] = length;
        mCodec->max_b_frames = recipe.mReorderedFrames;

        // Each encoder takes those of the options that it knows. A change of colour must not start a new group.
        av_opt_set(mCodec.get(), "preset", recipe.mPreset.c_str(), AV_OPT_SEARCH_CHILDREN);
        // With b-adapt at 0, x264 places reordered pictures by the number set above and not by
        // what the pictures show.
        av_opt_set(mCodec.get(), "x264-params", "scenecut=0:b-adapt=0", AV_OPT_SEARCH_CHILDREN);
        av_opt_set(mCodec.get(), "x265-params", "scenecut=0:log-level=none", AV_OPT_SEARCH_CHILDREN);
        av_opt_set(mCodec.get(), "crf", "18", AV_OPT_SEARCH_CHILDREN);
        Open();
        // The writers of animated pictures hold the last one as long as the one before it, unless told.
        if (!recipe.mFrameLengths.empty()) {
            constexpr int kGifTicksPerSecond = 100;
            // The last length in seconds, as a fraction. Five ticks of 1/25 s make 5/25, which the
            // APNG writer takes as it is and the GIF writer as 20 hundredths. Both read it from
            // their private options, so it must be set before the header is written.
            const AVRational last{recipe.mFrameLengths.back() * recipe.mRateSeconds, recipe.mRateFrames};
            const std::string_view muxer = mFormat->oformat->name;
            if (muxer == "apng")
                av_opt_set_q(mFormat->priv_data, "final_delay", last, 0);
            else if (muxer == "gif")
                av_opt_set_int(mFormat->priv_data, "final_delay", av_rescale_q(1, last, {1, kGifTicksPerSecond}), 0);
        }
        // Open has just copied the shape into the container's description. Clearing it there, with
        // 0/1 meaning unknown, leaves it to the encoder's already opened context.
        if (recipe.mIsShapeOnlyInStream)
            mStream->codecpar->sample_aspect_ratio = mStream->sample_aspect_ratio = {0, 1};

        if (recipe.mClockwiseDegrees != 0) {
            // The matrix goes into the container as a note to players; the painted pixels
            // themselves are not turned. It has to be attached before the header is written.
            auto* matrix = av_stream_new_side_data(mStream, AV_PKT_DATA_DISPLAYMATRIX, sizeof(std::int32_t[3][3]));
            av_display_rotation_set(reinterpret_cast<std::int32_t*>(matrix), recipe.mClockwiseDegrees);
        }
    }

    void WriteAll() const
    {
        constexpr int kUnity = 1 << 16;
        constexpr std::size_t kSlack = 64; // The converter reads past the last pixel.
        const int width = mRecipe.mWidth;
        const int height = mRecipe.mHeight;
        // Source and target have the same size, so this converts the pixel format and does not
        // scale.
        const std::unique_ptr<SwsContext, decltype(&sws_freeContext)> converter(
            sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, mCodec->pix_fmt, SWS_POINT, nullptr, nullptr,
                           nullptr),
            sws_freeContext);
        // FFmpeg's scaler numbers these two matrices as AVColorSpace does, so the value can be
        // passed straight on. The source is marked as full range, the target as the recipe says.
        // Zero brightness and a contrast and saturation of 1.0, in 16.16 fixed point, leave the
        // colours unadjusted.
        const int* matrix = sws_getCoefficients(mCodec->colorspace);
        sws_setColorspaceDetails(converter.get(), matrix, 1, matrix, mRecipe.mIsFullRange, 0, kUnity, kUnity);

        std::vector<ClipColor> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + kSlack);
        // The colours are handed over as raw bytes, which relies on ClipColor being laid out as
        // red, green, blue, alpha without padding.
        const std::uint8_t* planes[AV_NUM_DATA_POINTERS] = {&pixels.front().red};
        const int rowBytes[AV_NUM_DATA_POINTERS] = {width * int{sizeof(ClipColor)}};
        // When lengths are given, their number decides how many pictures there are, and
        // mFrameCount is not used here.
        const int count =
            mRecipe.mFrameLengths.empty() ? mRecipe.mFrameCount : static_cast<int>(mRecipe.mFrameLengths.size());
        std::int64_t start = 0;
        for (int number = 0; number < count; ++number) {
            ClipColor* pixel = pixels.data();
            for (int y = 0; y < height; ++y) {
                // Painters get the centre of a pixel as a fraction of the picture. With a width of
                // 4, x is 0.125, 0.375, 0.625 and 0.875, so it lies strictly between 0 and 1.
                for (int x = 0; x < width; ++x)
                    *pixel++ = mRecipe.mPaint(number, (x + 0.5) / width, (y + 0.5) / height);
            }
            // A new frame for each picture, because the encoder may hold on to earlier ones while
            // it reorders.
            const FramePtr frame(av_frame_alloc());
            frame->width = width;
            frame->height = height;
            frame->format = mCodec->pix_fmt;
            frame->colorspace = mCodec->colorspace;
            frame->sample_aspect_ratio = mCodec->sample_aspect_ratio;
            frame->pts = start;
            start += mRecipe.mFrameLengths.empty() ? 1 : mRecipe.mFrameLengths[number];
            // The size and format must be set by now, as the buffer is laid out from them.
            Check(av_frame_get_buffer(frame.get(), 0), "making a picture");
            sws_scale(converter.get(), planes, rowBytes, 0, height, frame->data, frame->linesize);
            Write(frame.get());
        }
        Write(nullptr);
    }

private:
    std::int64_t GetLength(std::int64_t start) const override
    {
        // Looking up by presentation time works even when packets come out reordered. Without
        // given lengths the map is empty and each picture lasts one tick.
        const auto found = mLengths.find(start);
        return found != mLengths.end() ? found->second : 1;
    }

    // A reference, so the recipe must outlive the track.
    const ClipRecipe& mRecipe;
    std::map<std::int64_t, std::int64_t> mLengths; ///< Of each picture, by its start.
};

class SoundTrack : public Track
{
public:
    SoundTrack(const Output& output, const SoundRecipe& recipe)
        : Track(output, avcodec_find_encoder(output.Get()->oformat->audio_codec))
        , mRecipe(recipe)
    {
        mCodec->sample_rate = recipe.mSampleRate;
        mCodec->sample_fmt = mCodec->codec->sample_fmts[0];
        // One tick is one sample, so a block's timestamp is the index of its first sample.
        mCodec->time_base = {1, recipe.mSampleRate};
        av_channel_layout_default(&mCodec->ch_layout, 1);
        av_opt_set(mCodec.get(), "aac_coder", "fast", AV_OPT_SEARCH_CHILDREN);
        Open();
    }

    void WriteAll(double seconds) const
    {
        constexpr int kUsualBlock = 1024;
        // Encoders that take blocks of any size, such as those for PCM, report 0 here.
        const int block = mCodec->frame_size > 0 ? mCodec->frame_size : kUsualBlock;
        const auto total = static_cast<int>(std::lround(seconds * mRecipe.mSampleRate));
        // The last block may be short. Half a second at 48000 Hz is 24000 samples: 23 blocks of
        // 1024, then one of 448.
        for (int first = 0; first < total; first += block) {
            const FramePtr frame(av_frame_alloc());
            frame->nb_samples = std::min(block, total - first);
            frame->format = mCodec->sample_fmt;
            frame->pts = first;
            av_channel_layout_default(&frame->ch_layout, 1);
            Check(av_frame_get_buffer(frame.get(), 0), "making a block of sound");
            // The level is computed from the sample's place in the whole track, so the wave runs
            // on smoothly from block to block.
            for (int i = 0; i < frame->nb_samples; ++i)
                Store(*frame, i, GetLevel(static_cast<double>(first + i) / mRecipe.mSampleRate));
            Write(frame.get());
        }
        Write(nullptr);
    }

private:
    double GetLevel(double seconds) const
    {
        constexpr double kPitch = 440;
        // Silence first, then a sine that peaks at half of full scale. It is a function of
        // absolute time, so it need not start at zero when the silence ends.
        return seconds < mRecipe.mSilentSeconds ? 0 : std::sin(2 * std::numbers::pi * kPitch * seconds) / 2;
    }

    static void Store(const AVFrame& frame, int index, double level)
    {
        // With a single channel, planar and packed samples are laid out alike in data[0], so
        // planar formats are folded into their packed twins. The last branch writes 16-bit
        // samples.
        const AVSampleFormat format = av_get_packed_sample_fmt(static_cast<AVSampleFormat>(frame.format));
        if (format == AV_SAMPLE_FMT_FLT)
            reinterpret_cast<float*>(frame.data[0])[index] = static_cast<float>(level);
        else if (format == AV_SAMPLE_FMT_S32)
            reinterpret_cast<std::int32_t*>(frame.data[0])[index] = static_cast<std::int32_t>(level * INT32_MAX);
        else
            reinterpret_cast<std::int16_t*>(frame.data[0])[index] = static_cast<std::int16_t>(level * INT16_MAX);
    }

    SoundRecipe mRecipe;
};

} // namespace

bool IsNear(ClipColor a, ClipColor b, int tolerance)
{
    // The channel that differs most decides. Red 10 against 13, with the rest equal, is near at a
    // tolerance of 3 but not at 2.
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue),
                     std::abs(a.alpha - b.alpha)}) <= tolerance;
}

std::ostream& operator<<(std::ostream& stream, ClipColor color)
{
    // The unary plus makes the channels print as numbers and not as characters.
    return stream << "rgba(" << +color.red << ", " << +color.green << ", " << +color.blue << ", " << +color.alpha
                  << ")";
}

ClipPainter Solid(ClipColor color)
{
    return [color](int, double, double) { return color; };
}

ClipPainter InTurn(std::vector<ClipColor> colors, int framesEach)
{
    // Two colours with three frames each give the first for frames 0 to 2, the second for 3 to 5,
    // and the first again from 6. There must be at least one colour, and framesEach must not be
    // zero.
    return [colors = std::move(colors), framesEach](int frame, double, double) {
        return colors[static_cast<std::size_t>(frame / framesEach) % colors.size()];
    };
}

ClipPainter Quarters(ClipColor topLeft, ClipColor topRight, ClipColor bottomLeft, ClipColor bottomRight)
{
    return [=](int, double x, double y) {
        constexpr double kMiddle = 0.5;
        if (y < kMiddle)
            return x < kMiddle ? topLeft : topRight;
        return x < kMiddle ? bottomLeft : bottomRight;
    };
}

void WriteClip(const std::filesystem::path& path, const ClipRecipe& recipe)
{
    const Output output(path, recipe.mFormat);
    const PictureTrack pictures(output, avcodec_find_encoder_by_name(recipe.mEncoder.c_str()), recipe);
    // The sound track is made before Begin so that its stream gets into the header.
    std::optional<SoundTrack> sound;
    if (recipe.mSound)
        sound.emplace(output, *recipe.mSound);
    output.Begin();
    // The pictures are written before the sound; the muxer's queue interleaves the packets by
    // time.
    pictures.WriteAll();
    // The sound lasts as long as mFrameCount frames at the recipe's rate: 50 frames at 25 per
    // second make 2 seconds.
    if (sound)
        sound->WriteAll(static_cast<double>(recipe.mFrameCount) * recipe.mRateSeconds / recipe.mRateFrames);
    output.End();
}

void WriteStill(const std::filesystem::path& path, int width, int height, const ClipPainter& paint)
{
    // Full range with the BT.601 matrix is what JPEG files are read as.
    const ClipRecipe recipe{.mWidth = width,
                            .mHeight = height,
                            .mFrameCount = 1,
                            .mPaint = paint,
                            .mMatrix = ClipMatrix::BT601,
                            .mIsFullRange = true};
    const Output output(path);
    const PictureTrack picture(output, avcodec_find_encoder(output.GetPictureCodec()), recipe);
    output.Begin();
    picture.WriteAll();
    output.End();
}

namespace {

// Little-endian, lowest byte first: 258 in four bytes becomes 2, 1, 0, 0. Bits beyond count bytes
// are dropped.
void Append(std::string& bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

} // namespace

// The file consists of the header, the first strip, the directory, its outlying values and the
// second strip. Just the header, directory and values are written; the strips are gaps that read
// as zeros, so a huge picture costs little. For 4 by 3 pixels of three 8-bit samples, a row has 12
// bytes and the strips 24 and 12. The directory is then at 32, the values at 170 and the second
// strip at 192, and the file ends at 204. Offsets are stored in 32 bits, so they must stay below 4
// GiB.
void WriteTiffOfZeros(const std::filesystem::path& path, int width, int height, int samples, int bits)
{
    using namespace std::string_literals;
    constexpr std::uint16_t kShort = 3;
    constexpr std::uint16_t kLong = 4;
    constexpr int kEntryCount = 11;
    constexpr std::uint64_t kHeaderSize = 8;
    const std::uint64_t rowBytes = std::uint64_t{static_cast<unsigned>(width)} * samples * bits / 8;
    // Rounded up, so that an odd height still makes two strips: 3 rows are split into 2 and 1.
    const int firstRows = (height + 1) / 2;
    const std::uint64_t first = rowBytes * firstRows;
    const std::uint64_t second = rowBytes * (height - firstRows);
    const std::uint64_t directory = kHeaderSize + first;
    // A directory is a two-byte count, twelve bytes for each entry and a four-byte link to the
    // next one. The values after it are two bytes for each sample's depth, then two offsets and
    // two sizes of four bytes each.
    const std::uint64_t values = directory + 2 + 12 * kEntryCount + 4;
    const std::uint64_t secondStrip = values + 2 * samples + 16;

    std::string tiff;
    const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        Append(tiff, tag, 2);
        Append(tiff, type, 2);
        Append(tiff, count, 4);
        Append(tiff, value, 4);
    };
    Append(tiff, kEntryCount, 2);
    // TIFF wants the entries in ascending order of their tags, and kEntryCount must match their
    // number.
    entry(256, kLong, 1, width);
    entry(257, kLong, 1, height);
    // Three or four depths don't fit into an entry's four bytes, so it holds the offset at which
    // they are stored.
    entry(258, kShort, samples, static_cast<std::uint32_t>(values));
    entry(259, kShort, 1, 1); // No compression.
    entry(262, kShort, 1, 2); // RGB.
    entry(273, kLong, 2, static_cast<std::uint32_t>(values + 2 * samples));
    entry(277, kShort, 1, samples);
    entry(278, kLong, 1, firstRows);
    entry(279, kLong, 2, static_cast<std::uint32_t>(values + 2 * samples + 8));
    entry(284, kShort, 1, 1);                    // Samples side by side.
    entry(338, kShort, 1, samples == 4 ? 2 : 0); // Alpha, not premultiplied.
    // A zero link marks this directory as the last.
    Append(tiff, 0, 4);
    for (int i = 0; i < samples; ++i)
        Append(tiff, bits, 2);
    Append(tiff, kHeaderSize, 4);
    Append(tiff, secondStrip, 4);
    Append(tiff, first, 4);
    Append(tiff, second, 4);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        // The string literal's suffix keeps the final zero byte, which a plain character pointer
        // would lose.
        file << "II*\0"s;
        std::string start;
        Append(start, directory, 4);
        file << start;
        // Seeking beyond the end leaves the first strip as a gap.
        file.seekp(static_cast<std::streamoff>(directory));
        file << tiff;
    }
    // The stream has to be closed by now, or its buffered bytes could land after the resizing.
    // Growing the file supplies the second strip.
    std::filesystem::resize_file(path, secondStrip + second);
}

namespace {

void AppendBigEndian(std::string& bytes, std::uint32_t value)
{
    constexpr int kBitsPerByte = 8;
    for (int shift = 24; shift >= 0; shift -= kBitsPerByte)
        bytes += static_cast<char>(value >> shift);
}

// A PNG chunk is length, type, data and checksum. The length counts the data alone, while the
// checksum covers type and data, hence the start taken after the length. Empty data is fine, as
// for IEND.
void AppendChunk(std::string& bytes, std::string_view type, std::string_view data)
{
    AppendBigEndian(bytes, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = bytes.size();
    bytes.append(type).append(data);
    AppendBigEndian(bytes, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + start),
                                                            static_cast<uInt>(bytes.size() - start))));
}

} // namespace

void WriteAnimationOfTinyPictures(const std::filesystem::path& path, int pictures)
{
    using namespace std::string_literals;
    const auto numbers = [](std::initializer_list<std::uint32_t> values) {
        std::string bytes;
        for (const std::uint32_t value : values)
            AppendBigEndian(bytes, value);
        return bytes;
    };
    // Each is one grey pixel: a row of no filter and its value.
    const std::string row = "\0\x80"s;
    std::string pixels(compressBound(static_cast<uLong>(row.size())), '\0');
    // Goes in as the room available and comes back as the size used, to which the buffer is then
    // cut.
    uLongf compressed = pixels.size();
    if (compress(reinterpret_cast<Bytef*>(pixels.data()), &compressed, reinterpret_cast<const Bytef*>(row.data()),
                 static_cast<uLong>(row.size())) != Z_OK)
        throw std::runtime_error("compressing a pixel");
    pixels.resize(compressed);
    // A hundredth of a second each; neither disposed of nor blended.
    const std::string timing = "\0\x01\0\x64\0\0"s;

    std::string bytes = "\x89PNG\r\n\x1A\n"s;
    AppendChunk(bytes, "IHDR", numbers({1, 1}) + "\x08\0\0\0\0"s); // Eight-bit grey, not interlaced.
    // The zero is the number of plays and means without end. This chunk must precede the first
    // IDAT.
    AppendChunk(bytes, "acTL", numbers({static_cast<std::uint32_t>(pictures), 0}));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    constexpr std::size_t kBytesPerWrite = 1 << 20;
    // Both fcTL and fdAT draw on this one counter, but IDAT has no number. Picture 0 takes 0,
    // picture 1 takes 1 and 2, picture 2 takes 3 and 4.
    std::uint32_t sequence = 0;
    for (int picture = 0; picture < pictures; ++picture) {
        AppendChunk(bytes, "fcTL", numbers({sequence++, 1, 1, 0, 0}) + timing);
        // The first picture is an ordinary IDAT, so readers that know nothing of animation show
        // it. Later ones carry the same compressed data behind a sequence number.
        if (picture == 0)
            AppendChunk(bytes, "IDAT", pixels);
        else
            AppendChunk(bytes, "fdAT", numbers({sequence++}) + pixels);
        // Writing in batches of about a megabyte bounds the memory however many pictures there
        // are; the exchange leaves the buffer empty for the next batch.
        if (bytes.size() >= kBytesPerWrite)
            file << std::exchange(bytes, {});
    }
    AppendChunk(bytes, "IEND", {});
    file << bytes;
    // A failed write leaves the stream in its failed state, so this one check covers the earlier
    // batches too.
    if (!file.flush())
        throw std::runtime_error("writing " + path.string());
}

// The path's extension picks the container, whose default audio codec then picks the encoder; a
// container without one makes the track's constructor throw.
void WriteSound(const std::filesystem::path& path, double seconds, const SoundRecipe& recipe)
{
    const Output output(path);
    const SoundTrack sound(output, recipe);
    output.Begin();
    sound.WriteAll(seconds);
    output.End();
}

} // namespace support
