/*
 * Lays out, paints and scrolls a grid of cells, and keeps its selection helpers in terms of item
 * indices. Items that are filtered out take no cell, so positions pass through a second, visible
 * index on the way to and from the layout. Scrolling goes in a loop: a bar is moved, the new
 * position is broadcast, and `ApplyScrollMessage` stores it as the layout's offset, from which
 * cells are placed and painted. Changes to the content must therefore reach the layout first and
 * the bars second, since the bars' ranges are computed from the layout.
 */
#include "views/thumbnails/IconGridView.h"

#include "views/FrameDrawing.h"
#include "views/IntGeometry.h"

#include <vyrui/Theme.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using vyrui::controls::ScrollSpan;
using vyrui::pintrix::Pintrix;

// Between a player's controls and the bottom of its cell.
constexpr int kPlayerControlsMargin = 2;

vyrui::pintrix::ColorRGBA GetDividerColor()
{
    return vyrui::ui::GetColor(vyrui::skins::core::utilities::GetDividerColorID());
}

KRB::ParamRect GetUpdateRect(const Pintrix& context)
{
    const vyrui::RectI rect = context.GetSurface()->GetUpdateRect();
    return {rect.x, rect.y, rect.Right(), rect.Bottom()};
}

} // namespace

// Tells the axis by the type of the message, which `ApplyScrollMessage` tests to choose the
// coordinate to change.
void BroadcastScroll(const ImmutableString& station, const vyrui::controls::UI_ScrollBar& bar, int delta, int position)
{
    if (bar.IsHorizontal())
        KRB::StationUtils::BroadcastMessage(station, MediaBrowserIconViewScrollHorizontalMessage(delta, position));
    else
        KRB::StationUtils::BroadcastMessage(station, MediaBrowserIconViewScrollVerticalMessage(delta, position));
}

IconGridView::IconGridView()
{
    // Nothing can be dropped here, but a drag that is held near an edge scrolls.
    WantDragDropEvents(true);
}

// Repaints but does not lay out again, so the cells keep their size and place.
void IconGridView::SetMediaBrowserConfiguration(const MediaBrowserConfiguration& configuration)
{
    mConfiguration = configuration;
    UI_Invalidate();
}

// The offset is cleared directly, not by a scroll message, so this also works without scroll bars.
// `UpdateScrollBars` comes after the offset and the extent, because it reads both, and brings the
// bars back to 0.
void IconGridView::ResetGrid()
{
    DeselectAll();
    ItemsChanged(0);
    mRangeAnchor = 0;
    mLayout.SetOffset({});
    UpdateGridExtent();
    UpdateScrollBars();
    UI_Invalidate();
}

// Layout

void IconGridView::UI_SizeChanged(const vyrui::RectF& localRect)
{
    IconViewBase::UI_SizeChanged(localRect);
    const KRB::ParamRect rect = ToIntRect(localRect);
    mLayout.SetViewSize(rect.Width(), rect.Height());
    // Asks again for the width that was requested, not the one that was fitted, so that one resize
    // does not build on the rounding of the last.
    Layout({mLayout.GetRequestedCellWidth(), mLayout.GetRequestedCellWidth()});
}

void IconGridView::Layout(vyrcore::geom::SizeT<int> requestedCellSize)
{
    if (requestedCellSize.width < 1)
        return;

    // Both the copy and the anchor must be taken before `FitCells`, which changes the layout that
    // they describe.
    const GridLayout before = mLayout;
    const Index anchor = GetLayoutAnchorIndex();
    // With the default width of 200, cells may shrink to 100. The label and the player's controls
    // share the extra height, so the larger need counts: a label of 20 and controls of 24 give
    // max(20, 24 + 2) = 26.
    const GridLayout::CellShape shape{
        .mMinimumWidth = GetDefaultCellWidth() / 2,
        .mAspectRatio = GetCellAspectRatio(),
        .mExtraHeight = std::max(GetLabelHeight(), GetPlayerControlsHeight() + kPlayerControlsMargin),
    };
    mLayout.FitCells(requestedCellSize.width, shape, GetVisibleItemCount());
    UpdateScrollBars();

    // The bars were updated before this test, because the length of the content or of the view can
    // change while the cells keep their size.
    if (mLayout.GetCellWidth() == before.GetCellWidth() && mLayout.GetCellHeight() == before.GetCellHeight())
        return;
    // Scrolls by as much as the anchor has moved. If its top was at 120 and is now at 180,
    // scrolling by 60 brings it back to 120, unless the end of the range is reached first.
    if (anchor != kNoIndex)
        ScrollBy(mVerticalScrollBar, GetIndexRect(anchor).top - before.GetCellRect(VisibleIndexOf(anchor)).top);
    UI_Invalidate();
}

/// The first selected item in view, else the one under the view's centre, else none.
IconGridView::Index IconGridView::GetLayoutAnchorIndex() const
{
    const KRB::ParamRect view = mLayout.GetViewRect();
    const KRB::ParamPoint center{view.Width() / 2, view.Height() / 2};

    Index anchor = kNoIndex;
    // Starts at the view's top left corner, or at item 0 when no item is found there, and stops at
    // the first unfiltered cell that lies outside the view. A selected cell wins even when it
    // comes after the centre, since the centre's cell is only remembered while the search goes on.
    for (Index index = std::max<Index>(IndexAtPoint(GetTopLeft(view)), 0); index < GetItemCount(); ++index) {
        if (IsIndexFilteredOut(index))
            continue;
        const KRB::ParamRect cell = GetIndexRect(index);
        if (!MeetsInclusive(cell, view))
            break;
        if (IsIndexSelected(index))
            return index;
        if (ContainsInclusive(cell, center))
            anchor = index;
    }
    return anchor;
}

// Indices

IconGridView::Index IconGridView::CountVisibleBefore(Index end) const
{
    // Without a filter both kinds of index are equal. With one, the items are walked from the
    // start, so the cost grows with `end`. If items 1 and 3 of six are filtered out, the count
    // before 4 is 2, for items 0 and 2.
    if (!HasItemFilter())
        return end;
    Index count = 0;
    for (Index index = GetNextVisibleIndex(kNoIndex); index != kNoIndex && index < end;
         index = GetNextVisibleIndex(index))
        ++count;
    return count;
}

IconGridView::Index IconGridView::VisibleIndexOf(Index index) const
{
    return IsIndexFilteredOut(index) ? kNoIndex : CountVisibleBefore(index);
}

IconGridView::Index IconGridView::IndexOfVisible(Index visibleIndex) const
{
    // A negative index passes through unchanged, so a miss stays a miss. With items 1 and 3 of six
    // filtered out, visible index 2 leads from 0 over 2 to 4, while visible index 4 runs off the
    // end and gives the item count, 6.
    if (!HasItemFilter() || visibleIndex < 0)
        return visibleIndex;
    Index index = GetNextVisibleIndex(kNoIndex);
    for (; index != kNoIndex && visibleIndex > 0; --visibleIndex)
        index = GetNextVisibleIndex(index);
    return index == kNoIndex ? GetItemCount() : index;
}

IconGridView::Index IconGridView::GetNextVisibleIndex(Index index) const
{
    // Steps before it tests, so `kNoIndex` as the start finds the first unfiltered item. The loop
    // relies on `IsIndexFilteredOut` answering false for an index past the last item; otherwise it
    // would not end there.
    do
        ++index;
    while (IsIndexFilteredOut(index));
    return HasItemAt(index) ? index : kNoIndex;
}

IconGridView::Index IconGridView::GetPreviousVisibleIndex(Index index) const
{
    // The mirror image of `GetNextVisibleIndex`: starting from the item count finds the last
    // unfiltered item, and the loop relies on `IsIndexFilteredOut` being false below 0.
    do
        --index;
    while (IsIndexFilteredOut(index));
    return HasItemAt(index) ? index : kNoIndex;
}

IconGridView::Index IconGridView::IndexAtPoint(KRB::ParamPoint point, Clamp clamp) const
{
    const Index index = IndexOfVisible(mLayout.GetPositionAt(point, clamp));
    // Without a filter, `IndexOfVisible` lets a position beyond the last item through, so it is
    // cut back here. The result can still equal the item count, which is no item.
    return clamp == Clamp::Yes ? std::min(index, GetItemCount()) : index;
}

KRB::ParamRect IconGridView::GetIndexRect(Index index) const
{
    const Index visibleIndex = VisibleIndexOf(index);
    return visibleIndex < 0 ? KRB::ParamRect() : GetCellRect(visibleIndex);
}

// Painting

void IconGridView::InvalidateIndex(Index index)
{
    // A filtered item has an empty rectangle and so causes no repaint.
    const KRB::ParamRect rect = GetIndexRect(index);
    if (!rect.IsEmpty() && MeetsInclusive(rect, mLayout.GetViewRect()))
        InvalidateIntRect(*this, rect);
}

void IconGridView::RepaintNow()
{
    if (UI_IsShown())
        UI_UpdateNow();
}

void IconGridView::Paint(Pintrix* context)
{
    if (!HasRenderObject())
        return;

    const KRB::ParamRect update = GetUpdateRect(*context);
    context->GetSurface()->FillRect(vyrui::ui::GetColor(vyrui::ui::ColorID::GridBackground), ToFloatRect(update));

    // Whole rows, because a cell may lie a few pixels to the right of where its width alone would put it.
    const Index first = IndexAtPoint({0, update.top}, Clamp::Yes);
    const Index last = IndexAtPoint({mLayout.GetContentWidth(), update.bottom}, Clamp::Yes);
    // `last` may be the item count, hence the second test. The range runs over whole rows, so
    // cells beside the update area are sorted out one by one.
    for (Index index = first; index <= last && HasItemAt(index); ++index) {
        if (!IsIndexFilteredOut(index) && MeetsInclusive(GetIndexRect(index), update))
            DrawItemAt(context, index);
    }

    // Drawn after the cells, so that the frame lies on top of them.
    if (mLayout.GetIconViewType() == MediaBrowserIconViewType_Standard)
        FrameRectF(context, UI_GetLocalRectF(), GetDividerColor());
}

void IconGridView::AfterPaint(Pintrix* context)
{
    mMarquee.Draw(context, GetUpdateRect(*context));
}

void DrawCellDividers(Pintrix* context, const vyrui::RectF& cellRect)
{
    // Both lines lie outside the cell. For a cell at x 10 with a width of 100, the vertical one is
    // at x 110. Neither line covers the pixel where they would meet.
    auto& surface = *context->GetSurface();
    surface.FillRect(GetDividerColor(), {cellRect.x, cellRect.Bottom(), cellRect.width, 1});
    surface.FillRect(GetDividerColor(), {cellRect.Right(), cellRect.y, 1, cellRect.height});
}

// Scrolling

void IconGridView::SetScrollBars(ScrollBarPtr horizontal, ScrollBarPtr vertical)
{
    mHorizontalScrollBar = std::move(horizontal);
    mVerticalScrollBar = std::move(vertical);
}

void IconGridView::DetachScrollBars()
{
    // The return to the start must be broadcast while the bars are still held, since `ScrollBy`
    // does nothing without a bar.
    for (const ScrollBarPtr& bar : {mHorizontalScrollBar, mVerticalScrollBar}) {
        if (bar)
            SetScrollPosition(*bar, 0, Broadcast::Yes);
    }
    SetScrollBars(nullptr, nullptr);
}

void IconGridView::UpdateScrollBars()
{
    const KRB::ParamRect view = mLayout.GetViewRect();
    if (mVerticalScrollBar)
        UpdateScrollBar(*mVerticalScrollBar, mLayout.GetContentHeight(), view.Height());
    if (mHorizontalScrollBar)
        UpdateScrollBar(*mHorizontalScrollBar, mLayout.GetContentWidth(), view.Width());
}

void IconGridView::UpdateScrollBar(ScrollBar& bar, int contentLength, int viewLength)
{
    // The range is at least one page long, so content of 500 in a view of 800 gives a range of 800
    // and leaves nowhere to scroll.
    const int length = std::max(contentLength, viewLength);
    SetScrollRange(bar, 0, length, viewLength);
    // `SetScrollRange` moves the bar silently, so a view that is now too far along must be told.
    // With content of 1000, a view of 300 and an offset of 800, the bar is already at 700. The
    // message then has a delta of 0, but its position of 700 pulls the view back.
    if (GetOffset(bar) > length - viewLength)
        SetScrollPosition(bar, length - viewLength, Broadcast::Yes);
}

void IconGridView::SetScrollRange(ScrollBar& bar, int minimum, int maximum, int page)
{
    bar.SetRange({static_cast<double>(minimum), static_cast<double>(maximum)});
    // The length of the bar's value is the page, which `SetScrollPosition` reads back, so it must
    // be set before the position is.
    bar.SetValue({0, static_cast<double>(page)});
    SetScrollPosition(bar, GetOffset(bar), Broadcast::No);
}

void IconGridView::SetScrollPosition(ScrollBar& bar, int value, Broadcast broadcast)
{
    const double page = bar.GetValue().GetLength();
    const ScrollSpan range = bar.GetRange();
    // The start of the range wins over its end. In a range of 0 to 1000 with a page of 300, a
    // value of 900 becomes 700, and the bar spans 700 to 1000.
    const double start = std::max(std::min<double>(value, range.mEnd - page), range.mStart);
    bar.SetValue({start, start + page});

    const auto position = static_cast<int>(start);
    const int delta = position - std::exchange(mLastScrollValue, position);
    if (broadcast == Broadcast::Yes)
        BroadcastScroll(mStation, bar, delta, position);
}

bool IconGridView::ApplyScrollMessage(const KRB::Message& message)
{
    KRB::ParamPoint offset = mLayout.GetOffset();
    if (const auto* vertical = message.As<MediaBrowserIconViewScrollVerticalMessage>())
        offset.y = vertical->mPosition;
    else if (const auto* horizontal = message.As<MediaBrowserIconViewScrollHorizontalMessage>())
        offset.x = horizontal->mPosition;
    else
        return false;

    // Each message changes one axis and keeps the other. One that changes nothing causes no
    // repaint, but still counts as handled.
    if (offset != mLayout.GetOffset()) {
        mLayout.SetOffset(offset);
        UI_Invalidate();
    }
    return true;
}

int IconGridView::GetOffset(const ScrollBar& bar) const
{
    // This is the view's offset, not the bar's value; the two differ between a move of the bar and
    // the message that applies it.
    return bar.IsHorizontal() ? mLayout.GetOffset().x : mLayout.GetOffset().y;
}

int IconGridView::ScrollBy(const ScrollBarPtr& bar, int distance)
{
    if (!bar || distance == 0)
        return 0;
    // Measures the view rather than the bar, so the answer includes the move only if
    // `ApplyScrollMessage` has run by the time the broadcast returns. Near the end it is less than
    // was asked: from 690, with 700 as the furthest start, a distance of 50 gives 10.
    const int before = GetOffset(*bar);
    SetScrollPosition(*bar, before + distance, Broadcast::Yes);
    return GetOffset(*bar) - before;
}

void IconGridView::EnsureIndexVisible(Index index)
{
    const KRB::ParamRect cell = GetIndexRect(index);
    const KRB::ParamRect view = mLayout.GetViewRect();
    // Scrolls no further than needed: a cell that ends at 650 in a view that ends at 600 moves by
    // 50. Only the vertical axis is handled.
    if (cell.top < view.top)
        ScrollBy(mVerticalScrollBar, cell.top - view.top);
    else if (cell.bottom > view.bottom)
        ScrollBy(mVerticalScrollBar, cell.bottom - view.bottom);
}

bool IconGridView::MouseWheel(KRB::ParamPoint, Modifiers, int delta, vyrui::ui::WheelAxis, bool)
{
    // One event moves by one cell height, whatever the size of `delta`; only its sign matters, and
    // a negative one goes down.
    if (delta != 0)
        ScrollBy(mVerticalScrollBar, delta < 0 ? mLayout.GetCellHeight() : -mLayout.GetCellHeight());
    return true;
}

bool IconGridView::ScrollGesture(KRB::ParamPoint, KRB::ParamPoint amount)
{
    ScrollBy(mVerticalScrollBar, amount.y);
    return true;
}

// Selection

void IconGridView::SetInSelectMode(bool inSelectMode)
{
    // A single selected cell shows its number only in select mode.
    if (std::exchange(mInSelectMode, inSelectMode) != inSelectMode)
        UI_Invalidate();
}

void IconGridView::SetFocusIndex(Index index, RangeAnchor anchor)
{
    // Read before `SelectIndex`, to tell a selection that grows from one to two from one that
    // already had two.
    const bool wasSingle = GetSelectionCount() == 1;
    SelectIndex(index);
    InvalidateIndex(index);

    // The first cell shows its number only now that it has company.
    if (wasSingle && GetSelectionCount() == 2 && mConfiguration.mShowNumberedSequence)
        InvalidateIndex(GetAnchorIndex());
    if (anchor == RangeAnchor::Move)
        mRangeAnchor = index;
}

void IconGridView::SelectRange(Index a, Index b)
{
    // Runs upward whichever end is given first, and passes over indices that are already selected:
    // from 2 to 5 with 3 selected, it adds 2, 4 and 5. A range of one is passed on even if
    // selected.
    for (Index index = std::min(a, b); index <= std::max(a, b); ++index) {
        if (a == b || !IsIndexSelected(index))
            SetFocusIndex(index, RangeAnchor::Keep);
    }
}

void IconGridView::SelectOnly(Index index)
{
    // Does not announce the change; callers follow it with `SelectionChanged`.
    ClearSelection();
    RepaintNow();
    SetFocusIndex(index, RangeAnchor::Move);
}

void IconGridView::DeselectAll()
{
    ClearSelection();
    RepaintNow();
    SelectionChanged();
}

} // namespace vyrmediabrowser
