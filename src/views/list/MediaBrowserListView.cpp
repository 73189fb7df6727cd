/*
 * Keeps the rows of a multi-column tree in step with the content manager's filtered items.
 * InvalidateContent only drops a flag; the next RefreshContent then assigns the items to rows,
 * removes the vanished rows, sorts, and restores the selection and the checks, in that order. The
 * tree calls back for cell text, which is looked up through mRowItems at that moment. mRowsPath
 * tells which container the rows belong to, and decides whether they can be kept and whether their
 * selection is worth saving.
 */
#include "views/list/MediaBrowserListView.h"

#include "views/ContentViewCommands.h"
#include "views/list/ListColumns.h"

#include <vyrcore/Error.h>
#include <vyrui/NodeManager.h>

#include <algorithm>

namespace vyrmediabrowser {

using namespace vyrui;

MediaBrowserListView::MediaBrowserListView(KRB::InterfaceRef<HSK::IProject> project, ContentManagerPtr contentManager,
                                           bool checkBoxMode)
    : mContentManagerPtr(std::move(contentManager))
    , mProject(std::move(project))
    , mCheckBoxMode(checkBoxMode)
    , mTree(vyrcore::utility::MakeRef<MediaBrowserMultiColumnTree>(MediaBrowserMultiColumnTree::kInitialColumnCount,
                                                                   MediaBrowserMultiColumnTree::kInitialRowHeight))
{
    // Reading the column settings and the set-up below both go through the manager's
    // configuration, so a null manager is reported before them.
    if (!mContentManagerPtr)
        vyrcore::ReportContractViolation("mContentManagerPtr != NULL");
    ReadColumnSettingsFile();

    mTree->SetDrawGridLines({.mBetweenRows = true});
    mTree->SetSupportMultipleSelections(GetConfiguration().mAllowMultipleSelection);
    mTree->UI_Show(true);
    ChildPushBack(mTree);
    mTree->SetColumnWidth(0, kDefaultColumnWidth);
    mTree->SetRowHeight(kMinimumRowHeight);

    // The callbacks are set after the tree's initial set-up, so none of the changes above can
    // reach the view's handlers.
    mTree->SetDrawCellOfRowCallback(Bind(&MediaBrowserListView::OnDrawCellOfRow));
    mTree->SetCellSortDataFunction(Bind(&MediaBrowserListView::OnCellSortData));
    mTree->SetRowVisibilityChangedCallback(Bind(&MediaBrowserListView::OnRowVisibilityChanged));
    mTree->SetRowDoubleClickedCallback(Bind(&MediaBrowserListView::OnRowDoubleClicked));
    mTree->SetSelectedRowsBeingDraggedCallback(Bind(&MediaBrowserListView::OnRowsBeingDragged));
    mTree->SetRowContextMenuCallback(Bind(&MediaBrowserListView::OnRowContextMenu));
    mTree->SetRowsSelectionChangedCallback(Bind(&MediaBrowserListView::OnRowSelectionChanged));
    mTree->SetColumnsChangedCallback(Bind(&MediaBrowserListView::OnColumnsChanged));

    KRB::StationUtils::AddListener(mStationID, this);
    ui::UI_NodeManager::Get().AddKeyboardEventFilterNode(this);
}

MediaBrowserListView::~MediaBrowserListView()
{
    // Undoes the constructor's registrations while the members still exist; mStationID itself is
    // needed for the first of them.
    KRB::StationUtils::RemoveListener(mStationID, this);
    ui::UI_NodeManager::Get().RemoveKeyboardEventFilterNode(this);
    UI_RemoveFromParent();
}

void MediaBrowserListView::SaveState()
{
    // The widths must reach mColumnSettings first, because the write is skipped when that map
    // equals what was last written.
    SaveColumnWidths();
    WriteColumnSettingsFile();
}

void MediaBrowserListView::UI_SizeChanged(const RectF& localRect)
{
    mTree->UI_SetLocalRectF(localRect);
}

// A view that is being hidden hands its state over: selection and checks to the content manager in
// check-box mode, column widths to mColumnSettings. The widths stay in memory here; SaveState or
// opening the column dialog writes them to the file.
void MediaBrowserListView::SetCurrentView(bool current)
{
    if (current) {
        SelectMediaView();
        return;
    }
    if (mCheckBoxMode) {
        SaveSelectionAndChecked(*mContentManagerPtr, *this);
        // The selection has just been saved, so a later SaveSelection must not take it for
        // pending.
        mUnsavedSelection.reset();
    }
    SaveColumnWidths();
}

void MediaBrowserListView::SelectMediaView()
{
    mTree->UI_GainKeyboardFocus(ui::FocusReason::Program);
}

int MediaBrowserListView::GetExactOpenHeight() const
{
    return static_cast<int>(mTree->GetFullOpenedRowsHeight());
}

void MediaBrowserListView::ClearContent()
{
    // An empty path means that no rows have been filled since the last clearing, so a second call
    // does nothing.
    if (mRowsPath.empty())
        return;
    // The selection outlives the rows of the container that stays open, so that a refresh can apply it again.
    if (mRowsPath == mContentManagerPtr->GetCurrentPath())
        SaveSelection();
    // Nothing may stay pending once the rows are gone, or a later save could store the emptied
    // selection.
    mUnsavedSelection.reset();
    mRowItems = {};
    mRowsPath.clear();
    mContentReceived = false;
    mCheckBoxes.clear();
    // Last, because the host hears of the lost selection and may ask the view about it.
    mTree->RemoveAllRows();
}

bool MediaBrowserListView::CanReuseRows() const
{
    // The same container isn't enough: a column whose field was not in the last request has no
    // data in the present items. With requested fields A and B, columns A and B keep the rows,
    // while A and C make RefreshContent clear them.
    return mRowsPath == mContentManagerPtr->GetCurrentPath() &&
           std::ranges::all_of(mColumnIDs, [&](const auto& column) { return mShownFields.contains(column.first); });
}

void MediaBrowserListView::RefreshContent()
{
    // The rows are already up to date, so only the check status is announced again.
    // InvalidateContent or ClearContent has to come first for the rows to be filled anew.
    if (mContentReceived) {
        if (mCheckBoxMode)
            AnnounceCheckStatus(*mContentManagerPtr, mStationID);
        return;
    }
    // Both branches secure the selection before rows change: ClearContent does it itself when the
    // container is still the open one.
    if (CanReuseRows())
        SaveSelection();
    else
        ClearContent();

    const auto vanished = mRowItems.Assign(mContentManagerPtr->GetFilteredItems(), [&] {
        return mTree->CreateAndAppendRow(nullptr, controls::RowState::Closed);
    });
    mSelectionNumbers.Forget();
    // Before the host hears of the selection: it may answer by opening another container, which must clear these rows.
    mContentReceived = true;
    mRowsPath = mContentManagerPtr->GetCurrentPath();

    // Vanished rows go before the sort and the selection, so that row 0 below is an item that
    // still exists.
    mTree->RemoveRows(vanished);
    mTree->SortTree();
    // What is selected here is no choice of the user's: while the items are still on their way, saving it would
    // replace the selection that they are to get.
    mApplyingSelection = true;
    // Selects the topmost row after sorting when nothing is selected. Numbered sequences are left
    // out, since there the row would count as the first one picked. In check-box mode the saved
    // selection is applied afterwards.
    if (mTree->GetSupportMultipleSelections() && !GetConfiguration().mShowNumberedSequence &&
        !mTree->IsAnyRowSelected())
        mTree->SelectRow(mTree->GetRow(0), controls::SelectionChange::Replace);
    if (mCheckBoxMode)
        ApplySavedSelection();
    mApplyingSelection = false;

    if (mCheckBoxMode) {
        // The saved checks are applied at each refresh, since new rows start without them;
        // SetChecked is silent, so the announcement follows separately.
        SetChecked(mContentManagerPtr->GetSavedChecked());
        AnnounceCheckStatus(*mContentManagerPtr, mStationID);
    }
}

void MediaBrowserListView::RefreshThumbnail(const UTF16String& itemKey)
{
    // A row that is off screen needs no repaint, as it is drawn afresh when it scrolls into view.
    if (const auto* entry = mRowItems.FindByKey(itemKey); entry && mTree->IsRowVisible(entry->mRow))
        mTree->UI_Invalidate();
}

UTF16String MediaBrowserListView::GetPathOfRow(const TreeRowPtr& row) const
{
    const auto* entry = mRowItems.FindByRow(row);
    return entry ? entry->mItem.GetPath() : UTF16String();
}

// Matches by key alone and ignores the path, unlike SetChecked. The rows come in the order of the
// given items.
controls::TreeRows MediaBrowserListView::FindRows(const ItemList& items) const
{
    TreeRows rows;
    for (const auto& [path, key] : items) {
        if (const auto* entry = mRowItems.FindByKey(key))
            rows.push_back(entry->mRow);
    }
    return rows;
}

ItemPair MediaBrowserListView::GetItemPairOfRow(const TreeRowPtr& row) const
{
    const auto* entry = mRowItems.FindByRow(row);
    return entry ? entry->mItem.ToPair() : ItemPair();
}

void MediaBrowserListView::RowsToItemPairs(const TreeRows& rows, ItemList& appendTo) const
{
    for (const auto& row : rows) {
        if (const auto* entry = mRowItems.FindByRow(row))
            appendTo.push_back(entry->mItem.ToPair());
    }
}

// The position is where the cell is displayed, so the header translates it to a column first. If
// the user drags the third column to the front, position 0 yields that column's field. The text is
// empty without a header, a matching field or an item.
UTF16String MediaBrowserListView::GetTextOfCell(const TreeRowPtr& row, unsigned position) const
{
    const auto* header = mTree->GetHeaderRow();
    const auto* field = header ? FindFieldOfColumn(header->GetColumnAt(position)) : nullptr;
    const auto* entry = mRowItems.FindByRow(row);
    return field && entry ? GetCellText(entry->mItem.GetFields(), *field) : UTF16String();
}

UTF16String MediaBrowserListView::OnCellSortData(const TreeRowPtr& row, unsigned position)
{
    const auto* header = mTree->GetHeaderRow();
    const bool ascending = !header || header->IsSortDirectionAscending();
    // Sorting is also how the manager learns the direction: each request for sort data passes on
    // the header's current one, or ascending without a header.
    mContentManagerPtr->SetListSortDirection(ascending ? MediaBrowserSortDirection_Ascending
                                                       : MediaBrowserSortDirection_Descending);
    return GetTextOfCell(row, position);
}

} // namespace vyrmediabrowser
