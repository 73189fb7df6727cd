#pragma once

#include <QRW/MediaFile.h>
#include <TXV/Abort.h>
#include <TXV/VideoFrame.h>

#include <vector>

namespace QRW {

/// Something that has pictures to render.
class IFrameSource : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("7D2A48F6-C1B9-4305-9E74-A60F5C3D8B21");

    virtual KRB::ParamRect GetFrameRect() const = 0;
    virtual const MediaFileInfo& GetMediaFile() const = 0;
};

/// Hears the end of a render, by exactly one call, on the renderer's thread.
class IRenderFrameClient : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("C8631E5B-4A70-49DF-82B6-F31D9C07A5E4");

    virtual void OnFrameRendered(const TXV::VideoFrameRef& frame) = 0;
    virtual void OnRenderCancelled() = 0;
    virtual void OnRenderFailed() = 0;
};

/// The frame will come through the render client.
inline constexpr KRB::Result kResult_RenderPending = 0x200D0001;

inline constexpr KRB::Guid kFrameRendererClassID = KRB::Guid::StringToGUID("6593E8B4-4082-48a4-A816-D02043C80893");

/// Renders single frames: upright, in square pixels, filling the output rectangle. Its callers take turns.
///
/// A render runs on the renderer's own bounded pool, with the settings and the client that it had at the call, and
/// holds the client until it has answered. The newest request starts first, since that is what is on the screen.
/// A file whose path, size and modification time are unchanged is not decoded again for the same picture.
class IFrameRenderer : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("15A9D7E3-B86C-4F24-A0D5-4E72C9B3618F");

    /// Which frame stands for a time.
    enum class Accuracy { ExactFrame = 0, KeyFrameBefore = 6 };

    virtual void SetOutputRect(const KRB::ParamRect& rect, vyrmediatypes::PixelAspectRatio pixelAspect) = 0;
    virtual void SetQuality(vyrmediatypes::RenderQuality quality) = 0;
    virtual void SetAccuracy(Accuracy accuracy) = 0;
    virtual void SetRenderClient(KRB::InterfaceRef<IRenderFrameClient> client) = 0;

    /// Answers `kResult_RenderPending`, or anything else with the outcome in `frame` and no call of the client.
    /// Either way the client is used up. A render whose `abort` says so before it starts is cancelled.
    virtual KRB::Result RenderFrame(vyrmediatypes::TickTime time, vyrmediatypes::FrameRate rate,
                                    const KRB::InterfaceRef<IFrameSource>& source,
                                    const std::vector<TXV::PixelFormat>& acceptedFormats,
                                    const KRB::InterfaceRef<TXV::IAbort>& abort, TXV::VideoFrameRef& frame) = 0;
};

/// How many renders of this process have had to open their file. The renderer's pool is an executor, so
/// `vyrcore::threads::WaitForIdleExecutors` waits for it. Any thread.
std::uint64_t GetDecodedRenderCount();

} // namespace QRW
