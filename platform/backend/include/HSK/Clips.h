#pragma once

#include <HSK/Backend.h>
#include <QRW/MediaFile.h>

/// Master clips and what they are made of. They may be read on any thread.
namespace HSK {

using vyrmediatypes::FrameRate;
using vyrmediatypes::TickTime;

enum class MediaType { Any, Video, Audio };

inline constexpr MediaType kMediaType_Any = MediaType::Any;
inline constexpr MediaType kMediaType_Video = MediaType::Video;
inline constexpr MediaType kMediaType_Audio = MediaType::Audio;

enum class ContentType { Unknown = 0, Media = 1, Sequence = 2 };
enum class MediaState { Online = 0, Offline = 3 };

/// The file behind a clip.
class IMedia : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("8C35E0D1-A94F-4678-B12C-E7F04A5D93B6");

    virtual const QRW::MediaFileInfo& GetFile() const = 0;
    virtual MediaState GetState() const = 0;

    /// Whether its pictures and sound can be had yet.
    virtual bool IsUsable() const = 0;

    bool HasMediaType(MediaType type) const;
};

/// Answered by media that is made on demand, as a title or a colour matte is, and can't be played from a file.
class ISyntheticMedia : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("46B2D9A7-1E58-4C03-97FA-3D80B6E2C514");
};

/// One track of a master clip.
class IClip : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("F90A6C43-7B25-4ED1-A86B-52C3E19D07F8");

    virtual TickTime GetDuration() const = 0;
    virtual FrameRate GetFrameRate() const = 0;
};

/// A video track. It also answers for `QRW::IFrameSource`.
class IVideoClip : public KRB::Implements<IVideoClip, IClip>
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("1B7E84D0-C63A-4925-8DF1-A94760E5B2C3");

    virtual vyrmediatypes::PixelAspectRatio GetPixelAspectRatio() const = 0;
};

/// An audio track; its frames are samples.
class IAudioClip : public KRB::Implements<IAudioClip, IClip>
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("59DECADD-D842-4A3F-85AF-C67BB415D9A6");
};

/// An edit of other clips. It also answers for `IProperties`.
class ISequence : public KRB::Implements<ISequence, IClip>
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("6E04F5B9-28C7-4A1D-93E6-C8B15F7A20D4");
};

class IMasterClip : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("AD5821C6-9F30-4B7E-86D4-07E3B9C41A5F");

    virtual ContentType GetContentType() const = 0;

    /// Each is empty when the clip has none.
    virtual KRB::InterfaceRef<IMedia> GetMedia() const = 0;
    virtual KRB::InterfaceRef<IMedia> GetProxyMedia() const = 0;
    virtual KRB::InterfaceRef<ISequence> GetSequence() const = 0;
    virtual KRB::InterfaceRef<IClip> GetClip(MediaType type) const = 0;

    virtual TickTime GetDuration(MediaType type) const = 0;
    virtual std::optional<vyrmediatypes::TimeDisplay> GetTimeDisplay() const = 0;

    /// The marks, which all tracks share; `kTime_Invalid` for one that is not set.
    virtual TickTime GetInPoint() const = 0;
    virtual TickTime GetOutPoint() const = 0;

    /// Posts `MasterClipClipChangedMessage` when the marks change.
    virtual void SetInOutPoints(TickTime in, TickTime out) = 0;

    /// The station exists from the first call until the clip goes.
    virtual ImmutableString GetStationID() const = 0;
};

using MasterClipRef = KRB::InterfaceRef<IMasterClip>;

/// On the clip's station.
struct MasterClipClipChangedMessage : KRB::MessageImpl<MasterClipClipChangedMessage>
{
    explicit MasterClipClipChangedMessage(MasterClipRef masterClip)
        : mMasterClip(std::move(masterClip))
    {}
    MasterClipRef mMasterClip;
};

MasterClipRef CreateMasterClip(QRW::MediaFileInfo file);

/// These accept an empty reference, and answer it with nothing.
namespace MasterClipUtils {

ContentType GetContentType(const MasterClipRef& clip);
KRB::InterfaceRef<IMedia> GetMedia(const MasterClipRef& clip);
KRB::InterfaceRef<IMedia> GetProxyMedia(const MasterClipRef& clip);
KRB::InterfaceRef<ISequence> GetSequence(const MasterClipRef& clip);
KRB::UTF16String GetMediaFilePath(const MasterClipRef& clip);

/// What tells one piece of media from another; for a file, its path.
KRB::UTF16String GetMediaInstanceString(const MasterClipRef& clip);

} // namespace MasterClipUtils
} // namespace HSK
