#pragma once

#include <KRB/Types.h>
#include <vyrcore/Files.h>
#include <vyrmediatypes/MediaTypes.h>

#include <optional>

namespace QRW {

struct VideoStreamInfo
{
    /// The size and the pixel shape of the upright picture, after any rotation that the file asks for.
    KRB::ParamDimension mSize;
    vyrmediatypes::PixelAspectRatio mPixelAspect;
    vyrmediatypes::FrameRate mFrameRate; ///< Never zero.
    bool mIsStill = false;
    /// Each picture is drawn on a canvas of the picture's size, which its decoder holds for as long as it decodes: so
    /// it draws on the memory that stills share, as a still does.
    bool mIsDrawnOnCanvas = false;
};

struct AudioStreamInfo
{
    vyrmediatypes::FrameRate mSampleRate; ///< Never zero.
};

/// What a file holds. It has at least one of the two streams; cover art is not video.
struct MediaFileInfo
{
    KRB::UTF16String mPath;
    vyrcore::filesupport::FileStatus mStatus; ///< When it was probed.
    vyrmediatypes::TickTime mDuration;        ///< Not negative; a still lasts one frame.
    std::optional<VideoStreamInfo> mVideo;
    std::optional<AudioStreamInfo> mAudio;
};

/// Reads as little of the file as it can. Nothing for what is not a regular local file, not media, or absurdly
/// large. No other file and no address is opened, whatever this one says. For worker threads.
std::optional<MediaFileInfo> ProbeMediaFile(const KRB::UTF16String& path);

} // namespace QRW
