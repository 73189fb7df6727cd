#pragma once

#include <mutex>
#include <utility>

namespace vyrcore::threads {

/// A recursive mutex that remembers who took it, for whoever looks at a stuck process in a debugger.
class RecursiveMutex
{
public:
    class [[nodiscard]] ScopedLock
    {
    public:
        /// `tag` is the qualified name of the taking method.
        explicit ScopedLock(RecursiveMutex& mutex, const char* tag = nullptr)
            : mLock(mutex.mMutex)
            , mOwner(mutex)
            , mOuterTag(std::exchange(mutex.mHolderTag, tag))
        {}
        ~ScopedLock() { mOwner.mHolderTag = mOuterTag; }

    private:
        std::lock_guard<std::recursive_mutex> mLock;
        RecursiveMutex& mOwner;
        const char* mOuterTag;
    };

private:
    std::recursive_mutex mMutex;
    const char* mHolderTag = nullptr;
};

} // namespace vyrcore::threads
