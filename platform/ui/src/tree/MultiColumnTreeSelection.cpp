#include "tree/TreeState.h"

namespace vyrui::controls {

void UI_MultiColumnTree::SetSupportMultipleSelections(bool support)
{
    mState->mMultipleSelections = support;
}

bool UI_MultiColumnTree::GetSupportMultipleSelections() const
{
    return mState->mMultipleSelections;
}

void UI_MultiColumnTree::SetSupportDeselectAllOnEmptyTreeClick(bool support)
{
    mState->mDeselectOnEmptyClick = support;
}

void UI_MultiColumnTree::SetInSelectMode(bool inSelectMode)
{
    mState->mInSelectMode = inSelectMode;
}

void UI_MultiColumnTree::SelectRow(const TreeRowPtr& row, SelectionChange change, Notification notification)
{
    if (!mState->mRows.Contains(row))
        return;
    mState->mAnchor = mState->mCursor = row;
    mState->Select({row}, change, notification);
}

void UI_MultiColumnTree::SelectRows(const TreeRows& rows, SelectionChange change, Notification notification)
{
    mState->Select(rows, change, notification);
}

void UI_MultiColumnTree::SelectAllRows(Notification notification)
{
    if (mState->mMultipleSelections)
        mState->Select(GetOpenedRows(), SelectionChange::Add, notification);
}

void UI_MultiColumnTree::DeselectAllRows(Notification notification)
{
    mState->Select({}, SelectionChange::Replace, notification);
}

TreeRows UI_MultiColumnTree::GetSelectedRows(std::size_t skipped) const
{
    return mState->mSelection.Get(skipped);
}

std::size_t UI_MultiColumnTree::CountSelectedRows() const
{
    return mState->mSelection.Count();
}

bool UI_MultiColumnTree::IsRowSelected(const TreeRowPtr& row) const
{
    return mState->mRows.Contains(row) && detail::RowSelection::Contains(*row);
}

TreeRowPtr UI_MultiColumnTree::GetAnchorRow() const
{
    return mState->mRows.Contains(mState->mAnchor) ? mState->mAnchor : nullptr;
}

TreeRowPtr UI_MultiColumnTree::GetCursorRow() const
{
    return mState->mRows.Contains(mState->mCursor) ? mState->mCursor : nullptr;
}

void UI_MultiColumnTree::SetAnchorAndCursorRows(const TreeRowPtr& anchor, const TreeRowPtr& cursor)
{
    if (mState->mRows.Contains(anchor))
        mState->mAnchor = anchor;
    if (mState->mRows.Contains(cursor))
        mState->mCursor = cursor;
}

void UI_MultiColumnTree::SetRowsSelectionChangedCallback(SelectionChangedFunction callback)
{
    mState->mSelectionChanged = std::move(callback);
}

void UI_MultiColumnTree::SetRowSelectionColorCallback(SelectionColorFunction callback)
{
    mState->mSelectionColor = std::move(callback);
}

} // namespace vyrui::controls
