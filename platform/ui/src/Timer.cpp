#include <vyrui/Timer.h>

#include "TimerQueue.h"
#include "Widgets.h"

#include <vyrcore/Time.h>

#include <algorithm>

namespace vyrui::detail {
namespace {

using vyrcore::utility::HighPrecisionTime;

// With no interval at all, a timer would be due again before its tick had returned.
constexpr TimerQueue::Time kShortestInterval = std::chrono::milliseconds(1);

constexpr auto kDueTime = [](const auto& entry) { return entry.second.mDue; };

} // namespace

TimerQueue& TimerQueue::Get()
{
    static auto& queue = *new TimerQueue;
    return queue;
}

std::uint64_t TimerQueue::Add(Time interval, std::function<void()> tick)
{
    interval = std::max(interval, kShortestInterval);
    mEntries[++mLastID] = {HighPrecisionTime::GetTickCount() + interval, interval,
                           std::make_shared<std::function<void()>>(std::move(tick))};
    Reschedule();
    return mLastID;
}

void TimerQueue::Remove(std::uint64_t id)
{
    // Taken out before it is destroyed: what the tick holds may stop other timers.
    const auto removed = mEntries.extract(id);
    Reschedule();
}

std::optional<TimerQueue::Time> TimerQueue::GetNextDue() const
{
    if (mEntries.empty())
        return std::nullopt;
    return std::ranges::min_element(mEntries, {}, kDueTime)->second.mDue;
}

void TimerQueue::RunDue()
{
    const Time now = HighPrecisionTime::GetTickCount();
    while (!mEntries.empty()) {
        Entry& entry = std::ranges::min_element(mEntries, {}, kDueTime)->second;
        if (entry.mDue > now)
            break;
        entry.mDue += entry.mInterval * ((now - entry.mDue) / entry.mInterval + 1);
        // Before the tick, which may run an event loop of its own.
        Reschedule();
        CallHandler([tick = entry.mTick] { (*tick)(); });
    }
    Reschedule();
}

void TimerQueue::SetRescheduleFunction(std::function<void()> reschedule)
{
    mReschedule = std::move(reschedule);
    Reschedule();
}

void TimerQueue::Reschedule() const
{
    if (mReschedule)
        mReschedule();
}

} // namespace vyrui::detail

namespace vyrui::ui {

void Timer::Start(std::chrono::nanoseconds interval, std::function<void()> tick)
{
    Stop();
    mID = detail::TimerQueue::Get().Add(interval, std::move(tick));
}

void Timer::Stop()
{
    if (IsRunning())
        detail::TimerQueue::Get().Remove(std::exchange(mID, 0));
}

} // namespace vyrui::ui
