#pragma once

#include <vyrcore/Strings.h>

namespace host {

/// The lines of `--log-events`, on standard output.
class EventLog
{
public:
    explicit EventLog(bool enabled)
        : mEnabled(enabled)
    {}

    bool IsEnabled() const { return mEnabled; }

    /// Always one line, flushed: a control character of the subject is written as "\x0a", and a backslash twice.
    void Write(std::string_view event, vyrcore::UTF16View subject) const;

private:
    bool mEnabled;
};

} // namespace host
