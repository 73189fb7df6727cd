#pragma once

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrmediabrowser/MediaBrowserViewBase.h>

/// The commands that the list, the grid and the directory tree carry out alike. User-interface thread only.
namespace vyrmediabrowser {

/// Has the host's menu-entry handler run an entry, when there is a handler and it knows the entry.
void RunMenuEntry(MediaBrowserContentManager& manager, unsigned menuItemID, const ContentViewItems& items,
                  const PVD::ProviderWrapper* provider);

/// False without a handler that knows the entry.
bool IsMenuEntryEnabled(unsigned menuItemID, const ContentViewItems& items, const PVD::ProviderWrapper* provider);

/// The same for a content view, with the current provider. Running also announces a recent directory on the view's
/// station; nothing is enabled without a provider.
void RunContentMenuEntry(MediaBrowserContentManager& manager, const ImmutableString& station, unsigned menuItemID,
                         const ContentViewItems& items);
bool IsContentMenuEntryEnabled(const MediaBrowserContentManager& manager, unsigned menuItemID,
                               const ContentViewItems& items);

/// The current provider's favourites commands on paths of the open container. Without a provider they do nothing.
void RunFavoritesCommand(const MediaBrowserContentManager& manager, unsigned menuItemID,
                         const std::vector<UTF16String>& paths);
void GetFavoritesCommandStatus(const MediaBrowserContentManager& manager, unsigned menuItemID,
                               const std::vector<UTF16String>& paths, bool& enabled);

/// Whether the path is a folder, or something else that a provider shows as a container.
bool IsContainer(const MediaBrowserContentManager& manager, const UTF16String& path, bool ignoreProjectBased = false);

/// Announces on the view's station that a container is to be opened; any other path is left alone.
void OpenContainerItem(const MediaBrowserContentManager& manager, const ImmutableString& station,
                       const UTF16String& path);

/// Opens a container as above, and a file in the host's source monitor.
void OpenContentItem(MediaBrowserContentManager& manager, const ImmutableString& station, const UTF16String& path);

enum class DoubleClickAction { Nothing, Open, ReportToHost };

/// What the configuration's open-item mode makes of a double click.
DoubleClickAction GetDoubleClickAction(const MediaBrowserContentManager& manager, const UTF16String& path,
                                       bool ignoreProjectBased);

/// Put what the view has checked, or selected and checked, in place of the manager's saved lists.
void SaveChecked(MediaBrowserContentManager& manager, const MediaBrowserViewBase& view);
void SaveSelectionAndChecked(MediaBrowserContentManager& manager, const MediaBrowserViewBase& view);

/// Announces on the view's station whether the manager's saved list holds a checked item.
void AnnounceCheckStatus(MediaBrowserContentManager& manager, const ImmutableString& station);

/// Tell the host's item-selected callback that nothing is selected, or that exactly one item is.
void ReportNothingSelected(const MediaBrowserContentManager& manager);
void ReportSelectedItem(const MediaBrowserContentManager& manager, const UTF16String& path);

} // namespace vyrmediabrowser
