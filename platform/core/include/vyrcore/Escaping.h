#pragma once

#include <vyrcore/Strings.h>

/// Carries any bytes through formats that hold only valid Unicode. Ordinary text is left as it is.
namespace vyrcore::serialization {

enum class ControlCharacters { Keep, Escape };

/// Valid UTF-8, in which each troublesome byte is the noncharacter U+FDD0 and two hexadecimal digits.
UTF8String EscapeBytes(std::string_view bytes, ControlCharacters controls);
UTF8String UnescapeBytes(std::string_view text);

} // namespace vyrcore::serialization
