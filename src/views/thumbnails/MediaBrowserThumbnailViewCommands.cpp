#include "views/thumbnails/MediaBrowserThumbnailView.h"

#include "views/ContentViewCommands.h"
#include "views/thumbnails/ThumbnailIconView.h"

#include <KRB/Paths.h>

namespace vyrmediabrowser {
namespace {

using KRB::PathUtils::IsValidPath;
using vyrui::ui::KeyboardCode;
using RangeAnchor = IconGridView::RangeAnchor;

TranscodeClipSetting GetClipSetting(const HSK::IMasterClip& clip)
{
    auto track = clip.GetClip(HSK::kMediaType_Video);
    if (!track)
        track = clip.GetClip(HSK::kMediaType_Audio);
    return {track ? track->GetFrameRate() : vyrmediatypes::kFrameRate_Zero, clip.GetInPoint(), clip.GetOutPoint()};
}

bool IsOpenKey(const vyrui::ui::KeyboardEvent& event)
{
    return event.CompareShortcut(KeyboardCode::Return) || event.CompareShortcut(KeyboardCode::Enter);
}

} // namespace

// View switches

void MediaBrowserThumbnailView::SelectMediaView()
{
    mIconView->TakeKeyboardFocus();
}

void MediaBrowserThumbnailView::SetCurrentView(bool current)
{
    if (current) {
        SelectMediaView();
    } else if (mCheckBoxMode) {
        SaveSelectionAndChecked(*mContentManagerPtr, *this);
        mIconView->DestroyHoverPlayer();
    }
}

void MediaBrowserThumbnailView::ProviderChanged(const UTF16String& oldProviderID, const UTF16String&)
{
    if (mCheckBoxMode && oldProviderID != kNoProvider)
        mContentManagerPtr->ClearSavedSelectionLists();
}

// Selection

MediaBrowserThumbnailView::Indices MediaBrowserThumbnailView::GetSelectedIndices() const
{
    Indices indices;
    mIconView->GetSelectedIndices(indices);
    return indices;
}

MediaBrowserThumbnailView::Indices MediaBrowserThumbnailView::GetSelectedIndicesInOrderOfSelection() const
{
    Indices indices;
    mIconView->GetSelectedIndicesInOrderOfSelection(indices);
    return indices;
}

void MediaBrowserThumbnailView::AppendItems(const Indices& indices, ItemList& items) const
{
    items.reserve(items.size() + indices.size());
    for (const auto index : indices)
        items.push_back(mIconView->GetItemAt(index)->GetItem().ToPair());
}

void MediaBrowserThumbnailView::GetItemsAndClipSettings(const Indices& indices, ItemList& items,
                                                        TranscodeSettings& settings) const
{
    items.clear();
    settings.clear();
    AppendItems(indices, items);
    for (const auto index : indices) {
        if (const CellPtr cell = mIconView->GetItemAt(index); cell->GetMasterClip())
            settings[GetCellFilePath(*cell)] = GetClipSetting(*cell->GetMasterClip());
    }
}

void MediaBrowserThumbnailView::GetSelectedItems(ItemList& items) const
{
    AppendItems(GetSelectedIndices(), items);
}

void MediaBrowserThumbnailView::GetSelectedItemsInOrderOfSelection(ItemList& items) const
{
    AppendItems(GetSelectedIndicesInOrderOfSelection(), items);
}

void MediaBrowserThumbnailView::GetSelected(ItemList& items, TranscodeSettings& settings) const
{
    GetItemsAndClipSettings(GetSelectedIndices(), items, settings);
}

void MediaBrowserThumbnailView::GetSelectedInOrderOfSelection(ItemList& items, TranscodeSettings& settings) const
{
    GetItemsAndClipSettings(GetSelectedIndicesInOrderOfSelection(), items, settings);
}

/// For `SetSelection`, once the cells have moved. The order of selection is kept where the user can see it.
ItemList MediaBrowserThumbnailView::GetSelectionToKeep() const
{
    ItemList items;
    if (mContentManagerPtr->GetConfiguration().mShowNumberedSequence)
        GetSelectedItemsInOrderOfSelection(items);
    else
        GetSelectedItems(items);
    return items;
}

std::vector<UTF16String> MediaBrowserThumbnailView::GetPathsOfSelectedClips() const
{
    std::vector<UTF16String> paths;
    for (const auto index : GetSelectedIndices()) {
        const CellPtr cell = mIconView->GetItemAt(index);
        if (IsValidPath(cell->GetFilePath()) && !cell->GetItem().IsFolder())
            paths.push_back(cell->GetFilePath());
    }
    return paths;
}

std::vector<UTF16String> MediaBrowserThumbnailView::GetSelectedValidPaths() const
{
    std::vector<UTF16String> paths;
    for (const auto index : GetSelectedIndices()) {
        if (UTF16String path = GetCellFilePath(*mIconView->GetItemAt(index)); IsValidPath(path))
            paths.push_back(std::move(path));
    }
    return paths;
}

ContentViewItems MediaBrowserThumbnailView::GetSelectedContentItems() const
{
    ContentViewItems items;
    for (const auto index : GetSelectedIndicesInOrderOfSelection()) {
        if (const CellPtr cell = mIconView->GetItemAt(index); IsValidPath(cell->GetFilePath()))
            items.push_back(mIconView->MakeContentItem(*cell));
    }
    return items;
}

/// The path may be as the provider gave it, or normalised.
MediaBrowserThumbnailView::CellPtr MediaBrowserThumbnailView::FindCell(const ItemPair& item) const
{
    const auto& [path, key] = item;
    const CellPtr cell = FindCell(mCellItemKeys, key);
    return cell && (path == cell->GetFilePath() || path == cell->GetItem().GetPath()) ? cell : nullptr;
}

void MediaBrowserThumbnailView::SetSelection(const ItemList& items)
{
    mIconView->StopHoverPlayer();
    mIconView->ClearSelection();
    for (const ItemPair& item : items) {
        if (const CellPtr cell = FindCell(item))
            mIconView->SetFocusIndex(mIconView->GetIndexOf(cell), RangeAnchor::Move);
    }
    mIconView->CorrectSelectionCount();
}

void MediaBrowserThumbnailView::SetInSelectMode(bool inSelectMode)
{
    mIconView->SetInSelectMode(inSelectMode);
}

void MediaBrowserThumbnailView::SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback)
{
    mIconView->SetMediaSelectionChangedCallback(std::move(callback));
}

bool MediaBrowserThumbnailView::OnSelectAll()
{
    if (mContentManagerPtr->GetConfiguration().mAllowMultipleSelection)
        SelectAllItems();
    return true;
}

void MediaBrowserThumbnailView::SelectAllItems()
{
    if (!mIconView->GetConfiguration().mAllowMultipleSelection)
        return;
    for (CellPtr cell = mIconView->GetFirstVisibleItem(); cell; cell = mIconView->GetNextVisibleItem(cell)) {
        if (const auto index = mIconView->GetIndexOf(cell); !mIconView->IsIndexSelected(index))
            mIconView->SetFocusIndex(index, RangeAnchor::Keep);
    }
    mIconView->SelectionChanged();
}

bool MediaBrowserThumbnailView::OnSelectAllStatus(bool& enabled, bool&, UTF16String&)
{
    enabled = mIconView->GetSelectionCount() < mIconView->GetItemCount();
    return true;
}

bool MediaBrowserThumbnailView::OnDeselectAll()
{
    mIconView->DeselectAll();
    return true;
}

bool MediaBrowserThumbnailView::OnDeselectAllStatus(bool& enabled, bool&, UTF16String&)
{
    enabled = mIconView->HasSelection();
    return true;
}

void MediaBrowserThumbnailView::MediaBrowserDoSort()
{
    if (!mSortingEnabled)
        return;
    const ItemList selection = GetSelectionToKeep();
    mIconView->SortByName();
    SetSelection(selection);
}

// Checks

MediaBrowserThumbnailView::Indices MediaBrowserThumbnailView::GetCheckedIndices() const
{
    Indices indices;
    for (const CellPtr& cell : mIconView->GetItems()) {
        if (cell->IsChecked())
            indices.push_back(mIconView->GetIndexOf(cell));
    }
    return indices;
}

void MediaBrowserThumbnailView::GetChecked(ItemList& items, TranscodeSettings& settings) const
{
    GetItemsAndClipSettings(GetCheckedIndices(), items, settings);
}

void MediaBrowserThumbnailView::SetAllChecked(bool checked)
{
    for (const CellPtr& cell : mIconView->GetItems())
        cell->SetChecked(checked);
    mIconView->UI_Invalidate();
}

void MediaBrowserThumbnailView::SetChecked(const ItemList& items)
{
    SetAllChecked(false);
    for (const ItemPair& item : items)
        CheckItemAtIndex(mIconView->GetIndexOf(FindCell(item)));
}

void MediaBrowserThumbnailView::CheckItemAtIndex(std::int64_t index)
{
    if (const CellPtr cell = mIconView->GetItemAt(index))
        cell->SetChecked(true);
}

void MediaBrowserThumbnailView::CheckAll()
{
    SetAllChecked(true);
    NotifyCheckStatusChanged();
}

void MediaBrowserThumbnailView::UnCheckAll(bool announce)
{
    SetAllChecked(false);
    if (announce)
        NotifyCheckStatusChanged();
}

void MediaBrowserThumbnailView::SetSelectedItemsCheck()
{
    SetAllChecked(false);
    for (const auto index : GetSelectedIndices())
        CheckItemAtIndex(index);
    NotifyCheckStatusChanged();
}

void MediaBrowserThumbnailView::NotifyCheckStatusChanged()
{
    SaveChecked(*mContentManagerPtr, *this);
    AnnounceCheckStatus(*mContentManagerPtr, mStationID);
}

// Opening

/// As the provider gave it. A copy, since opening a folder drops the cell.
UTF16String MediaBrowserThumbnailView::GetCellFilePath(const Cell& cell)
{
    return cell.GetItem().GetPath();
}

UTF16String MediaBrowserThumbnailView::GetFocusedCellPath() const
{
    const CellPtr cell = mIconView->GetItemAt(mIconView->GetFocusIndex());
    return cell ? GetCellFilePath(*cell) : UTF16String();
}

void MediaBrowserThumbnailView::OpenCell(const Cell& cell)
{
    OpenContentItem(*mContentManagerPtr, mStationID, GetCellFilePath(cell));
}

void MediaBrowserThumbnailView::OnThumbnailIconDoubleClicked(const Cell& cell)
{
    const DoubleClickAction action = GetDoubleClickAction(*mContentManagerPtr, GetCellFilePath(cell), false);
    if (action == DoubleClickAction::Open) {
        OpenCell(cell);
    } else if (action == DoubleClickAction::ReportToHost &&
               vyrcore::IsInstalled(mContentManagerPtr->GetMediaItemDoubleClickedCallback())) {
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

bool MediaBrowserThumbnailView::UI_DoKeyboardEvent(UI_Node*, const vyrui::ui::KeyboardEvent& event)
{
    if (event.GetType() != vyrui::ui::KeyboardEventType::KeyDown)
        return false;

    if (event.CompareShortcut(KeyboardCode::Escape)) {
        mIconView->DeselectAll();
        return true;
    }
    if (!IsOpenKey(event) || mIconView->GetSelectionCount() != 1)
        return false;
    if (mContentManagerPtr->GetConfiguration().mOpenItemMode == OpenItemMode::Everything)
        OpenCell(*mIconView->GetItemAt(mIconView->GetFocusIndex()));
    return true;
}

// The host's and the provider's menu commands

void MediaBrowserThumbnailView::RunMenuEntryOnSelection(unsigned menuItemID)
{
    RunContentMenuEntry(*mContentManagerPtr, mStationID, menuItemID, GetSelectedContentItems());
}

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
