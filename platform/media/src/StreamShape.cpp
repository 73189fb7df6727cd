#include "StreamShape.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vyrmedia {
namespace {

constexpr AVRational kUnknown{0, 1};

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

    /// Exponential-Golomb, as H.264 writes most of its numbers.
    std::uint32_t ReadUnsigned()
    {
        // Longer prefixes would give numbers beyond 32 bits, which no valid header holds.
        constexpr int kLongestPrefix = 31;
        int zeros = 0;
        while (!ReadFlag()) {
            if (!mIsGood || ++zeros > kLongestPrefix) {
                mIsGood = false;
                return 0;
            }
        }
        return static_cast<std::uint32_t>((std::uint64_t{1} << zeros) - 1 + Read(zeros));
    }

    std::int32_t ReadSigned()
    {
        const std::uint32_t code = ReadUnsigned();
        const auto magnitude = static_cast<std::int32_t>((code + 1) / 2);
        return code % 2 != 0 ? magnitude : -magnitude;
    }

private:
    static constexpr std::size_t kBitsPerByte = 8;

    std::span<const std::uint8_t> mBytes;
    std::size_t mBit = 0;
    bool mIsGood = true;
};

/// The shapes that H.264's and MPEG-4's headers name by number; 0 says nothing, and so do numbers beyond the table.
constexpr std::array<AVRational, 17> kH264Shapes = {{{0, 1},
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
constexpr std::size_t kMpeg4ShapeCount = 6; // Its table is the start of H.264's.
constexpr std::uint32_t kH264ShapeGiven = 255;
constexpr std::uint32_t kMpeg4ShapeGiven = 15;

AVRational FromTable(std::uint32_t number, std::size_t count)
{
    return number < count ? kH264Shapes[number] : kUnknown;
}

/// A unit of H.264 without the bytes that keep start codes out of it.
std::vector<std::uint8_t> Unescape(std::span<const std::uint8_t> unit)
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

void SkipScalingList(BitReader& bits, int size)
{
    constexpr std::int32_t kScaleRange = 256;
    std::int32_t last = 8;
    std::int32_t next = 8;
    for (int i = 0; i < size && bits.IsGood(); ++i) {
        if (next != 0)
            next = ((last + bits.ReadSigned()) % kScaleRange + kScaleRange) % kScaleRange;
        last = next == 0 ? last : next;
    }
}

bool HasChromaFormat(std::uint32_t profile)
{
    constexpr std::uint32_t kProfiles[] = {100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135};
    return std::ranges::count(kProfiles, profile) != 0;
}

/// From a sequence parameter set, after its unit's header byte.
AVRational ReadSequenceParameterSet(std::span<const std::uint8_t> unit)
{
    const std::vector<std::uint8_t> bytes = Unescape(unit);
    BitReader bits(bytes);
    const std::uint32_t profile = bits.Read(8);
    bits.Read(16); // Constraints and level.
    bits.ReadUnsigned();
    if (HasChromaFormat(profile)) {
        constexpr std::uint32_t kSeparatePlanes = 3;
        const std::uint32_t chroma = bits.ReadUnsigned();
        if (chroma == kSeparatePlanes)
            bits.ReadFlag();
        bits.ReadUnsigned();
        bits.ReadUnsigned();
        bits.ReadFlag();
        if (bits.ReadFlag()) {
            constexpr int kSmallLists = 6;
            const int lists = chroma == kSeparatePlanes ? 12 : 8;
            for (int i = 0; i < lists && bits.IsGood(); ++i) {
                if (bits.ReadFlag())
                    SkipScalingList(bits, i < kSmallLists ? 16 : 64);
            }
        }
    }
    bits.ReadUnsigned();
    const std::uint32_t pictureOrder = bits.ReadUnsigned();
    if (pictureOrder == 0) {
        bits.ReadUnsigned();
    } else if (pictureOrder == 1) {
        constexpr std::uint32_t kMostCycle = 255;
        bits.ReadFlag();
        bits.ReadSigned();
        bits.ReadSigned();
        const std::uint32_t cycle = bits.ReadUnsigned();
        if (cycle > kMostCycle)
            return kUnknown;
        for (std::uint32_t i = 0; i < cycle && bits.IsGood(); ++i)
            bits.ReadSigned();
    }
    bits.ReadUnsigned();
    bits.ReadFlag();
    bits.ReadUnsigned();
    bits.ReadUnsigned();
    if (!bits.ReadFlag())
        bits.ReadFlag();
    bits.ReadFlag();
    if (bits.ReadFlag()) {
        for (int edge = 0; edge < 4; ++edge)
            bits.ReadUnsigned();
    }
    if (!bits.ReadFlag() || !bits.ReadFlag())
        return kUnknown;
    const std::uint32_t number = bits.Read(8);
    AVRational shape = FromTable(number, kH264Shapes.size());
    if (number == kH264ShapeGiven)
        shape = {static_cast<int>(bits.Read(16)), static_cast<int>(bits.Read(16))};
    return bits.IsGood() ? shape : kUnknown;
}

constexpr std::uint8_t kH264SequenceParameterSet = 7;
constexpr std::uint8_t kH264UnitType = 0x1F;

/// The first sequence parameter set of an MP4's configuration record.
AVRational ReadH264Configuration(std::span<const std::uint8_t> record)
{
    constexpr std::size_t kSetCountAt = 5;
    constexpr std::uint8_t kSetCount = 0x1F;
    if (record.size() <= kSetCountAt + 2 || (record[kSetCountAt] & kSetCount) == 0)
        return kUnknown;
    const std::size_t length = std::size_t{record[kSetCountAt + 1]} << 8 | record[kSetCountAt + 2];
    const auto unit = record.subspan(kSetCountAt + 3);
    if (length < 1 || length > unit.size() || (unit[0] & kH264UnitType) != kH264SequenceParameterSet)
        return kUnknown;
    return ReadSequenceParameterSet(unit.subspan(1, length - 1));
}

/// Gives each unit after a start code (0 0 1) its first byte and the rest, until `visit` answers true.
template <class Visit>
void ForEachStartCode(std::span<const std::uint8_t> bytes, Visit visit)
{
    for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1) {
            if (visit(bytes[i + 3], bytes.subspan(i + 4)))
                return;
            i += 2;
        }
    }
}

AVRational ReadH264StartCodes(std::span<const std::uint8_t> bytes)
{
    AVRational shape = kUnknown;
    ForEachStartCode(bytes, [&](std::uint8_t type, std::span<const std::uint8_t> rest) {
        if ((type & kH264UnitType) != kH264SequenceParameterSet)
            return false;
        shape = ReadSequenceParameterSet(rest);
        return true;
    });
    return shape;
}

/// From the header of MPEG-4 Part 2's video object layer.
AVRational ReadMpeg4StartCodes(std::span<const std::uint8_t> bytes)
{
    constexpr std::uint8_t kFirstLayer = 0x20;
    constexpr std::uint8_t kLastLayer = 0x2F;
    AVRational shape = kUnknown;
    ForEachStartCode(bytes, [&](std::uint8_t code, std::span<const std::uint8_t> rest) {
        if (code < kFirstLayer || code > kLastLayer)
            return false;
        BitReader bits(rest);
        bits.Read(9); // Random access, and the object's type.
        if (bits.ReadFlag())
            bits.Read(7); // Version and priority.
        const std::uint32_t number = bits.Read(4);
        shape = FromTable(number, kMpeg4ShapeCount);
        if (number == kMpeg4ShapeGiven)
            shape = {static_cast<int>(bits.Read(8)), static_cast<int>(bits.Read(8))};
        if (!bits.IsGood())
            shape = kUnknown;
        return true;
    });
    return shape;
}

} // namespace

bool CanFindPixelShapeInStream(AVCodecID codec)
{
    return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_MPEG4;
}

AVRational FindPixelShapeInStream(AVCodecID codec, std::span<const std::uint8_t> bytes)
{
    // An MP4's record of H.264's parameter sets starts with its version, 1; start codes with 0.
    constexpr std::uint8_t kRecordVersion = 1;
    AVRational shape = kUnknown;
    if (codec == AV_CODEC_ID_H264)
        shape = !bytes.empty() && bytes[0] == kRecordVersion ? ReadH264Configuration(bytes) : ReadH264StartCodes(bytes);
    else if (codec == AV_CODEC_ID_MPEG4)
        shape = ReadMpeg4StartCodes(bytes);
    return shape.num > 0 && shape.den > 0 ? shape : kUnknown;
}

} // namespace vyrmedia
