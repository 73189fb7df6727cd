#pragma once

#include <vyrcore/Strings.h>

#include <initializer_list>

namespace vyrcore {
namespace config {

/// Turns keys of the form "$$$/Some/Key=Default text" into the text that the user sees. Any thread.
class Localizer
{
public:
    static const Localizer& Get();

    /// The key's default text. What is not a key is returned as it is.
    UTF16String GetLocalizedString(std::string_view key) const;
};

} // namespace config

/// The localised text of `key` with "@0", "@1", ... replaced by the arguments, which are not scanned again.
UTF16String ZString(std::string_view key, std::initializer_list<UTF16View> arguments = {});

} // namespace vyrcore
