#pragma once

#include <KRB/Interface.h>
#include <vyrcore/Executor.h>
#include <vyrcore/RecursiveMutex.h>

#include <atomic>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

namespace vyrmediabrowser {

/// Background work that can be called off. Derive from `KRB::Implements<Self, ITaskRequest>`.
///
/// `Process` returns at once when the request is aborted, looks again between long steps, announces its own result
/// with a posted message, and ends with `SetDone`.
class ITaskRequest : public KRB::Implements<ITaskRequest, KRB::IThreadedQueueRequest>
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("6B1E93D4-0A57-4C28-B9F6-72D5C8A4E013");

    void Abort() { mAborted = true; }
    bool IsAborted() const { return mAborted; }
    void SetDone() { mDone = true; }
    bool IsDone() const { return mDone; }

private:
    std::atomic<bool> mAborted = false;
    std::atomic<bool> mDone = false;
};

using TaskRequestRef = KRB::InterfaceRef<ITaskRequest>;

/// Runs requests on an executor, in order, a limited number at a time. Any thread.
///
/// A request that is added again while it waits or runs still runs once. Adding, moving and removing take
/// constant time. What `Process` throws is logged.
class WorkQueue : public vyrcore::utility::RefCountedObject
{
public:
    using RequestRef = KRB::InterfaceRef<KRB::IThreadedQueueRequest>;
    enum class Position { Front = 0, Back = 1 };

    /// A negative limit stands for the executor's thread count.
    WorkQueue(vyrcore::threads::AsyncExecutorPtr executor, int limit);
    /// Runs what still waits, and waits for the executor; so no request may hold the queue's last reference.
    ~WorkQueue() override;

    /// A request that is waiting already keeps its place.
    virtual void AddRequest(RequestRef request);
    /// A request that is waiting already is moved.
    void AddRequestAt(RequestRef request, Position position);

    /// Whether the request was waiting and is not running.
    bool RemoveRequest(const RequestRef& request);
    bool IsRequestPending(const RequestRef& request) const;
    void ClearPendingRequests();

    /// Starts everything that waits, whatever the limit, and waits for the executor.
    void RunAllPending();

    /// A mark for the queue's owner: requests are started regardless.
    void Suspend() { mSuspended = true; }
    void Resume() { mSuspended = false; }
    bool IsSuspended() const { return mSuspended; }

protected:
    /// Drops the waiting requests and returns the running ones, in one step.
    std::set<RequestRef> ClearPendingAndGetRunning();
    /// These two make up `AddRequest`.
    void Append(RequestRef request);
    void Dispatch();

private:
    using RequestList = std::list<RequestRef>;

    bool ErasePending(const RequestRef& request);
    RequestRef TakeNext(std::size_t limit);
    void PostRequest(RequestRef request);
    void RunRequest(const RequestRef& request);

    const vyrcore::threads::AsyncExecutorPtr mExecutor;
    const std::size_t mLimit;
    std::atomic<bool> mSuspended = false;

    /// One lock for all three, so that a request is never in between waiting and running.
    mutable vyrcore::threads::RecursiveMutex mMutex;
    RequestList mPending;
    std::unordered_map<const KRB::IThreadedQueueRequest*, RequestList::iterator> mPendingIndex;
    std::set<RequestRef> mRunning;
};

/// A queue of `ITaskRequest`s. Its owner calls `AbortAll` before letting go of it.
class TaskQueue final : public WorkQueue
{
public:
    /// The limit is at most the executor's thread count, which a negative one stands for.
    static boost::intrusive_ptr<TaskQueue> Create(vyrcore::threads::AsyncExecutorPtr executor, int limit);

    using WorkQueue::WorkQueue;

    /// Drops a request that is not an `ITaskRequest`.
    void AddRequest(RequestRef request) override;
    /// Far cheaper than adding them one by one, where each addition may have to wake a worker.
    void AddRequests(const std::vector<TaskRequestRef>& requests);

    /// Drops the waiting requests and tells the running ones to stop, without waiting for them.
    void AbortAll();
};

using TaskQueuePtr = boost::intrusive_ptr<TaskQueue>;

} // namespace vyrmediabrowser
