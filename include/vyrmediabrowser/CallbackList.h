#pragma once

#include <vyrcore/Callback.h>

#include <vector>

namespace vyrmediabrowser {

/// A registry of callbacks of one signature. A registrant withdraws by emptying its function object.
/// It has no lock: any number of threads may invoke it while none changes it.
template <class Signature>
class CallbackList
{
public:
    /// Appends the callback, and returns it as the handle of the registration.
    vyrcore::Callback<Signature> Add(vyrcore::Callback<Signature> callback)
    {
        std::erase_if(mCallbacks, [](const auto& entry) { return !vyrcore::IsInstalled(entry); });
        mCallbacks.push_back(callback);
        return callback;
    }

    /// Forgets every registration.
    void Clear() { mCallbacks.clear(); }

    /// Calls, in order, those that are registered now. A callback may change the list, or destroy it.
    template <class... Arguments>
    void Invoke(Arguments&&... arguments) const
    {
        const auto callbacks = mCallbacks;
        for (const auto& callback : callbacks) {
            if (vyrcore::IsInstalled(callback))
                (*callback)(arguments...);
        }
    }

private:
    std::vector<vyrcore::Callback<Signature>> mCallbacks;
};

} // namespace vyrmediabrowser
