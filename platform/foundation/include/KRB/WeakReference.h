#pragma once

#include <KRB/Interface.h>

#include <memory>

namespace KRB {

/// Refers to a counted object without keeping it alive. Any thread.
class WeakReference
{
public:
    /// Empty once the object's last reference has been dropped.
    InterfaceRef<KRBUnknown> Lock() const;

private:
    friend class WeakReferenceAnchor;
    struct Link;

    std::shared_ptr<Link> mLink;
};

class IWeakReferenceCapable : public virtual KRBUnknown
{
public:
    static constexpr Guid kInterfaceID = Guid::StringToGUID("71C5E8A2-3F96-4D0B-8E47-B29A6D15F0C3");

    virtual WeakReference GetWeakReference() = 0;
};

/// A member of an object that hands out weak references to itself.
class WeakReferenceAnchor
{
public:
    explicit WeakReferenceAnchor(KRBUnknown* owner);
    WeakReferenceAnchor(const WeakReferenceAnchor&) = delete;
    WeakReferenceAnchor& operator=(const WeakReferenceAnchor&) = delete;
    ~WeakReferenceAnchor();

    const WeakReference& GetReference() const { return mReference; }

private:
    WeakReference mReference;
};

} // namespace KRB
