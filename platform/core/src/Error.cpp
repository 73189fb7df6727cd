#include <vyrcore/Error.h>

#include <vyrcore/Localizer.h>

#include <cstdio>

namespace vyrcore {

Error::Error(std::string_view messageKey, int level)
    : std::runtime_error(ToUTF8(ZString(messageKey)))
    , mLevel(level)
{}

void ReportContractViolation(std::string_view expression, boost::source_location where)
{
    LogError(std::string(where.file_name()) + ":" + std::to_string(where.line()) +
             ": contract violated: " + std::string(expression));
    throw Error("$$$/vyrcore/utility/Error/Contract/InputContractViolation=An input contract violation has occurred!");
}

void ThrowInvalidTypeConversion()
{
    throw Error("$$$/vyrcore/utility/Error/InvalidTypeConversion=Invalid type conversion.");
}

void LogError(std::string_view message)
{
    // A file name in the message must neither break the line nor command the terminal.
    std::string line = "mediabrowser: ";
    for (const char c : message)
        line += static_cast<unsigned char>(c) < ' ' ? '?' : c;
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

} // namespace vyrcore
