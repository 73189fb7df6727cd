/*
 * Works out how a stored picture must be turned to stand upright, and turns sizes and bitmaps
 * accordingly. Both sources, a stream's display matrix and a still's Exif tag, are reduced to the
 * same three flags: a swap of rows and columns, then a mirror along either axis of the swapped
 * picture. The stills' path goes from FindTiffHeader to ReadExifOrientation to a table, and
 * whatever is missing or unknown on the way ends as upright.
 */
#include "Orientation.h"

#include "Libav.h"
#include "RegularFile.h"

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace vyrmedia {
namespace {

/// Zero beyond the end of the file.
template <class Number>
Number ReadNumber(const RegularFile& file, std::int64_t offset, std::endian order = std::endian::big)
{
    // Zeroed first, because a read cut short by the end of the file leaves the rest of the bytes
    // untouched.
    std::array<std::uint8_t, sizeof(Number)> bytes{};
    file.ReadAt(offset, bytes);
    Number number = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        number = static_cast<Number>(number << CHAR_BIT | bytes[order == std::endian::big ? i : bytes.size() - 1 - i]);
    return number;
}

/// Exif data is a TIFF structure: the file itself, or a segment near the start of a JPEG file.
std::optional<std::int64_t> FindTiffHeader(const RegularFile& file)
{
    constexpr std::uint16_t kStartOfImage = 0xFFD8;
    constexpr std::uint16_t kExifMarker = 0xFFE1;
    constexpr std::uint32_t kExifName = 0x45786966;
    constexpr int kMarkerBytes = 2;
    constexpr int kNameOffset = 4;
    constexpr int kHeaderOffset = 10;
    constexpr int kMostSegments = 16;

    // A file that isn't a JPEG is taken for a TIFF with its header at 0. ReadExifOrientation
    // checks the magic there, so other formats simply have no orientation.
    if (ReadNumber<std::uint16_t>(file, 0) != kStartOfImage)
        return 0;
    std::int64_t segment = kMarkerBytes;
    for (int i = 0; i < kMostSegments; ++i) {
        if (ReadNumber<std::uint16_t>(file, segment) == kExifMarker &&
            ReadNumber<std::uint32_t>(file, segment + kNameOffset) == kExifName)
            return segment + kHeaderOffset;
        // A segment's length counts its own two bytes but not the marker: one of length 16 at
        // offset 2 is followed by the next at 20. Past the end of the file the length reads as
        // zero, and the limit on segments ends the walk.
        segment += kMarkerBytes + ReadNumber<std::uint16_t>(file, segment + kMarkerBytes);
    }
    return std::nullopt;
}

/// From 1 to 8; zero when there is none.
std::size_t ReadExifOrientation(const RegularFile& file, std::int64_t header)
{
    constexpr std::uint32_t kLittleEndianMagic = 0x49492A00;
    constexpr std::uint32_t kBigEndianMagic = 0x4D4D002A;
    constexpr std::uint16_t kOrientationTag = 0x0112;
    constexpr int kEntryBytes = 12;
    constexpr int kValueOffset = 8;
    constexpr int kMostEntries = 64; // They are sorted by tag, and few tags come before this one.

    const auto magic = ReadNumber<std::uint32_t>(file, header);
    if (magic != kLittleEndianMagic && magic != kBigEndianMagic)
        return 0;
    const auto order = magic == kBigEndianMagic ? std::endian::big : std::endian::little;
    // Offsets in a TIFF count from its header, not from the start of the file, which matters when
    // it lies within a JPEG.
    const std::int64_t directory = header + ReadNumber<std::uint32_t>(file, header + int{sizeof magic}, order);
    const auto count = ReadNumber<std::uint16_t>(file, directory, order);
    std::int64_t entry = directory + int{sizeof count};
    for (int i = 0; i < count && i < kMostEntries; ++i, entry += kEntryBytes) {
        // A short value fills the first two bytes of the four-byte value field in either byte
        // order, so it is read as 16 bits and not as 32.
        if (ReadNumber<std::uint16_t>(file, entry, order) == kOrientationTag)
            return ReadNumber<std::uint16_t>(file, entry + kValueOffset, order);
    }
    return 0;
}

} // namespace

Orientation Orientation::OfStream(const AVStream& stream)
{
    // A point goes to (a x + c y, b x + d y).
    struct
    {
        std::int32_t a, b, u, c, d, v, x, y, w;
    } matrix{};
    std::size_t size = 0;
    const std::uint8_t* data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < sizeof matrix)
        return {};
    std::memcpy(&matrix, data, sizeof matrix);
    // With a quarter turn the across and down axes trade places, so b and c carry the signs. For a
    // = 0, b = 65536, c = -65536, d = 0 this gives a swap mirrored across, the same as Exif value
    // 6. The absolute values are taken as doubles because that of the lowest 32-bit integer
    // doesn't fit in its own type.
    if (std::fabs(matrix.b) > std::fabs(matrix.a))
        return {.mIsTransposed = true, .mIsMirroredAcross = matrix.c < 0, .mIsMirroredDown = matrix.b < 0};
    return {.mIsMirroredAcross = matrix.a < 0, .mIsMirroredDown = matrix.d < 0};
}

Orientation Orientation::OfStill(const RegularFile& file)
{
    static constexpr Orientation kByExifValue[] = {
        {},
        {},
        {.mIsMirroredAcross = true},
        {.mIsMirroredAcross = true, .mIsMirroredDown = true},
        {.mIsMirroredDown = true},
        {.mIsTransposed = true},
        {.mIsTransposed = true, .mIsMirroredAcross = true},
        {.mIsTransposed = true, .mIsMirroredAcross = true, .mIsMirroredDown = true},
        {.mIsTransposed = true, .mIsMirroredDown = true},
    };
    const auto header = FindTiffHeader(file);
    const std::size_t value = header ? ReadExifOrientation(file, *header) : 0;
    // The tag may hold any 16-bit number; those above 8 count as upright, as 0 and 1 do.
    return value < std::size(kByExifValue) ? kByExifValue[value] : Orientation();
}

KRB::ParamDimension Orientation::Apply(KRB::ParamDimension size) const
{
    return mIsTransposed ? KRB::ParamDimension{size.height, size.width} : size;
}

Bitmap Orientation::Apply(const Bitmap& stored) const
{
    if (*this == Orientation())
        return stored;
    const Bitmap upright(Apply(stored.GetSize()));
    for (int y = 0; y < upright.GetHeight(); ++y) {
        const int down = mIsMirroredDown ? upright.GetHeight() - 1 - y : y;
        for (int x = 0; x < upright.GetWidth(); ++x) {
            const int across = mIsMirroredAcross ? upright.GetWidth() - 1 - x : x;
            // The loops run over the upright picture and look up where each pixel was stored, so
            // the mirrors use upright sizes. With a swap, the stored column comes from down and
            // the stored row from across: for a 4 by 2 picture swapped and mirrored across,
            // upright (0, 0) comes from stored (0, 1).
            const auto* pixel = mIsTransposed ? stored.GetPixel(down, across) : stored.GetPixel(across, down);
            std::memcpy(upright.GetPixel(x, y), pixel, Bitmap::kBytesPerPixel);
        }
    }
    return upright;
}

} // namespace vyrmedia
