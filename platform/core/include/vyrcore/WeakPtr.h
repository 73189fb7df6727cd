#pragma once

#include <vyrcore/MainThread.h>

#include <boost/smart_ptr/make_shared_object.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cassert>

namespace vyrcore::utility {

/// Points at an object of the user-interface thread without keeping it alive.
/// It may be copied and destroyed on any thread, but followed only on that one.
template <class T>
class WeakPtr
{
public:
    WeakPtr() = default;
    explicit WeakPtr(const boost::shared_ptr<T* const>& slot)
        : mSlot(slot)
    {}

    /// Null once the object has gone.
    T* Get() const
    {
        assert(threads::IsMainThread());
        const auto slot = mSlot.lock();
        return slot ? *slot : nullptr;
    }

private:
    boost::weak_ptr<T* const> mSlot;
};

/// Hands out weak pointers to its owner. Make it the last member, so that they are null before the others go.
template <class T>
class WeakPtrFactory
{
public:
    explicit WeakPtrFactory(T* owner)
        : mSlot(boost::make_shared<T* const>(owner))
    {}
    WeakPtrFactory(const WeakPtrFactory&) = delete;
    WeakPtrFactory& operator=(const WeakPtrFactory&) = delete;

    WeakPtr<T> GetWeakPtr() const { return WeakPtr<T>(mSlot); }

private:
    boost::shared_ptr<T* const> mSlot;
};

} // namespace vyrcore::utility
