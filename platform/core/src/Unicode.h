#pragma once

#include <boost/locale/utf.hpp>

#include <optional>
#include <string_view>

namespace vyrcore {

struct PeekedCodePoint
{
    std::optional<char32_t> mCodePoint; ///< Nothing for a code unit that starts no valid sequence.
    std::size_t mLength = 1;            ///< In code units.
};

/// The first character of a UTF-8 or UTF-16 text that is not empty.
template <class Unit>
PeekedCodePoint PeekCodePoint(std::basic_string_view<Unit> text)
{
    namespace utf = boost::locale::utf;
    auto next = text.begin();
    const utf::code_point codePoint = utf::utf_traits<Unit>::decode(next, text.end());
    if (codePoint == utf::illegal || codePoint == utf::incomplete)
        return {};
    return {codePoint, static_cast<std::size_t>(next - text.begin())};
}

template <class Unit>
void AppendCodePoint(std::basic_string<Unit>& text, char32_t codePoint)
{
    boost::locale::utf::utf_traits<Unit>::encode(codePoint, std::back_inserter(text));
}

} // namespace vyrcore
