#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyrcore {

/// Every path, display text, provider identification and field name.
using UTF16String = std::u16string;
using UTF16View = std::u16string_view;
using UTF8String = std::string;

/// A byte that is not part of valid UTF-8 becomes the lone surrogate U+DC00 + byte, and `ToUTF8` turns it back:
/// any file name survives the round trip.
UTF16String ToUTF16(std::string_view bytes);
UTF8String ToUTF8(UTF16View text);

UTF16String ToDecimalString(std::int64_t number);

namespace utility {

/// Case mappings, code unit by code unit; they don't depend on the process's locale.
UTF16String UpperCase(UTF16View text);
UTF16String FoldCase(UTF16View text);

/// Whether `FoldCase(a) < FoldCase(b)`, without making either.
bool LessIgnoringCase(UTF16View a, UTF16View b);

/// These two disregard the case of A to Z and compare everything else exactly.
bool EqualsIgnoringAsciiCase(UTF16View a, UTF16View b);
bool ContainsIgnoringAsciiCase(UTF16View text, UTF16View part);

} // namespace utility
} // namespace vyrcore
