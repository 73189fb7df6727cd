#pragma once

#include "support/TemporaryFolder.h"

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

} // namespace support
