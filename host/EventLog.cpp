/*
 * When enabled, writes each event and its subject as one line and flushes it, so a reader gets it
 * without delay.
 */
#include "EventLog.h"

#include <cstdio>

namespace host {

void EventLog::Write(std::string_view event, vyrcore::UTF16View subject) const
{
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    constexpr unsigned char kDelete = 0x7f;

    if (!mEnabled)
        return;
    std::string line = std::string(event) + ' ';
    // A line feed becomes \x0a, and a backslash is doubled so that the two stay distinct.
    for (const char c : vyrcore::ToUTF8(subject)) {
        if (const auto byte = static_cast<unsigned char>(c); byte < ' ' || byte == kDelete)
            line += {'\\', 'x', kHexDigits[byte / kHexDigits.size()], kHexDigits[byte % kHexDigits.size()]};
        else
            line.append(c == '\\' ? 2 : 1, c);
    }
    std::puts(line.c_str());
    std::fflush(stdout);
}

} // namespace host
