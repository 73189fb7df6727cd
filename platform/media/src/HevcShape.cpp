/*
 * Walks an HEVC sequence parameter set bit by bit to reach the pixel's aspect ratio near its end.
 * The fields before it vary in length or depend on earlier ones, so the skipping helpers must
 * consume exactly the bits that each takes. The bytes come either as a configuration record, whose
 * arrays are walked by their lengths, or as units found by their start codes; both ways end in the
 * same parser. One BitReader carries the position and any failure through the helpers, and the
 * failure is checked before a shape is returned.
 */
#include "HevcShape.h"

#include "HeaderBits.h"

#include <algorithm>

namespace vyrmedia {
namespace {

constexpr std::uint8_t kSequenceParameterSet = 33;

constexpr std::uint8_t kTypeMask = 0x3F;

/// A unit's type, from the first of the two bytes of its header.
std::uint8_t TypeOf(std::uint8_t header)
{
    // For example 0x42 >> 1 = 33, a sequence parameter set. The shift drops the top bit of the
    // layer id, which runs on into the second byte, and the mask drops the header's leading bit.
    return static_cast<std::uint8_t>(header >> 1) & kTypeMask;
}

// The widths in bits of the fields that the reader passes over or reads, and the largest values that the standard
// allows in them.
constexpr int kVideoSetIdBits = 4;
constexpr int kSubLayerCountBits = 3;
constexpr int kGeneralProfileAndLevelBits = 96;
constexpr int kSubLayerProfileBits = 88;
constexpr int kSubLayerLevelBits = 8;
constexpr int kSubLayerSlots = 8;
constexpr int kReservedBitsPerSlot = 2;
constexpr int kPcmBitDepthBits = 4;
constexpr int kLog2PocBase = 4;
constexpr std::uint32_t kMostSubLayers = 6; // Less one.
constexpr std::uint32_t kMostParameterSetId = 15;
constexpr std::uint32_t kSeparatePlanes = 3;
constexpr std::uint32_t kMostExtraBitDepth = 8;
// With the base of 4 added, the low part of a picture order count is 4 to 16 bits wide.
constexpr std::uint32_t kMostExtraLog2Poc = 12;
constexpr std::uint32_t kMostPictureBuffers = 15;
constexpr std::uint32_t kMostLog2Size = 6;
constexpr std::uint32_t kMostHierarchyDepth = 5;
constexpr std::uint32_t kMostShortTermSets = 64;
constexpr std::uint32_t kMostPicturesEachWay = 16;
constexpr std::uint32_t kMostDeltaPocs = 32; // What a set may refer to, as decoders keep it.
constexpr std::uint32_t kMostPocDelta = (1U << 15) - 1;
constexpr std::uint32_t kMostLongTermPictures = 32;
// The coded value is 8 less than the coefficient, so -7 to 247 stand for 1 to 255.
constexpr std::int32_t kLeastDcCoefficient = -7;
constexpr std::int32_t kMostDcCoefficient = 247;

// `subLayers` is the count less one. It indexes both arrays and is taken from the slots, so it
// must not exceed kSubLayerSlots; the caller lets through 6 at most.
void SkipProfileTierLevel(BitReader& bits, std::uint32_t subLayers)
{
    bits.Skip(kGeneralProfileAndLevelBits);
    // The flags of all sub-layers come before the first sub-layer's data, so they have to be
    // remembered.
    std::array<bool, kSubLayerSlots> profiles{};
    std::array<bool, kSubLayerSlots> levels{};
    for (std::uint32_t i = 0; i < subLayers; ++i) {
        profiles[i] = bits.ReadFlag(); // sub_layer_profile_present_flag
        levels[i] = bits.ReadFlag();   // sub_layer_level_present_flag
    }
    // Flags are padded to eight slots, but only if there are any: with 2 sub-layers, 4 bits of
    // flags and (8 - 2) * 2 = 12 of padding make 16. With 0 neither is present, and a skip here
    // would misplace all that follows.
    if (subLayers > 0)
        bits.Skip(static_cast<int>(kSubLayerSlots - subLayers) * kReservedBitsPerSlot);
    for (std::uint32_t i = 0; i < subLayers; ++i) {
        if (profiles[i])
            bits.Skip(kSubLayerProfileBits);
        if (levels[i])
            bits.Skip(kSubLayerLevelBits);
    }
}

void SkipScalingLists(BitReader& bits)
{
    // Four sizes of blocks, of six matrices each but for the largest, which has two; from 16 coefficients up to 64.
    constexpr int kSizes = 4;
    constexpr int kMatrices = 6;
    constexpr int kLargestSize = 3;
    constexpr int kLargestSizeStep = 3;
    constexpr int kFirstSizeWithDc = 2;
    constexpr int kMostCoefficients = 64;
    constexpr int kLog2SmallestCoefficients = 4;
    for (int size = 0; size < kSizes && bits.IsGood(); ++size) {
        for (int matrix = 0; matrix < kMatrices; matrix += size == kLargestSize ? kLargestSizeStep : 1) {
            if (!bits.ReadFlag()) { // scaling_list_pred_mode_flag
                // A list can only be copied from an earlier one of its size, which limits the
                // delta: up to 4 for matrix 4, but 3 / 3 = 1 for matrix 3 of the largest size,
                // since that is its second list.
                const auto most = static_cast<std::uint32_t>(size == kLargestSize ? matrix / kLargestSizeStep : matrix);
                bits.ReadUnsigned(most); // scaling_list_pred_matrix_id_delta
                continue;
            }
            // The sizes give 16, 64, 256 and 1024, and the last two are cut to 64.
            const int coefficients = std::min(kMostCoefficients, 1 << (kLog2SmallestCoefficients + size * 2));
            if (size >= kFirstSizeWithDc)
                bits.ReadSigned(kLeastDcCoefficient, kMostDcCoefficient); // scaling_list_dc_coef_minus8
            for (int i = 0; i < coefficients && bits.IsGood(); ++i)
                bits.ReadSigned(kLeastScaleStep, kMostScaleStep); // scaling_list_delta_coef
        }
    }
}

/// Passes over the short-term sets of reference pictures, each of which may be predicted from the one before it.
void SkipShortTermSets(BitReader& bits, std::uint32_t count)
{
    std::uint32_t previousPocs = 0; // NumDeltaPocs of the set before.
    for (std::uint32_t set = 0; set < count && bits.IsGood(); ++set) {
        std::uint32_t pocs = 0;
        // The first set has none before it to be predicted from, so its flag isn't in the stream
        // and must not be read.
        if (set != 0 && bits.ReadFlag()) {    // inter_ref_pic_set_prediction_flag
            bits.ReadFlag();                  // delta_rps_sign
            bits.ReadUnsigned(kMostPocDelta); // abs_delta_rps_minus1
            // One entry more than the previous set has pictures, hence `<=`.
            for (std::uint32_t j = 0; j <= previousPocs && bits.IsGood(); ++j) {
                const bool used = bits.ReadFlag(); // used_by_curr_pic_flag
                // The second flag is present only when the first is 0, which the short circuit
                // follows. After a set of 2 pictures, the bits 1, 0 1, 0 0 are three entries, of
                // which two count.
                if (used || bits.ReadFlag())       // use_delta_flag
                    ++pocs;
            }
            // A predicted set can be one larger than the set before it, so a chain of them could
            // keep growing. The explicit branch needs no such test, as 16 + 16 is the limit
            // itself.
            if (pocs > kMostDeltaPocs)
                return bits.Invalidate();
        } else {
            const std::uint32_t before = bits.ReadUnsigned(kMostPicturesEachWay); // num_negative_pics
            const std::uint32_t after = bits.ReadUnsigned(kMostPicturesEachWay);  // num_positive_pics
            pocs = before + after;
            for (std::uint32_t i = 0; i < pocs && bits.IsGood(); ++i) {
                bits.ReadUnsigned(kMostPocDelta); // delta_poc_s0_minus1 or delta_poc_s1_minus1
                bits.ReadFlag();                  // used_by_curr_pic_s0_flag or used_by_curr_pic_s1_flag
            }
        }
        previousPocs = pocs;
    }
}

/// From a sequence parameter set, after its unit's header: the shape in its usability information.
AVRational ReadSequenceParameterSet(std::span<const std::uint8_t> unit)
{
    constexpr int kWindowEdges = 4;
    // Escape bytes would shift every later field by eight bits, so they go first. The reader only
    // views this vector, which must therefore outlive it.
    const std::vector<std::uint8_t> bytes = Unescape(unit);
    BitReader bits(bytes);
    bits.Skip(kVideoSetIdBits);                                    // sps_video_parameter_set_id
    const std::uint32_t subLayers = bits.Read(kSubLayerCountBits); // sps_max_sub_layers_minus1
    if (subLayers > kMostSubLayers)
        return kUnknownShape;
    bits.ReadFlag(); // sps_temporal_id_nesting_flag
    SkipProfileTierLevel(bits, subLayers);
    // A value out of range marks the reader as failed but doesn't end the parsing. The loops below
    // are bounded or stop on failure, and the test near the end turns the outcome into the unknown
    // shape.
    bits.ReadUnsigned(kMostParameterSetId);                      // sps_seq_parameter_set_id
    if (bits.ReadUnsigned(kMostChromaFormat) == kSeparatePlanes) // chroma_format_idc
        bits.ReadFlag();                                         // separate_colour_plane_flag
    bits.ReadUnsigned();                                         // pic_width_in_luma_samples
    bits.ReadUnsigned();                                         // pic_height_in_luma_samples
    if (bits.ReadFlag()) {                                       // conformance_window_flag
        for (int edge = 0; edge < kWindowEdges; ++edge)
            bits.ReadUnsigned();
    }
    bits.ReadUnsigned(kMostExtraBitDepth); // bit_depth_luma_minus8
    bits.ReadUnsigned(kMostExtraBitDepth); // bit_depth_chroma_minus8
    const std::uint32_t log2Poc =
        bits.ReadUnsigned(kMostExtraLog2Poc) + kLog2PocBase; // log2_max_pic_order_cnt_lsb_minus4
    const bool hasEachLayersOrdering = bits.ReadFlag();      // sps_sub_layer_ordering_info_present_flag
    // Without the flag only the highest sub-layer is written: for `subLayers` = 2 that is one
    // round instead of three.
    for (std::uint32_t i = hasEachLayersOrdering ? 0 : subLayers; i <= subLayers; ++i) {
        bits.ReadUnsigned(kMostPictureBuffers); // sps_max_dec_pic_buffering_minus1
        bits.ReadUnsigned(kMostPictureBuffers); // sps_max_num_reorder_pics
        bits.ReadUnsigned();                    // sps_max_latency_increase_plus1
    }
    bits.ReadUnsigned(kMostLog2Size);       // log2_min_luma_coding_block_size_minus3
    bits.ReadUnsigned(kMostLog2Size);       // log2_diff_max_min_luma_coding_block_size
    bits.ReadUnsigned(kMostLog2Size);       // log2_min_luma_transform_block_size_minus2
    bits.ReadUnsigned(kMostLog2Size);       // log2_diff_max_min_luma_transform_block_size
    bits.ReadUnsigned(kMostHierarchyDepth); // max_transform_hierarchy_depth_inter
    bits.ReadUnsigned(kMostHierarchyDepth); // max_transform_hierarchy_depth_intra
    // The second flag exists only when the first is set, so the order and the short circuit
    // matter.
    if (bits.ReadFlag() && bits.ReadFlag()) // scaling_list_enabled_flag, sps_scaling_list_data_present_flag
        SkipScalingLists(bits);
    bits.ReadFlag();                      // amp_enabled_flag
    bits.ReadFlag();                      // sample_adaptive_offset_enabled_flag
    if (bits.ReadFlag()) {                // pcm_enabled_flag
        bits.Skip(kPcmBitDepthBits * 2);  // pcm_sample_bit_depth_luma_minus1, pcm_sample_bit_depth_chroma_minus1
        bits.ReadUnsigned(kMostLog2Size); // log2_min_pcm_luma_coding_block_size_minus3
        bits.ReadUnsigned(kMostLog2Size); // log2_diff_max_min_pcm_luma_coding_block_size
        bits.ReadFlag();                  // pcm_loop_filter_disabled_flag
    }
    SkipShortTermSets(bits, bits.ReadUnsigned(kMostShortTermSets));              // num_short_term_ref_pic_sets
    if (bits.ReadFlag()) {                                                       // long_term_ref_pics_present_flag
        const std::uint32_t pictures = bits.ReadUnsigned(kMostLongTermPictures); // num_long_term_ref_pics_sps
        for (std::uint32_t i = 0; i < pictures && bits.IsGood(); ++i) {
            // These fields have no length of their own; their width is the one worked out from
            // log2_max_pic_order_cnt_lsb_minus4.
            bits.Skip(static_cast<int>(log2Poc)); // lt_ref_pic_poc_lsb_sps
            bits.ReadFlag();                      // used_by_curr_pic_lt_sps_flag
        }
    }
    bits.ReadFlag(); // sps_temporal_mvp_enabled_flag
    bits.ReadFlag(); // strong_intra_smoothing_enabled_flag
    // vui_parameters_present_flag, aspect_ratio_info_present_flag
    if (!bits.ReadFlag() || !bits.ReadFlag() || !bits.IsGood())
        return kUnknownShape;
    // Number 14 gives 4:3 from the table, while 255 is followed by a width and a height of 16 bits
    // each.
    return ReadNumberedShape(bits);
}

/// The first sequence parameter set in the arrays of units of a configuration record.
AVRational ReadConfiguration(std::span<const std::uint8_t> record)
{
    constexpr std::size_t kArrayCountAt = 22;
    constexpr std::size_t kArrayHeaderBytes = 3;
    constexpr std::size_t kLengthBytes = 2;
    constexpr std::size_t kUnitHeaderBytes = 2;
    const auto twoBytes = [](std::span<const std::uint8_t> at) { return std::size_t{at[0]} << 8 | at[1]; };
    // Makes the read of the array count valid. A record that ends right after it leaves `rest`
    // empty, and the loop doesn't run.
    if (record.size() <= kArrayCountAt)
        return kUnknownShape;
    std::size_t arrays = record[kArrayCountAt];
    auto rest = record.subspan(kArrayCountAt + 1);
    while (arrays-- > 0 && rest.size() >= kArrayHeaderBytes) {
        // Here the type sits in the low six bits, unlike in a unit's own header, so TypeOf would
        // misread it.
        const bool isSequenceSet = (rest[0] & kTypeMask) == kSequenceParameterSet; // NAL_unit_type of the array
        std::size_t units = twoBytes(rest.subspan(1));
        rest = rest.subspan(kArrayHeaderBytes);
        while (units-- > 0 && rest.size() >= kLengthBytes) {
            const std::size_t length = twoBytes(rest);
            // The loop's condition keeps this subtraction from wrapping. A length beyond the end
            // leaves no way to find the next unit, so the search ends.
            if (length > rest.size() - kLengthBytes)
                return kUnknownShape;
            const auto unit = rest.subspan(kLengthBytes, length);
            if (isSequenceSet && unit.size() > kUnitHeaderBytes && TypeOf(unit[0]) == kSequenceParameterSet)
                return ReadSequenceParameterSet(unit.subspan(kUnitHeaderBytes));
            // Units of other types are stepped over one by one too, because an array states its
            // number of units but not its size in bytes.
            rest = rest.subspan(kLengthBytes + length);
        }
    }
    return kUnknownShape;
}

} // namespace

AVRational FindHevcPixelShape(std::span<const std::uint8_t> bytes)
{
    // A configuration record starts with its version, 1; start codes with 0.
    constexpr std::uint8_t kRecordVersion = 1;
    if (!bytes.empty() && bytes[0] == kRecordVersion)
        return ReadConfiguration(bytes);
    AVRational shape = kUnknownShape;
    ForEachStartCode(bytes, [&](std::uint8_t header, std::span<const std::uint8_t> rest) {
        // `header` is the first byte of the unit's header and `rest` starts with the second, so
        // `rest` must not be empty for the subspan below.
        if (TypeOf(header) != kSequenceParameterSet || rest.empty())
            return false;
        shape = ReadSequenceParameterSet(rest.subspan(1));
        // Ends the search even if the set gave no shape: the first one decides.
        return true;
    });
    return shape;
}

} // namespace vyrmedia
