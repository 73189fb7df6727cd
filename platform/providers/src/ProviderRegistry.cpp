#include "ProviderRegistry.h"

#include "Containers.h"
#include "DirectoryProvider.h"

#include <vyrcore/Error.h>

#include <algorithm>

namespace PVD {

ProviderRegistry& ProviderRegistry::Get()
{
    static auto& sRegistry = *new ProviderRegistry;
    return sRegistry;
}

ProviderRegistry::ProviderRegistry()
    : mDirectoryProvider(Add(std::make_shared<DirectoryProvider>()))
{}

ProviderWrapper* ProviderRegistry::Add(std::shared_ptr<Provider> provider)
{
    VYR_REQUIRE(provider != nullptr);
    const std::lock_guard lock(mMutex);
    const bool identificationIsUnique = std::ranges::none_of(mOffered, [&](const ProviderWrapper* other) {
        return other->GetIdentification() == provider->GetDescription().mIdentification;
    });
    VYR_REQUIRE(identificationIsUnique);
    return mOffered.emplace_back(&mWrappers.emplace_back(std::move(provider)));
}

void ProviderRegistry::Withdraw(const ProviderWrapper* provider)
{
    VYR_REQUIRE(provider != mDirectoryProvider);
    const std::lock_guard lock(mMutex);
    std::erase(mOffered, provider);
}

ProviderList ProviderRegistry::GetAll() const
{
    const std::lock_guard lock(mMutex);
    return mOffered;
}

ProviderList ProviderRegistry::FindProviders(const UTF16String& path, const TypeErasedValue& state,
                                             const AbortFunction& isAborted) const
{
    const DirectoryContents contents(path);
    std::multimap<Suitability, ProviderWrapper*, std::greater<>> ranking;
    for (ProviderWrapper* provider : GetAll()) {
        const Suitability suitability = provider->CanProvideFor(path, state, contents, isAborted);
        if (suitability != Suitability::None)
            ranking.emplace(suitability, provider);
    }

    ProviderList providers;
    for (const auto& [suitability, provider] : ranking)
        providers.push_back(provider);
    if (providers.empty() && (IsFileSystemPath(path) || IsRootContainer(path)))
        providers.push_back(mDirectoryProvider);
    return providers;
}

} // namespace PVD
