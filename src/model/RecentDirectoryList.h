#pragma once

#include "model/SettingsFiles.h"

namespace vyrmediabrowser {

/// The recent folders of a navigation bar, the newest first. User-interface thread only.
///
/// Loaded when it is made. Saving merges its own changes since it was made or last saved into what the file holds by
/// then, so that it undoes nothing that another panel or program has saved meanwhile: its additions come first, newest
/// first, and what it cleared stays out.
class RecentDirectoryList
{
public:
    /// Only the newest chains up to it are kept, also of a longer list in the file.
    static constexpr std::size_t kMaximumCount = 10;

    RecentDirectoryList();

    const RecentDirectories& GetChains() const { return mChains; }
    /// Moves the chain to the head when it is there already.
    void Add(const ContainerChain& chain);
    /// Undoes only what the list holds now. Saved at once, the clear also leaves alone what another panel adds to the
    /// file afterwards.
    void Clear(bool saveAtOnce);
    /// Only when it has changed since it was made or last saved, or the file held more than the maximum. A file that
    /// can't be read is replaced by this list, which is what it read with its own changes.
    void Save();

private:
    RecentDirectories mChains;
    std::vector<ContainerChain> mAdded;   ///< Since it was made, cleared or saved, the oldest first.
    std::vector<ContainerChain> mCleared; ///< What it held when it was cleared, until that is saved.
    bool mCut = false;                    ///< The file held more than the maximum, and has yet to be saved.
};

} // namespace vyrmediabrowser
