/*
 * Carries out what the user does to the cells: switching views, opening by double-click or key,
 * and menu commands. Opening and the menu entries are handed to shared functions along with the
 * content manager and the paths or items concerned. Commands come in pairs, one that runs and one
 * that reports whether it is enabled; within a pair both work from the same selection, so what is
 * offered matches what is run.
 */
#include "views/thumbnails/MediaBrowserThumbnailView.h"

#include "views/ContentViewCommands.h"
#include "views/thumbnails/ThumbnailIconView.h"

namespace vyrmediabrowser {

using vyrui::ui::KeyboardCode;

// View switches

void MediaBrowserThumbnailView::SelectMediaView()
{
    mIconView->TakeKeyboardFocus();
}

// On leaving, the selection and the checks are saved and the hover player is destroyed, but just
// in check box mode. Otherwise leaving does nothing here.
void MediaBrowserThumbnailView::SetCurrentView(bool current)
{
    if (current) {
        SelectMediaView();
    } else if (mCheckBoxMode) {
        SaveSelectionAndChecked(*mContentManagerPtr, *this);
        mIconView->DestroyHoverPlayer();
    }
}

// Going from one provider to another drops the saved lists, as they hold items of the old one.
// When there was no provider before, the lists are kept.
void MediaBrowserThumbnailView::ProviderChanged(const UTF16String& oldProviderID, const UTF16String&)
{
    if (mCheckBoxMode && oldProviderID != kNoProvider)
        mContentManagerPtr->ClearSavedSelectionLists();
}

// Opening

/// As the provider gave it. A copy, since opening a folder drops the cell.
UTF16String MediaBrowserThumbnailView::GetCellFilePath(const Cell& cell)
{
    return cell.GetItem().GetPath();
}

// Empty when no cell has the focus.
UTF16String MediaBrowserThumbnailView::GetFocusedCellPath() const
{
    const CellPtr cell = mIconView->GetItemAt(mIconView->GetFocusIndex());
    return cell ? GetCellFilePath(*cell) : UTF16String();
}

void MediaBrowserThumbnailView::OpenCell(const Cell& cell)
{
    OpenContentItem(*mContentManagerPtr, mStationID, GetCellFilePath(cell));
}

// The configuration decides between opening the item and reporting it to the host. A report needs
// an installed callback; without one the double-click has no effect.
void MediaBrowserThumbnailView::OnThumbnailIconDoubleClicked(const Cell& cell)
{
    const DoubleClickAction action = GetDoubleClickAction(*mContentManagerPtr, GetCellFilePath(cell), false);
    if (action == DoubleClickAction::Open) {
        OpenCell(cell);
    } else if (action == DoubleClickAction::ReportToHost &&
               vyrcore::IsInstalled(mContentManagerPtr->GetMediaItemDoubleClickedCallback())) {
        // Done before the report, so the scrub player is already suppressed when the host hears of
        // the double-click.
        if (mContentManagerPtr->GetConfiguration().mShowThumbnailTransportBar)
            mIconView->SetScrubPlayerSuppressed(true);
        mIconView->ReportDoubleClick(cell);
    }
}

bool MediaBrowserThumbnailView::OnSelectedDirectory()
{
    OpenContainerItem(*mContentManagerPtr, mStationID, GetFocusedCellPath());
    return true;
}

// Leaves enabled as the caller set it unless exactly one cell is selected. With one selected, it
// tells whether the focused cell is a container.
bool MediaBrowserThumbnailView::OnSelectedDirectoryStatus(bool& enabled, bool&, UTF16String&)
{
    if (mIconView->GetSelectionCount() == 1)
        enabled = IsContainer(*mContentManagerPtr, GetFocusedCellPath());
    return true;
}

// Keys

bool MediaBrowserThumbnailView::UI_DoPreKeyboardEvent(UI_Node* target, const vyrui::ui::KeyboardEvent& event)
{
    return UI_HasKeyboardFocus() && UI_DoKeyboardEvent(target, event);
}

// Returns true for keys that are used up here. Escape clears the selection, and Return or Enter
// opens a single selected cell.
bool MediaBrowserThumbnailView::UI_DoKeyboardEvent(UI_Node*, const vyrui::ui::KeyboardEvent& event)
{
    if (event.GetType() != vyrui::ui::KeyboardEventType::KeyDown)
        return false;

    if (event.CompareShortcut(KeyboardCode::Escape)) {
        mIconView->DeselectAll();
        return true;
    }
    // With none or several cells selected the key is not used up, so others can still handle it.
    if (!event.IsReturnOrEnter() || mIconView->GetSelectionCount() != 1)
        return false;
    // In the other modes Return opens nothing, yet it still counts as handled.
    if (mContentManagerPtr->GetConfiguration().mOpenItemMode != OpenItemMode::Everything)
        return true;
    // The focus follows the selection, so it is on the selected cell.
    if (const CellPtr cell = mIconView->GetItemAt(mIconView->GetFocusIndex()))
        OpenCell(*cell);
    return true;
}

// The host's and the provider's menu commands

void MediaBrowserThumbnailView::RunMenuEntryOnSelection(unsigned menuItemID)
{
    RunContentMenuEntry(*mContentManagerPtr, mStationID, menuItemID, GetSelectedContentItems());
}

// The result says that the status was determined; whether the entry may be used is in enabled.
bool MediaBrowserThumbnailView::GetMenuEntryStatus(unsigned menuItemID, bool& enabled) const
{
    enabled = IsContentMenuEntryEnabled(*mContentManagerPtr, menuItemID, GetSelectedContentItems());
    return true;
}

void MediaBrowserThumbnailView::OnImportFromBrowser()
{
    RunMenuEntryOnSelection(kMenuItemID_Import);
}

bool MediaBrowserThumbnailView::OnImportFromBrowserStatus(bool& enabled, bool&, UTF16String&)
{
    return GetMenuEntryStatus(kMenuItemID_Import, enabled);
}

void MediaBrowserThumbnailView::OnOpenInSourceMonitor()
{
    RunMenuEntryOnSelection(kMenuItemID_OpenInSourceMonitor);
}

bool MediaBrowserThumbnailView::OnOpenInSourceMonitorStatus(bool& enabled, bool&, UTF16String&)
{
    return GetMenuEntryStatus(kMenuItemID_OpenInSourceMonitor, enabled);
}

void MediaBrowserThumbnailView::OnMenuEntry31004()
{
    RunMenuEntryOnSelection(kMenuItemID_31004);
}

bool MediaBrowserThumbnailView::OnMenuEntry31004Status(bool& enabled, bool&, UTF16String&)
{
    return GetMenuEntryStatus(kMenuItemID_31004, enabled);
}

// Works on the paths as the provider gave them, folders included, unlike the menu entries above,
// which take whole content items.
void MediaBrowserThumbnailView::OnModifyFavorites(const unsigned& menuItemID)
{
    RunFavoritesCommand(*mContentManagerPtr, menuItemID, GetSelectedValidPaths());
}

bool MediaBrowserThumbnailView::OnModifyFavoritesStatus(bool& enabled, bool&, UTF16String&, const unsigned& menuItemID)
{
    GetFavoritesCommandStatus(*mContentManagerPtr, menuItemID, GetSelectedValidPaths(), enabled);
    return true;
}

} // namespace vyrmediabrowser
