#pragma once

#include "tree/RowTree.h"

#include <map>

namespace vyrui::detail {

/// The rows that a tree has on screen, and the cell views that were asked of them.
class RowsOnScreen
{
public:
    explicit RowsOnScreen(controls::UI_MultiColumnTree& tree)
        : mTree(tree)
    {}

    bool Contains(const Row& row) const { return mRows.contains(&row); }
    bool HasCellViews(const Row& row) const;
    /// Null for a row that is not on screen.
    controls::UI_MultiColumnTreeCellView* GetCellView(Row& row, unsigned position);

    /// Takes the rows that are on screen now, and how far the tree is scrolled.
    /// Returns those that have left, then those that have come.
    TreeRows Update(const TreeRows& rows, PointF scrollOffset);

private:
    using CellViewPtr = boost::intrusive_ptr<controls::UI_MultiColumnTreeCellView>;

    struct Entry
    {
        TreeRowPtr mRow;
        std::map<unsigned, CellViewPtr> mCellViews;
    };

    void Place(controls::UI_MultiColumnTreeCellView& view, unsigned position) const;

    controls::UI_MultiColumnTree& mTree;
    std::map<const Row*, Entry> mRows;
    PointF mScrollOffset;
};

} // namespace vyrui::detail
