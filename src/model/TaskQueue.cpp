/*
 * Feeds an executor from a list of waiting requests. `TakeNext` moves a request from the list and
 * its index into the running set, `RunRequest` processes it on the executor and takes it out
 * again, and then dispatches the next, so the queue keeps itself going. The mutex guards all three
 * containers, but `RunRequest` doesn't hold it during `Process`, which may therefore take long or
 * use the queue.
 */
#include "model/TaskQueue.h"

#include <vyrcore/LoggingFailures.h>

#include <algorithm>
#include <limits>

namespace vyrmediabrowser {
namespace {

using Lock = vyrcore::threads::RecursiveMutex::ScopedLock;

constexpr auto kUnlimited = std::numeric_limits<std::size_t>::max();

} // namespace

// The thread count is read through the member because the parameter has been moved from by then;
// this needs `mExecutor` declared before `mLimit`. With a limit of 0, requests wait until
// `RunAllPending`.
WorkQueue::WorkQueue(vyrcore::threads::AsyncExecutorPtr executor, int limit)
    : mExecutor(std::move(executor))
    , mLimit(limit < 0 ? mExecutor->GetThreadCount() : limit)
{}

WorkQueue::~WorkQueue()
{
    RunAllPending();
}

void WorkQueue::AddRequest(RequestRef request)
{
    Append(std::move(request));
    Dispatch();
}

void WorkQueue::Append(RequestRef request)
{
    if (!request)
        return;
    const Lock lock(mMutex);
    // A raw pointer can be the key because the list entry holds a reference for as long; the two
    // must come and go together.
    if (const auto [entry, isNew] = mPendingIndex.try_emplace(request.get()); isNew)
        entry->second = mPending.insert(mPending.end(), std::move(request));
}

void WorkQueue::AddRequestAt(RequestRef request, Position position)
{
    if (!request || (position != Position::Front && position != Position::Back))
        return;
    {
        const Lock lock(mMutex);
        const auto place = position == Position::Front ? mPending.begin() : mPending.end();
        // Splicing relinks the entry without copying it, so the iterator in the index stays valid.
        if (const auto [entry, isNew] = mPendingIndex.try_emplace(request.get()); isNew)
            entry->second = mPending.insert(place, std::move(request));
        else
            mPending.splice(place, mPending, entry->second);
    }
    Dispatch();
}

bool WorkQueue::RemoveRequest(const RequestRef& request)
{
    const Lock lock(mMutex);
    // A request that waits and also runs is still taken off the list, though the answer is then
    // false.
    return ErasePending(request) && !mRunning.contains(request);
}

bool WorkQueue::IsRequestPending(const RequestRef& request) const
{
    const Lock lock(mMutex);
    return mPendingIndex.contains(request.get());
}

void WorkQueue::ClearPendingRequests()
{
    ClearPendingAndGetRunning();
}

std::set<WorkQueue::RequestRef> WorkQueue::ClearPendingAndGetRunning()
{
    RequestList dropped; // Released after the lock.
    const Lock lock(mMutex);
    dropped.swap(mPending);
    mPendingIndex.clear();
    return mRunning;
}

void WorkQueue::RunAllPending()
{
    while (auto request = TakeNext(kUnlimited))
        PostRequest(std::move(request));
    mExecutor->Flush();
}

bool WorkQueue::ErasePending(const RequestRef& request)
{
    const auto entry = mPendingIndex.find(request.get());
    if (entry == mPendingIndex.end())
        return false;
    mPending.erase(entry->second);
    mPendingIndex.erase(entry);
    return true;
}

/// Moves the first waiting request that isn't running already into the running set, unless that is full.
WorkQueue::RequestRef WorkQueue::TakeNext(std::size_t limit)
{
    const Lock lock(mMutex);
    while (mRunning.size() < limit && !mPending.empty()) {
        // Copied before the erasure, since the list may hold the last reference.
        RequestRef request = mPending.front();
        ErasePending(request);
        // A request added again during its run fails this insertion and is dropped, and the loop
        // tries the next.
        if (mRunning.insert(request).second)
            return request;
    }
    return nullptr;
}

void WorkQueue::Dispatch()
{
    // Workers that end a request start the next themselves, so the caller never has more than the limit to start.
    for (std::size_t started = 0; started < mLimit; ++started) {
        auto request = TakeNext(mLimit);
        if (!request)
            break;
        PostRequest(std::move(request));
    }
}

void WorkQueue::PostRequest(RequestRef request)
{
    // The destructor waits for the executor, so the queue outlives the call.
    mExecutor->CallAsynchronously([this, request = std::move(request)] { RunRequest(request); });
}

void WorkQueue::RunRequest(const RequestRef& request)
{
    vyrcore::RunLoggingFailures("a queued request", [&] { request->Process(); });
    {
        const Lock lock(mMutex);
        // Drops a repeat that was added during the run. Under one lock with the next line, no
        // other thread can start it in between.
        ErasePending(request);
        mRunning.erase(request);
    }
    Dispatch();
}

TaskQueuePtr TaskQueue::Create(vyrcore::threads::AsyncExecutorPtr executor, int limit)
{
    // A negative limit passes through for the constructor to replace: with 8 threads, 12 becomes 8
    // and -1 stays -1.
    limit = std::min(limit, executor->GetThreadCount());
    return vyrcore::utility::MakeRef<TaskQueue>(std::move(executor), limit);
}

void TaskQueue::AddRequest(RequestRef request)
{
    if (request.Query<ITaskRequest>())
        WorkQueue::AddRequest(std::move(request));
}

void TaskQueue::AddRequests(const std::vector<TaskRequestRef>& requests)
{
    for (const auto& request : requests)
        Append(request);
    Dispatch();
}

void TaskQueue::AbortAll()
{
    for (const auto& request : ClearPendingAndGetRunning()) {
        // `AddRequestAt` doesn't check the type, so a running request may have no `Abort`.
        if (const auto task = request.Query<ITaskRequest>())
            task->Abort();
    }
}

} // namespace vyrmediabrowser
