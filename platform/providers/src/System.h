#pragma once

#include <PVD/Items.h>

#include <chrono>
#include <optional>

/// All that this floor asks of the operating system.
namespace PVD::system {

/// The mount points that a user would call drives, sorted.
struct Volumes
{
    std::vector<UTF16String> mLocal;
    std::vector<UTF16String> mNetwork;

    friend bool operator==(const Volumes&, const Volumes&) = default;
};

Volumes ReadVolumes();

/// The part of `ReadVolumes` that needs no system: it picks the drives from a text in the kernel's mount-table format.
Volumes ParseMountTable(std::string_view table);

/// The system's reports of changes to folders and mounts. Any thread, but only one may wait.
/// Where the system refuses its resources, nothing is reported.
class ChangeSource
{
public:
    /// Paths that lead to one folder get the same identifier.
    using WatchID = int;

    struct Changes
    {
        std::set<WatchID> mChanged;
        std::set<WatchID> mGone; ///< Deleted, renamed or unmounted; these are among the changed.
        bool mSomeWereLost = false;
        bool mMountsChanged = false;
    };

    ChangeSource();
    ChangeSource(const ChangeSource&) = delete;
    ChangeSource& operator=(const ChangeSource&) = delete;
    ~ChangeSource();

    /// It looks at the disk, so a dead drive can hold it up.
    std::optional<WatchID> AddWatch(const UTF16String& folder);
    void RemoveWatch(WatchID watch);

    /// Returns on a change, on `WakeUp`, or after the timeout if there is one.
    Changes Wait(std::optional<std::chrono::milliseconds> timeout);
    void WakeUp();

private:
    void ReadFolderEvents(Changes& changes);

    const int mFolderEvents;
    const int mMountTable;
    const int mWakeUps;
};

} // namespace PVD::system
