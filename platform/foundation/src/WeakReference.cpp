#include <KRB/WeakReference.h>

#include <mutex>

namespace KRB {

struct WeakReference::Link
{
    std::mutex mMutex; ///< Holds up the object's destruction while its count is looked at.
    KRBUnknown* mObject = nullptr;
};

InterfaceRef<KRBUnknown> WeakReference::Lock() const
{
    if (!mLink)
        return nullptr;
    const std::lock_guard lock(mLink->mMutex);
    if (!mLink->mObject || !mLink->mObject->TryAddRef())
        return nullptr;
    InterfaceRef<KRBUnknown> object(mLink->mObject);
    object->Release(); // The one that `TryAddRef` added.
    return object;
}

WeakReferenceAnchor::WeakReferenceAnchor(KRBUnknown* owner)
{
    mReference.mLink = std::make_shared<WeakReference::Link>();
    mReference.mLink->mObject = owner;
}

WeakReferenceAnchor::~WeakReferenceAnchor()
{
    const std::lock_guard lock(mReference.mLink->mMutex);
    mReference.mLink->mObject = nullptr;
}

} // namespace KRB
