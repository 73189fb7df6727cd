#pragma once

#include <QRW/MediaFile.h>
#include <TXV/VideoFrame.h>

#include <functional>
#include <memory>

namespace QRW {

/// A file held open at one of its pictures. Times count from the start of the clip.
/// For one worker thread at a time; it opens what `ProbeMediaFile` does, with the same care.
class VideoDecoder
{
public:
    enum class Threading {
        Single,   ///< For one picture from each of many files.
        Parallel, ///< For many pictures from one file.
    };

    /// Null for a file without video that can be decoded.
    static std::unique_ptr<VideoDecoder> Open(const KRB::UTF16String& path, Threading threading);

    virtual ~VideoDecoder() = default;

    /// Whether `MoveTo` would decode on from the current picture, with no jump.
    virtual bool IsWithinReach(vyrmediatypes::TickTime time) const = 0;

    /// Goes to the picture that is on show at `time`: the last one, for a time beyond the end. Gives up on the way
    /// once `shouldStop` says so. False when it then has no picture from this part of the clip.
    virtual bool MoveTo(vyrmediatypes::TickTime time, const std::function<bool()>& shouldStop = {}) = 0;

    /// Goes to the key frame at or before `time`, which costs one picture's decoding however long its group is.
    /// False when that picture can't stand alone; `MoveTo` may still succeed.
    virtual bool MoveToKeyFrameBefore(vyrmediatypes::TickTime time) = 0;

    /// When the current picture starts; invalid when there is none.
    virtual vyrmediatypes::TickTime GetTime() const = 0;

    /// When the current picture gives way to the next, by its own length, or by the frame rate where the file doesn't
    /// say; invalid when there is none.
    virtual vyrmediatypes::TickTime GetEndTime() const = 0;

    /// The current picture, upright and stretched to `size`; empty when there is none.
    virtual TXV::VideoFrameRef GetPicture(KRB::ParamDimension size, vyrmediatypes::RenderQuality quality) = 0;
};

} // namespace QRW
