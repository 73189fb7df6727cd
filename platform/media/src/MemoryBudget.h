#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace vyrmedia {

/// An allowance of bytes that threads share: each takes what it is about to hold, waiting while the rest is taken.
///
/// A share is held only while a read or a decode runs, never while its holder waits for anything, and a taker holds
/// no share of its own: so every wait ends once the reads under way have. Workers only, and never the user-interface
/// thread.
class MemoryBudget
{
public:
    /// Given back when it is destroyed.
    class Share
    {
    public:
        Share(MemoryBudget& budget, std::uint64_t bytes)
            : mBudget(&budget)
            , mBytes(bytes)
        {}
        Share(Share&& other) noexcept
            : mBudget(std::exchange(other.mBudget, nullptr))
            , mBytes(other.mBytes)
        {}
        Share& operator=(Share&& other) noexcept
        {
            std::swap(mBudget, other.mBudget);
            std::swap(mBytes, other.mBytes);
            return *this;
        }
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;
        ~Share()
        {
            if (mBudget)
                mBudget->GiveBack(mBytes);
        }

    private:
        MemoryBudget* mBudget;
        std::uint64_t mBytes;
    };

    explicit MemoryBudget(std::uint64_t total)
        : mTotal(total)
        , mFree(total)
    {}

    bool CanEverHold(std::uint64_t bytes) const { return bytes <= mTotal; }

    /// Nothing for more than the whole allowance, which would never come free.
    std::optional<Share> Take(std::uint64_t bytes)
    {
        if (!CanEverHold(bytes))
            return std::nullopt;
        std::unique_lock lock(mMutex);
        mFreed.wait(lock, [&] { return bytes <= mFree; });
        mFree -= bytes;
        return std::optional<Share>(std::in_place, *this, bytes);
    }

private:
    void GiveBack(std::uint64_t bytes)
    {
        {
            const std::lock_guard lock(mMutex);
            mFree += bytes;
        }
        mFreed.notify_all();
    }

    const std::uint64_t mTotal;
    std::mutex mMutex;
    std::condition_variable mFreed;
    std::uint64_t mFree;
};

} // namespace vyrmedia
