#include <vyrcore/Escaping.h>

#include "Unicode.h"

#include <charconv>

namespace vyrcore::serialization {
namespace {

constexpr char32_t kMarkCodePoint = 0xFDD0;
constexpr std::string_view kMark = "\uFDD0";
constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr int kBase = 16;
constexpr std::size_t kDigitsPerByte = 2;

bool NeedsEscape(char32_t codePoint, ControlCharacters controls)
{
    const bool forbiddenInXML = codePoint == U'\uFFFE' || codePoint == U'\uFFFF';
    return forbiddenInXML || codePoint == kMarkCodePoint || (codePoint < U' ' && controls == ControlCharacters::Escape);
}

} // namespace

UTF8String EscapeBytes(std::string_view bytes, ControlCharacters controls)
{
    UTF8String text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto [codePoint, length] = PeekCodePoint(bytes);
        const std::string_view character = bytes.substr(0, length);
        bytes.remove_prefix(length);
        if (codePoint && !NeedsEscape(*codePoint, controls)) {
            text += character;
            continue;
        }
        for (const unsigned char byte : character)
            text.append(kMark).append({kDigits[byte / kBase], kDigits[byte % kBase]});
    }
    return text;
}

UTF8String UnescapeBytes(std::string_view text)
{
    UTF8String bytes;
    for (auto mark = text.find(kMark); mark != text.npos; mark = text.find(kMark)) {
        bytes += text.substr(0, mark);
        text.remove_prefix(mark + kMark.size());

        const std::string_view digits = text.substr(0, kDigitsPerByte);
        unsigned char byte = 0;
        const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, kBase).ptr;
        if (end - digits.data() == kDigitsPerByte) {
            bytes += static_cast<char>(byte);
            text.remove_prefix(kDigitsPerByte);
        } else {
            bytes += kMark;
        }
    }
    return bytes.append(text);
}

} // namespace vyrcore::serialization
