#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace PVD {

/// When to announce the changes of one folder. Each notice has the folder read again, so a burst gets one notice,
/// once it has died down. A folder that never comes to rest is announced when patience runs out, and patience doubles
/// each time, until the folder does rest.
class NoticeSchedule
{
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::milliseconds;

    void NoteChange(Clock::time_point now)
    {
        if (!mHasChanges) {
            mHasChanges = true;
            mFirstChange = now;
            if (now - mLastChange > GetRest())
                mPatience = kLeastPatience;
        }
        mLastChange = now;
    }

    /// Nothing while there is no change to announce.
    std::optional<Clock::time_point> GetDueTime() const
    {
        if (!mHasChanges)
            return std::nullopt;
        return std::max(std::min(mLastChange + GetRest(), mFirstChange + mPatience), mLastNotice + kLeastInterval);
    }

    void NoteNotice(Clock::time_point now)
    {
        const bool hasRested = now - mLastChange >= GetRest();
        mPatience = hasRested ? kLeastPatience : std::min(2 * mPatience, kMostPatience);
        mHasChanges = false;
        mLastNotice = now;
    }

private:
    static constexpr Duration kLeastPatience{1000};
    static constexpr Duration kMostPatience{8000};
    static constexpr Duration kLeastInterval{500};
    static constexpr int kRestsPerPatience = 5;

    /// How long a folder must be still to count as resting: 0.2 s at first, which feels immediate.
    Duration GetRest() const { return mPatience / kRestsPerPatience; }

    Duration mPatience = kLeastPatience;
    bool mHasChanges = false; ///< Since the last notice.
    Clock::time_point mFirstChange;
    Clock::time_point mLastChange;
    Clock::time_point mLastNotice;
};

} // namespace PVD
