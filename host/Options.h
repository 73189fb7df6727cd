#pragma once

#include <vyrcore/Strings.h>

#include <span>
#include <stdexcept>

namespace host {

/// What the command line says.
struct Options
{
    /// Both are absolute, or empty when they were not given. The path exists.
    vyrcore::UTF16String mPath;
    vyrcore::UTF16String mProfile;

    bool mCheckBoxes = false;
    bool mSelectionInfo = false;
    bool mNumbered = false;
    bool mIngest = false;
    bool mLogEvents = false;
    bool mHelp = false;
    bool mVersion = false;
};

/// Its text is one line for the user.
class UsageError : public std::runtime_error
{
public:
    using runtime_error::runtime_error;
};

/// `arguments` are those after the program's name. Throws `UsageError`.
Options ParseOptions(std::span<char* const> arguments);

extern const char* const kHelpText;

} // namespace host
