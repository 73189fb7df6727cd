#include "StreamShape.h"

#include "Bitmap.h"
#include "HeaderBits.h"
#include "HevcShape.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace vyrmedia {
namespace {

// The widths in bits of the fields that the readers below pass over or read, as the two standards give them.
constexpr int kProfileBits = 8;
constexpr int kConstraintsAndLevelBits = 16;
constexpr int kMpeg4RandomAccessAndObjectTypeBits = 9;
constexpr int kMpeg4VersionAndPriorityBits = 7;
constexpr int kMpeg4ShapeNumberBits = 4;
constexpr int kMpeg4ShapeSideBits = 8;

// The largest values that H.264 allows in the fields that the reader passes over. A field beyond its range makes the
// whole set invalid, as it does for the decoder.
constexpr std::uint32_t kMostParameterSetId = 31;
constexpr std::uint32_t kMostExtraBitDepth = 6;
constexpr std::uint32_t kMostExtraLog2 = 12;
constexpr std::uint32_t kMostPictureOrderType = 2;
constexpr std::uint32_t kMostCycle = 255;
constexpr std::uint32_t kMostReferenceFrames = 16;
constexpr std::int32_t kMostOffset = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLeastOffset = -kMostOffset;

void SkipScalingList(BitReader& bits, int size)
{
    // Each scale is the one before it plus a difference, modulo 256; a scale of 0 repeats the last one to the end.
    constexpr std::int32_t kScaleRange = 256;
    constexpr std::int32_t kFirstScale = 8;
    std::int32_t last = kFirstScale;
    std::int32_t next = kFirstScale;
    for (int i = 0; i < size && bits.IsGood(); ++i) {
        if (next != 0) {
            const std::int32_t step = bits.ReadSigned(kLeastScaleStep, kMostScaleStep); // delta_scale
            next = (last + step + kScaleRange) % kScaleRange;
        }
        last = next == 0 ? last : next;
    }
}

/// The profiles whose sequence parameter set says how its colours are sampled, and may carry scaling lists.
bool HasChromaFormat(std::uint32_t profile)
{
    constexpr std::uint32_t kProfiles[] = {100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135};
    return std::ranges::count(kProfiles, profile) != 0;
}

void SkipChromaFormat(BitReader& bits)
{
    constexpr std::uint32_t kSeparatePlanes = 3;
    // Lists for 4 x 4 blocks come first, then those for 8 x 8: two of them, or six when the planes are apart.
    constexpr int kSmallLists = 6;
    constexpr int kListsOfTwoPlanes = 8;
    constexpr int kListsOfSeparatePlanes = 12;
    constexpr int kSmallListSize = 16;
    constexpr int kLargeListSize = 64;

    const std::uint32_t chroma = bits.ReadUnsigned(kMostChromaFormat); // chroma_format_idc
    if (chroma == kSeparatePlanes)
        bits.ReadFlag();                   // separate_colour_plane_flag
    bits.ReadUnsigned(kMostExtraBitDepth); // bit_depth_luma_minus8
    bits.ReadUnsigned(kMostExtraBitDepth); // bit_depth_chroma_minus8
    bits.ReadFlag();                       // qpprime_y_zero_transform_bypass_flag
    if (!bits.ReadFlag())                  // seq_scaling_matrix_present_flag
        return;
    const int lists = chroma == kSeparatePlanes ? kListsOfSeparatePlanes : kListsOfTwoPlanes;
    for (int i = 0; i < lists && bits.IsGood(); ++i) {
        if (bits.ReadFlag()) // seq_scaling_list_present_flag
            SkipScalingList(bits, i < kSmallLists ? kSmallListSize : kLargeListSize);
    }
}

void SkipPictureOrder(BitReader& bits)
{
    constexpr std::uint32_t kOrderByCount = 0;
    constexpr std::uint32_t kOrderByCycle = 1;

    const std::uint32_t order = bits.ReadUnsigned(kMostPictureOrderType); // pic_order_cnt_type
    if (order == kOrderByCount) {
        bits.ReadUnsigned(kMostExtraLog2); // log2_max_pic_order_cnt_lsb_minus4
    } else if (order == kOrderByCycle) {
        bits.ReadFlag();                                           // delta_pic_order_always_zero_flag
        bits.ReadSigned(kLeastOffset, kMostOffset);                // offset_for_non_ref_pic
        bits.ReadSigned(kLeastOffset, kMostOffset);                // offset_for_top_to_bottom_field
        const std::uint32_t cycle = bits.ReadUnsigned(kMostCycle); // num_ref_frames_in_pic_order_cnt_cycle
        for (std::uint32_t i = 0; i < cycle && bits.IsGood(); ++i)
            bits.ReadSigned(kLeastOffset, kMostOffset); // offset_for_ref_frame
    }
}

/// From a sequence parameter set, after its unit's header byte: the shape in its usability information.
AVRational ReadSequenceParameterSet(std::span<const std::uint8_t> unit)
{
    constexpr int kCropEdges = 4;

    const std::vector<std::uint8_t> bytes = Unescape(unit);
    BitReader bits(bytes);
    const std::uint32_t profile = bits.Read(kProfileBits); // profile_idc
    bits.Read(kConstraintsAndLevelBits);                   // constraint_set flags, level_idc
    bits.ReadUnsigned(kMostParameterSetId);                // seq_parameter_set_id
    if (HasChromaFormat(profile))
        SkipChromaFormat(bits);
    bits.ReadUnsigned(kMostExtraLog2); // log2_max_frame_num_minus4
    SkipPictureOrder(bits);
    bits.ReadUnsigned(kMostReferenceFrames); // max_num_ref_frames
    bits.ReadFlag();                         // gaps_in_frame_num_value_allowed_flag
    bits.ReadUnsigned();                     // pic_width_in_mbs_minus1
    bits.ReadUnsigned();                     // pic_height_in_map_units_minus1
    if (!bits.ReadFlag())                    // frame_mbs_only_flag
        bits.ReadFlag();                     // mb_adaptive_frame_field_flag
    bits.ReadFlag();                         // direct_8x8_inference_flag
    if (bits.ReadFlag()) {                   // frame_cropping_flag
        for (int edge = 0; edge < kCropEdges; ++edge)
            bits.ReadUnsigned();
    }
    // vui_parameters_present_flag, aspect_ratio_info_present_flag
    if (!bits.ReadFlag() || !bits.ReadFlag())
        return kUnknownShape;
    return ReadNumberedShape(bits);
}

constexpr std::uint8_t kH264SequenceParameterSet = 7;
constexpr std::uint8_t kH264UnitType = 0x1F;

/// The first sequence parameter set of an MP4's configuration record.
AVRational ReadH264Configuration(std::span<const std::uint8_t> record)
{
    constexpr std::size_t kSetCountAt = 5;
    constexpr std::uint8_t kSetCount = 0x1F;
    if (record.size() <= kSetCountAt + 2 || (record[kSetCountAt] & kSetCount) == 0)
        return kUnknownShape;
    const std::size_t length = std::size_t{record[kSetCountAt + 1]} << 8 | record[kSetCountAt + 2];
    const auto unit = record.subspan(kSetCountAt + 3);
    if (length < 1 || length > unit.size() || (unit[0] & kH264UnitType) != kH264SequenceParameterSet)
        return kUnknownShape;
    return ReadSequenceParameterSet(unit.subspan(1, length - 1));
}

AVRational ReadH264StartCodes(std::span<const std::uint8_t> bytes)
{
    AVRational shape = kUnknownShape;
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
    AVRational shape = kUnknownShape;
    ForEachStartCode(bytes, [&](std::uint8_t code, std::span<const std::uint8_t> rest) {
        if (code < kFirstLayer || code > kLastLayer)
            return false;
        BitReader bits(rest);
        bits.Read(kMpeg4RandomAccessAndObjectTypeBits);
        if (bits.ReadFlag()) // is_object_layer_identifier
            bits.Read(kMpeg4VersionAndPriorityBits);
        const std::uint32_t number = bits.Read(kMpeg4ShapeNumberBits); // aspect_ratio_info
        shape = FromTable(number, kMpeg4ShapeCount);
        if (number == kMpeg4ShapeGiven) {
            const auto width = static_cast<int>(bits.Read(kMpeg4ShapeSideBits));
            shape = {width, static_cast<int>(bits.Read(kMpeg4ShapeSideBits))};
        }
        if (!bits.IsGood())
            shape = kUnknownShape;
        return true;
    });
    return shape;
}

/// From the compression id in the header of a DNxHD picture: its rasters 1440 pixels wide stand for 1920.
AVRational ReadDnxhdHeader(std::span<const std::uint8_t> picture)
{
    constexpr std::array<std::uint8_t, 4> kHeaderStart = {0x00, 0x00, 0x02, 0x80};
    constexpr std::size_t kIdAt = 0x28;
    constexpr std::size_t kIdBytes = 4;
    constexpr std::uint32_t kWideIds[] = {1244, 1259, 1260};
    constexpr AVRational kWide{4, 3};
    if (picture.size() < kIdAt + kIdBytes || !std::ranges::equal(picture.first(kHeaderStart.size()), kHeaderStart))
        return kUnknownShape;
    std::uint32_t id = 0;
    for (const std::uint8_t byte : picture.subspan(kIdAt, kIdBytes))
        id = id << 8 | byte;
    return std::ranges::count(kWideIds, id) != 0 ? kWide : kUnknownShape;
}

} // namespace

bool CanFindPixelShapeInStream(AVCodecID codec)
{
    return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC || codec == AV_CODEC_ID_MPEG4 ||
           codec == AV_CODEC_ID_DNXHD;
}

bool HasPixelShapeInParameterSets(AVCodecID codec)
{
    return codec == AV_CODEC_ID_H264 || codec == AV_CODEC_ID_HEVC || codec == AV_CODEC_ID_MPEG4;
}

bool CanDecodePixelShape(AVCodecID codec)
{
    return codec == AV_CODEC_ID_MJPEG;
}

AVRational DecodePixelShape(const AVCodecParameters& stream, const AVPacket& packet)
{
    const AVCodec* decoder = avcodec_find_decoder(stream.codec_id);
    if (!decoder)
        return kUnknownShape;
    const AVCodecContextPtr codec = MakeCodecContext(decoder);
    if (avcodec_parameters_to_context(codec.get(), &stream) < 0)
        return kUnknownShape;
    codec->thread_count = 1;
    codec->max_pixels = Bitmap::kMaxPixels;
    const AVFramePtr frame = MakeAVFrame();
    // The first picture comes out at once when the decoder is told that no other follows it.
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0 || avcodec_send_packet(codec.get(), &packet) < 0 ||
        avcodec_send_packet(codec.get(), nullptr) < 0 || avcodec_receive_frame(codec.get(), frame.get()) < 0)
        return kUnknownShape;
    const AVRational shape = frame->sample_aspect_ratio;
    return shape.num > 0 && shape.den > 0 ? shape : kUnknownShape;
}

AVRational FindPixelShapeInStream(AVCodecID codec, std::span<const std::uint8_t> bytes)
{
    // An MP4's record of H.264's parameter sets starts with its version, 1; start codes with 0.
    constexpr std::uint8_t kRecordVersion = 1;
    AVRational shape = kUnknownShape;
    if (codec == AV_CODEC_ID_H264)
        shape = !bytes.empty() && bytes[0] == kRecordVersion ? ReadH264Configuration(bytes) : ReadH264StartCodes(bytes);
    else if (codec == AV_CODEC_ID_HEVC)
        shape = FindHevcPixelShape(bytes);
    else if (codec == AV_CODEC_ID_MPEG4)
        shape = ReadMpeg4StartCodes(bytes);
    else if (codec == AV_CODEC_ID_DNXHD)
        shape = ReadDnxhdHeader(bytes);
    return shape.num > 0 && shape.den > 0 ? shape : kUnknownShape;
}

} // namespace vyrmedia
