#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vyrvindl {

struct Element
{
    std::string mType;
    std::map<std::string, std::string, std::less<>> mAttributes;
    std::vector<Element> mChildren;

    /// Empty, or 0, when there is no such attribute. The second throws when the value is not a whole number.
    std::string_view GetText(std::string_view attribute) const;
    float GetLength(std::string_view attribute) const;
};

/// Throws `vyrcore::Error` unless the text is exactly one element:
///
///     element = word [ "(" [ word ":" value { "," word ":" value } ] ")" ] ( ";" | "{" { element } "}" )
///     value   = word | '"' any other characters '"'
Element ParseLayout(std::string_view text);

[[noreturn]] void ThrowLayoutError(const std::string& problem);

} // namespace vyrvindl
