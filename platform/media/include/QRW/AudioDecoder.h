#pragma once

#include <KRB/Types.h>
#include <vyrmediatypes/MediaTypes.h>

#include <memory>
#include <vector>

namespace QRW {

/// A file's sound from some time on, as interleaved 16-bit stereo.
/// For one worker thread at a time; it opens what `ProbeMediaFile` does, with the same care.
class AudioDecoder
{
public:
    static constexpr int kChannelCount = 2;

    /// Null for a file without sound that can be decoded. `start` counts from the start of the clip.
    static std::unique_ptr<AudioDecoder> Open(const KRB::UTF16String& path, int sampleRate,
                                              vyrmediatypes::TickTime start);

    virtual ~AudioDecoder() = default;

    /// The next few milliseconds; empty at the end.
    virtual std::vector<std::int16_t> Read() = 0;
};

} // namespace QRW
