/*
 * Turns double clicks, keys, menu entries and drags on the list into work on its content. The
 * handlers ask the selection methods for the selected rows as paths or content items, and hand
 * these with the content manager to shared functions such as `OpenContentItem` and
 * `RunContentMenuEntry`. A menu command has a partner ending in `Status` that fills in `enabled`.
 * Both read the selection afresh when they are called, so nothing is kept between them.
 */
#include "views/list/MediaBrowserListView.h"

#include "views/ContentViewCommands.h"

#include <vyrmediabrowser/Hooks.h>

#include <KRB/Paths.h>
#include <vyrui/NodeManager.h>

namespace vyrmediabrowser {

using namespace vyrui;

// Opening

void MediaBrowserListView::OnRowDoubleClicked(const TreeRowPtr& row)
{
    const auto path = GetPathOfRow(row);
    switch (GetDoubleClickAction(*mContentManagerPtr, path, GetConfiguration().mLargeThumbnailMode)) {
    case DoubleClickAction::Open:
        OpenItem(path);
        break;
    case DoubleClickAction::ReportToHost:
        // The callback is fetched once and held for the whole `if`, so the one that is tested is
        // the one that is called.
        if (const auto callback = mContentManagerPtr->GetMediaItemDoubleClickedCallback();
            vyrcore::IsInstalled(callback))
            (*callback)(path, mContentManagerPtr->GetCurrentProvider(), TickTime(), TickTime());
        break;
    case DoubleClickAction::Nothing:
        break;
    }
}

void MediaBrowserListView::OpenItem(const UTF16String& path)
{
    OpenContentItem(*mContentManagerPtr, mStationID, path);
}

bool MediaBrowserListView::OnSelectedDirectory()
{
    // The path is empty unless exactly one row is selected. The test that it names a folder is in
    // the status method below, not here.
    OpenContainerItem(*mContentManagerPtr, mStationID, GetPathOfOnlySelectedRow());
    return true;
}

bool MediaBrowserListView::OnSelectedDirectoryStatus(bool& enabled, bool& /*checked*/, UTF16String& /*text*/)
{
    // With no row or several rows selected, `enabled` keeps the value that the caller gave it.
    // With one row it is set either way, to false for a file or an invalid path.
    if (mTree->IsSingleRowSelected()) {
        const auto path = GetPathOfOnlySelectedRow();
        enabled = KRB::PathUtils::IsValidPath(path) && mContentManagerPtr->IsFolder(path);
    }
    return true;
}

// Keys

bool MediaBrowserListView::UI_DoPreKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    // Handles Return, Enter and Escape at this earlier stage, but only while the view has the
    // keyboard focus. Other keys give false here without reaching `UI_DoKeyboardEvent`.
    return UI_HasKeyboardFocus() && (event.IsReturnOrEnter() || event.CompareShortcut(ui::KeyboardCode::Escape)) &&
           UI_DoKeyboardEvent(target, event);
}

bool MediaBrowserListView::UI_DoKeyboardEvent(ui::UI_Node* /*target*/, const ui::KeyboardEvent& event)
{
    if (event.GetType() != ui::KeyboardEventType::KeyDown)
        return false;
    // With one row selected the key counts as handled even if the configuration opens nothing.
    // With none or several it falls through to the end and gives false.
    if (event.IsReturnOrEnter() && mTree->IsSingleRowSelected()) {
        if (GetConfiguration().mOpenItemMode == OpenItemMode::Everything)
            OpenItem(GetPathOfOnlySelectedRow());
        return true;
    }
    if (event.CompareShortcut(ui::KeyboardCode::Escape)) {
        mTree->DeselectAllRows();
        return true;
    }
    return false;
}

// Menus

void MediaBrowserListView::RunMenuEntryOnSelection(unsigned menuItemID)
{
    RunContentMenuEntry(*mContentManagerPtr, mStationID, menuItemID, GetSelectedContentItems());
}

bool MediaBrowserListView::GetMenuEntryStatus(unsigned menuItemID, bool& enabled) const
{
    enabled = IsContentMenuEntryEnabled(*mContentManagerPtr, menuItemID, GetSelectedContentItems());
    return true;
}

void MediaBrowserListView::OnImportFromBrowser()
{
    RunMenuEntryOnSelection(kMenuItemID_Import);
}

bool MediaBrowserListView::OnImportFromBrowserStatus(bool& enabled, bool& /*checked*/, UTF16String& /*text*/)
{
    return GetMenuEntryStatus(kMenuItemID_Import, enabled);
}

void MediaBrowserListView::OnOpenInSourceMonitor()
{
    RunMenuEntryOnSelection(kMenuItemID_OpenInSourceMonitor);
}

bool MediaBrowserListView::OnOpenInSourceMonitorStatus(bool& enabled, bool& /*checked*/, UTF16String& /*text*/)
{
    return GetMenuEntryStatus(kMenuItemID_OpenInSourceMonitor, enabled);
}

void MediaBrowserListView::OnMenuEntry31004()
{
    RunMenuEntryOnSelection(kMenuItemID_31004);
}

bool MediaBrowserListView::OnMenuEntry31004Status(bool& enabled, bool& /*checked*/, UTF16String& /*text*/)
{
    return GetMenuEntryStatus(kMenuItemID_31004, enabled);
}

void MediaBrowserListView::OnModifyFavorites(const unsigned& menuItemID)
{
    RunFavoritesCommand(*mContentManagerPtr, menuItemID, GetPaths(GetSelectedContentItems()));
}

bool MediaBrowserListView::OnModifyFavoritesStatus(bool& enabled, bool& /*checked*/, UTF16String& /*text*/,
                                                   const unsigned& menuItemID)
{
    // The entry stays disabled unless `GetFavoritesCommandStatus` sets the flag.
    enabled = false;
    GetFavoritesCommandStatus(*mContentManagerPtr, menuItemID, GetPaths(GetSelectedContentItems()), enabled);
    return true;
}

bool MediaBrowserListView::OnRowContextMenu(const TreeRowPtr& row, const PointF& point, ui::UI_Node& tree)
{
    if (!row)
        return false;
    // This must come before the items are gathered, since the menu works on the selection. With
    // rows 2 and 3 selected, a click on row 3 gives a menu for both, while a click on row 5
    // selects row 5 alone.
    if (!mTree->IsRowSelected(row))
        mTree->SelectRow(row, controls::SelectionChange::Replace);
    return mContentManagerPtr->DoContextMenu(point, &tree, GetSelectedContentItems());
}

// Dragging

bool MediaBrowserListView::OnRowsBeingDragged(const ui::PointerEvent& event)
{
    if (!GetConfiguration().mAllowDrag)
        return true;

    ContentViewDragData dragData;
    // The items are a temporary copy made for this loop, so their strings can be moved out without
    // touching the entries of the list.
    for (auto& item : GetSelectedContentItems())
        dragData.AddDragItem(ContentViewDragItem(std::move(item.mPath), std::move(item.mProviderState)));
    // Rows without a valid path yield no items, so a selection made up of such rows starts no
    // drag.
    if (dragData.empty())
        return true;

    datatransfer::OS_SendData sendData(event.GetOSEvent());
    ContentViewSelectionDrag(sendData, dragData, mContentManagerPtr->MakeProjectItemRequestFunction(),
                             mContentManagerPtr->GetCurrentProvider());
    // The input capture ends, as cancelled, before `DoDragAndDrop` takes over the pointer.
    ui::UI_NodeManager::Get().EndInputCapture(ui::CaptureEnd::Cancelled);

    // All four channels are zero, so the single pixel is fully transparent and the drag shows no
    // picture of its own.
    constexpr std::uint32_t kTransparentPixel = 0;
    sendData.SetDragImage(sendData.GetImageSupplier()->NewImage(
        1, 1, sizeof kTransparentPixel, pintrix::PixelLayout::PremultipliedBGRA, &kTransparentPixel));
    sendData.DoDragAndDrop(datatransfer::DropAction::CopyOrLink);
    return true;
}

} // namespace vyrmediabrowser
