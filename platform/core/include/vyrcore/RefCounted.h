#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <atomic>
#include <utility>

namespace vyrcore::utility {

/// The atomic count behind `boost::intrusive_ptr`. Inherit it virtually where two bases may bring it.
class RefCountedInterface
{
public:
    RefCountedInterface(const RefCountedInterface&) = delete;
    RefCountedInterface& operator=(const RefCountedInterface&) = delete;

    void AddRef() const { mReferences.fetch_add(1, std::memory_order_relaxed); }
    /// Adds a reference unless there is none, as while the object is being made or destroyed.
    bool TryAddRef() const
    {
        int references = mReferences.load(std::memory_order_relaxed);
        while (references > 0 && !mReferences.compare_exchange_weak(references, references + 1)) {
        }
        return references > 0;
    }
    void Release() const
    {
        if (mReferences.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Destroy();
    }

    friend void intrusive_ptr_add_ref(const RefCountedInterface* object) { object->AddRef(); }
    friend void intrusive_ptr_release(const RefCountedInterface* object) { object->Release(); }

protected:
    RefCountedInterface() = default;
    virtual ~RefCountedInterface() = default;

    /// Runs on the thread that dropped the last reference. An object that belongs to one thread overrides it.
    virtual void Destroy() const;

private:
    mutable std::atomic<int> mReferences = 0;
};

using RefCountedObject = RefCountedInterface;

/// Makes a counted object. It holds a reference of its own only once its constructor has returned, so neither
/// a constructor nor a destructor may put `this` into an intrusive pointer.
template <class T, class... Arguments>
boost::intrusive_ptr<T> MakeRef(Arguments&&... arguments)
{
    return boost::intrusive_ptr<T>(new T(std::forward<Arguments>(arguments)...));
}

} // namespace vyrcore::utility
