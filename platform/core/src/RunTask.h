#pragma once

#include <vyrcore/Error.h>
#include <vyrcore/MainThread.h>

#include <string>

namespace vyrcore::threads {

/// Runs a posted task, logs what it throws, and releases what it holds.
inline void RunTask(Task& task)
{
    try {
        task();
    } catch (const std::exception& error) {
        LogError(std::string("a posted task failed: ") + error.what());
    } catch (...) {
        LogError("a posted task failed");
    }
    task = nullptr;
}

} // namespace vyrcore::threads
