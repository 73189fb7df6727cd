/*
 * Connects the media browser library to the host by installing callbacks and a menu handler in
 * process-wide hooks. Commands from the context menu and the ingest settings button are passed on
 * to the Workspace, while the other callbacks are functions that need no state of the host. A drag
 * is filled here with a PanelItems payload, which the receiving side recognises by its type.
 */
#include "PanelHooks.h"

#include <PVD/FileItems.h>
#include <QRW/FileTypes.h>
#include <vyrcore/Localizer.h>
#include <vyrmediabrowser/Hooks.h>
#include <vyrmediaui/PlayerTransportBar.h>

#include <algorithm>

namespace host {
namespace {

using namespace vyrmediabrowser;
using vyrcore::MakeCallback;

// Judges by the provider's state and the name; the file isn't opened, so a damaged clip passes
// too.
bool IsClip(const ContentViewBaseItem& item)
{
    return PVD::IsFileState(item.mProviderState) && IsMediaName(item.mPath);
}

/// A whole drive is never what the user meant to import.
bool CanImport(const ContentViewBaseItem& item)
{
    const auto* state = item.mProviderState.GetIf<PVD::FileState>();
    return IsClip(item) || (state && *state == PVD::FileState::Folder);
}

// Holds the workspace by reference, so the workspace must outlive the handler's use as the
// installed one.
class MenuHandler final : public MenuEntryHandler
{
public:
    explicit MenuHandler(Workspace& workspace)
        : mWorkspace(workspace)
    {}

    using MenuEntryHandler::OnMenuEntry;
    using MenuEntryHandler::OnMenuEntryStatus;

    std::vector<PVD::MenuEntry> GetMenuEntries() override
    {
        return {{kMenuItemID_Import, vyrcore::ZString("$$$/Host/Menu/Import=Import")},
                {kMenuItemID_OpenInSourceMonitor, vyrcore::ZString("$$$/Host/Menu/Open=Open in Source Monitor")}};
    }

    PVD::MenuEntry GetMenuEntryForID(unsigned menuItemID) override
    {
        // The entries live only in this call, so the match is returned as a copy. An unknown ID
        // gives a default-constructed entry.
        const auto entries = GetMenuEntries();
        const auto found = std::ranges::find(entries, menuItemID, &PVD::MenuEntry::GetMenuItemID);
        return found != entries.end() ? *found : PVD::MenuEntry();
    }

    // One fitting item is enough, so a mixed selection keeps its commands. With nothing selected
    // any_of is false, and both commands are refused.
    bool OnMenuEntryStatus(const PVD::MenuEntry& entry, const ContentViewItems& items,
                           const PVD::ProviderWrapper*) override
    {
        if (entry.GetMenuItemID() == kMenuItemID_Import)
            return std::ranges::any_of(items, CanImport);
        return entry.GetMenuItemID() == kMenuItemID_OpenInSourceMonitor && std::ranges::any_of(items, IsClip);
    }

    bool OnMenuEntry(const PVD::MenuEntry& entry, const ContentViewItems& items, const PVD::ProviderWrapper* provider,
                     const ProjectItemRequestFunction& requestItems) override
    {
        // Besides refusing foreign entries, this check guarantees that find_if below finds a clip,
        // so its result can be dereferenced without a test.
        if (!OnMenuEntryStatus(entry, items, provider))
            return false;
        if (entry.GetMenuItemID() == kMenuItemID_Import)
            mWorkspace.Import({GetPaths(items), requestItems});
        else
            mWorkspace.OpenInSourceMonitor({{std::ranges::find_if(items, IsClip)->mPath}, requestItems});
        return true;
    }

private:
    Workspace& mWorkspace;
};

// The hook's type dictates the parameters. Only the path and the list to fill are used, so the
// switches a caller passes change nothing here.
int ImportOneFile(const UTF16String& path, bool /*asStillsSequence*/, HSK::ProjectItems& items, bool /*quietly*/,
                  bool /*outsideProject*/, bool /*ingest*/, bool /*forPreview*/, bool /*replaceExisting*/)
{
    return ImportFile(path, items);
}

void FillDrag(vyrui::datatransfer::OS_SendData& sendData, ContentViewDragData& dragData,
              ProjectItemRequestFunction requestItems, const PVD::ProviderWrapper*)
{
    const auto& paths = dragData.GetPaths();
    sendData.SetFilePaths(paths);
    // The same paths travel twice: as plain files for any receiver, and as PanelItems with the
    // request function for ProjectList::dropEvent, which casts to exactly this type.
    sendData.SetPayload(PanelItems{paths, std::move(requestItems)});
}

bool SetIngestEnabled(const HSK::ProjectRef& project, bool enabled)
{
    project->GetIngestSettings()->SetEnabled(enabled);
    return true;
}

} // namespace

// The button's lambda and the menu handler both keep a reference to the workspace, so this object
// must be destroyed before the workspace is.
PanelHooks::PanelHooks(Workspace& workspace)
{
    SetImportOneFileSharedFxn(MakeCallback<ImportOneFileFxn>(ImportOneFile));
    SetRequestMBPlayerOwnerSharedFxn(MakeCallback<RequestMBPlayerOwnerFxn>(vyrmediaui::CreatePlayerOwner));
    SetPlayerTransportBarSharedFxn(MakeCallback<PlayerTransportBarFxn>(vyrmediaui::CreateTransportBar));
    SetSelectionDragSharedFxn(MakeCallback<SelectionDragFxn>(FillDrag));
    SetSharedIngestEnabledCheckboxChangedFxn(MakeCallback<IngestEnabledCheckboxChangedFxn>(SetIngestEnabled));
    SetSharedIngestSettingsButtonClickedFxn(
        MakeCallback<IngestSettingsButtonClickedFxn>([&workspace] { workspace.EditIngestSettings(); }));
    SetMenuEntryHandler(vyrcore::utility::MakeRef<MenuHandler>(workspace));
}

PanelHooks::~PanelHooks()
{
    // The hooks left in place are plain functions that hold no reference to the workspace, so they
    // can stay installed.
    SetSharedIngestSettingsButtonClickedFxn(nullptr);
    SetMenuEntryHandler(nullptr);
}

bool IsMediaName(UTF16View path)
{
    return QRW::GetMediaKindOfName(path) != QRW::MediaKind::None;
}

} // namespace host
