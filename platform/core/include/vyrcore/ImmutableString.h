#pragma once

#include <boost/smart_ptr/make_shared_object.hpp>

#include <compare>
#include <string>
#include <string_view>

namespace vyrcore::utility {

/// An unchangeable 8-bit text whose copies share their storage: station identifiers and property keys.
class ImmutableString
{
public:
    ImmutableString() = default;
    explicit ImmutableString(std::string_view text)
        : mText(boost::make_shared<const std::string>(text))
    {}

    std::string_view view() const { return mText ? std::string_view(*mText) : std::string_view(); }
    bool empty() const { return view().empty(); }

    friend bool operator==(const ImmutableString& a, const ImmutableString& b) { return a.view() == b.view(); }
    friend auto operator<=>(const ImmutableString& a, const ImmutableString& b) { return a.view() <=> b.view(); }

private:
    boost::shared_ptr<const std::string> mText;
};

} // namespace vyrcore::utility

template <>
struct std::hash<vyrcore::utility::ImmutableString>
{
    std::size_t operator()(const vyrcore::utility::ImmutableString& text) const
    {
        return std::hash<std::string_view>()(text.view());
    }
};
