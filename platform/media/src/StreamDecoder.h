#pragma once

#include "Container.h"

#include <functional>

namespace vyrmedia {

/// Turns one stream of a container into frames. Times count from the start of the clip.
class StreamDecoder
{
public:
    /// Null when the stream is, or when nothing decodes it.
    static std::unique_ptr<StreamDecoder> Open(std::unique_ptr<Container> container, AVStream* stream, int threadCount);

    const Container& GetContainer() const { return *mContainer; }

    /// Goes to a key frame at or before `time`, or else to the stream's first one.
    bool Seek(vyrmediatypes::TickTime time);

    /// When the key frame that `Seek` has just found starts; it may be invalid.
    vyrmediatypes::TickTime GetKeyFrameTime() const { return GetTime(*mPacket); }

    /// Decodes that key frame without waiting for the pictures that the decoder would want to see before giving it
    /// out. The position stays before it. Null on failure.
    AVFramePtr DecodeKeyFrameAlone();

    /// Null at the end, in hopeless damage, and when `shouldStop` says so.
    /// Pictures before `wantedFrom` that no other refers to may be left out.
    AVFramePtr DecodeNext(const std::function<bool()>& shouldStop = {},
                          vyrmediatypes::TickTime wantedFrom = vyrmediatypes::kTime_Invalid);

    /// When the latest picture starts that may have been left out since `Seek`; invalid when there is none.
    vyrmediatypes::TickTime GetLastLeftOut() const { return mLastLeftOut; }

    /// Invalid for a frame without a time stamp.
    vyrmediatypes::TickTime GetTime(const AVFrame& frame) const { return ToClipTime(frame.best_effort_timestamp); }

    /// How long the frame is on show, as its packet says; invalid or zero when it doesn't.
    vyrmediatypes::TickTime GetLength(const AVFrame& frame) const;

    /// Gives back a still's share of the allowance for stills, once its picture has been made, or has failed: only the
    /// decoded picture stays. The picture is read again if it is wanted again.
    void LetStillGo();

    /// By the container's index; invalid when it has none.
    vyrmediatypes::TickTime FindKeyFrameBefore(vyrmediatypes::TickTime time) const;

private:
    StreamDecoder(std::unique_ptr<Container> container, AVStream& stream, AVCodecContextPtr codec, int threadCount);

    static AVCodecContextPtr OpenCodec(const AVStream& stream, bool isStill, int threadCount);
    /// Once a still's picture is out, its packet and all that its decoder keeps go, before the picture is shown.
    void ForgetStillInput();
    vyrmediatypes::TickTime FindOrigin();
    vyrmediatypes::TickTime ToClipTime(std::int64_t timeStamp) const;
    std::int64_t ToStreamTime(vyrmediatypes::TickTime time) const;
    vyrmediatypes::TickTime GetTime(const AVPacket& packet) const;

    void LeaveOutPacketIfBefore(vyrmediatypes::TickTime time);
    bool ReadPacketOf(const AVStream& stream);
    bool ReadToKeyFrame(vyrmediatypes::TickTime latest);

    std::unique_ptr<Container> mContainer;
    AVStream& mStream;
    AVCodecContextPtr mCodec;
    const int mThreadCount;
    const bool mIsStill;
    AVPacketPtr mPacket = MakePacket();
    bool mIsPacketWaiting = false; ///< `mPacket` has been read, and is yet to be decoded.
    bool mIsAtStart = true;
    vyrmediatypes::TickTime mLastLeftOut = vyrmediatypes::kTime_Invalid;
    vyrmediatypes::TickTime mOrigin; ///< The time stamp at which the clip starts.
};

} // namespace vyrmedia
