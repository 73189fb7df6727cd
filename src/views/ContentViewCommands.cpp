/*
 * Carries out menu commands, opening, double clicks and selection reports for views that hold no
 * such logic themselves. The content manager is the state they share: it supplies the current
 * provider, the configuration, the host's callback and the saved lists. Results leave either as
 * calls to the host's handler, provider or callback, or as messages broadcast on the view's
 * station. Whether a path counts as a container decides most of the branches for opening and
 * reporting.
 */
#include "views/ContentViewCommands.h"

#include "model/FileUtilities.h"

#include <PVD/ProviderHost.h>
#include <PVD/ProviderWrapper.h>
#include <vyrmediabrowser/Hooks.h>
#include <vyrmediabrowser/Messages.h>

namespace vyrmediabrowser {
namespace {

using KRB::StationUtils::BroadcastMessage;

std::vector<TypeErasedValue> StatesOf(const MediaBrowserContentManager& manager, const std::vector<UTF16String>& paths)
{
    std::vector<TypeErasedValue> states;
    manager.GetProviderStatesForPaths(paths, states);
    return states;
}

// A media file that a project-based provider claims does not count as plain.
bool IsPlainMediaFile(const MediaBrowserContentManager& manager, const UTF16String& path)
{
    return IsMediaFile(path) &&
           !PVD::ProviderHost::HasProjectBasedProvider(path, manager.GetProviderStateForPath(path));
}

void CallItemSelected(const MediaBrowserContentManager& manager, const UTF16String& path)
{
    // The callback is fetched anew for each report and is dereferenced only once it is known to be
    // installed.
    if (const auto callback = manager.GetMediaItemSelectedCallback(); vyrcore::IsInstalled(callback))
        (*callback)(path, manager.GetCurrentProvider());
}

} // namespace

void RunMenuEntry(MediaBrowserContentManager& manager, unsigned menuItemID, const ContentViewItems& items,
                  const PVD::ProviderWrapper* provider)
{
    const auto handler = GetMenuEntryHandler();
    if (!handler)
        return;
    // An ID that the handler does not know gives no entry, and then nothing is run and no request
    // function is made.
    if (const auto entry = handler->GetMenuEntryForID(menuItemID))
        handler->OnMenuEntry(entry, items, provider, manager.MakeProjectItemRequestFunction());
}

bool IsMenuEntryEnabled(unsigned menuItemID, const ContentViewItems& items, const PVD::ProviderWrapper* provider)
{
    const auto handler = GetMenuEntryHandler();
    if (!handler)
        return false;
    const auto entry = handler->GetMenuEntryForID(menuItemID);
    return entry && handler->OnMenuEntryStatus(entry, items, provider);
}

void RunContentMenuEntry(MediaBrowserContentManager& manager, const ImmutableString& station, unsigned menuItemID,
                         const ContentViewItems& items)
{
    // The message goes out whether or not a handler took the entry, so a listener cannot conclude
    // from it that a command ran.
    RunMenuEntry(manager, menuItemID, items, manager.GetCurrentProvider());
    BroadcastMessage(station, MediaBrowserNewRecentDirectoryMessage());
}

bool IsContentMenuEntryEnabled(const MediaBrowserContentManager& manager, unsigned menuItemID,
                               const ContentViewItems& items)
{
    const auto* provider = manager.GetCurrentProvider();
    // Stricter than the general form, which hands a null provider on to the handler.
    return provider && IsMenuEntryEnabled(menuItemID, items, provider);
}

void RunFavoritesCommand(const MediaBrowserContentManager& manager, unsigned menuItemID,
                         const std::vector<UTF16String>& paths)
{
    if (const auto* provider = manager.GetCurrentProvider())
        provider->OnMenuItemID(menuItemID, paths, StatesOf(manager, paths));
}

void GetFavoritesCommandStatus(const MediaBrowserContentManager& manager, unsigned menuItemID,
                               const std::vector<UTF16String>& paths, bool& enabled)
{
    // Without a provider `enabled` keeps the value it came with, so the caller must set it
    // beforehand.
    if (const auto* provider = manager.GetCurrentProvider())
        provider->OnMenuItemIDStatus(menuItemID, paths, StatesOf(manager, paths), enabled);
}

bool IsContainer(const MediaBrowserContentManager& manager, const UTF16String& path, bool ignoreProjectBased)
{
    // The cheap answers come first: an empty path asks nobody, and a folder needs no provider
    // state. It follows that `ignoreProjectBased` makes no difference for a folder.
    return !path.empty() &&
           (manager.IsFolder(path) ||
            PVD::ProviderHost::HasProvider(path, manager.GetProviderStateForPath(path), ignoreProjectBased));
}

void OpenContainerItem(const MediaBrowserContentManager& manager, const ImmutableString& station,
                       const UTF16String& path)
{
    if (IsContainer(manager, path))
        BroadcastMessage(station, MediaBrowserOpenItemCommand(path));
}

void OpenContentItem(MediaBrowserContentManager& manager, const ImmutableString& station, const UTF16String& path)
{
    if (path.empty())
        return;
    if (IsContainer(manager, path)) {
        // A container stops here, so no recent-directory message is sent from this method for it.
        BroadcastMessage(station, MediaBrowserOpenItemCommand(path));
        return;
    }

    // The menu-entry calls take a list of items, so the single path is wrapped in one together
    // with its provider state.
    const ContentViewItems items{ContentViewBaseItem(path, manager.GetProviderStateForPath(path))};
    const auto* provider = manager.GetCurrentProvider();
    // The handler is asked first, so that a disabled entry is not run. The message below follows
    // in either case.
    if (IsMenuEntryEnabled(kMenuItemID_OpenInSourceMonitor, items, provider))
        RunMenuEntry(manager, kMenuItemID_OpenInSourceMonitor, items, provider);
    BroadcastMessage(station, MediaBrowserNewRecentDirectoryMessage());
}

DoubleClickAction GetDoubleClickAction(const MediaBrowserContentManager& manager, const UTF16String& path,
                                       bool ignoreProjectBased)
{
    if (path.empty())
        return DoubleClickAction::Nothing;

    const auto& configuration = manager.GetConfiguration();
    switch (configuration.mOpenItemMode) {
    case OpenItemMode::Everything:
        // Opens whatever the path is, without asking whether it is a container.
        return DoubleClickAction::Open;
    case OpenItemMode::Containers:
        // With large thumbnails only folders and plain media files get past this test. A media
        // file that a project-based provider claims ends as Nothing, while a plain one goes on
        // and, if no provider shows it as a container, becomes ReportToHost.
        if (configuration.mLargeThumbnailMode && !manager.IsFolder(path) && !IsPlainMediaFile(manager, path))
            return DoubleClickAction::Nothing;
        return IsContainer(manager, path, ignoreProjectBased) ? DoubleClickAction::Open
                                                              : DoubleClickAction::ReportToHost;
    case OpenItemMode::FoldersOnly:
        return manager.IsFolder(path) ? DoubleClickAction::Open : DoubleClickAction::Nothing;
    }
    // Reached only when the mode holds a value that is none of the three above.
    return DoubleClickAction::Nothing;
}

void SaveChecked(MediaBrowserContentManager& manager, const MediaBrowserViewBase& view)
{
    // GetChecked also wants a settings object, and what it writes there is dropped.
    TranscodeSettings unused;
    view.GetChecked(manager.GetSavedChecked(), unused);
}

void SaveSelectionAndChecked(MediaBrowserContentManager& manager, const MediaBrowserViewBase& view)
{
    // Emptied first, so that nothing of an earlier selection can remain, whatever the view does
    // with a list that already has items.
    manager.GetSavedSelection().clear();
    view.GetSelectedItems(manager.GetSavedSelection());
    // The view that takes the selection over begins its ranges afresh.
    manager.GetSavedSelectionEnds() = {};
    SaveChecked(manager, view);
}

void AnnounceCheckStatus(MediaBrowserContentManager& manager, const ImmutableString& station)
{
    // Reads the manager's saved list and not the view, so the view's checks must have been saved
    // before this call for the message to match them.
    BroadcastMessage(station, MediaBrowserCheckStatusChanged(!manager.GetSavedChecked().empty()));
}

void ReportNothingSelected(const MediaBrowserContentManager& manager)
{
    // The empty path stands for no selection. ReportSelectedItem returns early on an empty path,
    // so it never sends this signal by accident.
    CallItemSelected(manager, {});
}

void ReportSelectedItem(const MediaBrowserContentManager& manager, const UTF16String& path)
{
    // Testing for the callback here spares the folder and provider lookups below when there is
    // nobody to report to.
    if (path.empty() || !vyrcore::IsInstalled(manager.GetMediaItemSelectedCallback()))
        return;
    if (!IsContainer(manager, path))
        CallItemSelected(manager, path);
    if (IsReportedProjectFile(path))
        CallItemSelected(manager, path);
}

} // namespace vyrmediabrowser
