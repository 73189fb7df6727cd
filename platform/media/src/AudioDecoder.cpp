/*
 * Decodes a file's sound from a chosen time and converts it to 16-bit stereo at the caller's rate.
 * `Open` seeks to a little before the start; `Read` then pulls blocks from the stream, converts
 * them and, until the start is reached, trims or pads them. The resampler and its input format
 * carry over from block to block.
 */
#include <QRW/AudioDecoder.h>

#include "StreamDecoder.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace QRW {
namespace {

using namespace vyrmedia;
using namespace vyrmediatypes;

// Compressed blocks overlap, so the first ones after a jump come out wrong.
constexpr TickTime kRunUp{TickTime::kTicksPerSecond / 10};

// The most silence that is put before sound that starts later than the pictures.
constexpr TickTime kLongestLeadIn{TickTime::kTicksPerSecond * 10};

// Far more than any codec's block holds, unless the file lies about its sample rate.
constexpr int kMostSamplesInBlock = 1 << 22;

class Decoder final : public AudioDecoder
{
public:
    Decoder(std::unique_ptr<StreamDecoder> stream, int sampleRate, TickTime start)
        : mStream(std::move(stream))
        , mSampleRate(sampleRate)
        , mStart(start)
    {}

    std::vector<std::int16_t> Read() override
    {
        while (const AVFramePtr frame = mStream->DecodeNext()) {
            std::vector<std::int16_t> samples = Convert(*frame);
            if (mStart)
                AlignWithStart(samples, mStream->GetTime(*frame));
            // An empty result means the end to the caller, so blocks that were trimmed away or
            // couldn't be converted are passed over.
            if (!samples.empty())
                return samples;
        }
        return {};
    }

private:
    /// A broadcast changes these in the middle of a file.
    struct InputFormat
    {
        int mSampleFormat = AV_SAMPLE_FMT_NONE;
        int mSampleRate = 0;
        int mChannelCount = 0;

        friend bool operator==(const InputFormat&, const InputFormat&) = default;
    };

    bool Prepare(AVFrame& frame)
    {
        const InputFormat format{frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
        // The new format is stored even if the setup below fails. The resampler then stays null,
        // and blocks are dropped until the format changes again.
        if (std::exchange(mInputFormat, format) != format) {
            // A bare channel count doesn't say which speaker each channel is for, so it gets the
            // default layout for that count.
            if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
                av_channel_layout_default(&frame.ch_layout, format.mChannelCount);
            AVChannelLayout stereo{};
            av_channel_layout_default(&stereo, kChannelCount);
            SwrContext* resampler = nullptr;
            swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, mSampleRate, &frame.ch_layout,
                                static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
            mResampler.reset(resampler);
            if (resampler && swr_init(resampler) < 0)
                mResampler.reset();
        }
        return mResampler != nullptr;
    }

    std::vector<std::int16_t> Convert(AVFrame& frame)
    {
        // An upper bound, which includes what the resampler still holds. A file that claims 1 Hz
        // would turn 1024 samples into about 49 million at 48000 Hz; such a block is dropped.
        const int room = Prepare(frame) ? swr_get_out_samples(mResampler.get(), frame.nb_samples) : 0;
        if (room <= 0 || room > kMostSamplesInBlock)
            return {};
        std::vector<std::int16_t> samples(static_cast<std::size_t>(room) * kChannelCount);
        auto* output = reinterpret_cast<std::uint8_t*>(samples.data());
        // `extended_data` reaches every plane, even beyond the eight that `data` has room for. A
        // failure returns a negative count, which leaves the block empty.
        const int count = swr_convert(mResampler.get(), &output, room,
                                      const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
        samples.resize(static_cast<std::size_t>(std::max(count, 0)) * kChannelCount);
        return samples;
    }

    /// Drops what comes before the start, or fills in silence up to a block that comes after it.
    void AlignWithStart(std::vector<std::int16_t>& samples, TickTime time)
    {
        // Counts values, two for each moment, so that left and right stay in place. At 48000 Hz a
        // block that starts 10 ms early loses 480 * 2 = 960 values.
        const auto samplesIn = [this](TickTime span) {
            return ToTimeStamp(std::min(span, kLongestLeadIn), {1, mSampleRate}) * kChannelCount;
        };
        if (time >= *mStart)
            samples.insert(samples.begin(), static_cast<std::size_t>(samplesIn(time - *mStart)), 0);
        else if (time != kTime_Invalid)
            samples.erase(samples.begin(), samples.begin() + std::min(samplesIn(*mStart - time), std::ssize(samples)));
        // A block that was dropped whole leaves the start unreached, so the next one is aligned
        // too.
        if (!samples.empty())
            mStart.reset();
    }

    std::unique_ptr<StreamDecoder> mStream;
    int mSampleRate;
    std::optional<TickTime> mStart; ///< Until it is reached.
    InputFormat mInputFormat;
    std::unique_ptr<SwrContext, FreeByAddress<swr_free>> mResampler;
};

} // namespace

std::unique_ptr<AudioDecoder> AudioDecoder::Open(const KRB::UTF16String& path, int sampleRate, TickTime start)
{
    auto container = Container::Open(path);
    if (!container)
        return nullptr;
    // Has to be fetched before the container is moved into the stream decoder.
    AVStream* audio = container->GetAudioStream();
    auto stream = StreamDecoder::Open(std::move(container), audio, /*threadCount=*/1);
    if (!stream || !stream->Seek(start - kRunUp))
        return nullptr;
    return std::make_unique<Decoder>(std::move(stream), sampleRate, start);
}

} // namespace QRW
