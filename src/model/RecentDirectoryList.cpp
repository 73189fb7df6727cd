#include "model/RecentDirectoryList.h"

#include <algorithm>

namespace vyrmediabrowser {
namespace {

void AddChain(RecentDirectories& chains, const ContainerChain& chain)
{
    if (const auto known = std::ranges::find(chains, chain); known != chains.end())
        chains.erase(known);
    chains.push_front(chain);
    if (chains.size() > RecentDirectoryList::kMaximumCount)
        chains.pop_back();
}

} // namespace

RecentDirectoryList::RecentDirectoryList()
{
    LoadRecentDirectories(mChains);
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
    mAdded.clear();
    if (saveAtOnce) {
        Save();
        mCleared.clear();
    }
}

void RecentDirectoryList::Save() const
{
    RecentDirectories saved;
    if (LoadRecentDirectories(saved)) {
        std::erase_if(saved, [&](const auto& chain) { return std::ranges::find(mCleared, chain) != mCleared.end(); });
        for (const auto& chain : mAdded)
            AddChain(saved, chain);
    } else {
        saved = mChains;
    }
    SaveRecentDirectories(saved);
}

} // namespace vyrmediabrowser
