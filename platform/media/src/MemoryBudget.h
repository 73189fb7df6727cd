#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

namespace vyrmedia {

/// An allowance of bytes that threads share: each takes what it is about to hold, waiting while the rest is taken.
///
/// A share is held only while a read or a decode runs, never while its holder waits for anything, and a taker holds
/// no share of its own: so every wait ends once the reads under way have. Workers only, and never the user-interface
/// thread.
///
/// Takers are served in turn, so that a large one is not passed over for ever by small ones, but a taker on a thread
/// that works in the background goes behind every other: what the user opened goes first. One that needs more than the
/// whole allowance waits until nothing else is held, and then runs alone.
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

    /// Marks the thread, for as long as it lives, as one that works in the background and may wait.
    class BackgroundScope
    {
    public:
        BackgroundScope()
            : mWas(std::exchange(sIsBackground, true))
        {}
        ~BackgroundScope() { sIsBackground = mWas; }
        BackgroundScope(const BackgroundScope&) = delete;
        BackgroundScope& operator=(const BackgroundScope&) = delete;

    private:
        bool mWas;
    };

    static bool IsInBackground() { return sIsBackground; }

    /// Tells, for as long as it lives, whether the work on this thread has been given up: a taker whose work has been
    /// given up by the time its turn comes takes nothing, and the next goes in its stead.
    class AbandonScope
    {
    public:
        explicit AbandonScope(std::function<bool()> isAbandoned)
            : mIsAbandoned(std::move(isAbandoned))
            , mWas(std::exchange(sIsAbandoned, &mIsAbandoned))
        {}
        ~AbandonScope() { sIsAbandoned = mWas; }
        AbandonScope(const AbandonScope&) = delete;
        AbandonScope& operator=(const AbandonScope&) = delete;

    private:
        std::function<bool()> mIsAbandoned;
        const std::function<bool()>* mWas;
    };

    static bool IsAbandoned() { return sIsAbandoned && (*sIsAbandoned)(); }

    /// `mostAlone` is the most that one taker may hold by itself, at least `total`.
    MemoryBudget(std::uint64_t total, std::uint64_t mostAlone)
        : mTotal(total)
        , mMostAlone(std::max(total, mostAlone))
    {}

    bool CanEverHold(std::uint64_t bytes) const { return bytes <= mMostAlone; }

    /// How many takers wait at this moment.
    std::size_t CountWaiting()
    {
        const std::lock_guard lock(mMutex);
        return mWaiting.size();
    }

    /// Nothing for more than any taker may hold alone, which would never come free, or for work given up.
    std::optional<Share> Take(std::uint64_t bytes)
    {
        if (!CanEverHold(bytes))
            return std::nullopt;
        std::unique_lock lock(mMutex);
        const auto isBehind = [](const Waiter& waiter) { return waiter.mIsInBackground; };
        const auto place = sIsBackground ? mWaiting.end() : std::ranges::find_if(mWaiting, isBehind);
        const auto me = mWaiting.insert(place, Waiter{sIsBackground});
        mFreed.wait(lock, [&] { return me == mWaiting.begin() && (mHeld == 0 || mHeld + bytes <= mTotal); });
        mWaiting.erase(me);
        const bool isAbandoned = IsAbandoned();
        if (!isAbandoned)
            mHeld += bytes;
        lock.unlock();
        // The next in turn may fit as well.
        mFreed.notify_all();
        return isAbandoned ? std::nullopt : std::optional<Share>(std::in_place, *this, bytes);
    }

private:
    struct Waiter
    {
        bool mIsInBackground = false;
    };

    void GiveBack(std::uint64_t bytes)
    {
        {
            const std::lock_guard lock(mMutex);
            mHeld -= bytes;
        }
        mFreed.notify_all();
    }

    static inline thread_local bool sIsBackground = false;
    static inline thread_local const std::function<bool()>* sIsAbandoned = nullptr;

    const std::uint64_t mTotal;
    const std::uint64_t mMostAlone;
    std::mutex mMutex;
    std::condition_variable mFreed;
    std::list<Waiter> mWaiting;
    std::uint64_t mHeld = 0;
};

} // namespace vyrmedia
