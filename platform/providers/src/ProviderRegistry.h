#pragma once

#include <PVD/ProviderWrapper.h>

#include <deque>
#include <mutex>

namespace PVD {

using ProviderList = std::vector<ProviderWrapper*>;

/// Owns the wrappers, the directory provider's first. Any thread.
class ProviderRegistry
{
public:
    static ProviderRegistry& Get();

    ProviderWrapper* Add(std::shared_ptr<Provider> provider);
    void Withdraw(const ProviderWrapper* provider);
    ProviderList GetAll() const;

    /// Those that serve the path, the most suitable first. When there is none, the directory provider takes on a root
    /// container or a path of the file system, to show it as empty or to say what is wrong with it.
    ProviderList FindProviders(const UTF16String& path, const TypeErasedValue& state,
                               const AbortFunction& isAborted) const;

private:
    ProviderRegistry();

    mutable std::mutex mMutex;
    std::deque<ProviderWrapper> mWrappers; ///< Withdrawn ones too: rows and requests may still point to them.
    ProviderList mOffered;
    ProviderWrapper* const mDirectoryProvider;
};

} // namespace PVD
