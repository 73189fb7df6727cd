/*
 * Keeps the visited chains in one vector and an index into it, which jumps to a known chain or
 * moves on to an appended one.
 */
#include "shell/bars/NavigationHistory.h"

#include <algorithm>

namespace vyrmediabrowser {

void NavigationHistory::PushHistory(const ContainerChain& chain)
{
    if (const auto known = std::ranges::find(mEntries, chain); known != mEntries.end()) {
        mIndex = known - mEntries.begin();
        return;
    }
    // With three entries and the index at 0, the index becomes 1, one entry is kept and the chain
    // lands at 1. From -1 the first chain lands at 0.
    mEntries.resize(static_cast<std::size_t>(++mIndex));
    mEntries.push_back(chain);
}

} // namespace vyrmediabrowser
