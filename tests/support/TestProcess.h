#pragma once

#include "support/TemporaryFolder.h"

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace support {

/// The start and the finish of a test program. A `main` makes it first, then whatever else its tests need,
/// such as a toolkit, and returns `Run()`.
class TestProcess
{
public:
    /// Sets up GoogleTest, and points the process and its children away from the user's own configuration.
    TestProcess(int& argc, char** argv);

    /// Runs each test in a fresh `TemporaryProfile` and lets its background work end, so that sanitizers see
    /// a quiet exit.
    int Run();

private:
    TemporaryFolder mConfiguration;
};

/// Runs the current test again, in a process of its own whose environment holds only `environment` ("NAME=value"),
/// and which has each pair's first descriptor of this process as its second one. What it prints goes nowhere.
pid_t StartCurrentTestAgain(std::vector<std::string> environment,
                            const std::vector<std::pair<int, int>>& descriptors = {});

} // namespace support
