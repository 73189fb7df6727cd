#include <PVD/ProviderHost.h>

#include "FolderWatcher.h"

#include <KRB/Paths.h>

#include <mutex>

namespace PVD {
namespace {

struct Favorites
{
    std::mutex mMutex;
    std::vector<UTF16String> mPaths; ///< Normalised, each once, in the order in which they were added.
};

Favorites& GetStore()
{
    static auto& sFavorites = *new Favorites;
    return sFavorites;
}

std::vector<UTF16String> ApplyChange(std::vector<UTF16String> favorites, const std::vector<UTF16String>& paths,
                                     ProviderHost::FavoritesChange change)
{
    using enum ProviderHost::FavoritesChange;
    if (change == Replace)
        favorites.clear();

    std::set<UTF16String> members(favorites.begin(), favorites.end());
    for (const UTF16String& given : paths) {
        const UTF16String path = KRB::PathUtils::ToNormalizedPath(given);
        if (change == Remove)
            members.erase(path);
        else if (!path.empty() && members.insert(path).second)
            favorites.push_back(path);
    }
    std::erase_if(favorites, [&members](const UTF16String& path) { return !members.contains(path); });
    return favorites;
}

} // namespace

std::vector<UTF16String> ProviderHost::GetFavorites()
{
    const std::lock_guard lock(GetStore().mMutex);
    return GetStore().mPaths;
}

void ProviderHost::ModifyFavorites(const std::vector<UTF16String>& paths, FavoritesChange change)
{
    {
        Favorites& store = GetStore();
        const std::lock_guard lock(store.mMutex);
        auto changed = ApplyChange(store.mPaths, paths, change);
        if (changed == store.mPaths)
            return;
        store.mPaths = std::move(changed);
    }
    KRB::StationUtils::PostMessageToUIThread(sProviderHostStation, FavoritesChanged(), vyrcore::threads::Lane::Normal);
    FolderWatcher::Get().NoteChange(kFavoritesListPath);
}

} // namespace PVD
