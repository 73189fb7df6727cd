/*
 * The tree's public methods, almost all of which work on the TreeState behind mState: mRows holds
 * the rows, mColumns the columns, and mRowsOnScreen what is visible. Changes to rows, columns and
 * looks are stored there and announced with NoteChange. Changes that the header's sections have to
 * follow also set mColumnsChanged, which makes HeaderWidget ignore its own signals meanwhile.
 * Several row methods ask mRows.Contains first, since a caller may hold a row that the tree no
 * longer has.
 */
#include "Widgets.h"
#include "tree/HeaderWidget.h"
#include "tree/TreeWidget.h"

#include <cmath>

namespace vyrui::controls {

using detail::TreeState;
using detail::TreeWidget;

RectF UI_MultiColumnTreeRow::GetCellRect(unsigned position) const
{
    // A row that belongs to no tree has no cells, so it gives an empty rectangle.
    return mTree ? mTree->mState->GetCellRect(*this, position) : RectF();
}

UI_MultiColumnTreeCellView* UI_MultiColumnTreeRow::GetCellView(unsigned position)
{
    return mTree ? mTree->mState->mRowsOnScreen.GetCellView(*this, position) : nullptr;
}

bool UI_MultiColumnTreeRow::HasCellViews() const
{
    return mTree && mTree->mState->mRowsOnScreen.HasCellViews(*this);
}

UI_MultiColumnTree::UI_MultiColumnTree(unsigned numberOfColumns, float rowHeight)
    : mState(std::make_unique<TreeState>(*this, numberOfColumns))
{
    // Uses the setter so that the rounding and the minimum apply here too; it needs mState, which
    // the initializer has already made.
    SetRowHeight(rowHeight);
}

UI_MultiColumnTree::~UI_MultiColumnTree() = default;

QWidget* UI_MultiColumnTree::CreateWidget(QWidget* parent)
{
    auto* widget = new TreeWidget(*this, parent);
    // A header row set before the widget existed gets its widget here; SetHeaderRow handles the
    // opposite order.
    if (mState->mHeader)
        detail::AdoptWidget(*mState->mHeader, widget->GetHeader());
    return widget;
}

// Null until the tree has a widget of its own.
QWidget* UI_MultiColumnTree::GetWidgetForChildren() const
{
    const auto* widget = TreeWidget::Of(*this);
    return widget ? widget->viewport() : nullptr;
}

// Looks

void UI_MultiColumnTree::SetAllowChildren(bool allow)
{
    mState->mAllowChildren = allow;
    mState->NoteChange();
}

void UI_MultiColumnTree::SetDrawGridLines(GridLines lines)
{
    mState->mGridLines = lines;
    mState->NoteChange();
}

void UI_MultiColumnTree::SetRowHeight(float height)
{
    // Rows are whole pixels high and never vanish: 17.2 becomes 18, and zero or less becomes 1.
    mState->mRowHeight = std::max(1, static_cast<int>(std::ceil(height)));
    mState->NoteChange();
}

float UI_MultiColumnTree::GetFullOpenedRowsHeight() const
{
    // The frame counts twice, for top and bottom, and the header only if there is one. The sum
    // covers the opened rows, not every row in the tree.
    const int around = 2 * TreeState::kFrameWidth + (mState->mHeader ? TreeState::kHeaderHeight : 0);
    return static_cast<float>(mState->mRows.GetOpened().size() * mState->mRowHeight + around);
}

void UI_MultiColumnTree::DrawBackground(pintrix::Pintrix* context, const RectF& rect)
{
    if (mState->mDrawBackground)
        mState->mDrawBackground(context, rect);
}

void UI_MultiColumnTree::DrawFrame(pintrix::Pintrix* context)
{
    ui::DrawOutline(context, UI_GetLocalRectF(), ui::GetColor(ui::ColorID::ControlBorder), 0, TreeState::kFrameWidth);
}

// Columns

void UI_MultiColumnTree::SetNumberOfColumns(unsigned count)
{
    // Starts afresh even if the count is the same: names are empty, widths are the default, the
    // order follows the identifiers, and column 0 sorts ascending.
    mState->mColumns = detail::Columns(count);
    mState->mColumnsChanged = true;
    mState->NoteChange();
}

void UI_MultiColumnTree::SetColumnWidth(ColumnID column, float width)
{
    // Stores the new width and compares the old one in a single step, so setting the same width
    // again causes no update. An unknown column throws before anything changes.
    if (std::exchange(mState->mColumns.Get(column).mWidth, width) == width)
        return;
    mState->mColumnsChanged = true;
    mState->NoteChange();
}

void UI_MultiColumnTree::SetHeaderRow(boost::intrusive_ptr<UI_MultiColumnTreeHeaderRow> header)
{
    // The header must not be null, as it is used below without a check. The local pointer keeps
    // the previous header alive until it has left the tree.
    if (const auto before = std::exchange(mState->mHeader, header))
        before->UI_RemoveFromParent();
    ChildPushBack(header);
    if (auto* widget = TreeWidget::Of(*this))
        detail::AdoptWidget(*header, widget->GetHeader());
    header->UI_Show(true);

    mState->mColumnsChanged = true;
    mState->NoteChange();
}

UI_MultiColumnTreeHeaderRow* UI_MultiColumnTree::GetHeaderRow() const
{
    return mState->mHeader.get();
}

// Rows

TreeRowPtr UI_MultiColumnTree::CreateAndAppendRow(const TreeRowPtr& parent, RowState state)
{
    // A null parent is allowed and is passed on as such; a parent that is not in this tree gives a
    // null row.
    if (parent && !mState->mRows.Contains(parent))
        return nullptr;
    mState->NoteChange();
    return mState->mRows.Append(parent.get(), state == RowState::Open);
}

void UI_MultiColumnTree::RemoveRow(const TreeRowPtr& row)
{
    // RemoveRow and RemoveChildRows suppress the notification, while RemoveRows, and RemoveAllRows
    // through it, send it.
    mState->Remove({row}, Notification::Suppress);
}

void UI_MultiColumnTree::RemoveChildRows(const TreeRowPtr& row)
{
    if (row)
        mState->Remove(row->GetChildRows(), Notification::Suppress);
}

void UI_MultiColumnTree::RemoveRows(const TreeRows& rows)
{
    mState->Remove(rows, Notification::Send);
}

void UI_MultiColumnTree::RemoveAllRows()
{
    mState->mMustScrollToTop = true;
    RemoveRows(mState->mRows.GetTopRows());
}

std::size_t UI_MultiColumnTree::CountRows() const
{
    return mState->mRows.Count();
}

TreeRows UI_MultiColumnTree::GetOpenedRows() const
{
    const auto& opened = mState->mRows.GetOpened();
    // A copy, so the caller can open, close or remove rows while going through it.
    return {opened.begin(), opened.end()};
}

TreeRowPtr UI_MultiColumnTree::GetRow(std::size_t index) const
{
    const auto& opened = mState->mRows.GetOpened();
    // The index counts opened rows only, as in GetRowIndex, so it shifts when a row above is
    // opened or closed. An index past the end gives null.
    return index < opened.size() ? opened[index] : nullptr;
}

std::optional<std::size_t> UI_MultiColumnTree::GetRowIndex(const TreeRowPtr& row) const
{
    return mState->mRows.Contains(row) ? mState->mRows.FindOpened(*row) : std::nullopt;
}

void UI_MultiColumnTree::OpenRow(const TreeRowPtr& row)
{
    mState->SetOpen(row, true);
}

void UI_MultiColumnTree::CloseRow(const TreeRowPtr& row)
{
    mState->SetOpen(row, false);
}

bool UI_MultiColumnTree::IsRowOpen(const TreeRowPtr& row) const
{
    return mState->mRows.Contains(row) && row->IsOpen();
}

void UI_MultiColumnTree::SetRowHasCustomChild(const TreeRowPtr& row, bool hasCustomChild)
{
    if (!mState->mRows.Contains(row))
        return;
    // The exchange has to stay on the left of the condition, so that the flag is stored even for a
    // row that is off screen; only the update is skipped for such a row.
    if (std::exchange(row->mHasCustomChild, hasCustomChild) != hasCustomChild && IsRowVisible(row))
        mState->NoteChange();
}

bool UI_MultiColumnTree::IsRowVisible(const TreeRowPtr& row) const
{
    // True only for a row that is on screen now; an opened row that is scrolled out of view does
    // not count.
    return mState->mRows.Contains(row) && mState->mRowsOnScreen.Contains(*row);
}

void UI_MultiColumnTree::ScrollRowIntoView(const TreeRowPtr& row)
{
    // There is room for one row only: a later call replaces a request that has not been carried
    // out.
    mState->mRowToReveal = row;
    mState->NoteChange();
}

// A row sorting function takes over completely, and the sort column and direction are not
// consulted here. Otherwise rows are compared by the text that mCellSortData gives for the sort
// column; without that function they keep their order.
void UI_MultiColumnTree::SortTree()
{
    auto& state = *mState;
    state.NoteChange();
    if (state.mRowSorting) {
        state.mRows.Sort(state.mRowSorting);
        return;
    }
    // SetSortColumn accepts any number, and GetPosition below would throw for a column that does
    // not exist.
    if (!state.mCellSortData || state.mColumns.mSortColumn >= state.mColumns.Count())
        return;

    // The function for the sort text takes the displayed position, not the identifier: with the
    // order 2, 0, 1, column 0 is asked for as position 1.
    const unsigned position = state.mColumns.GetPosition(state.mColumns.mSortColumn);
    const bool ascending = state.mColumns.mSortDirection == SortDirection::Ascending;
    // A copy: whoever gave it may take it back while it compares.
    const auto comparison =
        state.mHeader && vyrcore::IsInstalled(state.mHeader->mStringSorting) ? state.mHeader->mStringSorting : nullptr;
    state.mRows.SortByText(
        [&](const TreeRowPtr& row) {
            auto text = state.mCellSortData(row, position);
            // An installed comparison gets the text untouched and decides about case itself. The
            // plain comparison needs folded text, or "b" and "B" would be sorted apart.
            return comparison ? std::move(text) : vyrcore::utility::FoldCase(text);
        },
        [&](const UTF16String& a, const UTF16String& b) {
            // Descending order swaps the arguments instead of negating the result. Equal texts
            // then still compare as false both ways, which a sort requires; a negated "less" would
            // put each before the other.
            const auto& first = ascending ? a : b;
            const auto& second = ascending ? b : a;
            return comparison ? (*comparison)(first, second) : first < second;
        });
}

// Callbacks

void UI_MultiColumnTree::SetDrawCellOfRowCallback(DrawCellFunction callback)
{
    // Like the other setters below, this only stores the function and does not call NoteChange.
    mState->mDrawCell = std::move(callback);
}

void UI_MultiColumnTree::SetDrawTreeBackgroundCallback(DrawBackgroundFunction callback)
{
    mState->mDrawBackground = std::move(callback);
}

void UI_MultiColumnTree::SetCellSortDataFunction(CellSortDataFunction function)
{
    mState->mCellSortData = std::move(function);
}

void UI_MultiColumnTree::SetRowSortingFunction(RowSortingFunction function)
{
    // The rows are not sorted again here; the function takes effect with the next SortTree, and an
    // empty one brings back sorting by text.
    mState->mRowSorting = std::move(function);
}

void UI_MultiColumnTree::SetRowVisibilityChangedCallback(RowFunction callback)
{
    mState->mRowVisibilityChanged = std::move(callback);
}

void UI_MultiColumnTree::SetRowOpenStateChangedCallback(RowOpenStateFunction callback)
{
    mState->mRowOpenStateChanged = std::move(callback);
}

void UI_MultiColumnTree::SetColumnsChangedCallback(ColumnsChangedFunction callback)
{
    mState->mUserChangedColumns = std::move(callback);
}

} // namespace vyrui::controls
