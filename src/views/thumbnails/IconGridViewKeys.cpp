/*
 * Turns arrow and paging keys into changes of the selection. `DoNavigationKey` filters the events,
 * and the methods below it find a target index, which is then either selected alone or joined to
 * the selection by a range. Targets are worked out among the unfiltered items, and `kNoIndex`
 * stands for a move that leads nowhere.
 */
#include "views/thumbnails/IconGridView.h"

#include "views/IntGeometry.h"

namespace vyrmediabrowser {

using vyrui::ui::KeyboardCode;

bool IconGridView::DoNavigationKey(const vyrui::ui::KeyboardEvent& event)
{
    // The comparison is with the whole set of modifiers, so Extend together with another one is
    // turned down by the next test.
    const bool extend = event.GetModKey() == vyrui::ui::Modifier::Extend;
    if (event.GetType() != vyrui::ui::KeyboardEventType::KeyDown || !(extend || event.GetModKey().IsEmpty()))
        return false;

    const KeyboardCode code = event.GetKeyboardCode();
    if (code == KeyboardCode::Left || code == KeyboardCode::Right || code == KeyboardCode::Up ||
        code == KeyboardCode::Down) {
        // Where multiple selection is not allowed, an extended arrow acts like a plain one.
        DoArrowKey(code, extend && mConfiguration.mAllowMultipleSelection);
        UI_GainKeyboardFocus(vyrui::ui::FocusReason::Program);
        return true;
    }
    if (extend)
        return false;

    // The paging keys travel on, although they have been acted on.
    if (code == KeyboardCode::Home)
        MoveSelectionTo(GetNextVisibleIndex(kNoIndex));
    else if (code == KeyboardCode::End)
        MoveSelectionTo(GetPreviousVisibleIndex(GetItemCount()));
    else if (code == KeyboardCode::PageUp)
        MovePages(-1);
    else if (code == KeyboardCode::PageDown)
        MovePages(1);
    return false;
}

void IconGridView::DoArrowKey(KeyboardCode code, bool extend)
{
    if (!HasSelection()) {
        MoveSelectionTo(GetNextVisibleIndex(kNoIndex));
        return;
    }

    const bool backward = code == KeyboardCode::Left || code == KeyboardCode::Up;
    const bool vertical = code == KeyboardCode::Up || code == KeyboardCode::Down;

    // What is added goes to the end of the order, so the first index stays put while the selection grows backward.
    Index start = backward ? GetAnchorIndex() : GetFocusIndex();
    // The anchor stays at the index selected first, so the next step must start from the far end
    // of the run. If 5 and then 4 were selected, the anchor is 5, the run starts at 4, and Left
    // adds 3.
    if (backward && extend)
        start = GetStartOfSelectedRun(start);

    Index target = backward ? GetPreviousVisibleIndex(start) : GetNextVisibleIndex(start);
    // An extended move past the last row takes in the rest. Of 10 unfiltered items in 4 columns,
    // Down from 8 would reach 12, so the target becomes 9; without extending, nothing happens.
    if (vertical) {
        target = GetIndexRowsAway(start, backward ? -1 : 1);
        if (target == kNoIndex && extend)
            target = backward ? 0 : GetItemCount() - 1;
    }
    if (target == kNoIndex)
        return;

    if (extend) {
        SelectRange(target, backward ? GetFocusIndex() : GetAnchorIndex());
        EnsureIndexVisible(target);
        SelectionChanged();
    } else {
        MoveSelectionTo(target);
    }
}

IconGridView::Index IconGridView::GetStartOfSelectedRun(Index index) const
{
    // Steps over filtered items, and relies on `IsIndexSelected` being false for `kNoIndex` to
    // stop at the first item.
    while (IsIndexSelected(GetPreviousVisibleIndex(index)))
        index = GetPreviousVisibleIndex(index);
    return index;
}

IconGridView::Index IconGridView::GetIndexRowsAway(Index index, int rows) const
{
    // Rows are counted in visible indices, because only those match cells. Up from visible index 2
    // in 4 columns gives -2, which holds no item.
    const Index target = IndexOfVisible(VisibleIndexOf(index) + Index{rows} * mLayout.GetColumns());
    return HasItemAt(target) ? target : kNoIndex;
}

void IconGridView::MovePages(int pages)
{
    const KRB::ParamRect view = mLayout.GetViewRect();
    // A single selected cell keeps its place relative to the view as the page turns; otherwise the
    // page counts from the view's top left corner.
    KRB::ParamPoint point = GetTopLeft(GetSelectionCount() == 1 ? GetIndexRect(GetFocusIndex()) : view);
    point.y += pages * view.Height();

    // Without a vertical bar, or where the point has no item, the move goes to the first or last
    // unfiltered item.
    if (const Index target = IndexAtPoint(point); mVerticalScrollBar && HasItemAt(target))
        MoveSelectionTo(target);
    else
        MoveSelectionTo(pages < 0 ? GetNextVisibleIndex(kNoIndex) : GetPreviousVisibleIndex(GetItemCount()));
}

void IconGridView::MoveSelectionTo(Index index)
{
    // Home or End in a grid with no unfiltered items arrives here with `kNoIndex`, and leaves the
    // selection alone.
    if (index == kNoIndex)
        return;
    SelectOnly(index);
    EnsureIndexVisible(index);
    SelectionChanged();
}

} // namespace vyrmediabrowser
