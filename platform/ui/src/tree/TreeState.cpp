#include "tree/TreeState.h"

#include "Widgets.h"
#include "tree/TreeWidget.h"
#include "tree/Triangle.h"

namespace vyrui::detail {

using controls::Notification;
using controls::SelectionChange;

TreeState::TreeState(Tree& tree, unsigned numberOfColumns)
    : mTree(tree)
    , mRows(tree)
    , mRowsOnScreen(tree)
    , mColumns(numberOfColumns)
{}

void TreeState::NoteChange() const
{
    if (auto* widget = TreeWidget::Of(mTree))
        widget->ScheduleRefresh();
}

RectF TreeState::GetCellRect(const Row& row, unsigned position) const
{
    const auto index = mRows.FindOpened(row);
    if (!index || position >= mColumns.Count())
        return {};

    const int width = mColumns.GetWidthAt(position);
    const int margin = mAllowChildren ? (RowTree::GetDepth(row) + 1) * kIndentation : kListMargin;
    const int indent = position == 0 ? margin : 0;
    return {static_cast<float>(mColumns.GetLeftAt(position) + indent), static_cast<float>(*index * mRowHeight),
            static_cast<float>(std::max(0, width - indent)), static_cast<float>(mRowHeight)};
}

RectF TreeState::GetTriangleRect(const Row& row) const
{
    const RectF cell = GetCellRect(row, 0);
    return {cell.x - kIndentation, cell.y, kIndentation, cell.height};
}

TreeRowPtr TreeState::GetRowAt(float y) const
{
    return y < 0 ? nullptr : mTree.GetRow(static_cast<std::size_t>(y) / mRowHeight);
}

void TreeState::Select(TreeRows rows, SelectionChange change, Notification notification)
{
    std::erase_if(rows, [&](const auto& row) { return !mRows.Contains(row); });
    if (!mMultipleSelections && !rows.empty()) {
        rows = {rows.back()};
        change = SelectionChange::Replace;
    }

    const auto deselected = change == SelectionChange::Replace ? mSelection.KeepOnly(rows) : TreeRows();
    bool changed = !deselected.empty();
    for (const auto& row : rows)
        changed |= mSelection.Add(row);

    if (!rows.empty() && !mTree.IsRowSelected(mAnchor)) {
        mAnchor = rows.front();
        mCursor = rows.back();
    }
    if (changed)
        NoteSelectionChange(deselected, notification);
}

void TreeState::Deselect(const TreeRowPtr& row)
{
    if (mRows.Contains(row) && mSelection.Remove(*row))
        NoteSelectionChange({row}, Notification::Send);
}

void TreeState::Remove(const TreeRows& rows, Notification notification)
{
    TreeRows removed;
    for (const auto& row : rows) {
        if (mRows.Contains(row))
            mRows.Remove(row, removed);
    }
    if (removed.empty())
        return;
    NoteChange();

    TreeRows deselected;
    for (const auto& row : removed) {
        if (mSelection.Remove(*row))
            deselected.push_back(row);
    }
    if (!deselected.empty())
        NoteSelectionChange(deselected, notification);
}

void TreeState::NoteSelectionChange(const TreeRows& deselected, Notification notification) const
{
    NoteChange();
    if (notification == Notification::Send && mSelectionChanged) {
        const vyrcore::threads::UserInterfaceCall call;
        mSelectionChanged(deselected);
    }
}

void TreeState::NoteColumnsChange() const
{
    NoteChange();
    if (mUserChangedColumns) {
        const vyrcore::threads::UserInterfaceCall call;
        mUserChangedColumns();
    }
}

void TreeState::SetOpen(TreeRowPtr row, bool open)
{
    if (!mRows.Contains(row) || row->IsOpen() == open)
        return;
    mRows.SetOpen(*row, open);
    NoteChange();
    if (mRowOpenStateChanged) {
        const vyrcore::threads::UserInterfaceCall call;
        mRowOpenStateChanged(row, open);
    }
}

void TreeState::DrawRow(pintrix::Pintrix* context, std::size_t index, PointF scrollOffset, float width) const
{
    const TreeRowPtr row = mTree.GetRow(index);
    if (!row)
        return;

    auto& surface = *context->GetSurface();
    const auto onScreen = [&](const RectF& rect) {
        return RectF{rect.x - scrollOffset.x, rect.y - scrollOffset.y, rect.width, rect.height};
    };
    const RectF band{0, static_cast<float>(index * mRowHeight) - scrollOffset.y, width, static_cast<float>(mRowHeight)};
    auto lineColor = ui::GetColor(ui::ColorID::Divider);
    lineColor.alpha = kGridLineOpacity;

    if (RowSelection::Contains(*row))
        surface.FillRect(ui::GetColor(mSelectionColor ? mSelectionColor() : ui::ColorID::SelectedRow), band);
    if (mGridLines.mBetweenRows)
        surface.FillRect(lineColor, {0, band.Bottom() - 1, width, 1});
    if (IsExpandable(*row))
        DrawTriangle(context, onScreen(GetTriangleRect(*row)), row->IsOpen() ? Pointing::Down : Pointing::Right);

    for (unsigned position = 0; position < mColumns.Count(); ++position) {
        const RectF cell = onScreen(GetCellRect(*row, position));
        if (cell.IsEmpty() || cell.Right() <= 0 || cell.x >= width)
            continue;
        if (mGridLines.mBetweenColumns)
            surface.FillRect(lineColor, {cell.Right() - 1, cell.y, 1, cell.height});
        if (mDrawCell) {
            const pintrix::SavedSurfaceState saved(surface);
            surface.ClipToRect(cell);
            mDrawCell(context, row, position, cell);
        }
    }
}

} // namespace vyrui::detail
