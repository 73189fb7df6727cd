#pragma once

#include <vyrmediabrowser/MenuEntryHandler.h>

namespace vyrui::ui {
class UI_SubView;
}
namespace vyrui::datatransfer {
class OS_SendData;
}
namespace vyrmediaui {
class PlayerOwner;
class PlayerTransportBar;
} // namespace vyrmediaui

/// How the panels of a process reach back into their host. Install the hooks at start-up: they are read without a
/// lock, on the user-interface thread unless they say otherwise. A setter replaces the hook before it.
namespace vyrmediabrowser {

class MediaBrowserContentManager;
class MediaBrowserViewBase;

/// Appends the project items of one file, for providers that make none; answers a result code. On worker threads,
/// several at once. Without it, the clips of such a provider have no thumbnail, duration or player.
using ImportOneFileFxn = int(const UTF16String& path, bool asStillsSequence, HSK::ProjectItems& items, bool quietly,
                             bool outsideProject, bool ingest, bool forPreview, bool replaceExisting);

/// Makes the player of a cell. `rect` is the picture's place in the grid, and `visiblePart` the part of it that is
/// in view, from the picture's own corner, or all zero when all of it is.
using RequestMBPlayerOwnerFxn = boost::intrusive_ptr<vyrmediaui::PlayerOwner>(vyrui::ui::UI_SubView* parent,
                                                                              HSK::ProjectItemRef item, bool hoverOnly,
                                                                              KRB::ParamRect rect,
                                                                              KRB::ParamRect visiblePart);

/// Makes a panel's thumbnail view, in place of the library's own.
using RequestMBThumbnailViewFxn = boost::intrusive_ptr<MediaBrowserViewBase>(
    HSK::ProjectRef project, boost::shared_ptr<MediaBrowserContentManager> contentManager, bool checkBoxMode,
    bool selectionInfoMode);

/// Fills the system's drag data from the panel's, just before a drag starts.
using SelectionDragFxn = void(vyrui::datatransfer::OS_SendData& sendData, ContentViewDragData& dragData,
                              ProjectItemRequestFunction requestItems, const PVD::ProviderWrapper* provider);

/// Makes the transport bar of a thumbnail grid.
using PlayerTransportBarFxn = boost::intrusive_ptr<vyrmediaui::PlayerTransportBar>();

/// The user clicked "Ingest". The check box then shows what the project's ingest settings say.
using IngestEnabledCheckboxChangedFxn = bool(HSK::ProjectRef project, bool checked);

/// The user clicked "Open Ingest Settings".
using IngestSettingsButtonClickedFxn = void();

/// Each installs one of the hooks above. A null callback removes it, as the reset does for the thumbnail view.
VYRMEDIABROWSER_API void SetImportOneFileSharedFxn(Callback<ImportOneFileFxn> hook);
VYRMEDIABROWSER_API void SetRequestMBPlayerOwnerSharedFxn(Callback<RequestMBPlayerOwnerFxn> hook);
VYRMEDIABROWSER_API void SetRequestMBThumbnailViewSharedFxn(Callback<RequestMBThumbnailViewFxn> hook);
VYRMEDIABROWSER_API void ResetMBThumbnailViewSharedFxn();
VYRMEDIABROWSER_API void SetSelectionDragSharedFxn(Callback<SelectionDragFxn> hook);
VYRMEDIABROWSER_API void SetPlayerTransportBarSharedFxn(Callback<PlayerTransportBarFxn> hook);
VYRMEDIABROWSER_API void SetSharedIngestEnabledCheckboxChangedFxn(Callback<IngestEnabledCheckboxChangedFxn> hook);
VYRMEDIABROWSER_API void SetSharedIngestSettingsButtonClickedFxn(Callback<IngestSettingsButtonClickedFxn> hook);

/// Without a handler there are no context menus, and nothing is imported or opened.
VYRMEDIABROWSER_API void SetMenuEntryHandler(boost::intrusive_ptr<MenuEntryHandler> handler);
VYRMEDIABROWSER_API boost::intrusive_ptr<MenuEntryHandler> GetMenuEntryHandler();

/// Hands a drag to the selection-drag hook, when there is one.
VYRMEDIABROWSER_API void ContentViewSelectionDrag(vyrui::datatransfer::OS_SendData& sendData,
                                                  ContentViewDragData& dragData,
                                                  ProjectItemRequestFunction requestItems,
                                                  const PVD::ProviderWrapper* provider);

} // namespace vyrmediabrowser
