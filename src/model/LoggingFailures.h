#pragma once

#include <vyrcore/Error.h>

namespace vyrmediabrowser {

/// Runs a step whose failure must not skip what follows it, and logs what it throws. False when it threw.
template <class Step>
bool RunLoggingFailures(Step&& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        vyrcore::LogError(error.what());
    } catch (...) {
        vyrcore::LogError("An unknown exception was thrown.");
    }
    return false;
}

} // namespace vyrmediabrowser
