/*
 * Gives access to a tree's columns without storing any: names, widths, order and sorting live in
 * the tree's state, which every accessor reaches through GetTree. Drawing and the cursor are
 * handed to the HeaderWidget, if the row has one. Only the string comparison is kept here, where
 * the tree's SortTree picks it up.
 */
#include "tree/HeaderWidget.h"

#include <stdexcept>

namespace vyrui::controls {

UI_MultiColumnTreeHeaderRow::UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree& tree)
    : mTree(&tree)
{}

UI_MultiColumnTreeHeaderRow::~UI_MultiColumnTreeHeaderRow() = default;

UI_MultiColumnTree& UI_MultiColumnTreeHeaderRow::GetTree() const
{
    // The reference to the tree is weak, because a caller may hold the row for longer than the
    // tree exists.
    if (auto* tree = mTree.Get())
        return *tree;
    throw std::logic_error("The header row has outlived its tree");
}

ColumnID UI_MultiColumnTreeHeaderRow::GetColumnAt(unsigned position) const
{
    return GetTree().mState->mColumns.GetColumnAt(position);
}

unsigned UI_MultiColumnTreeHeaderRow::GetIndexOfColumn(ColumnID column) const
{
    return GetTree().mState->mColumns.GetPosition(column);
}

void UI_MultiColumnTreeHeaderRow::SetColumnName(ColumnID column, UTF16String name)
{
    auto& state = *GetTree().mState;
    state.mColumns.Get(column).mName = std::move(name);
    state.NoteChange();
}

void UI_MultiColumnTreeHeaderRow::SetColumnWidth(ColumnID column, float width)
{
    // Goes through the tree, which also sets mColumnsChanged when the width differs; the name and
    // the sorting need only NoteChange.
    GetTree().SetColumnWidth(column, width);
}

float UI_MultiColumnTreeHeaderRow::GetColumnWidth(ColumnID column) const
{
    // The width as it was set, neither rounded nor limited, unlike the one that is displayed.
    return GetTree().mState->mColumns.Get(column).mWidth;
}

void UI_MultiColumnTreeHeaderRow::SetSortColumn(ColumnID column, SortDirection direction)
{
    auto& state = *GetTree().mState;
    // Only records the choice; the rows keep their order until SortTree is called. The column is
    // not checked here.
    state.mColumns.mSortColumn = column;
    state.mColumns.mSortDirection = direction;
    state.NoteChange();
}

ColumnID UI_MultiColumnTreeHeaderRow::GetSortColumn() const
{
    return GetTree().mState->mColumns.mSortColumn;
}

bool UI_MultiColumnTreeHeaderRow::IsSortDirectionAscending() const
{
    return GetTree().mState->mColumns.mSortDirection == SortDirection::Ascending;
}

void UI_MultiColumnTreeHeaderRow::SetStringSortingCallback(StringSortingCallback callback)
{
    mStringSorting = std::move(callback);
}

void UI_MultiColumnTreeHeaderRow::UI_Draw(pintrix::Pintrix* context)
{
    // The cast gives null when there is no widget yet, and then nothing is drawn.
    if (const auto* widget = dynamic_cast<const detail::HeaderWidget*>(GetWidget()))
        widget->DrawColumns(context);
}

bool UI_MultiColumnTreeHeaderRow::UI_DoCursor(ui::UI_Node* /*target*/, PointF point, ui::Modifiers /*modifiers*/)
{
    const auto* widget = dynamic_cast<const detail::HeaderWidget*>(GetWidget());
    if (!widget || !widget->IsOnColumnEdge(point.x))
        return false;
    SetColumnResizeCursor();
    return true;
}

} // namespace vyrui::controls
