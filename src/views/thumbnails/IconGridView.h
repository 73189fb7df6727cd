#pragma once

#include "views/IconViewMarquee.h"
#include "views/MediaBrowserIconViewBase.h"
#include "views/thumbnails/GridLayout.h"

#include <vyrmediabrowser/MediaBrowserConfiguration.h>

#include <KRB/Messaging.h>
#include <vyrui/controls/Slider.h>

namespace vyrmediabrowser {

/// A scroll bar has a new position, and `mDelta` is how far that is from the one announced before.
template <class Self>
struct IconViewScrollMessage : KRB::MessageImpl<Self>
{
    IconViewScrollMessage(int delta, int position)
        : mDelta(delta)
        , mPosition(position)
    {}
    int mDelta;
    int mPosition;
};

struct MediaBrowserIconViewScrollHorizontalMessage : IconViewScrollMessage<MediaBrowserIconViewScrollHorizontalMessage>
{
    using IconViewScrollMessage::IconViewScrollMessage;
};

struct MediaBrowserIconViewScrollVerticalMessage : IconViewScrollMessage<MediaBrowserIconViewScrollVerticalMessage>
{
    using IconViewScrollMessage::IconViewScrollMessage;
};

/// Broadcasts the one of the two messages that suits the bar.
void BroadcastScroll(const ImmutableString& station, const vyrui::controls::UI_ScrollBar& bar, int delta, int position);

/// The part of `IconView` that needs only indices: layout, scrolling, painting, and what the pointer and the keys do
/// to the selection. The selection itself is kept by the derived class, and belongs to indices, not to items.
///
/// An index counts all items; a visible index counts those that are not filtered out, and places a cell. The view
/// scrolls only on a scroll message, which the derived class hands to `ApplyScrollMessage`.
class IconGridView : public IconViewBase, public KRB::Listener
{
public:
    using Index = std::int64_t;
    using Clamp = GridLayout::Clamp;
    using ScrollBar = vyrui::controls::UI_ScrollBar;
    using ScrollBarPtr = boost::intrusive_ptr<ScrollBar>;

    static constexpr Index kNoIndex = -1;
    static constexpr int kNoSelectionNumber = -1;
    static constexpr int kDefaultCellWidth = 200;
    static constexpr int kMaximumCellWidth = 600;

    /// Whether a selected index becomes the one from which a shift-click selects.
    enum class RangeAnchor { Keep, Move };
    enum class Broadcast { No, Yes };

    /// Carries the scroll messages.
    ImmutableString GetStationID() const { return mStation; }

    const MediaBrowserConfiguration& GetConfiguration() const { return mConfiguration; }
    void SetMediaBrowserConfiguration(const MediaBrowserConfiguration& configuration);

    // Layout

    /// Only the width counts, and one below 1 is ignored. A cell that is in view stays where it is on the screen.
    void Layout(vyrcore::geom::SizeT<int> requestedCellSize);
    /// Takes effect with the next `Layout`.
    void SetIconViewType(MediaBrowserIconViewType type) { mLayout.SetIconViewType(type); }
    const GridLayout& GetLayout() const { return mLayout; }

    virtual int GetDefaultCellWidth() const { return kDefaultCellWidth; }
    virtual int GetMaximumCellWidth() const { return kMaximumCellWidth; }
    virtual float GetCellAspectRatio() const = 0;
    virtual int GetLabelHeight() const = 0;
    virtual int GetPlayerControlsHeight() const = 0;
    virtual int GetPlayerControlsExtent() const = 0;

    int GetColumnCount() const { return mLayout.GetColumnCount(); }
    int GetContentHeight() const { return mLayout.GetContentHeight(); }
    bool AllItemsFit(int extraWidth) const { return mLayout.AllCellsFit(GetItemCount(), extraWidth); }

    // Indices

    virtual Index GetItemCount() const = 0;
    virtual bool HasItemFilter() const = 0;
    bool HasItemAt(Index index) const { return index >= 0 && index < GetItemCount(); }
    Index GetVisibleItemCount() const { return CountVisibleBefore(GetItemCount()); }
    /// `kNoIndex` for an item that is filtered out.
    Index VisibleIndexOf(Index index) const;
    /// Test the answer with `HasItemAt`.
    Index IndexAtPoint(KRB::ParamPoint point, Clamp clamp = Clamp::No) const;

    KRB::ParamRect GetCellRect(Index visibleIndex) const { return mLayout.GetCellRect(visibleIndex); }
    /// All zero for an item that is filtered out.
    KRB::ParamRect GetIndexRect(Index index) const;
    /// Costs next to nothing for a cell that is out of view.
    void InvalidateIndex(Index index);

    // Scrolling

    /// Either may be null.
    void SetScrollBars(ScrollBarPtr horizontal, ScrollBarPtr vertical);
    /// Scrolls to the start, and lets go of the bars.
    void DetachScrollBars();
    void UpdateScrollBars();
    void SetScrollRange(ScrollBar& bar, int minimum, int maximum, int page);
    /// Moves the bar, within its range. The view follows when that is broadcast.
    void SetScrollPosition(ScrollBar& bar, int value, Broadcast broadcast);
    void EnsureIndexVisible(Index index);

    // Selection

    virtual bool HasSelection() const = 0;
    virtual Index GetSelectionCount() const = 0;
    virtual bool IsIndexSelected(Index index) const = 0;
    /// The index's place in the order of selection, from 1, or `kNoSelectionNumber`.
    virtual int GetSelectionNumber(Index index) const = 0;
    /// The index that was selected last, and the one that was selected first.
    virtual Index GetFocusIndex() const = 0;
    virtual Index GetAnchorIndex() const = 0;

    /// These five don't call `SelectionChanged`.
    virtual void SelectIndex(Index index) = 0;
    virtual void DeselectIndex(Index index) = 0;
    virtual void ClearSelection() = 0;
    void SetFocusIndex(Index index, RangeAnchor anchor);
    void SelectRange(Index a, Index b);

    void DeselectAll();
    virtual void SelectionChanged() = 0;

    /// In select mode a click toggles its item, and one on empty space keeps the selection.
    void SetInSelectMode(bool inSelectMode);
    bool IsInSelectMode() const { return mInSelectMode; }

    // Events

    void Paint(vyrui::pintrix::Pintrix* context) override;
    void AfterPaint(vyrui::pintrix::Pintrix* context) override;
    void LeftButtonDown(KRB::ParamPoint point, Modifiers modifiers) override;
    void LeftButtonUp(KRB::ParamPoint point, Modifiers modifiers) override;
    void LeftButtonDoubleClick(KRB::ParamPoint point, Modifiers modifiers) override;
    void RightButtonUp(KRB::ParamPoint point, Modifiers modifiers) override;
    bool SetCursor(KRB::ParamPoint point, Modifiers modifiers) override;
    void MouseMoved(KRB::ParamPoint point, Modifiers modifiers) override;
    bool MouseWheel(KRB::ParamPoint point, Modifiers modifiers, int delta, vyrui::ui::WheelAxis axis,
                    bool inverted) override;
    bool ScrollGesture(KRB::ParamPoint point, KRB::ParamPoint amount) override;
    bool TimerNotify(int timerID) override;
    DropAction DragEnter(const OS_ReceiveData& data, Modifiers modifiers, KRB::ParamPoint point) override;
    DropAction DragOver(const OS_ReceiveData& data, Modifiers modifiers, KRB::ParamPoint point) override;
    void DragLeave(const OS_ReceiveData& data) override;
    bool Drop(const OS_ReceiveData& data, DropAction action, KRB::ParamPoint point) override;
    bool UI_HandleDrop(vyrui::PointF point, const OS_ReceiveData& data, DropAction& action) override;
    void UI_SizeChanged(const vyrui::RectF& localRect) override;

protected:
    /// How far, on either axis, the pointer may stray from a press that is still a click.
    static constexpr int kDragThreshold = 2;

    IconGridView();

    virtual void ItemsChanged(Index itemCount) = 0;
    virtual void ItemDoubleClicked(Index /*index*/, bool /*onItem*/, Modifiers /*modifiers*/) {}
    /// The pointer is over the picture area of that place in the grid, which may hold no item.
    virtual void HoverIndexChanged(Index /*index*/) {}
    virtual void MarqueeSelectionStarted() {}
    virtual void ItemContextMenu(KRB::ParamPoint /*point*/) {}
    /// Runs a drag of the selection, and answers whether it was dropped.
    virtual bool ItemDragStart(vyrui::datatransfer::OS_SendData& /*sendData*/) { return false; }
    virtual DropAction ItemDragEnter(const OS_ReceiveData& /*data*/) { return DropAction::None; }
    virtual DropAction ItemDragOver(const OS_ReceiveData& /*data*/) { return DropAction::None; }
    virtual void ItemDragLeave(const OS_ReceiveData& /*data*/) {}
    virtual bool ItemDrop(const OS_ReceiveData& /*data*/) { return false; }

    /// What `IconView` asks its items and its render object.
    virtual bool IsIndexFilteredOut(Index index) const = 0;
    virtual bool HasRenderObject() const = 0;
    virtual void DrawItemAt(vyrui::pintrix::Pintrix* context, Index index) = 0;
    virtual bool HandleMouseDownAt(Index index, KRB::ParamPoint point) = 0;
    virtual bool IsOnPicture(Index index, KRB::ParamPoint point) const = 0;

    void UpdateGridExtent() { mLayout.UpdateGridExtent(GetVisibleItemCount()); }
    /// For when the items have gone: empties the selection, and returns to the top.
    void ResetGrid();
    /// Whether the message was a scroll message.
    bool ApplyScrollMessage(const KRB::Message& message);

    /// The nearest unfiltered index on that side; `kNoIndex` when there is none.
    Index GetNextVisibleIndex(Index index) const;
    Index GetPreviousVisibleIndex(Index index) const;

    void RepaintNow();
    /// Forgets the left press that is held, for when something else takes its release.
    void AbandonPress();
    /// Does what an arrow or paging key does, and answers whether the key should go no further.
    bool DoNavigationKey(const vyrui::ui::KeyboardEvent& event);

private:
    Index CountVisibleBefore(Index end) const;
    /// The item count when there are not that many.
    Index IndexOfVisible(Index visibleIndex) const;
    Index GetLayoutAnchorIndex() const;
    int GetOffset(const ScrollBar& bar) const;
    void UpdateScrollBar(ScrollBar& bar, int contentLength, int viewLength);
    /// Answers how far the view moved. `bar` may be null.
    int ScrollBy(const ScrollBarPtr& bar, int distance);
    void SelectOnly(Index index);

    void ClickItem(Index index, Modifiers modifiers);
    void ToggleClick(Index index);
    void RangeClick(Index index);
    void AddRange(Index index);
    void SelectInOrder(Index from, Index to);
    void ResolveDeferredClick(Index index, Modifiers modifiers);
    void DragPointer(KRB::ParamPoint point);
    void DragSelection();
    void SelectUnderMarquee();
    void SelectItemsInRect(const KRB::ParamRect& rect);
    void StartAutoScroll();
    void StopAutoScroll();
    void AutoScroll();

    void DoArrowKey(vyrui::ui::KeyboardCode code, bool extend);
    Index GetStartOfSelectedRun(Index index) const;
    Index GetIndexRowsAway(Index index, int rows) const;
    void MovePages(int pages);
    void MoveSelectionTo(Index index);

    const KRB::UniqueStation mStation;
    MediaBrowserConfiguration mConfiguration;
    GridLayout mLayout;
    ScrollBarPtr mHorizontalScrollBar;
    ScrollBarPtr mVerticalScrollBar;
    int mLastScrollValue = 0; ///< Of either bar; only the messages' deltas depend on it.

    bool mInSelectMode = false;
    Index mRangeAnchor = 0;
    bool mClickIsDeferred = false; ///< A press on a selected item may start a drag, so its release decides.
    bool mPressIsOnItem = false;
    IconViewMarquee mMarquee{kDragThreshold};
    KRB::ParamRect mDrawnMarqueeRect;
    bool mIsAutoScrolling = false;
    KRB::ParamPoint mDragOverPoint;
};

/// The one-pixel lines just below and just to the right of a cell.
void DrawCellDividers(vyrui::pintrix::Pintrix* context, const vyrui::RectF& cellRect);

} // namespace vyrmediabrowser
