/*
 * Keeps a frame's pixels either plain or packed behind one interface. Packed frames share a
 * process-wide cache of unpacked bitmaps, keyed by the frame's address, which `GetBitmap` consults
 * before it unpacks.
 */
#include "Frame.h"

#include "LruCache.h"
#include "PackedBitmap.h"
#include "Scaler.h"

namespace vyrmedia {
namespace {

// Some 60 thumbnails: zooming a screenful unpacks nothing.
constexpr std::size_t kUnpackedBudget = 48 * kMebibyte;

// Atomic, so threads never draw the same number; the first is 1.
std::uint64_t MakeContentID()
{
    static std::atomic<std::uint64_t> sLast;
    return ++sLast;
}

class PlainFrame final : public Frame
{
public:
    explicit PlainFrame(Bitmap bitmap)
        : Frame(bitmap.GetSize())
        , mBitmap(std::move(bitmap))
    {}

    Bitmap GetBitmap() const override { return mBitmap; }
    std::size_t GetByteCount() const override { return mBitmap.GetByteCount(); }

private:
    Bitmap mBitmap;
};

class PackedFrame final : public Frame
{
public:
    PackedFrame(PackedBitmap packed, const Bitmap& bitmap)
        : Frame(bitmap.GetSize())
        , mPacked(std::move(packed))
    {
        Unpacked().Insert(this, bitmap, bitmap.GetByteCount());
    }

    // The key is an address, which a later frame may be given, so the entry must go before the
    // memory does.
    ~PackedFrame() override { Unpacked().Erase(this); }

    Bitmap GetBitmap() const override
    {
        if (const auto atHand = Unpacked().Find(this))
            return *atHand;
        Bitmap bitmap = mPacked.Unpack();
        // A blank bitmap of the same size stands in when unpacking fails. It isn't cached, so the
        // next call tries again.
        if (!bitmap)
            return Bitmap(KRB::SizeOf(GetBounds()));
        Unpacked().Insert(this, bitmap, bitmap.GetByteCount());
        return bitmap;
    }

    // Leaves out the unpacked copy, which `kUnpackedBudget` accounts for.
    std::size_t GetByteCount() const override { return mPacked.GetByteCount(); }

private:
    static LruCache<const PackedFrame*, Bitmap>& Unpacked()
    {
        static auto& sCache = *new LruCache<const PackedFrame*, Bitmap>(kUnpackedBudget);
        return sCache;
    }

    PackedBitmap mPacked;
};

} // namespace

Frame::Frame(KRB::ParamDimension size)
    : mSize(size)
    , mContentID(MakeContentID())
{}

// Cached results filed under the old ID no longer match.
void Frame::ContentChanged()
{
    mContentID = MakeContentID();
}

Bitmap Frame::Scale(const KRB::ParamRect& part, KRB::ParamDimension size, vyrmediatypes::RenderQuality quality) const
{
    return Scaler().Scale(GetBitmap(), part, size, quality);
}

KRB::InterfaceRef<Frame> MakeFrame(Bitmap bitmap)
{
    if (!bitmap)
        return {};
    return KRB::Make<PlainFrame>(std::move(bitmap));
}

// Falls back to a plain frame when packing fails; `bitmap` is still intact then.
KRB::InterfaceRef<Frame> MakePackedFrame(Bitmap bitmap)
{
    if (auto packed = bitmap ? PackedBitmap::Pack(bitmap) : std::nullopt)
        return KRB::Make<PackedFrame>(std::move(*packed), bitmap);
    return MakeFrame(std::move(bitmap));
}

} // namespace vyrmedia
