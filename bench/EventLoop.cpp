/*
 * Times what the user-interface thread does. `Application::notify` sees the events of that thread,
 * and notes in `sActivity` when the last event and the last paint ended. The measuring functions
 * run the event loop themselves, watch those notes, and work out their answers from them. So they
 * need an `Application` as the running application object, and have to be called on its thread.
 * The benchmark's own timers share one type, by which they are left out of the notes.
 */
#include "EventLoop.h"

#include "Trials.h"

#include <vyrcore/Executor.h>

#include <QTimer>

#include <algorithm>
#include <fstream>

namespace bench {
namespace {

using namespace std::chrono_literals;

// This wait is not part of the settled time, which ends with the last sign of work.
constexpr auto kQuietTime = 30ms;
constexpr auto kPatience = 120s;

/// What the user-interface thread has done, the benchmark's own timers aside.
struct Activity
{
    Clock::time_point mLastEvent;
    Clock::time_point mLastPaint;
    int mPaintCount = 0;
    int mTickCount = 0;
};

Activity sActivity;

class OwnTimer : public QTimer
{};

/// Ticks whenever the event loop comes round, so the longest gap is the longest that a user's input would wait.
class Heartbeat
{
public:
    Heartbeat()
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            mLongestGap = std::max(mLongestGap, now - std::exchange(mLastBeat, now));
        });
        mTimer.setTimerType(Qt::PreciseTimer);
        // Also wakes the loop, which might otherwise sleep on when a condition has long come true.
        mTimer.start(1ms);
    }

    void RunEventLoopOnce() const
    {
        Verify(Clock::now() - mStart < kPatience, "the work to come to an end");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // `processEvents` passes over objects that were given to `deleteLater`, so they are
        // deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    double GetTimeUntil(Clock::time_point end) const { return ToMilliseconds(end - mStart); }
    double GetLongestGap() const { return ToMilliseconds(mLongestGap); }

private:
    OwnTimer mTimer;
    const Clock::time_point mStart = Clock::now();
    Clock::time_point mLastBeat = mStart;
    Clock::duration mLongestGap{};
};

} // namespace

bool Application::notify(QObject* receiver, QEvent* event)
{
    if (!vyrcore::threads::IsMainThread() || dynamic_cast<OwnTimer*>(receiver))
        return QApplication::notify(receiver, event);

    const QEvent::Type type = event->type();
    // Events nest. A paint that is sent while another event is being handled raises the count for
    // that outer event too, so each level moves `mLastPaint` on, and the outermost has the last
    // word.
    const int paintsBefore = sActivity.mPaintCount;
    sActivity.mPaintCount += type == QEvent::Paint;
    sActivity.mTickCount += type == QEvent::Timer;
    const bool result = QApplication::notify(receiver, event);

    // A paint is over when the event that brought it about is: only then are its pixels in the window.
    sActivity.mLastEvent = Clock::now();
    if (sActivity.mPaintCount > paintsBefore)
        sActivity.mLastPaint = sActivity.mLastEvent;
    return result;
}

Timing Measure(const Action& call, const Condition& isDone)
{
    Heartbeat heartbeat;
    call();
    Clock::time_point lastBusy = Clock::now();
    while (Clock::now() - lastBusy < kQuietTime) {
        heartbeat.RunEventLoopOnce();
        // The executors are asked without waiting, as a wait here would hold up the very thread
        // that is measured.
        const bool isBusy = (isDone && !isDone()) || !vyrcore::threads::WaitForIdleExecutors(0ms);
        lastBusy = isBusy ? Clock::now() : std::max(lastBusy, sActivity.mLastEvent);
    }
    return {heartbeat.GetTimeUntil(sActivity.mLastPaint), heartbeat.GetTimeUntil(lastBusy), heartbeat.GetLongestGap()};
}

double MeasureUntilShown(const Action& call, const Condition& isShown)
{
    Heartbeat heartbeat;
    int paintsSeen = sActivity.mPaintCount;
    call();
    // `isShown` is asked only after a new paint. When the count goes from 5 to 6 it is asked once,
    // and if it does not hold, the loop runs until there is another paint.
    while (std::exchange(paintsSeen, sActivity.mPaintCount) == sActivity.mPaintCount || (isShown && !isShown()))
        heartbeat.RunEventLoopOnce();
    return heartbeat.GetTimeUntil(sActivity.mLastPaint);
}

int RunFor(std::chrono::milliseconds duration)
{
    const int before = sActivity.mPaintCount + sActivity.mTickCount;
    QEventLoop loop;
    OwnTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(duration);
    loop.exec();
    return sActivity.mPaintCount + sActivity.mTickCount - before;
}

double ToMilliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    // 1, 2, 3 and 10 give 2.5, from places 1 and 2; with an odd number of values both places are
    // the middle one. With no values `at` throws.
    return (values.at((values.size() - 1) / 2) + values.at(values.size() / 2)) / 2;
}

double GetPeakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kibibytes = 0;
    Verify(static_cast<bool>(status >> kibibytes), "the system to tell the peak memory");
    return kibibytes / 1024;
}

} // namespace bench
