#pragma once

#include <KRB/Types.h>
#include <vyrcore/RefCounted.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <concepts>
#include <functional>

/// The object model: counted objects that are asked for interfaces by identifier.
///
///     class IAbort : public virtual KRB::KRBUnknown { static constexpr auto kInterfaceID = ...; };
///     class Request : public KRB::Implements<Request, IThreadedQueueRequest, IAbort> { ... };
///
///     KRB::InterfaceRef<Request> request = KRB::Make<Request>();
///     if (const auto abort = request.Query<IAbort>()) ...
namespace KRB {

/// The root of every interface, inherited virtually.
class KRBUnknown : public vyrcore::utility::RefCountedObject
{
public:
    static constexpr Guid kInterfaceID = Guid::StringToGUID("0B6F1D52-7C1E-4A57-9D0B-3E5A8C41F7A2");

    /// Sets `*out` to the interface, without adding a reference; or to null, answering `kResult_NoInterface`.
    virtual Result QueryInterface(const Guid& id, void** out)
    {
        *out = id == kInterfaceID ? this : nullptr;
        return *out ? kSuccess : kResult_NoInterface;
    }

    /// The object's identity, whichever interface it is seen through.
    KRBUnknown* GetKRBUnknown() { return this; }
};

/// Derives from `Interfaces` and answers queries for them, for whatever they answer themselves,
/// and for `Self::kClassID` when `Self` has one.
template <class Self, class... Interfaces>
class Implements : public Interfaces...
{
public:
    Result QueryInterface(const Guid& id, void** out) override
    {
        if constexpr (requires { Self::kClassID; }) {
            if (id == Self::kClassID) {
                *out = static_cast<Self*>(this);
                return kSuccess;
            }
        }
        return (Answers<Interfaces>(id, out) || ...) ? kSuccess : kResult_NoInterface;
    }

private:
    template <class Interface>
    bool Answers(const Guid& id, void** out)
    {
        if (id != Interface::kInterfaceID)
            return !Failed(Interface::QueryInterface(id, out));
        *out = static_cast<Interface*>(this);
        return true;
    }
};

/// A counted reference to an interface. Using an empty one throws `NullInterfaceException`.
template <class T>
class InterfaceRef
{
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    explicit InterfaceRef(T* object)
        : mObject(object)
    {}
    template <class Derived, std::enable_if_t<std::is_convertible_v<Derived*, T*>, int> = 0>
    InterfaceRef(const InterfaceRef<Derived>& other)
        : mObject(other.get())
    {}

    T* get() const { return mObject.get(); }
    T* operator->() const { return &**this; }
    T& operator*() const
    {
        if (!mObject)
            throw NullInterfaceException();
        return *mObject;
    }
    explicit operator bool() const { return mObject != nullptr; }

    /// Another interface of the same object; empty when this reference is, or the object lacks it.
    template <class Interface>
    InterfaceRef<Interface> Query() const
    {
        void* found = nullptr;
        if constexpr (requires { Interface::kClassID; }) {
            if (mObject)
                mObject->QueryInterface(Interface::kClassID, &found);
        } else if (mObject) {
            mObject->QueryInterface(Interface::kInterfaceID, &found);
        }
        return InterfaceRef<Interface>(static_cast<Interface*>(found));
    }

    /// As `Query`, but throws `NullInterfaceException` in place of an empty answer.
    template <class Interface>
    InterfaceRef<Interface> Require() const
    {
        return InterfaceRef<Interface>(&*Query<Interface>());
    }

    friend bool operator==(const InterfaceRef& a, const InterfaceRef& b) { return a.get() == b.get(); }
    friend bool operator<(const InterfaceRef& a, const InterfaceRef& b) { return std::less<>()(a.get(), b.get()); }

private:
    boost::intrusive_ptr<T> mObject;
};

template <class T, class... Arguments>
InterfaceRef<T> Make(Arguments&&... arguments)
{
    return InterfaceRef<T>(new T(std::forward<Arguments>(arguments)...));
}

/// Shared ownership of a plain object that travels with a request.
template <class T>
using ObjectPtr = boost::shared_ptr<T>;

using ClassFactory = std::function<InterfaceRef<KRBUnknown>()>;

/// Makes `factory` the maker of that class and returns the one before it; an empty factory removes the class.
/// Each floor of the platform registers its own when it is loaded. Any thread.
ClassFactory RegisterClass(const Guid& classID, ClassFactory factory);

/// A new object of a registered class; empty when there is none. Any thread.
InterfaceRef<KRBUnknown> CreateClassInstanceRef(const Guid& classID);

/// A unit of work for a worker thread.
class IThreadedQueueRequest : public virtual KRBUnknown
{
public:
    static constexpr Guid kInterfaceID = Guid::StringToGUID("4C9E0A37-52D8-4F6B-8A13-C7B2E9D05F64");

    virtual void Process() = 0;
};

} // namespace KRB
