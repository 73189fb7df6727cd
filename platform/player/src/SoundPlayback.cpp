/*
 * Plays a clip's sound by moving decoded samples from a worker to the output device at the pace of
 * the player's clock. Pump drops what is late, writes what the device takes and asks for more when
 * the reserve runs low. DecodeMore reads on the executor and appends the batch on the main thread,
 * so the buffer needs no lock.
 */
#include "SoundPlayback.h"

#include "Workers.h"

#include <algorithm>

namespace vyrmediaui {
namespace {

using vyrmediatypes::TickTime;

constexpr int kSampleRate = 48'000;
constexpr int kChannelCount = QRW::AudioDecoder::kChannelCount;

// A quarter of a second: what a worker decodes at a time, and the reserve below which it is asked to.
constexpr std::size_t kSamplesInBatch = kSampleRate * kChannelCount / 4;

} // namespace

std::vector<std::int16_t> SoundPlayback::Source::Read()
{
    if (!mDecoder)
        mDecoder = QRW::AudioDecoder::Open(mPath, kSampleRate, mStart);
    std::vector<std::int16_t> batch;
    while (mDecoder && batch.size() < kSamplesInBatch) {
        const std::vector<std::int16_t> block = mDecoder->Read();
        if (block.empty())
            break;
        batch.insert(batch.end(), block.begin(), block.end());
    }
    return batch;
}

std::unique_ptr<SoundPlayback> SoundPlayback::Start(const KRB::UTF16String& path, TickTime start)
{
    auto output = SoundOutput::Open(kSampleRate, kChannelCount);
    if (!output)
        return nullptr;
    return std::unique_ptr<SoundPlayback>(new SoundPlayback(std::move(output), path, start));
}

SoundPlayback::SoundPlayback(std::unique_ptr<SoundOutput> output, const KRB::UTF16String& path, TickTime start)
    : mOutput(std::move(output))
    , mSource(std::make_shared<Source>(Source{path, start, nullptr}))
    , mStart(start)
{
    DecodeMore();
}

SoundPlayback::~SoundPlayback()
{
    // A decode still under way holds its own reference, so the source goes with whichever task
    // ends last.
    GetPlayerExecutor().CallAsynchronously([lastReference = std::move(mSource)] {});
}

void SoundPlayback::Pump(TickTime now)
{
    // Cutting to whole frames before multiplying keeps the channels aligned when late samples are
    // dropped: half a second gives 24,000 frames times the channel count.
    const auto due = static_cast<std::size_t>((now - mStart).GetSeconds() * kSampleRate) * kChannelCount;
    if (due > mConsumedCount)
        Consume(std::min(due - mConsumedCount, mDecoded.size()));
    Consume(mOutput->Write(mDecoded));
    if (mMayDecode && mDecoded.size() < kSamplesInBatch)
        DecodeMore();
}

void SoundPlayback::DecodeMore()
{
    mMayDecode = false;
    GetPlayerExecutor().CallAsynchronously([source = mSource, weak = mWeakFactory.GetWeakPtr()] {
        vyrcore::threads::AsyncCallFromMainThread([weak, batch = source->Read()] {
            if (SoundPlayback* self = weak.Get()) {
                self->mDecoded.insert(self->mDecoded.end(), batch.begin(), batch.end());
                // An empty batch, from the end or a failed open, leaves this false for good, so no
                // further read is queued.
                self->mMayDecode = !batch.empty();
            }
        });
    });
}

void SoundPlayback::Consume(std::size_t count)
{
    mDecoded.erase(mDecoded.begin(), mDecoded.begin() + static_cast<std::ptrdiff_t>(count));
    mConsumedCount += count;
}

} // namespace vyrmediaui
