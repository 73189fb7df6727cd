/*
 * Keeps the check state of every item in mRowItems and mirrors it in the check box controls, which
 * exist just for rows on screen. Changes go through SetRowsChecked or SetAllRowsChecked, which
 * update the items first and then the boxes through UpdateCheckBoxes. Neither saves nor announces
 * anything; callers that act for the user finish with NotifyCheckStatusChanged. Outside check-box
 * mode, both setters do nothing.
 */
#include "views/list/MediaBrowserListView.h"

#include "views/ContentViewCommands.h"

namespace vyrmediabrowser {

using namespace vyrui;

void MediaBrowserListView::GetChecked(ItemList& items, TranscodeSettings& /*settings*/) const
{
    items.clear();
    // Asks the items and not the boxes, so checked rows that are scrolled out of view count too.
    for (const auto& row : mTree->GetOpenedRows()) {
        if (const auto* entry = mRowItems.FindByRow(row); entry && entry->mChecked)
            items.push_back(entry->mItem.ToPair());
    }
}

void MediaBrowserListView::SetChecked(const ItemList& items)
{
    // Silent, because announcing would also save the checks at a moment when none is set.
    UnCheckAll(false);
    // The list may hold checks that were made in other containers, whose items can have the same keys.
    TreeRows rows;
    for (const auto& [path, key] : items) {
        if (const auto* entry = mRowItems.FindByKey(key); entry && entry->mItem.GetPath() == path)
            rows.push_back(entry->mRow);
    }
    SetRowsChecked(rows, true);
}

void MediaBrowserListView::CheckAll()
{
    SetAllRowsChecked(true);
    NotifyCheckStatusChanged();
}

void MediaBrowserListView::UnCheckAll(bool announce)
{
    SetAllRowsChecked(false);
    if (announce)
        NotifyCheckStatusChanged();
}

void MediaBrowserListView::SetSelectedItemsCheck()
{
    // The selection replaces the earlier checks instead of adding to them, and one notification at
    // the end covers both steps.
    UnCheckAll(false);
    SetRowsChecked(mTree->GetSelectedRows(), true);
    NotifyCheckStatusChanged();
}

void MediaBrowserListView::SetRowsChecked(const TreeRows& rows, bool checked)
{
    if (!mCheckBoxMode)
        return;
    for (const auto& row : rows)
        mRowItems.SetChecked(row, checked);
    UpdateCheckBoxes();
}

void MediaBrowserListView::SetAllRowsChecked(bool checked)
{
    if (!mCheckBoxMode)
        return;
    mRowItems.SetAllChecked(checked);
    UpdateCheckBoxes();
}

void MediaBrowserListView::UpdateCheckBoxes()
{
    for (const auto& [row, checkBox] : mCheckBoxes) {
        if (const auto* entry = mRowItems.FindByRow(row))
            checkBox->SetValue(entry->mChecked);
    }
}

void MediaBrowserListView::OnRowVisibilityChanged(const TreeRowPtr& row)
{
    const auto* entry = mRowItems.FindByRow(row);
    if (!mCheckBoxMode || !entry || !mTree->IsRowVisible(row)) {
        // Drops the view's reference to the box when its row leaves the screen; the check itself
        // stays in mRowItems.
        mCheckBoxes.erase(row);
        return;
    }
    // A row that already has cell views is left alone, so repeated calls don't stack boxes in it.
    if (row->HasCellViews())
        return;

    const auto checkBox = vyrcore::utility::MakeRef<controls::UI_Checkbox>();
    const float height = row->GetCellRect(0).height;
    // The box shrinks to fit low rows and is centred in higher ones: a cell 23 high with a box of
    // 15 puts its top at 4.
    const float size = std::min(height, controls::kDefaultCheckSize);
    checkBox->UI_SetLocalRectF({0, (height - size) * 0.5f, size, size});
    checkBox->UI_SetLayoutBinding({.mLeft = true, .mVerticalCenter = true});
    // The focus stays with the list, so that its keys work after a click and Tab doesn't stop at every row.
    checkBox->SetWantsKeyboardFocus(false);
    // The value is set before the handler is attached, so that this initial state can't arrive as
    // a click.
    checkBox->SetValue(entry->mChecked);
    checkBox->NotifyWhenChanged(Bind(&MediaBrowserListView::OnCheckBoxClicked));

    // A cell view keeps its position, so the box stays leftmost when the user moves columns.
    row->GetCellView(0)->ChildPushBack(checkBox);
    checkBox->UI_Show(true);
    mCheckBoxes[row] = checkBox;
}

void MediaBrowserListView::OnCheckBoxClicked(const controls::UI_ControlChangedMessage& message)
{
    const auto* checkBox = dynamic_cast<const controls::UI_Checkbox*>(message.GetControl());
    // The box itself doesn't know its row; its parent cell view does.
    const auto* cellView =
        checkBox ? dynamic_cast<const controls::UI_MultiColumnTreeCellView*>(checkBox->UI_GetParent()) : nullptr;
    if (!cellView)
        return;

    const auto& row = cellView->GetTreeRow();
    // A click inside the selection applies to all of it, a click elsewhere to its own row. With
    // rows 2 to 5 selected, clicking the box of row 3 gives all four its new value, while clicking
    // that of row 8 changes row 8 alone and makes it the selection.
    const auto rows = mTree->IsRowSelected(row) ? mTree->GetSelectedRows() : TreeRows{row};
    SetRowsChecked(rows, checkBox->GetValue());
    mTree->SelectRows(rows, controls::SelectionChange::Replace);
    NotifyCheckStatusChanged();
}

void MediaBrowserListView::NotifyCheckStatusChanged()
{
    // Saved before the announcement, which is given the manager and not this view.
    SaveChecked(*mContentManagerPtr, *this);
    AnnounceCheckStatus(*mContentManagerPtr, mStationID);
}

} // namespace vyrmediabrowser
