#pragma once

#include <cstdint>
#include <memory>
#include <span>

class QAudioSink;
class QIODevice;

namespace vyrmediaui {

/// The system's sound device, taking interleaved 16-bit samples. It never blocks. User-interface thread only.
class SoundOutput
{
public:
    /// Null, without a word, when there is no device.
    static std::unique_ptr<SoundOutput> Open(int sampleRate, int channelCount);

    /// Falls silent at once.
    ~SoundOutput();

    /// How many of the samples it had room for.
    std::size_t Write(std::span<const std::int16_t> samples);

private:
    SoundOutput(std::unique_ptr<QAudioSink> sink, QIODevice& stream);

    std::unique_ptr<QAudioSink> mSink;
    QIODevice& mStream; ///< The sink's own.
};

} // namespace vyrmediaui
