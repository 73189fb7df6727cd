#pragma once

#include "Bitmap.h"

#include <TXV/VideoFrame.h>

#include <atomic>

namespace vyrmedia {

/// The base of this library's video frames, which differ in how they keep their pixels.
class Frame : public KRB::Implements<Frame, TXV::IVideoFrame, TXV::IPixelAddress, TXV::IRowLayout>
{
public:
    static constexpr KRB::Guid kClassID = KRB::Guid::StringToGUID("9C41E7B2-5D08-4A63-BF19-2E86D0A7C354");

    KRB::ParamRect GetBounds() const final { return KRB::RectOf(mSize); }
    std::ptrdiff_t GetRowBytes() const final { return Bitmap::GetRowBytes(GetBounds().Width()); }
    boost::shared_ptr<std::uint8_t[]> GetPixelAddress() final { return GetBitmap().GetMemory(); }

    /// Never empty.
    virtual Bitmap GetBitmap() const = 0;

    /// The memory that the frame holds for as long as it lives.
    virtual std::size_t GetByteCount() const = 0;

    /// Empty on failure.
    virtual Bitmap Scale(const KRB::ParamRect& part, KRB::ParamDimension size,
                         vyrmediatypes::RenderQuality quality) const;

    /// Names what the frame shows, for caches: unlike an address, it is never used again.
    std::uint64_t GetContentID() const { return mContentID; }
    void ContentChanged();

protected:
    explicit Frame(KRB::ParamDimension size);

private:
    KRB::ParamDimension mSize;
    std::atomic<std::uint64_t> mContentID;
};

/// Empty when the bitmap is.
KRB::InterfaceRef<Frame> MakeFrame(Bitmap bitmap);

/// A frame that is to be kept for long. It is packed here, on the caller's thread, and only the frames used last
/// in the process have their pixels at hand as well.
KRB::InterfaceRef<Frame> MakePackedFrame(Bitmap bitmap);

} // namespace vyrmedia
