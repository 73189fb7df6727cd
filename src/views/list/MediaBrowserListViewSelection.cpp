/*
 * Reads the tree's selection as items or paths, replaces it from a list of items, and reports
 * changes to the host. `OnRowSelectionChanged` handles the tree's notices, and
 * `mApplyingSelection` tells it when `ApplySelection` is the cause. In check box mode a change
 * also leaves a mark in `mUnsavedSelection`. `SaveSelection` uses up that mark to store the
 * selection in the content manager, from which `ApplySavedSelection` brings it back.
 */
#include "views/list/MediaBrowserListView.h"

#include "views/ContentViewCommands.h"

#include <KRB/Paths.h>

#include <utility>

namespace vyrmediabrowser {

using vyrui::controls::Notification;
using vyrui::controls::SelectionChange;

void MediaBrowserListView::GetSelectedItems(ItemList& items) const
{
    RowsToItemPairs(mTree->GetSelectedRows(), items);
}

void MediaBrowserListView::GetSelectedItemsInOrderOfSelection(ItemList& items) const
{
    // One list serves for both orders. `SelectionNumbers` likewise relies on `GetSelectedRows`
    // giving the rows in the order of their selection.
    GetSelectedItems(items);
}

void MediaBrowserListView::GetSelected(ItemList& items, TranscodeSettings& settings) const
{
    items.clear();
    settings.clear();
    GetSelectedItems(items);
}

void MediaBrowserListView::GetSelectedInOrderOfSelection(ItemList& items, TranscodeSettings& settings) const
{
    GetSelected(items, settings);
}

std::vector<UTF16String> MediaBrowserListView::GetPathsOfSelectedClips() const
{
    std::vector<UTF16String> paths;
    for (const auto& row : mTree->GetSelectedRows()) {
        const auto* entry = mRowItems.FindByRow(row);
        // Folders are left out here, whereas `GetSelectedContentItems` keeps them.
        if (entry && KRB::PathUtils::IsValidPath(entry->mItem.GetPath()) && !entry->mItem.IsFolder())
            paths.push_back(entry->mItem.GetPath());
    }
    return paths;
}

UTF16String MediaBrowserListView::GetPathOfOnlySelectedRow() const
{
    // The count is tested first because `front` needs a row to be there. None or several selected
    // rows give an empty path.
    return mTree->IsSingleRowSelected() ? GetPathOfRow(mTree->GetSelectedRows().front()) : UTF16String();
}

ContentViewItems MediaBrowserListView::GetSelectedContentItems() const
{
    ContentViewItems items;
    for (const auto& row : mTree->GetSelectedRows()) {
        const auto* entry = mRowItems.FindByRow(row);
        if (entry && KRB::PathUtils::IsValidPath(entry->mItem.GetPath()))
            items.emplace_back(entry->mItem.GetPath(), entry->mItem.GetState());
    }
    return items;
}

void MediaBrowserListView::SetSelection(const ItemList& items)
{
    ApplySelection(items);
    // `OnRowSelectionChanged` sets no mark while a selection is being applied, so it is set here.
    // `ApplySavedSelection` goes straight to `ApplySelection`, so that restoring a selection
    // doesn't count as changing it.
    MarkSelectionUnsaved();
}

void MediaBrowserListView::ApplySelection(const ItemList& items)
{
    const TreeRows rows = FindRows(items);
    // Worked out before the rows are deselected, as afterwards there would be nothing left to see.
    const bool losesSelection = rows.empty() && mTree->IsAnyRowSelected();
    // The old value is put back at the end, so a nested call doesn't clear the flag for the outer
    // one.
    const bool applying = std::exchange(mApplyingSelection, true);
    mTree->DeselectAllRows(Notification::Suppress);
    // The deselection above sends no notice, so `OnRowSelectionChanged` can't drop the numbers for
    // it.
    mSelectionNumbers.Forget();
    for (const auto& row : rows)
        mTree->SelectRow(row, SelectionChange::Add);
    mApplyingSelection = applying;
    // With no rows to select, no notice follows the silent deselection, so the new count is
    // reported here. If nothing was selected before either, nothing is reported.
    if (losesSelection)
        ReportSelectionCount();
}

void MediaBrowserListView::SetInSelectMode(bool inSelectMode)
{
    mInSelectMode = inSelectMode;
    mTree->UI_Invalidate();
    mTree->SetSupportDeselectAllOnEmptyTreeClick(!inSelectMode);
    mTree->SetInSelectMode(inSelectMode);
}

void MediaBrowserListView::SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback)
{
    mMediaSelectionChangedCallback = vyrcore::MakeCallback<void(unsigned)>(std::move(callback));
}

void MediaBrowserListView::OnRowSelectionChanged(const TreeRows& deselected)
{
    // Numbers are only ever appended, so a deselected row means counting anew: when the second of
    // three numbered rows goes, the third must become 2. Newly selected rows alone need no reset.
    if (!deselected.empty())
        mSelectionNumbers.Forget();
    // Rows that have gone were deselected by no one: their items may come back with the next refresh.
    const bool rowsRemoved = !deselected.empty() && !mRowItems.FindByRow(deselected.front());
    if (!rowsRemoved && !mApplyingSelection)
        MarkSelectionUnsaved();

    // Several selected rows get neither of these two reports, only the count below.
    if (!mTree->IsAnyRowSelected())
        ReportNothingSelected(*mContentManagerPtr);
    else if (mTree->IsSingleRowSelected())
        ReportSelectedItem(*mContentManagerPtr, GetPathOfOnlySelectedRow());
    ReportSelectionCount();
}

void MediaBrowserListView::MarkSelectionUnsaved()
{
    // The mark is the current count of clears, not a plain flag, so that `SaveSelection` can tell
    // whether the saved selection was cleared after the change.
    if (mCheckBoxMode)
        mUnsavedSelection = mContentManagerPtr->CountSavedSelectionClears();
}

void MediaBrowserListView::SaveSelection()
{
    // Taking the mark out makes a second call do nothing until the selection changes again. A mark
    // made at count 4 is dropped if the count is now 5, so a selection from before the clear isn't
    // written back.
    if (const auto since = std::exchange(mUnsavedSelection, std::nullopt);
        since && *since == mContentManagerPtr->CountSavedSelectionClears()) {
        auto& saved = mContentManagerPtr->GetSavedSelection();
        saved.clear();
        GetSelectedItems(saved);
        mContentManagerPtr->GetSavedSelectionEnds() = {GetItemPairOfRow(mTree->GetAnchorRow()),
                                                       GetItemPairOfRow(mTree->GetCursorRow())};
    }
}

void MediaBrowserListView::ApplySavedSelection()
{
    ApplySelection(mContentManagerPtr->GetSavedSelection());
    // Selecting row after row has made the last of them both ends.
    const auto& [anchor, cursor] = mContentManagerPtr->GetSavedSelectionEnds();
    // Gives null for an item that the list no longer shows.
    const auto rowOf = [&](const ItemPair& item) {
        const auto* entry = mRowItems.FindByKey(item.second);
        return entry ? entry->mRow : nullptr;
    };
    mTree->SetAnchorAndCursorRows(rowOf(anchor), rowOf(cursor));
}

void MediaBrowserListView::ReportSelectionCount()
{
    // With folder selection allowed the count covers all selected rows, otherwise only those
    // numbered as media files. Two folders and three clips give 5 or 3.
    if (const auto callback = mMediaSelectionChangedCallback; vyrcore::IsInstalled(callback)) {
        (*callback)(GetConfiguration().mAllowFolderSelection ? static_cast<unsigned>(mTree->CountSelectedRows())
                                                             : mSelectionNumbers.Count());
    }
}

bool MediaBrowserListView::OnSelectAll()
{
    if (GetConfiguration().mAllowMultipleSelection)
        mTree->SelectAllRows();
    return true;
}

bool MediaBrowserListView::OnSelectAllStatus(bool& enabled, bool& /*checked*/, UTF16String& /*text*/)
{
    // `enabled` is only ever raised here; when every row is already selected, it keeps the
    // caller's value.
    if (mTree->CountRows() > mTree->CountSelectedRows())
        enabled = true;
    return true;
}

bool MediaBrowserListView::OnDeselectAll()
{
    mTree->DeselectAllRows();
    return true;
}

bool MediaBrowserListView::OnDeselectAllStatus(bool& enabled, bool& /*checked*/, UTF16String& /*text*/)
{
    if (mTree->IsAnyRowSelected())
        enabled = true;
    return true;
}

} // namespace vyrmediabrowser
