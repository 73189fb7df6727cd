#include "shell/bars/NavigationHistory.h"

#include <algorithm>

namespace vyrmediabrowser {

void NavigationHistory::PushHistory(const ContainerChain& chain)
{
    if (std::ranges::find(mEntries, chain) != mEntries.end())
        return;
    mEntries.resize(static_cast<std::size_t>(++mIndex));
    mEntries.push_back(chain);
}

} // namespace vyrmediabrowser
