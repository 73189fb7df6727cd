#pragma once

#include "Libav.h"

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

/// What the readers of the streams' own headers share.
namespace vyrmedia {

inline constexpr AVRational kUnknownShape{0, 1};

/// Reads bits from the most significant down. Reading past the end fails for good.
class BitReader
{
public:
    explicit BitReader(std::span<const std::uint8_t> bytes)
        : mBytes(bytes)
    {}

    bool IsGood() const { return mIsGood; }

    std::uint32_t Read(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (mBit >= mBytes.size() * kBitsPerByte) {
                mIsGood = false;
                return 0;
            }
            const std::uint8_t byte = mBytes[mBit / kBitsPerByte];
            value = value << 1 | ((byte >> (kBitsPerByte - 1 - mBit % kBitsPerByte)) & 1U);
            ++mBit;
        }
        return value;
    }

    bool ReadFlag() { return Read(1) != 0; }

    void Skip(int count)
    {
        if (mBit + static_cast<std::size_t>(count) > mBytes.size() * kBitsPerByte)
            Fail();
        else
            mBit += static_cast<std::size_t>(count);
    }

    /// For a header that reads well but says what no valid one can.
    void Invalidate() { Fail(); }

    /// Exponential-Golomb, as H.264 writes most of its numbers. A number beyond `most`, the largest that its field
    /// allows, fails for good, so that no arithmetic sees it.
    std::uint32_t ReadUnsigned(std::uint32_t most = kMostUnsigned)
    {
        // Longer prefixes would give numbers beyond 32 bits, which no valid header holds.
        constexpr int kLongestPrefix = 31;
        int zeros = 0;
        while (!ReadFlag()) {
            if (!mIsGood || ++zeros > kLongestPrefix)
                return Fail();
        }
        const auto value = static_cast<std::uint32_t>((std::uint64_t{1} << zeros) - 1 + Read(zeros));
        return value <= most ? value : Fail();
    }

    /// Within the range that its field allows, or else a failure for good.
    std::int32_t ReadSigned(std::int32_t least, std::int32_t most)
    {
        const std::uint32_t code = ReadUnsigned();
        const auto magnitude = static_cast<std::int64_t>((std::uint64_t{code} + 1) / 2);
        const std::int64_t value = code % 2 != 0 ? magnitude : -magnitude;
        return value >= least && value <= most ? static_cast<std::int32_t>(value) : static_cast<std::int32_t>(Fail());
    }

private:
    static constexpr std::size_t kBitsPerByte = 8;
    static constexpr std::uint32_t kMostUnsigned = std::numeric_limits<std::uint32_t>::max();

    std::uint32_t Fail()
    {
        mIsGood = false;
        return 0;
    }

    std::span<const std::uint8_t> mBytes;
    std::size_t mBit = 0;
    bool mIsGood = true;
};

// Ranges that H.264 and HEVC share: the colour formats, and the steps between the scales of a scaling list.
inline constexpr std::uint32_t kMostChromaFormat = 3;
inline constexpr std::int32_t kLeastScaleStep = -128;
inline constexpr std::int32_t kMostScaleStep = 127;

/// The shapes that H.264's and MPEG-4's headers name by number; 0 says nothing, and so do numbers beyond the table.
inline constexpr std::array<AVRational, 17> kH264Shapes = {{{0, 1},
                                                            {1, 1},
                                                            {12, 11},
                                                            {10, 11},
                                                            {16, 11},
                                                            {40, 33},
                                                            {24, 11},
                                                            {20, 11},
                                                            {32, 11},
                                                            {80, 33},
                                                            {18, 11},
                                                            {15, 11},
                                                            {64, 33},
                                                            {160, 99},
                                                            {4, 3},
                                                            {3, 2},
                                                            {2, 1}}};
inline constexpr std::size_t kMpeg4ShapeCount = 6; // Its table is the start of H.264's.
inline constexpr std::uint32_t kH264ShapeGiven = 255;
inline constexpr std::uint32_t kMpeg4ShapeGiven = 15;

inline AVRational FromTable(std::uint32_t number, std::size_t count)
{
    return number < count ? kH264Shapes[number] : kUnknownShape;
}

/// The shape by its number in the table, or written out in full, as H.264's and HEVC's usability information give it.
inline AVRational ReadNumberedShape(BitReader& bits)
{
    constexpr int kShapeNumberBits = 8;
    constexpr int kShapeSideBits = 16;
    const std::uint32_t number = bits.Read(kShapeNumberBits); // aspect_ratio_idc
    AVRational shape = FromTable(number, kH264Shapes.size());
    if (number == kH264ShapeGiven) {
        const auto width = static_cast<int>(bits.Read(kShapeSideBits)); // sar_width
        shape = {width, static_cast<int>(bits.Read(kShapeSideBits))};   // sar_height
    }
    return bits.IsGood() ? shape : kUnknownShape;
}

/// A unit of H.264 or HEVC without the bytes that keep start codes out of it.
inline std::vector<std::uint8_t> Unescape(std::span<const std::uint8_t> unit)
{
    constexpr std::uint8_t kEscape = 3;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(unit.size());
    int zeros = 0;
    for (const std::uint8_t byte : unit) {
        if (zeros >= 2 && byte == kEscape) {
            zeros = 0;
            continue;
        }
        zeros = byte == 0 ? zeros + 1 : 0;
        bytes.push_back(byte);
    }
    return bytes;
}

/// Gives each unit after a start code (0 0 1) its first byte and the rest, until `visit` answers true.
template <class Visit>
void ForEachStartCode(std::span<const std::uint8_t> bytes, Visit visit)
{
    constexpr std::size_t kStartCodeSize = 3;
    for (std::size_t i = 0; i + kStartCodeSize < bytes.size(); ++i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1) {
            if (visit(bytes[i + kStartCodeSize], bytes.subspan(i + kStartCodeSize + 1)))
                return;
            // The next start code can't begin within this one.
            i += kStartCodeSize - 1;
        }
    }
}

} // namespace vyrmedia
