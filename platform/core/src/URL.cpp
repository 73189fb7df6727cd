/*
 * Accepts a text that consists of the given scheme, "://" and a host without spaces or control
 * characters below the space.
 */
#include <vyrnet/URL.h>

#include <algorithm>

namespace vyrnet {

bool IsValidURL(vyrcore::UTF16View text, vyrcore::UTF16View scheme)
{
    constexpr vyrcore::UTF16View kAfterScheme = u"://";
    // A text shorter than the scheme fails the comparison first, so the second `substr` can't
    // throw.
    if (!vyrcore::utility::EqualsIgnoringAsciiCase(text.substr(0, scheme.size()), scheme) ||
        !text.substr(scheme.size()).starts_with(kAfterScheme))
        return false;

    text.remove_prefix(scheme.size() + kAfterScheme.size());
    const auto authority = text.substr(0, text.find_first_of(u"/?#"));
    // Without an "@", `npos + 1` wraps to 0 and keeps the whole authority.
    const auto hostAndPort = authority.substr(authority.rfind(u'@') + 1);
    return !hostAndPort.empty() && !hostAndPort.starts_with(u':') &&
           std::ranges::none_of(hostAndPort, [](char16_t unit) { return unit <= u' '; });
}

} // namespace vyrnet
