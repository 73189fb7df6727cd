#pragma once

#include <vyrcore/MainThread.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <chrono>

namespace vyrcore::threads {

/// Runs tasks on worker threads, starting them in the order in which they came. Any thread.
class AsyncExecutor
{
public:
    virtual ~AsyncExecutor() = default;

    /// What the task throws is logged. The task runs even when the executor is released meanwhile.
    virtual void CallAsynchronously(Task task) = 0;

    /// The most tasks that run at once.
    virtual int GetThreadCount() const = 0;

    /// Returns once this executor's own tasks, and those that they post to it, have run and been destroyed.
    /// Not for a call from one of those tasks.
    virtual void Flush() = 0;
};

class AsyncThreadedExecutor : public AsyncExecutor
{
public:
    /// Drops the waiting tasks and accepts no more.
    virtual void Terminate() = 0;
};

using AsyncExecutorPtr = boost::shared_ptr<AsyncExecutor>;
using AsyncThreadedExecutorPtr = boost::shared_ptr<AsyncThreadedExecutor>;

/// A fair share of the parent's threads; of the pool's, at least one for each core.
inline constexpr int kNoThreadLimit = -1;

/// The executor of the process's one pool, for work that mostly waits for a disk.
AsyncExecutorPtr CreateIOBoundExecutor();

/// Gives each task a thread of its own. It is for the few tasks that the user waits for and that may never return:
/// however many of them hang on a dead drive, the next one starts at once.
AsyncExecutorPtr CreateThreadPerTaskExecutor();

/// A queue of its own on the parent's threads. Sub-executors take turns: one's backlog never starves another.
/// The parent must not be terminated while the sub-executor is in use.
AsyncThreadedExecutorPtr CreateSubExecutor(AsyncExecutorPtr parent, int threadLimit);

/// Waits until no executor of the process has work; false after the timeout. A host calls it before it exits,
/// because the pool is never joined: a task that hangs on a dead drive must not keep the user from quitting.
bool WaitForIdleExecutors(std::chrono::milliseconds timeout);

} // namespace vyrcore::threads
