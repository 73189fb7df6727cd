#pragma once

#include <vyrcore/Error.h>

#include <string>

namespace vyrcore {

/// Runs a step whose failure must not skip what follows it. False when it threw, which is logged as
/// "`subject` failed".
template <class Step>
bool RunLoggingFailures(std::string_view subject, Step&& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        LogError(std::string(subject) + " failed: " + error.what());
    } catch (...) {
        LogError(std::string(subject) + " failed");
    }
    return false;
}

} // namespace vyrcore
