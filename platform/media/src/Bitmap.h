#pragma once

#include <KRB/Types.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstddef>

namespace vyrmedia {

/// Pixels as `TXV::PixelFormat::BGRA_4444_8u` lays them out, addressed from the top left. Copies share the memory.
/// Rows are aligned and padded, because the scaler's vector code reads and writes past their last pixel.
class Bitmap
{
public:
    static constexpr int kBytesPerPixel = 4;
    static constexpr int kAlphaByte = 3;

    /// Room for the largest camera sensors; a file that claims more is out to exhaust memory.
    static constexpr std::int64_t kMaxSide = 32'768;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 27;

    static bool IsSaneSize(std::int64_t width, std::int64_t height);
    static std::ptrdiff_t GetRowBytes(int width);

    Bitmap() = default;

    /// Transparent. Empty unless the size is sane.
    explicit Bitmap(KRB::ParamDimension size);

    /// A copy of foreign pixels, whose rows lie `rowStep` bytes apart from the top one on.
    static Bitmap CopyOf(KRB::ParamDimension size, const std::uint8_t* topRow, std::ptrdiff_t rowStep);

    explicit operator bool() const { return mMemory != nullptr; }
    int GetWidth() const { return static_cast<int>(mSize.width); }
    int GetHeight() const { return static_cast<int>(mSize.height); }
    KRB::ParamDimension GetSize() const { return mSize; }
    std::size_t GetByteCount() const { return static_cast<std::size_t>(GetRowBytes(GetWidth())) * mSize.height; }
    const boost::shared_ptr<std::uint8_t[]>& GetMemory() const { return mMemory; }

    /// From one row to the one below it: negative.
    std::ptrdiff_t GetRowStep() const { return -GetRowBytes(GetWidth()); }
    std::uint8_t* GetPixel(int x, int y) const
    {
        return mMemory.get() + (y - (GetHeight() - 1)) * GetRowStep() + std::ptrdiff_t{x} * kBytesPerPixel;
    }

    bool IsOpaque() const;
    void Premultiply();

    /// A sharpening filter overshoots at edges, and a colour above its alpha would wrap round when it is blended.
    void ClampToAlpha();

    /// Into memory whose rows lie `rowStep` bytes apart from the top one on.
    void CopyTo(std::uint8_t* topRow, std::ptrdiff_t rowStep) const;

private:
    KRB::ParamDimension mSize;
    boost::shared_ptr<std::uint8_t[]> mMemory;
};

} // namespace vyrmedia
