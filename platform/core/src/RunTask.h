#pragma once

#include <vyrcore/LoggingFailures.h>
#include <vyrcore/MainThread.h>

namespace vyrcore::threads {

/// Runs a posted task, logs what it throws, and releases what it holds.
inline void RunTask(Task& task)
{
    RunLoggingFailures("a posted task", task);
    task = nullptr;
}

} // namespace vyrcore::threads
