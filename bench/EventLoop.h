#pragma once

#include <QApplication>

#include <chrono>
#include <functional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;
using Action = std::function<void()>;
using Condition = std::function<bool()>;

/// In milliseconds; the first two from the start of the call.
struct Timing
{
    double mPainted = 0; ///< To the end of the last paint.
    double mSettled = 0; ///< Until no thread has any work left.
    double mLongestFreeze = 0;
};

/// The application, which notes what its event loop does.
class Application final : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

/// Makes the call, and runs the event loop until `isDone` holds and everything has come to rest.
Timing Measure(const Action& call, const Condition& isDone = {});

/// Milliseconds from the call to the end of the first paint after which `isShown` holds. Other work goes on.
double MeasureUntilShown(const Action& call, const Condition& isShown = {});

/// Runs the event loop for that long, and answers how many paints and timer ticks there were.
int RunFor(std::chrono::milliseconds duration);

double ToMilliseconds(Clock::duration duration);
double Median(std::vector<double> values);

/// The most that this process has had resident, in mebibytes.
double GetPeakMemory();

} // namespace bench
