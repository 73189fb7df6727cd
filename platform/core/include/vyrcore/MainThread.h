#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <chrono>
#include <functional>
#include <utility>

namespace vyrcore::threads {

using Task = std::function<void()>;

/// Whether this is the user-interface thread, which is the thread that loaded this library.
bool IsMainThread();

/// Calls of one lane run in order. The lanes take turns, so that a flood in one doesn't hold up the other.
enum class Lane { Normal = 0, Background = 1 };

/// Runs the task later on the user-interface thread, and destroys it there. What it throws is logged. Any thread.
void AsyncCallFromMainThread(Task task, Lane lane = Lane::Normal);

/// Marks a call into the objects of the user-interface thread: an event, a timer, a posted call, a broadcast or a
/// command of the host. Whatever loses its last reference during such a call, and goes through
/// `DestroyOnceCallsReturn`, is destroyed only once the outermost call has returned, so that nothing is destroyed
/// under code of its own that is still running. Calls may nest. Any thread; only the user-interface thread defers.
class UserInterfaceCall
{
public:
    UserInterfaceCall();
    UserInterfaceCall(const UserInterfaceCall&) = delete;
    UserInterfaceCall& operator=(const UserInterfaceCall&) = delete;
    ~UserInterfaceCall();
};

/// Runs `destroy` at once when no `UserInterfaceCall` is under way, else once the outermost has returned, in the
/// order in which they came. User-interface thread only.
void DestroyOnceCallsReturn(Task destroy);

/// The seam between posted calls and whatever drives the user-interface thread: an event loop, or a test.
namespace MainThreadQueue {

/// `wakeUp` is called, on the posting thread, when calls are waiting and the driver has not yet been told.
/// The driver answers by calling `Drain` soon. An empty function removes it.
void SetWakeUp(Task wakeUp);

/// Runs waiting calls for about `slice`, and answers whether some are left; if so, `wakeUp` has been called for
/// them, and the driver needs no reminder of its own. A call may enter it again, as a modal dialog's event loop does.
bool Drain(std::chrono::milliseconds slice);

/// For a driver without an event loop: blocks until a call is waiting. False after the timeout.
bool WaitForCalls(std::chrono::milliseconds timeout);

} // namespace MainThreadQueue

/// Makes a shared object that is destroyed on the user-interface thread, whoever drops the last reference.
template <class T, class... Arguments>
boost::shared_ptr<T> MakeMainThreadShared(Arguments&&... arguments)
{
    return boost::shared_ptr<T>(new T(std::forward<Arguments>(arguments)...), [](T* object) {
        if (IsMainThread())
            delete object;
        else
            AsyncCallFromMainThread([object] { delete object; });
    });
}

} // namespace vyrcore::threads
