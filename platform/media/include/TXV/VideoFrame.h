#pragma once

#include <KRB/Interface.h>
#include <vyrmediatypes/MediaTypes.h>

#include <cstddef>

namespace TXV {

enum class PixelFormat {
    /// Blue, green, red and alpha bytes, the colours premultiplied; the bottom row comes first in memory.
    BGRA_4444_8u,
};

inline constexpr PixelFormat kPixelFormat_BGRA_4444_8u = PixelFormat::BGRA_4444_8u;

/// A picture. Whoever makes one fills it; once handed on it doesn't change, and any thread may read it.
class IVideoFrame : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("E27B5C19-0F4A-4D86-A3E1-7C9D2B68F053");

    virtual KRB::ParamRect GetBounds() const = 0;
};

using VideoFrameRef = KRB::InterfaceRef<IVideoFrame>;

/// Of a video frame: its pixels.
class IPixelAddress : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("61D8F3A4-95C2-47B0-8E6F-0A4B7D13C9E5");

    /// The memory is good while the pointer is held: a frame that nobody has drawn lately may be kept packed.
    virtual boost::shared_ptr<std::uint8_t[]> GetPixelAddress() = 0;
};

/// Of a video frame: how its pixels lie in memory.
class IRowLayout : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("B04E7A92-3D61-4C58-9F27-D5E8160A4B3C");

    virtual std::ptrdiff_t GetRowBytes() const = 0;
};

/// The rectangle, from 0, 0, that shows `rect` in square pixels.
KRB::ParamRect AdjustPixelAspectRectToSquarePixelRect(const KRB::ParamRect& rect,
                                                      vyrmediatypes::PixelAspectRatio pixelAspect);

/// The largest rectangle of the video's shape that fits in `area`, centred.
KRB::ParamRect AdaptVideoRectToPAR(vyrmediatypes::PixelAspectRatio pixelAspect, const KRB::ParamRect& frame,
                                   const KRB::ParamRect& area);

} // namespace TXV
