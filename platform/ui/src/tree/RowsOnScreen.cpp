#include "tree/RowsOnScreen.h"

namespace vyrui::detail {

bool RowsOnScreen::HasCellViews(const Row& row) const
{
    const auto found = mRows.find(&row);
    return found != mRows.end() && !found->second.mCellViews.empty();
}

controls::UI_MultiColumnTreeCellView* RowsOnScreen::GetCellView(Row& row, unsigned position)
{
    const auto found = mRows.find(&row);
    if (found == mRows.end())
        return nullptr;

    auto& view = found->second.mCellViews[position];
    if (!view) {
        view = vyrcore::utility::MakeRef<controls::UI_MultiColumnTreeCellView>(&row);
        Place(*view, position);
        mTree.ChildPushBack(view);
        view->UI_Show(true);
    }
    return view.get();
}

TreeRows RowsOnScreen::Update(const TreeRows& rows, PointF scrollOffset)
{
    mScrollOffset = scrollOffset;

    auto before = std::exchange(mRows, {});
    TreeRows arrived;
    for (const auto& row : rows) {
        if (auto staying = before.extract(row.get())) {
            for (const auto& [position, view] : staying.mapped().mCellViews)
                Place(*view, position);
            mRows.insert(std::move(staying));
        } else {
            mRows[row.get()].mRow = row;
            arrived.push_back(row);
        }
    }

    TreeRows changed;
    for (const auto& [row, gone] : before) {
        for (const auto& [position, view] : gone.mCellViews)
            view->UI_RemoveFromParent();
        changed.push_back(gone.mRow);
    }
    changed.insert(changed.end(), arrived.begin(), arrived.end());
    return changed;
}

void RowsOnScreen::Place(controls::UI_MultiColumnTreeCellView& view, unsigned position) const
{
    const RectF cell = view.GetTreeRow()->GetCellRect(position);
    view.UI_SetLocalRectF({cell.x - mScrollOffset.x, cell.y - mScrollOffset.y, cell.width, cell.height});
}

} // namespace vyrui::detail
