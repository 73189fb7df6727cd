#include <PVD/Provider.h>

#include "Containers.h"
#include "FolderWatcher.h"
#include "Icons.h"

#include <PVD/CustomUIView.h>
#include <PVD/ProviderHost.h>
#include <vyrcore/Localizer.h>

namespace PVD {
namespace {

bool IsFavoritesCommand(unsigned id)
{
    return id == kMenuItemID_AddToFavorites || id == kMenuItemID_RemoveFromFavorites;
}

/// The paths for which the command would make a difference. A favourite that has gone can still be removed.
std::vector<UTF16String> GetFavoritesCommandTargets(unsigned id, const std::vector<UTF16String>& paths,
                                                    const ValueList& states)
{
    const std::vector<UTF16String> list = ProviderHost::GetFavorites();
    const std::set<UTF16View> favorites(list.begin(), list.end());

    std::vector<UTF16String> targets;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const bool isFavorite = favorites.contains(paths[i]);
        const TypeErasedValue state = i < states.size() ? states[i] : TypeErasedValue();
        if (id == kMenuItemID_RemoveFromFavorites ? isFavorite : !isFavorite && IsFolder(paths[i], state))
            targets.push_back(paths[i]);
    }
    return targets;
}

} // namespace

Provider::Provider(ProviderDescription description)
    : mDescription(std::move(description))
{}

Provider::~Provider() = default;

void Provider::ReadContainers(const ContentQuery&, ContentReply reply)
{
    reply.Answer({});
}

void Provider::ReadHasContainers(const ContentQuery&, PossibleContentReply reply)
{
    reply.Answer(true);
}

void Provider::RequestThumbnail(const ProviderThumbnailRequestData& item, ThumbnailReply reply)
{
    const auto* state = item.mProviderState.GetIf<FileState>();
    reply.Answer(GetIcon(GetFileCategory(state ? *state : FileState::File, item.mItemKey), item.mSize));
}

unsigned Provider::GetMaximumThumbnailHeight(unsigned height) const
{
    return height;
}

ItemMap Provider::GetLibraryItems() const
{
    return {};
}

const ProjectItemProvider* Provider::GetProjectItemProvider() const
{
    return nullptr;
}

bool Provider::ShouldMonitorPath(const UTF16String& path) const
{
    return IsFileSystemPath(path) || IsRootContainer(path);
}

void Provider::MonitorPath(const UTF16String& path, const TypeErasedValue&)
{
    FolderWatcher::Get().Start(path);
}

void Provider::StopMonitoringPath(const UTF16String& path, const TypeErasedValue&)
{
    FolderWatcher::Get().Stop(path);
}

bool Provider::DependsOn(const UTF16String& container, const UTF16String& changedPath) const
{
    return IsSameOrBelow(changedPath, container);
}

std::vector<MenuEntry> Provider::GetMenuEntries(const std::vector<UTF16String>& paths, const ValueList& states) const
{
    std::vector<MenuEntry> entries;
    const auto offer = [&](unsigned id, std::string_view textKey) {
        if (!GetFavoritesCommandTargets(id, paths, states).empty())
            entries.emplace_back(id, vyrcore::ZString(textKey));
    };
    offer(kMenuItemID_AddToFavorites, "$$$/PVD/Menu/AddToFavorites=Add to Favorites");
    offer(kMenuItemID_RemoveFromFavorites, "$$$/PVD/Menu/RemoveFromFavorites=Remove from Favorites");
    return entries;
}

bool Provider::OnMenuItemID(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states)
{
    if (!IsFavoritesCommand(id))
        return false;
    using enum ProviderHost::FavoritesChange;
    ProviderHost::ModifyFavorites(GetFavoritesCommandTargets(id, paths, states),
                                  id == kMenuItemID_AddToFavorites ? Add : Remove);
    return true;
}

bool Provider::OnMenuItemIDStatus(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states,
                                  bool& enabled) const
{
    if (!IsFavoritesCommand(id))
        return false;
    enabled = !GetFavoritesCommandTargets(id, paths, states).empty();
    return true;
}

std::optional<UTF16String> Provider::GetVersionInfo(const UTF16String&, const TypeErasedValue&) const
{
    return std::nullopt;
}

bool Provider::HasCustomUI() const
{
    return false;
}

std::optional<CustomUIButton> Provider::GetCustomUIButton() const
{
    return std::nullopt;
}

boost::intrusive_ptr<CustomUIView> Provider::CreateCustomUIView(const UTF16String&, const TypeErasedValue&)
{
    return nullptr;
}

} // namespace PVD
