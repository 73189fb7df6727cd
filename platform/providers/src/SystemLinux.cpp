// Every call that this floor makes to the operating system.

#include "System.h"

#include "Containers.h"

#include <KRB/Paths.h>
#include <vyrcore/Error.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace PVD::system {
namespace {

constexpr const char* kMountTablePath = "/proc/self/mountinfo";

// A file that is being written counts when it is closed: a long copy would otherwise reload its folder throughout.
constexpr std::uint32_t kWatchedEvents = IN_CREATE | IN_DELETE | IN_MOVE | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
                                         IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
constexpr std::uint32_t kGoneEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

constexpr std::size_t kEventBufferBytes = 16384;
constexpr int kWaitForEver = -1;

struct Mount
{
    std::string mType;
    std::string mSource;
};

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices)
{
    return std::ranges::find(choices, text) != choices.end();
}

bool IsNetworkDrive(const Mount& mount)
{
    return IsOneOf(mount.mType, {"nfs", "nfs4", "cifs", "smb3", "afs", "ceph", "lustre", "beegfs", "davfs",
                                 "fuse.glusterfs", "fuse.sshfs", "fuse.rclone"});
}

bool IsLocalDrive(const Mount& mount)
{
    // Packaged programs come as compressed images on loop devices. Pools and a virtual machine's shared folders are
    // drives without a device.
    return (mount.mSource.starts_with("/dev/") && mount.mType != "squashfs") ||
           IsOneOf(mount.mType, {"zfs", "virtiofs", "9p", "vboxsf"});
}

bool IsSystemPlace(UTF16View path)
{
    constexpr UTF16View kPlaces[] = {u"/boot", u"/dev", u"/efi", u"/etc",     u"/proc",    u"/run",
                                     u"/snap", u"/sys", u"/usr", u"/var/lib", u"/var/snap"};
    return !IsSameOrBelow(path, u"/run/media") &&
           std::ranges::any_of(kPlaces, [path](UTF16View place) { return IsSameOrBelow(path, place); });
}

/// The table writes white space and backslashes as a backslash and three octal digits.
UTF16String Unescape(std::string_view field)
{
    constexpr std::size_t kDigits = 3;
    constexpr int kOctal = 8;

    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + kDigits < field.size()) {
            const char* digits = &field[i + 1];
            unsigned char byte = 0;
            std::from_chars(digits, digits + kDigits, byte, kOctal);
            bytes += static_cast<char>(byte);
            i += kDigits;
        } else {
            bytes += field[i];
        }
    }
    return vyrcore::ToUTF16(bytes);
}

} // namespace

Volumes ParseMountTable(std::string_view table)
{
    // A line reads "id parent device root mount-point options [tags] - type source options".
    // A later mount hides an earlier one at the same place.
    std::map<UTF16String, Mount> mounts;
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string field;
        std::string mountPoint;
        fields >> field >> field >> field >> field >> mountPoint;
        while (fields >> field && field != "-") {
        }
        if (Mount mount; fields >> mount.mType >> mount.mSource)
            mounts[Unescape(mountPoint)] = std::move(mount);
    }

    Volumes volumes{.mLocal = {u"/"}};
    for (const auto& [path, mount] : mounts) {
        if (path == u"/" || IsSystemPlace(path))
            continue;
        if (IsNetworkDrive(mount))
            volumes.mNetwork.push_back(path);
        else if (IsLocalDrive(mount))
            volumes.mLocal.push_back(path);
    }
    return volumes;
}

Volumes ReadVolumes()
{
    std::ostringstream table;
    table << std::ifstream(kMountTablePath).rdbuf();
    Volumes volumes = ParseMountTable(table.str());

    // Single files can be mounted too. Network drives are not looked at, because they may not answer.
    std::erase_if(volumes.mLocal, [](const UTF16String& path) { return !KRB::PathUtils::IsDirectory(path); });
    return volumes;
}

ChangeSource::ChangeSource()
    : mFolderEvents(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    , mMountTable(open(kMountTablePath, O_RDONLY | O_CLOEXEC))
    , mWakeUps(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (mFolderEvents < 0 || mWakeUps < 0)
        vyrcore::LogError("Folders can't be watched; their changes will show only on a refresh.");
}

ChangeSource::~ChangeSource()
{
    for (const int descriptor : {mFolderEvents, mMountTable, mWakeUps}) {
        if (descriptor >= 0)
            close(descriptor);
    }
}

std::optional<ChangeSource::WatchID> ChangeSource::AddWatch(const UTF16String& folder)
{
    const std::string path = vyrcore::ToUTF8(folder);
    const int watch = inotify_add_watch(mFolderEvents, path.c_str(), kWatchedEvents);
    if (watch >= 0)
        return watch;
    if (errno == ENOSPC) {
        static std::once_flag sLogged;
        std::call_once(sLogged, vyrcore::LogError, "The system's limit of watched folders has been reached.");
    }
    return std::nullopt;
}

void ChangeSource::RemoveWatch(WatchID watch)
{
    inotify_rm_watch(mFolderEvents, watch);
}

ChangeSource::Changes ChangeSource::Wait(std::optional<std::chrono::milliseconds> timeout)
{
    pollfd sources[] = {{mFolderEvents, POLLIN, 0}, {mMountTable, POLLPRI, 0}, {mWakeUps, POLLIN, 0}};
    const auto& [folders, mounts, wakeUps] = sources;

    Changes changes;
    if (poll(sources, std::size(sources), timeout ? static_cast<int>(timeout->count()) : kWaitForEver) <= 0)
        return changes;
    if (folders.revents & POLLIN)
        ReadFolderEvents(changes);
    changes.mMountsChanged = mounts.revents & POLLPRI;
    if (eventfd_t count = 0; wakeUps.revents & POLLIN)
        eventfd_read(mWakeUps, &count);
    return changes;
}

void ChangeSource::WakeUp()
{
    eventfd_write(mWakeUps, 1);
}

void ChangeSource::ReadFolderEvents(Changes& changes)
{
    // One bufferful at a time, so that a flood of events can't keep the caller from its deadlines.
    char buffer[kEventBufferBytes];
    const ssize_t size = read(mFolderEvents, buffer, sizeof buffer);
    for (ssize_t offset = 0; offset < size;) {
        inotify_event event;
        std::memcpy(&event, buffer + offset, sizeof event);
        const std::string_view name = event.len > 0 ? buffer + offset + sizeof event : "";
        offset += static_cast<ssize_t>(sizeof event + event.len);

        if (event.mask & IN_Q_OVERFLOW)
            changes.mSomeWereLost = true;
        else if (!IsHiddenName(vyrcore::ToUTF16(name)))
            changes.mChanged.insert(event.wd);
        if (event.mask & kGoneEvents)
            changes.mGone.insert(event.wd);
    }
}

} // namespace PVD::system
