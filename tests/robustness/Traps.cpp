/*
 * Sets traps and limits through the kernel, so that tests can see or restrict what code does to
 * files, the network, a terminal device, the user's rights and memory. Constructors arm a trap or
 * a limit, and destructors end it. The traps are asked through a Descriptor, which owns the number
 * it holds and closes it. The user and the size limit belong to the whole process, so they also
 * bind code that knows nothing of these objects.
 */
#include "robustness/Traps.h"

#include "support/MainLoop.h"

#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace robustness {
namespace {

constexpr uid_t kNobody = 65534;

// Must wrap the system call directly, since another call in between could overwrite errno.
int Require(int result)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category());
    return result;
}

// Without patience, poll returns at once; a timeout gives 0 and so false.
bool IsReadable(const Descriptor& descriptor, std::chrono::milliseconds patience = {})
{
    pollfd wanted{descriptor.Get(), POLLIN, 0};
    return Require(::poll(&wanted, 1, static_cast<int>(patience.count()))) > 0;
}

void SetFileSizeLimit(rlim_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit moves, because an unprivileged process could not raise a lowered hard
    // limit again.
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

// If this throws, the destructor doesn't run, so a negative number is never closed.
Descriptor::Descriptor(int number)
    : mNumber(Require(number))
{}

Descriptor::~Descriptor()
{
    ::close(mNumber);
}

FileTrap::FileTrap(const std::string& path, Deed deed)
    : mEvents(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    const std::uint32_t events = deed == Deed::Open ? IN_OPEN : deed == Deed::Read ? IN_ACCESS : IN_CREATE | IN_MODIFY;
    Require(::inotify_add_watch(mEvents.Get(), path.c_str(), events));
}

bool FileTrap::WasSprung() const
{
    char events[4096];
    bool sprung = false;
    // Empties the queue, so the next call sees only newer events. The descriptor doesn't block, so
    // read fails once nothing is left.
    while (::read(mEvents.Get(), events, sizeof events) > 0)
        sprung = true;
    return sprung;
}

bool FileTrap::Wait() const
{
    return IsReadable(mEvents, support::kPatience) && WasSprung();
}

NetworkTrap::NetworkTrap()
    : mSocket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // The port stays 0, which lets the kernel pick a free one; GetAddress asks for it afterwards.
    const sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    Require(::bind(mSocket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address));
    Require(::listen(mSocket.Get(), SOMAXCONN));
}

std::string NetworkTrap::GetAddress() const
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    Require(::getsockname(mSocket.Get(), reinterpret_cast<sockaddr*>(&address), &size));
    return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

bool NetworkTrap::WasSprung() const
{
    // A waiting connection makes a listening socket readable. Nothing here accepts it.
    return IsReadable(mSocket);
}

IdleDevice::IdleDevice()
    : mMaster(::posix_openpt(O_RDWR | O_NOCTTY))
{
    Require(::unlockpt(mMaster.Get()));
}

std::string IdleDevice::GetPath() const
{
    return ::ptsname(mMaster.Get());
}

OrdinaryUser::OrdinaryUser(std::initializer_list<std::string> folders)
    : mWasRoot(::geteuid() == 0)
{
    if (!mWasRoot)
        return;
    for (const std::string& folder : folders) {
        // The iterator leaves out the folder itself. All this must precede seteuid, as giving
        // files away needs root.
        Require(::lchown(folder.c_str(), kNobody, kNobody));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            Require(::lchown(entry.path().c_str(), kNobody, kNobody));
    }
    // It holds for every thread.
    Require(::seteuid(kNobody));
}

OrdinaryUser::~OrdinaryUser()
{
    // A change of user bars the leak checker from the process, unless it is let in again.
    if (mWasRoot && ::seteuid(0) == 0)
        ::prctl(PR_SET_DUMPABLE, 1);
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes, Outcome outcome)
{
    if (outcome == Outcome::WriteFails)
        std::signal(SIGXFSZ, SIG_IGN);
    else
        std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    // The signal's handling is settled first, so that no write can meet the limit under the
    // default action.
    SetFileSizeLimit(bytes);
}

FileSizeLimit::~FileSizeLimit()
{
    SetFileSizeLimit(RLIM_INFINITY);
    std::signal(SIGXFSZ, SIG_DFL);
}

std::uint64_t GetPeakMemoryBytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux counts ru_maxrss in kilobytes: 2048 becomes 2097152.
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}

} // namespace robustness
