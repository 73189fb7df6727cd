#pragma once

#include "Libav.h"

#include <cstdint>
#include <span>

namespace vyrmedia {

/// The shape of a pixel in the usability information of HEVC's first sequence parameter set, in `bytes`: a
/// configuration record as MP4 and Matroska keep it, or units after start codes. 0:1 when it says nothing, or when
/// any field on the way lies beyond the range that the standard allows.
AVRational FindHevcPixelShape(std::span<const std::uint8_t> bytes);

} // namespace vyrmedia
