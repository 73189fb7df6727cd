#pragma once

#include <vyrmediabrowser/Types.h>

namespace vyrmediabrowser {

/// The containers that a panel has shown, for Back and Forward. Each is in it once.
class NavigationHistory
{
public:
    /// Drops what lies ahead and appends the chain. A chain that is anywhere in the history is not added again:
    /// the index moves to it, so that Back and Forward lead on from the container shown. After a step the index
    /// is already there, which is how a step back leaves the way forward open.
    void PushHistory(const ContainerChain& chain);

    bool CanGoBack() const { return mIndex > 0; }
    bool CanGoForward() const { return mIndex >= 0 && mIndex < std::ssize(mEntries) - 1; }

    /// The chain that the step leads to; empty when there is no step to take.
    ContainerChain GoBack() { return CanGoBack() ? mEntries[--mIndex] : ContainerChain(); }
    ContainerChain GoForward() { return CanGoForward() ? mEntries[++mIndex] : ContainerChain(); }

private:
    std::int64_t mIndex = -1;
    std::vector<ContainerChain> mEntries;
};

} // namespace vyrmediabrowser
