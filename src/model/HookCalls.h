#pragma once

#include <vyrmediabrowser/Hooks.h>

namespace vyrmediabrowser {

/// What the host has installed.
struct HostHooks
{
    Callback<ImportOneFileFxn> mImportOneFile;
    Callback<RequestMBPlayerOwnerFxn> mRequestPlayerOwner;
    Callback<RequestMBThumbnailViewFxn> mRequestThumbnailView;
    Callback<SelectionDragFxn> mSelectionDrag;
    Callback<PlayerTransportBarFxn> mPlayerTransportBar;
    Callback<IngestEnabledCheckboxChangedFxn> mIngestEnabledCheckboxChanged;
    Callback<IngestSettingsButtonClickedFxn> mIngestSettingsButtonClicked;
    boost::intrusive_ptr<MenuEntryHandler> mMenuEntryHandler;
};

const HostHooks& GetHostHooks();

/// Fails without a hook.
KRB::Result ImportOneFile(const UTF16String& path, bool asStillsSequence, HSK::ProjectItems& items, bool quietly,
                          bool outsideProject, bool ingest, bool forPreview, bool replaceExisting);

/// False without a hook.
bool NotifySharedIngestEnabledCheckboxChanged(HSK::ProjectRef project, bool checked);
void NotifySharedIngestSettingsButtonClicked();

} // namespace vyrmediabrowser
