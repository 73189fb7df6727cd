#include "tree/TreeInput.h"

#include <vyrui/NodeManager.h>

#include <algorithm>
#include <cmath>

namespace vyrui::detail {
namespace {

using controls::Notification;
using controls::SelectionChange;
using ui::KeyboardCode;
using ui::Modifier;

// More than a hand shakes during a click.
constexpr float kDragDistance = 6;

/// Follows a press on a row, until it turns out to be a drag or a click.
class RowPress final : public ui::InputCapture
{
public:
    RowPress(TreeState& state, const ui::MouseEvent& press, std::function<void()> onClick)
        : InputCapture(&state.mTree, press)
        , mState(state)
        , mOnClick(std::move(onClick))
    {}

    bool OnCapturedMouseEvent(const ui::MouseEvent& event) override
    {
        const boost::intrusive_ptr<RowPress> alive(this);
        if (event.GetAction() == ui::PointerAction::Release && event.GetButton() == ui::MouseButton::Left) {
            ui::UI_NodeManager::Get().EndInputCapture();
            if (mOnClick)
                mOnClick();
        } else if (event.GetAction() == ui::PointerAction::Move && StartsDrag(event.GetPosition())) {
            ui::UI_NodeManager::Get().EndInputCapture();
            mState.mRowsBeingDragged(event);
        }
        return true;
    }

private:
    bool StartsDrag(PointF point) const
    {
        const PointF start = GetStartEvent().GetPosition();
        return mState.mRowsBeingDragged && mState.mTree.IsAnyRowSelected() &&
               std::hypot(point.x - start.x, point.y - start.y) >= kDragDistance;
    }

    TreeState& mState; ///< The capture keeps the tree alive.
    std::function<void()> mOnClick;
};

/// Selects from the anchor towards `row`.
void SelectRange(TreeState& state, const TreeRowPtr& row, SelectionChange change)
{
    if (!state.mRows.Contains(state.mAnchor))
        state.mAnchor = row;
    state.mCursor = row;

    const auto from = state.mRows.FindNearestOpened(*state.mAnchor);
    const auto to = state.mRows.FindNearestOpened(*row);
    const auto& opened = state.mRows.GetOpened();
    TreeRows range(opened.begin() + std::min(from, to), opened.begin() + std::max(from, to) + 1);
    if (to < from)
        std::ranges::reverse(range);
    state.Select(std::move(range), change, Notification::Send);
}

void PressRow(TreeState& state, const ui::MouseEvent& press, const TreeRowPtr& row)
{
    const auto modifiers = press.GetModKey();
    const bool extends = state.mMultipleSelections && modifiers.Has(Modifier::Extend);
    const bool toggles = state.mInSelectMode || (state.mMultipleSelections && modifiers.Has(Modifier::Toggle));

    // A press on a selected row changes nothing until it is released, so that the whole selection can be dragged.
    const bool waits = !extends && RowSelection::Contains(*row);
    const auto onClick = [&state, row, toggles] {
        if (toggles) {
            state.mAnchor = state.mCursor = row;
            state.Deselect(row);
        } else {
            state.mTree.SelectRow(row, SelectionChange::Replace);
        }
    };
    ui::UI_NodeManager::Get().BeginInputCapture(
        vyrcore::utility::MakeRef<RowPress>(state, press, waits ? onClick : std::function<void()>()));

    const auto change = toggles ? SelectionChange::Add : SelectionChange::Replace;
    if (extends)
        SelectRange(state, row, change);
    else if (!waits)
        state.mTree.SelectRow(row, change);
}

void DoubleClickRow(TreeState& state, const TreeRowPtr& row)
{
    if (state.IsExpandable(*row))
        state.SetOpen(row, !row->IsOpen());
    if (state.mRowDoubleClicked && state.mRows.Contains(row))
        state.mRowDoubleClicked(row);
}

bool IsOnTriangle(const TreeState& state, const Row& row, PointF point)
{
    const RectF triangle = state.GetTriangleRect(row);
    return state.IsExpandable(row) && point.x >= triangle.x && point.x < triangle.Right();
}

/// Without a cursor, every step starts above the first row.
bool MoveCursor(TreeState& state, std::ptrdiff_t steps, ui::Modifiers modifiers)
{
    if (!modifiers.IsEmpty() && modifiers != Modifier::Extend)
        return false;
    const auto count = std::ssize(state.mRows.GetOpened());
    if (count == 0)
        return true;

    const auto from = state.mRows.Contains(state.mCursor)
                          ? static_cast<std::ptrdiff_t>(state.mRows.FindNearestOpened(*state.mCursor))
                          : -1;
    const auto row = state.mTree.GetRow(std::clamp<std::ptrdiff_t>(from + steps, 0, count - 1));
    state.mTree.ScrollRowIntoView(row);
    if (state.mMultipleSelections && modifiers.Has(Modifier::Extend))
        SelectRange(state, row, SelectionChange::Replace);
    else
        state.mTree.SelectRow(row, SelectionChange::Replace);
    return true;
}

} // namespace

void HandleLeftPress(TreeState& state, const ui::MouseEvent& press, PointF point)
{
    const auto row = state.GetRowAt(point.y);
    const bool again = std::exchange(state.mClickedRow, row) == row && press.GetClickCount() == 2;
    const bool plain = press.GetModKey().IsEmpty();

    if (!row) {
        if (plain && state.mDeselectOnEmptyClick)
            state.mTree.DeselectAllRows();
    } else if (IsOnTriangle(state, *row, point)) {
        state.SetOpen(row, !row->IsOpen());
    } else if (again && plain) {
        DoubleClickRow(state, row);
    } else {
        PressRow(state, press, row);
    }
}

bool HandleArrowKey(TreeState& state, KeyboardCode code, ui::Modifiers modifiers)
{
    if (code != KeyboardCode::Up && code != KeyboardCode::Down)
        return false;
    return MoveCursor(state, code == KeyboardCode::Up ? -1 : 1, modifiers);
}

bool HandlePagingKey(TreeState& state, KeyboardCode code, ui::Modifiers modifiers, int rowsPerPage)
{
    const auto allRows = static_cast<std::ptrdiff_t>(state.mRows.Count());
    switch (code) {
    case KeyboardCode::Home:
        return MoveCursor(state, -allRows, modifiers);
    case KeyboardCode::End:
        return MoveCursor(state, allRows, modifiers);
    case KeyboardCode::PageUp:
        return MoveCursor(state, -rowsPerPage, modifiers);
    case KeyboardCode::PageDown:
        return MoveCursor(state, rowsPerPage, modifiers);
    default:
        return false;
    }
}

} // namespace vyrui::detail
