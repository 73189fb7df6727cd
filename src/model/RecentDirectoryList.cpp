/*
 * Each edit changes the list in memory and is also noted as an addition or a clear. A save replays
 * those notes on whatever the file holds by then, so list and notes have to be changed together.
 */
#include "model/RecentDirectoryList.h"

#include <algorithm>

namespace vyrmediabrowser {
namespace {

/// Whether there were more.
bool KeepNewest(RecentDirectories& chains)
{
    if (chains.size() <= RecentDirectoryList::kMaximumCount)
        return false;
    chains.resize(RecentDirectoryList::kMaximumCount);
    return true;
}

void AddChain(RecentDirectories& chains, const ContainerChain& chain)
{
    // Erasing the known entry first keeps a chain from standing twice: A, B, C given C becomes C,
    // A, B.
    if (const auto known = std::ranges::find(chains, chain); known != chains.end())
        chains.erase(known);
    chains.push_front(chain);
    KeepNewest(chains);
}

} // namespace

RecentDirectoryList::RecentDirectoryList()
{
    LoadRecentDirectories(mChains);
    // The file is cut to size with the next save.
    mCut = KeepNewest(mChains);
}

void RecentDirectoryList::Add(const ContainerChain& chain)
{
    AddChain(mChains, chain);
    mAdded.push_back(chain);
}

void RecentDirectoryList::Clear(bool saveAtOnce)
{
    for (auto& chain : mChains) {
        if (std::ranges::find(mCleared, chain) == mCleared.end())
            mCleared.push_back(std::move(chain));
    }
    mChains.clear();
    // Additions noted before the clear would otherwise come back with the next save.
    mAdded.clear();
    if (saveAtOnce)
        Save();
}

void RecentDirectoryList::Save()
{
    if (mAdded.empty() && mCleared.empty() && !mCut)
        return;
    MergeRecentDirectories([this](RecentDirectories& saved, bool readWhole) {
        if (!readWhole) {
            saved = mChains;
            return;
        }
        // Clears go before additions, so a chain that was cleared and then added again stays in
        // the file.
        std::erase_if(saved, [&](const auto& chain) { return std::ranges::find(mCleared, chain) != mCleared.end(); });
        KeepNewest(saved);
        for (const auto& chain : mAdded)
            AddChain(saved, chain);
    });
    mAdded.clear();
    mCleared.clear();
    mCut = false;
}

} // namespace vyrmediabrowser
