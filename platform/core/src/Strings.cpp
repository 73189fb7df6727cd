/*
 * Converts between UTF-8 and UTF-16 and compares text without regard to case. Bytes that are not
 * valid UTF-8 survive the way to UTF-16 and back, because each is kept as a lone low surrogate.
 * Comparisons fold one unit at a time, either ASCII letters only or by the system's case mappings.
 */
#include <vyrcore/Strings.h>

#include "System.h"
#include "Unicode.h"

#include <algorithm>

namespace vyrcore {
namespace {

constexpr char16_t kFirstNonAscii = 0x80;
// Byte 0xE9, when it cannot be decoded, becomes 0xDCE9, and ToUTF8 turns that back into 0xE9.
constexpr char16_t kStrayByteBase = 0xDC00;
constexpr char16_t kFirstStrayByte = kStrayByteBase + kFirstNonAscii;
constexpr char16_t kLastStrayByte = kStrayByteBase + 0xFF;
constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Nearly every path is, and it can then be converted without decoding.
template <class Unit>
bool IsAscii(std::basic_string_view<Unit> text)
{
    // Plain char may be signed; without the unsigned type a byte such as 0xE9 would be negative
    // and pass as ASCII.
    return std::ranges::all_of(text, [](std::make_unsigned_t<Unit> unit) { return unit < kFirstNonAscii; });
}

char16_t FoldAsciiUnit(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// By way of upper case, so that letters with two lower-case forms, as sigma has, fold to one.
char16_t FoldUnit(char16_t unit)
{
    return unit < kFirstNonAscii ? FoldAsciiUnit(unit) : system::ToLower(system::ToUpper(unit));
}

UTF16String MapUnits(UTF16View text, char16_t (*map)(char16_t))
{
    // One unit in, one unit out: the length stays the same, and a sharp s does not become SS.
    UTF16String mapped(text);
    std::ranges::transform(mapped, mapped.begin(), map);
    return mapped;
}

} // namespace

UTF16String ToUTF16(std::string_view bytes)
{
    if (IsAscii(bytes))
        return {bytes.begin(), bytes.end()};

    UTF16String text;
    // Enough for the whole result, since UTF-16 never needs more units than UTF-8 needs bytes.
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto [codePoint, length] = PeekCodePoint(bytes);
        if (codePoint)
            AppendCodePoint(text, *codePoint);
        else
            text += static_cast<char16_t>(kStrayByteBase + static_cast<unsigned char>(bytes.front()));
        bytes.remove_prefix(length);
    }
    return text;
}

UTF8String ToUTF8(UTF16View text)
{
    if (IsAscii(text))
        return {text.begin(), text.end()};

    UTF8String bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const auto [codePoint, length] = PeekCodePoint(text);
        // A proper surrogate pair begins with a high surrogate, which lies below this range, so it
        // goes to the other branch.
        if (text.front() >= kFirstStrayByte && text.front() <= kLastStrayByte)
            bytes += static_cast<char>(text.front() - kStrayByteBase);
        else
            AppendCodePoint(bytes, codePoint.value_or(kReplacementCharacter));
        text.remove_prefix(length);
    }
    return bytes;
}

UTF16String ToDecimalString(std::int64_t number)
{
    return ToUTF16(std::to_string(number));
}

namespace utility {

UTF16String UpperCase(UTF16View text)
{
    return MapUnits(text, system::ToUpper);
}

UTF16String FoldCase(UTF16View text)
{
    return MapUnits(text, FoldUnit);
}

bool LessIgnoringCase(UTF16View a, UTF16View b)
{
    // Equal units skip the folding, which could not make them differ. The order is that of the
    // FoldCase results.
    return std::ranges::lexicographical_compare(
        a, b, [](char16_t x, char16_t y) { return x != y && FoldUnit(x) < FoldUnit(y); });
}

bool EqualsIgnoringAsciiCase(UTF16View a, UTF16View b)
{
    return std::ranges::equal(a, b, {}, FoldAsciiUnit, FoldAsciiUnit);
}

bool ContainsIgnoringAsciiCase(UTF16View text, UTF16View part)
{
    const auto same = [](char16_t x, char16_t y) { return FoldAsciiUnit(x) == FoldAsciiUnit(y); };
    // std::search finds an empty part at the start, which in an empty text is also the end, and
    // would read as not found.
    return part.empty() || std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

} // namespace utility
} // namespace vyrcore
