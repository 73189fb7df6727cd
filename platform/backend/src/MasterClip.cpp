/*
 * Builds master clips over probed media files and answers for their tracks, durations and in and
 * out points. `CreateMasterClip` wraps the file's details in a `FileMedia`, which the clip shares
 * with its tracks and which never changes, so it is read without a lock. The in and out points and
 * the station do change, and the clip's mutex guards them. The `MasterClipUtils` functions forward
 * to the clip and accept a null one.
 */
#include <HSK/Clips.h>

#include "ConformState.h"
#include "LazyStation.h"

#include <QRW/FrameRenderer.h>

#include <mutex>

namespace HSK {
namespace {

using KRB::InterfaceRef;
using vyrmediatypes::TimeDisplay;

class FileMedia final : public KRB::Implements<FileMedia, IMedia>
{
public:
    explicit FileMedia(QRW::MediaFileInfo file)
        : mFile(std::move(file))
    {}

    const QRW::MediaFileInfo& GetFile() const override { return mFile; }
    MediaState GetState() const override { return MediaState::Online; }
    bool IsUsable() const override { return true; }

private:
    const QRW::MediaFileInfo mFile;
};

class VideoTrack final : public KRB::Implements<VideoTrack, IVideoClip, QRW::IFrameSource>
{
public:
    explicit VideoTrack(InterfaceRef<IMedia> media)
        : mMedia(std::move(media))
    {}

    TickTime GetDuration() const override { return GetMediaFile().mDuration; }
    FrameRate GetFrameRate() const override { return GetStream().mFrameRate; }
    vyrmediatypes::PixelAspectRatio GetPixelAspectRatio() const override { return GetStream().mPixelAspect; }
    const QRW::MediaFileInfo& GetMediaFile() const override { return mMedia->GetFile(); }
    KRB::ParamRect GetFrameRect() const override { return KRB::RectOf(GetStream().mSize); }

private:
    // Needs a file with video; `MasterClip::GetClip` makes this track only after checking for it.
    const QRW::VideoStreamInfo& GetStream() const { return *GetMediaFile().mVideo; }

    const InterfaceRef<IMedia> mMedia;
};

class AudioTrack final : public KRB::Implements<AudioTrack, IAudioClip>
{
public:
    explicit AudioTrack(InterfaceRef<IMedia> media)
        : mMedia(std::move(media))
    {}

    TickTime GetDuration() const override { return mMedia->GetFile().mDuration; }
    // Counts samples as frames: at 48,000 samples a second, one frame lasts 1/48,000 of a second.
    // `mAudio` is there because `GetClip` checks for audio first.
    FrameRate GetFrameRate() const override { return mMedia->GetFile().mAudio->mSampleRate; }

private:
    const InterfaceRef<IMedia> mMedia;
};

/// There may be one for every file of a huge folder, so its tracks and its station are made only on demand.
class MasterClip final : public KRB::Implements<MasterClip, IMasterClip, ConformState>
{
public:
    explicit MasterClip(InterfaceRef<IMedia> media)
        : mMedia(std::move(media))
    {}

    ContentType GetContentType() const override { return ContentType::Media; }
    InterfaceRef<IMedia> GetMedia() const override { return mMedia; }
    InterfaceRef<IMedia> GetProxyMedia() const override { return nullptr; }
    InterfaceRef<ISequence> GetSequence() const override { return nullptr; }

    // Makes a new track object for each successful call. A type other than `Audio` and `Video`
    // gets the video when there is some, else the audio; asking a sound file for `Video` gives
    // null.
    InterfaceRef<IClip> GetClip(MediaType type) const override
    {
        if (type != MediaType::Audio && mMedia->HasMediaType(MediaType::Video))
            return KRB::Make<VideoTrack>(mMedia);
        if (type != MediaType::Video && mMedia->HasMediaType(MediaType::Audio))
            return KRB::Make<AudioTrack>(mMedia);
        return nullptr;
    }

    TickTime GetDuration(MediaType type) const override
    {
        // Video and audio both report the file's duration; a type that the file lacks has zero.
        return mMedia->HasMediaType(type) ? mMedia->GetFile().mDuration : vyrmediatypes::kTime_Zero;
    }

    std::optional<TimeDisplay> GetTimeDisplay() const override
    {
        const auto& video = mMedia->GetFile().mVideo;
        if (!video)
            return std::nullopt;
        return GetTimeDisplayForFrameRate(video->mFrameRate, /*allowDropFrame=*/true, TimeDisplay::DropFrame);
    }

    TickTime GetInPoint() const override
    {
        const std::lock_guard lock(mMutex);
        return mIn;
    }

    TickTime GetOutPoint() const override
    {
        const std::lock_guard lock(mMutex);
        return mOut;
    }

    void SetInOutPoints(TickTime in, TickTime out) override
    {
        std::unique_lock lock(mMutex);
        const bool changed = in != mIn || out != mOut;
        mIn = in;
        mOut = out;
        // The points are stored either way; the message is left out when they are the same as
        // before or nobody has asked for the station.
        if (!changed || !mStation.Exists())
            return;
        // Must come before the message is made ready: `GetStationID` takes the same mutex, which
        // is not recursive, and would deadlock.
        lock.unlock();
        KRB::StationUtils::PostMessageToUIThread(GetStationID(), MasterClipClipChangedMessage(MasterClipRef(this)),
                                                 vyrcore::threads::Lane::Normal);
    }

    ImmutableString GetStationID() const override
    {
        const std::lock_guard lock(mMutex);
        return mStation.GetID();
    }

private:
    const InterfaceRef<IMedia> mMedia;

    mutable std::mutex mMutex;
    TickTime mIn = vyrmediatypes::kTime_Invalid;
    TickTime mOut = vyrmediatypes::kTime_Invalid;
    mutable LazyStation mStation;
};

} // namespace

bool IMedia::HasMediaType(MediaType type) const
{
    // `Audio` asks for sound alone, `Video` for pictures alone and another type for either: a
    // silent film answers true to `Video` and false to `Audio`.
    const QRW::MediaFileInfo& file = GetFile();
    return (type != MediaType::Audio && file.mVideo) || (type != MediaType::Video && file.mAudio);
}

MasterClipRef CreateMasterClip(QRW::MediaFileInfo file)
{
    return KRB::Make<MasterClip>(KRB::Make<FileMedia>(std::move(file)));
}

namespace MasterClipUtils {

ContentType GetContentType(const MasterClipRef& clip)
{
    return clip ? clip->GetContentType() : ContentType::Unknown;
}

InterfaceRef<IMedia> GetMedia(const MasterClipRef& clip)
{
    return clip ? clip->GetMedia() : nullptr;
}

InterfaceRef<IMedia> GetProxyMedia(const MasterClipRef& clip)
{
    return clip ? clip->GetProxyMedia() : nullptr;
}

InterfaceRef<ISequence> GetSequence(const MasterClipRef& clip)
{
    return clip ? clip->GetSequence() : nullptr;
}

KRB::UTF16String GetMediaFilePath(const MasterClipRef& clip)
{
    const auto media = GetMedia(clip);
    return media ? media->GetFile().mPath : KRB::UTF16String();
}

KRB::UTF16String GetMediaInstanceString(const MasterClipRef& clip)
{
    // The path itself serves as the instance string, so two clips of one path share it.
    return GetMediaFilePath(clip);
}

} // namespace MasterClipUtils
} // namespace HSK
