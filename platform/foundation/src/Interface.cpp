/*
 * Keeps one map from class identifiers to factories, and makes objects by looking a factory up and
 * calling it.
 */
#include <KRB/Interface.h>

#include <map>
#include <mutex>

namespace KRB {
namespace {

struct ClassRegistry
{
    static ClassRegistry& Get()
    {
        static auto& sRegistry = *new ClassRegistry;
        return sRegistry;
    }

    std::mutex mMutex;
    std::map<Guid, ClassFactory> mFactories;
};

ClassFactory FindFactory(const Guid& classID)
{
    auto& registry = ClassRegistry::Get();
    const std::lock_guard lock(registry.mMutex);
    const auto found = registry.mFactories.find(classID);
    return found != registry.mFactories.end() ? found->second : nullptr;
}

} // namespace

ClassFactory RegisterClass(const Guid& classID, ClassFactory factory)
{
    auto& registry = ClassRegistry::Get();
    const std::lock_guard lock(registry.mMutex);
    // A class not seen before gets an empty entry first, so the caller receives an empty factory.
    return std::exchange(registry.mFactories[classID], std::move(factory));
}

InterfaceRef<KRBUnknown> CreateClassInstanceRef(const Guid& classID)
{
    // The factory is a copy and runs after the lock is released, so it may register or create
    // classes itself.
    const ClassFactory factory = FindFactory(classID);
    return factory ? factory() : nullptr;
}

} // namespace KRB
