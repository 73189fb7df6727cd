#pragma once

#include "SoundOutput.h"

#include <QRW/AudioDecoder.h>
#include <vyrcore/WeakPtr.h>

namespace vyrmediaui {

/// A clip's sound, from one time on for as long as this object lives. A worker decodes a little ahead.
/// The player's clock leads: sound that comes too late is dropped. User-interface thread only.
class SoundPlayback
{
public:
    /// Null when there is no sound device.
    static std::unique_ptr<SoundPlayback> Start(const KRB::UTF16String& path, vyrmediatypes::TickTime start);

    /// Doesn't wait: the decoder is closed on a worker.
    ~SoundPlayback();

    /// Keeps the device supplied; call it many times a second with the player's time.
    void Pump(vyrmediatypes::TickTime now);

private:
    /// Touched by one worker at a time.
    struct Source
    {
        KRB::UTF16String mPath;
        vyrmediatypes::TickTime mStart;
        std::unique_ptr<QRW::AudioDecoder> mDecoder;

        std::vector<std::int16_t> Read();
    };

    SoundPlayback(std::unique_ptr<SoundOutput> output, const KRB::UTF16String& path, vyrmediatypes::TickTime start);

    void DecodeMore();
    void Consume(std::size_t count);

    std::unique_ptr<SoundOutput> mOutput;
    std::shared_ptr<Source> mSource;
    vyrmediatypes::TickTime mStart;
    std::vector<std::int16_t> mDecoded;
    std::size_t mConsumedCount = 0; ///< Samples since the start, written or dropped.
    bool mMayDecode = true;         ///< No worker is at it, and the end has not been reached.
    vyrcore::utility::WeakPtrFactory<SoundPlayback> mWeakFactory{this};
};

} // namespace vyrmediaui
