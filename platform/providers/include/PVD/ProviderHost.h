#pragma once

#include <PVD/Requests.h>

#include <memory>

namespace PVD {

class Provider;

/// Knows the providers and the favourites, and finds the provider of a path. The directory provider is always there.
/// User-interface thread only.
class ProviderHost
{
public:
    /// Stands for whichever provider suits a path best.
    static const UTF16String sBestProvider;

    /// Carries `FavoritesChanged` and `TXV::VolumeChangedMessage`.
    static const KRB::ImmutableString sProviderHostStation;

    /// Adds a provider, before the first panel is made. Its wrapper lives as long as the process.
    static ProviderWrapper* RegisterProvider(std::shared_ptr<Provider> provider);

    /// From now on the provider is offered to nobody. Its wrapper stays good for those who hold it.
    static void WithdrawProvider(const ProviderWrapper* provider);

    /// In the order of their registration.
    static std::vector<ProviderWrapper*> GetAllProviders();
    static bool IsDefaultDirectoryAssetProvider(const UTF16String& providerID);

    /// Whether some provider shows the path as a container.
    static bool HasProvider(const UTF16String& path, const TypeErasedValue& state, bool ignoreProjectBased);
    static bool HasProjectBasedProvider(const UTF16String& path, const TypeErasedValue& state);

    /// Answered by `GetProviderListMessage`. A path of the file system that nobody serves, such as a folder that has
    /// gone, is given to the directory provider, which tells the user what is wrong with it.
    static ProviderRequestRef RequestProviderList(const UTF16String& path, const TypeErasedValue& state,
                                                  const KRB::ImmutableString& station);

    /// Answered by `GetDefaultContentMessage`, with the containers in a container.
    static ProviderRequestRef RequestDefaultProviderContent(KRB::ObjectPtr<DefaultContentRequestData> data,
                                                            const KRB::ImmutableString& station);

    /// Answered by `HasPossibleDirectoryContentMessage`.
    static ProviderRequestRef
    RequestHasPossibleDirectoryContent(KRB::ObjectPtr<HasPossibleDirectoryContentRequestData> data,
                                       const KRB::ImmutableString& station);

    /// From now on the directory provider lists every folder on the way to this one as a container, even one that is
    /// hidden or lies in a folder that can't be read. Call it before the tree is sent there.
    static void RevealFolder(const UTF16String& folder);

    enum class FavoritesChange { Replace = 0, Add = 1, Remove = 2 };

    /// Any thread.
    static std::vector<UTF16String> GetFavorites();

    /// Posts `FavoritesChanged` when that is a change.
    static void ModifyFavorites(const std::vector<UTF16String>& paths, FavoritesChange change);
};

/// The icon of a folder, fitted into that size.
TXV::VideoFrameRef GetFolderThumbnail(std::uint32_t width, std::uint32_t height);

} // namespace PVD
