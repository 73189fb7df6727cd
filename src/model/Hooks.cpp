#include "model/HookCalls.h"

namespace vyrmediabrowser {
namespace {

// Never destroyed: a worker may still be importing when the process exits.
HostHooks& Hooks()
{
    static auto& sHooks = *new HostHooks;
    return sHooks;
}

} // namespace

const HostHooks& GetHostHooks()
{
    return Hooks();
}

void SetImportOneFileSharedFxn(Callback<ImportOneFileFxn> hook)
{
    Hooks().mImportOneFile = std::move(hook);
}

void SetRequestMBPlayerOwnerSharedFxn(Callback<RequestMBPlayerOwnerFxn> hook)
{
    Hooks().mRequestPlayerOwner = std::move(hook);
}

void SetRequestMBThumbnailViewSharedFxn(Callback<RequestMBThumbnailViewFxn> hook)
{
    Hooks().mRequestThumbnailView = std::move(hook);
}

void ResetMBThumbnailViewSharedFxn()
{
    Hooks().mRequestThumbnailView.reset();
}

void SetSelectionDragSharedFxn(Callback<SelectionDragFxn> hook)
{
    Hooks().mSelectionDrag = std::move(hook);
}

void SetPlayerTransportBarSharedFxn(Callback<PlayerTransportBarFxn> hook)
{
    Hooks().mPlayerTransportBar = std::move(hook);
}

void SetSharedIngestEnabledCheckboxChangedFxn(Callback<IngestEnabledCheckboxChangedFxn> hook)
{
    Hooks().mIngestEnabledCheckboxChanged = std::move(hook);
}

void SetSharedIngestSettingsButtonClickedFxn(Callback<IngestSettingsButtonClickedFxn> hook)
{
    Hooks().mIngestSettingsButtonClicked = std::move(hook);
}

void SetMenuEntryHandler(boost::intrusive_ptr<MenuEntryHandler> handler)
{
    Hooks().mMenuEntryHandler = std::move(handler);
}

boost::intrusive_ptr<MenuEntryHandler> GetMenuEntryHandler()
{
    return Hooks().mMenuEntryHandler;
}

void ContentViewSelectionDrag(vyrui::datatransfer::OS_SendData& sendData, ContentViewDragData& dragData,
                              ProjectItemRequestFunction requestItems, const PVD::ProviderWrapper* provider)
{
    if (const auto hook = Hooks().mSelectionDrag; vyrcore::IsInstalled(hook))
        (*hook)(sendData, dragData, std::move(requestItems), provider);
}

KRB::Result ImportOneFile(const UTF16String& path, bool asStillsSequence, HSK::ProjectItems& items, bool quietly,
                          bool outsideProject, bool ingest, bool forPreview, bool replaceExisting)
{
    const auto hook = Hooks().mImportOneFile;
    if (!vyrcore::IsInstalled(hook))
        return KRB::kResult_Failure;
    return (*hook)(path, asStillsSequence, items, quietly, outsideProject, ingest, forPreview, replaceExisting);
}

bool NotifySharedIngestEnabledCheckboxChanged(HSK::ProjectRef project, bool checked)
{
    const auto hook = Hooks().mIngestEnabledCheckboxChanged;
    return vyrcore::IsInstalled(hook) && (*hook)(std::move(project), checked);
}

void NotifySharedIngestSettingsButtonClicked()
{
    if (const auto hook = Hooks().mIngestSettingsButtonClicked; vyrcore::IsInstalled(hook))
        (*hook)();
}

} // namespace vyrmediabrowser
