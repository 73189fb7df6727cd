#pragma once

#include "views/list/RowItems.h"

namespace vyrmediabrowser {

/// Numbers the selected rows that show media files, from 1, in the order of their selection.
///
/// Each query looks only at the rows that were selected since the last one, so a selection that grows row by row
/// costs one pass in all. Its owner calls `Forget` when a row has lost the selection or has got another item.
class SelectionNumbers
{
public:
    SelectionNumbers(const vyrui::controls::UI_MultiColumnTree& tree, const RowItems& items)
        : mTree(tree)
        , mItems(items)
    {}

    /// 0 for a row that has no number.
    unsigned GetSelectionNumber(const vyrui::controls::TreeRowPtr& row);
    unsigned Count();
    void Forget();

private:
    void CatchUp();

    const vyrui::controls::UI_MultiColumnTree& mTree;
    const RowItems& mItems;
    boost::unordered_flat_map<const vyrui::controls::UI_MultiColumnTreeRow*, unsigned> mNumbers;
    std::size_t mRowsSeen = 0;
};

} // namespace vyrmediabrowser
