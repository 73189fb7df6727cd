/*
 * Gets display text out of keys that carry their own text, then fills in the arguments.
 */
#include <vyrcore/Localizer.h>

namespace vyrcore {
namespace config {

const Localizer& Localizer::Get()
{
    static constexpr Localizer kLocalizer;
    return kLocalizer;
}

UTF16String Localizer::GetLocalizedString(std::string_view key) const
{
    // The first equals sign ends the key, so the text may contain more: "$$$/a=b=c" gives "b=c".
    const auto equals = key.find('=');
    const bool isKey = key.starts_with("$$$/") && equals != key.npos;
    return ToUTF16(isKey ? key.substr(equals + 1) : key);
}

} // namespace config

UTF16String ZString(std::string_view key, std::initializer_list<UTF16View> arguments)
{
    const UTF16String pattern = config::Localizer::Get().GetLocalizedString(key);
    // "@0 of @1" with 3 and 8 gives "3 of 8". A placeholder without an argument stays as written,
    // and inserted text is not searched again.
    UTF16String text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t next = pattern[i + 1];
        const auto index = static_cast<std::size_t>(next - u'0');
        if (pattern[i] == u'@' && next >= u'0' && next <= u'9' && index < arguments.size()) {
            text += std::data(arguments)[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace vyrcore
