/*
 * Turns presses, moves, drags and timer ticks into selection, drags of items and automatic
 * scrolling. A press starts the marquee's tracking even on an item, and the moves that follow
 * decide whether it becomes a drag of the selection or a marquee. A press on a selected item
 * changes nothing until its release, so that the selection can still be dragged as a whole. A
 * marquee and a drag from elsewhere share one timer, which scrolls while the pointer is at or
 * beyond an edge.
 */
#include "views/thumbnails/IconGridView.h"

#include "views/IntGeometry.h"

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using vyrui::ui::Modifier;

constexpr int kAutoScrollTimerID = 0x3ADC092E;
constexpr unsigned kAutoScrollMilliseconds = 200;

// A drag from elsewhere scrolls when it is this near an edge, since it would be lost once it left the view.
constexpr int kAutoScrollMargin = 15;

// Each pixel by which the pointer overshoots, up to the limit, scrolls this many at each tick.
constexpr int kAutoScrollGain = 10;
// At the limit a tick asks for 15 * 10 = 150 pixels, which at five ticks a second is about 750 a
// second.
constexpr int kAutoScrollOvershootLimit = 15;

bool ExtendsOrToggles(vyrui::ui::Modifiers modifiers)
{
    return modifiers.Has(Modifier::Extend) || modifiers.Has(Modifier::Toggle);
}

int GetAutoScrollDistance(int position, int low, int high)
{
    // Negative before `low`, positive after `high`, and 0 in between. With a zone of 15 to 585,
    // position 5 overshoots by -10 and gives -100.
    const int overshoot = position < low ? position - low : std::max(position - high, 0);
    return std::clamp(overshoot, -kAutoScrollOvershootLimit, kAutoScrollOvershootLimit) * kAutoScrollGain;
}

} // namespace

// Clicks

void IconGridView::LeftButtonDown(KRB::ParamPoint point, Modifiers modifiers)
{
    const Index hit = IndexAtPoint(point);
    // `hit` may hold no item here. When the press is taken, the mouse is not captured and no
    // marquee begins.
    if (HandleMouseDownAt(hit, point))
        return;

    CaptureMouse();
    mMarquee.Begin(point);
    mPressIsOnItem = HasItemAt(hit) && IsOnPicture(hit, point);

    // Beside the pictures, a plain press outside select mode clears the selection. When nothing is
    // selected and the place holds no item, there is nothing to announce.
    if (mPressIsOnItem)
        ClickItem(hit, modifiers);
    else if (!ExtendsOrToggles(modifiers) && !mInSelectMode && (HasSelection() || HasItemAt(hit)))
        DeselectAll();
}

void IconGridView::ClickItem(Index index, Modifiers modifiers)
{
    const bool extend = modifiers.Has(Modifier::Extend);
    const bool toggle = modifiers.Has(Modifier::Toggle);

    // Without multiple selection the modifiers are disregarded here, so at most the clicked item
    // is selected.
    if (!mConfiguration.mAllowMultipleSelection || (!extend && !toggle && !mInSelectMode)) {
        // Returns without announcing anything, as the selection is unchanged until
        // `ResolveDeferredClick` or a drag.
        mClickIsDeferred = IsIndexSelected(index);
        if (mClickIsDeferred)
            return;
        SelectOnly(index);
    } else if (extend && toggle) {
        // With both modifiers the range is added to the selection; with Extend alone it replaces
        // it.
        AddRange(index);
    } else if (extend) {
        RangeClick(index);
    } else {
        ToggleClick(index);
    }
    RepaintNow();
    SelectionChanged();
}

void IconGridView::ToggleClick(Index index)
{
    mClickIsDeferred = IsIndexSelected(index);
    if (!mClickIsDeferred)
        SetFocusIndex(index, RangeAnchor::Move);
}

void IconGridView::RangeClick(Index index)
{
    // Selects from the anchor towards the click, so the numbers follow that direction: anchor 6
    // and a click on 3 give 6, 5, 4, 3.
    ClearSelection();
    SelectInOrder(mRangeAnchor, index);
}

void IconGridView::AddRange(Index index)
{
    // Selects upward whichever side was clicked: anchor 6 and a click on 3 give 3, 4, 5, 6.
    SelectInOrder(std::min(mRangeAnchor, index), std::max(mRangeAnchor, index));
}

void IconGridView::SelectInOrder(Index from, Index to)
{
    // Both ends are included. When they are equal the step is -1, and the loop still runs exactly
    // once. The range anchor is kept, so a further range click starts from the same place.
    const Index step = from < to ? 1 : -1;
    for (Index index = from; index != to + step; index += step)
        SetFocusIndex(index, RangeAnchor::Keep);
}

void IconGridView::LeftButtonUp(KRB::ParamPoint point, Modifiers modifiers)
{
    ReleaseMouse();
    if (std::exchange(mClickIsDeferred, false))
        ResolveDeferredClick(IndexAtPoint(point), modifiers);

    // The state and the rectangle are read before `Finish`, since the area where the marquee was
    // drawn has to be repainted.
    const bool wasDragging = mMarquee.IsDragging();
    if (wasDragging)
        InvalidateIntRect(*this, mMarquee.GetRect());
    mMarquee.Finish();
    mPressIsOnItem = false;

    if (wasDragging) {
        vyrui::ui::DisplayCursor(vyrui::ui::Cursor::Default);
        StopAutoScroll();
        RepaintNow();
        SelectionChanged();
    }
}

void IconGridView::ResolveDeferredClick(Index index, Modifiers modifiers)
{
    if (HasItemAt(index)) {
        // The modifiers held at the release count, not those of the press. A plain click reduces
        // the selection to this item, while Toggle or select mode takes the item out and makes it
        // the start of the next range.
        if (!modifiers.Has(Modifier::Toggle) && !mInSelectMode) {
            SelectOnly(index);
        } else if (IsIndexSelected(index)) {
            DeselectIndex(index);
            mRangeAnchor = index;
        }
    }
    RepaintNow();
    SelectionChanged();
}

void IconGridView::AbandonPress()
{
    ReleaseMouse();
    mMarquee.Cancel();
    // Cleared so that a release which still arrives does not resolve the click.
    mClickIsDeferred = false;
    mPressIsOnItem = false;
}

void IconGridView::LeftButtonDoubleClick(KRB::ParamPoint point, Modifiers modifiers)
{
    const Index hit = IndexAtPoint(point);
    const bool onItem = HasItemAt(hit) && IsOnPicture(hit, point);

    if (!onItem) {
        // An item that is already the sole selection is left as it is. `ItemDoubleClicked` is
        // called in either case, with `onItem` telling whether `hit` was on a picture.
        if (!ExtendsOrToggles(modifiers))
            DeselectAll();
    } else if (GetSelectionCount() != 1 || !IsIndexSelected(hit)) {
        DeselectAll();
        SetFocusIndex(hit, RangeAnchor::Keep);
    }
    ItemDoubleClicked(hit, onItem, modifiers);
}

void IconGridView::RightButtonUp(KRB::ParamPoint, Modifiers)
{
    // The menu belongs to the point where the button went down, not to where it was released.
    ItemContextMenu(GetMouseDownPoint());
}

// Moves: hovering, the drag of the selection, and the marquee

void IconGridView::MouseMoved(KRB::ParamPoint point, Modifiers)
{
    // After a move, the release no longer narrows or toggles the selection.
    mClickIsDeferred = false;

    if (IsLeftButtonDown()) {
        DragPointer(point);
    } else if (!IsRightButtonDown() && !IsMouseCaptured()) {
        if (const Index hit = IndexAtPoint(point); IsOnPicture(hit, point))
            HoverIndexChanged(hit);
    }
}

void IconGridView::DragPointer(KRB::ParamPoint point)
{
    const bool wasDragging = mMarquee.IsDragging();
    if (!mMarquee.Update(point))
        return;

    if (mPressIsOnItem) {
        // The marquee is given up before the drag starts, so that it is not in progress while
        // `ItemDragStart` runs.
        mMarquee.Cancel();
        DragSelection();
        mPressIsOnItem = false;
        return;
    }
    if (!mConfiguration.mAllowMarqueeSelection) {
        mMarquee.Cancel();
        return;
    }

    mMarquee.UpdateCursor();
    // Runs once for each marquee. The remembered rectangle is emptied, so that the first update
    // does not repaint the area of an earlier one.
    if (!wasDragging) {
        MarqueeSelectionStarted();
        mDrawnMarqueeRect = {};
        StartAutoScroll();
    }
    SelectUnderMarquee();
    RepaintNow();
    SelectionChanged();
}

void IconGridView::DragSelection()
{
    // The event is needed to build the drag's data, so without one no drag can start.
    if (!mConfiguration.mAllowDrag || !HasSelection() || !GetOSEvent())
        return;

    vyrui::datatransfer::OS_SendData sendData(*GetOSEvent());
    ItemDragStart(sendData);
    ReleaseMouse();
    FinishDragAndDrop();
}

void IconGridView::SelectUnderMarquee()
{
    // Both the old and the new rectangle are repainted, or a shrinking marquee would leave traces.
    // The selection is rebuilt each time, which drops items that the marquee has left.
    InvalidateIntRect(*this, mDrawnMarqueeRect);
    mDrawnMarqueeRect = mMarquee.GetRect();
    ClearSelection();
    SelectItemsInRect(mDrawnMarqueeRect);
    InvalidateIntRect(*this, mDrawnMarqueeRect);
}

void IconGridView::SelectItemsInRect(const KRB::ParamRect& rect)
{
    const Index first = IndexAtPoint(GetTopLeft(rect), Clamp::Yes);
    // The right and bottom edges lie just outside the rectangle, hence the -1; `std::max` keeps
    // the corner from falling before the top left when the rectangle has no width or height.
    const Index last =
        IndexAtPoint({std::max(rect.right - 1, rect.left), std::max(rect.bottom - 1, rect.top)}, Clamp::Yes);
    // The range includes cells to the sides of the rectangle. In 5 columns, a marquee within
    // columns 1 and 2 of the first two rows runs from 1 to 7, and the test drops 3, 4 and 5.
    for (Index index = first; index <= last && HasItemAt(index); ++index) {
        if (!IsIndexFilteredOut(index) && MeetsInclusive(GetIndexRect(index), rect))
            SetFocusIndex(index, RangeAnchor::Keep);
    }
}

bool IconGridView::SetCursor(KRB::ParamPoint, Modifiers)
{
    return mMarquee.UpdateCursor();
}

// Scrolling while the pointer is held at an edge

void IconGridView::StartAutoScroll()
{
    // Calling this again while the timer runs does not set it a second time.
    if (!std::exchange(mIsAutoScrolling, true))
        SetTimer(kAutoScrollTimerID, kAutoScrollMilliseconds);
}

void IconGridView::StopAutoScroll()
{
    if (std::exchange(mIsAutoScrolling, false))
        RemoveTimer(kAutoScrollTimerID);
}

bool IconGridView::TimerNotify(int timerID)
{
    // Also turns away a tick that arrives after `StopAutoScroll`.
    if (timerID != kAutoScrollTimerID || !mIsAutoScrolling)
        return false;
    AutoScroll();
    return true;
}

void IconGridView::AutoScroll()
{
    const bool marquee = mMarquee.IsDragging();
    const KRB::ParamPoint point = marquee ? GetMouseMovePoint() : mDragOverPoint;
    // A marquee has the mouse captured and scrolls once the pointer leaves the view. A drag from
    // elsewhere scrolls within the margin: in a view 600 high, a pointer at 590 is 5 past the
    // zone's end at 585, which asks for 50 pixels.
    const KRB::ParamRect zone = Inset(mLayout.GetViewRect(), marquee ? 0 : kAutoScrollMargin);
    if (ContainsInclusive(zone, point))
        return;

    const int dy = ScrollBy(mVerticalScrollBar, GetAutoScrollDistance(point.y, zone.top, zone.bottom));
    const int dx = ScrollBy(mHorizontalScrollBar, GetAutoScrollDistance(point.x, zone.left, zone.right));
    if (marquee) {
        // Shifts the marquee against the distance really scrolled, so that it stays with the
        // content and stops when the content does. This must precede `SelectUnderMarquee`, which
        // reads the rectangle. The new selection is announced by the next move or the release.
        mMarquee.Offset({-dx, -dy});
        SelectUnderMarquee();
    }
}

IconGridView::DropAction IconGridView::DragEnter(const OS_ReceiveData& data, Modifiers, KRB::ParamPoint point)
{
    // Stored before the timer starts, because `AutoScroll` reads this point when there is no
    // marquee.
    mDragOverPoint = point;
    StartAutoScroll();
    return ItemDragEnter(data);
}

IconGridView::DropAction IconGridView::DragOver(const OS_ReceiveData& data, Modifiers, KRB::ParamPoint point)
{
    mDragOverPoint = point;
    return ItemDragOver(data);
}

void IconGridView::DragLeave(const OS_ReceiveData& data)
{
    ItemDragLeave(data);
    StopAutoScroll();
}

bool IconGridView::Drop(const OS_ReceiveData& data, DropAction, KRB::ParamPoint)
{
    return ItemDrop(data);
}

bool IconGridView::UI_HandleDrop(vyrui::PointF point, const OS_ReceiveData& data, DropAction& action)
{
    // A drop that is refused never reaches `Drop`, but ends the drag all the same.
    StopAutoScroll();
    return IconViewBase::UI_HandleDrop(point, data, action);
}

} // namespace vyrmediabrowser
