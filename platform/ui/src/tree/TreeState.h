#pragma once

#include "tree/Columns.h"
#include "tree/RowSelection.h"
#include "tree/RowsOnScreen.h"

namespace vyrui::detail {

/// Everything that a tree knows, with or without a widget. The node, its header row, its input and its widget share it.
struct TreeState
{
    using Tree = controls::UI_MultiColumnTree;

    static constexpr int kFrameWidth = 1;
    static constexpr int kHeaderHeight = 22;
    /// One level of an outline, and the room for a disclosure triangle.
    static constexpr int kIndentation = 16;
    /// Keeps what starts a list's row off the frame.
    static constexpr int kListMargin = 4;
    /// Grid lines guide the eye and must not compete with the text.
    static constexpr float kGridLineOpacity = 0.5f;

    TreeState(Tree& tree, unsigned numberOfColumns);

    /// Has the screen brought up to date before the next paint.
    void NoteChange() const;

    bool IsExpandable(const Row& row) const { return mAllowChildren && (row.HasChild() || row.HasCustomChild()); }

    /// These are measured from the top left corner of the first top-level row.
    RectF GetCellRect(const Row& row, unsigned position) const;
    RectF GetTriangleRect(const Row& row) const;
    TreeRowPtr GetRowAt(float y) const;

    /// Every change of the selection goes through one of these.
    void Select(TreeRows rows, controls::SelectionChange change, controls::Notification notification);
    void Deselect(const TreeRowPtr& row);
    void Remove(const TreeRows& rows, controls::Notification notification);

    void SetOpen(TreeRowPtr row, bool open);

    /// Draws the row at that index among the opened ones, over the whole of `width`.
    void DrawRow(pintrix::Pintrix* context, std::size_t index, PointF scrollOffset, float width) const;

    Tree& mTree;
    RowTree mRows;
    RowSelection mSelection;
    RowsOnScreen mRowsOnScreen;
    Columns mColumns;
    boost::intrusive_ptr<controls::UI_MultiColumnTreeHeaderRow> mHeader;

    int mRowHeight = 1;
    controls::GridLines mGridLines;
    bool mAllowChildren = false;
    bool mMultipleSelections = false;
    bool mDeselectOnEmptyClick = true;
    bool mInSelectMode = false;

    TreeRowPtr mAnchor;     ///< Where a range of selected rows starts.
    TreeRowPtr mCursor;     ///< Where the keys go on from.
    TreeRowPtr mClickedRow; ///< Where the first click of a double click fell.

    /// What the widget has yet to do.
    TreeRowPtr mRowToReveal;
    bool mMustScrollToTop = false;
    bool mColumnsChanged = false;

    Tree::DrawCellFunction mDrawCell;
    Tree::DrawBackgroundFunction mDrawBackground;
    Tree::SelectionColorFunction mSelectionColor;
    Tree::CellSortDataFunction mCellSortData;
    Tree::RowSortingFunction mRowSorting;
    Tree::RowFunction mRowVisibilityChanged;
    Tree::RowOpenStateFunction mRowOpenStateChanged;
    Tree::SelectionChangedFunction mSelectionChanged;
    Tree::RowFunction mRowDoubleClicked;
    Tree::RowsDraggedFunction mRowsBeingDragged;
    Tree::ContextMenuFunction mRowContextMenu;
    Tree::DropSupportFunction mDropSupport;
    Tree::ColumnsChangedFunction mUserChangedColumns;

    /// A change of the user's, by the header.
    void NoteColumnsChange() const;

private:
    void NoteSelectionChange(const TreeRows& deselected, controls::Notification notification) const;
};

} // namespace vyrui::detail
