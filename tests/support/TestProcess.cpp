#include "support/TestProcess.h"

#include "support/MainLoop.h"
#include "support/TemporaryProfile.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

namespace support {
namespace {

class Isolation final : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { mProfile.emplace(); }

    void OnTestEnd(const testing::TestInfo&) override
    {
        Settle();
        mProfile.reset();
    }

    std::optional<TemporaryProfile> mProfile;
};

} // namespace

TestProcess::TestProcess(int& argc, char** argv)
{
    ::setenv("XDG_CONFIG_HOME", mConfiguration.NativePath().c_str(), true);
    testing::InitGoogleMock(&argc, argv);
}

int TestProcess::Run()
{
    testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return RUN_ALL_TESTS();
}

pid_t StartCurrentTestAgain(std::vector<std::string> environment, const std::vector<std::pair<int, int>>& descriptors)
{
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + '.' + test.name();
    char* arguments[] = {program.data(), filter.data(), nullptr};
    std::vector<char*> variables;
    for (std::string& variable : environment)
        variables.push_back(variable.data());
    variables.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (const auto& [ours, theirs] : descriptors)
        ::posix_spawn_file_actions_adddup2(&actions, ours, theirs);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, variables.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::system_error(error, std::generic_category());
    return child;
}

} // namespace support

// The sanitizers ask the program for their settings, which therefore hold however a test is started.
extern "C" {

const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1:check_initialization_order=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

// By default it sleeps for a second at exit when other threads are alive, and the pool's always are.
const char* __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1:atexit_sleep_ms=0";
}

// FFmpeg isn't built for the sanitizer. Its decoding threads hand pictures over through atomics that the sanitizer
// can't see, so the memory that FFmpeg allocates, fills and frees on them looks unsynchronised when it isn't.
const char* __tsan_default_suppressions()
{
    return "called_from_lib:libavcodec.so\n"
           "called_from_lib:libavformat.so\n"
           "called_from_lib:libavutil.so\n"
           "called_from_lib:libswresample.so\n"
           "called_from_lib:libswscale.so\n";
}
}
