/*
 * Turns mouse, gesture and keyboard input on the thumbnail grid into selection, check box changes,
 * drags, menus and messages. A left press on a check box is remembered and kept from the base
 * class, and the release decides whether the box toggles. An ordinary release ends the hover
 * preview, lets the base class settle the selection and then asks for a player for the selected
 * cell. The last release time and the flag for an already opened clip are shared with the handling
 * of presses on players, so that one double click opens a clip once.
 */
#include "views/thumbnails/ThumbnailIconView.h"

#include "views/ContentViewCommands.h"
#include "views/thumbnails/ThumbnailMessages.h"

#include <vyrmediabrowser/Hooks.h>

#include <KRB/Paths.h>
#include <vyrcore/Time.h>

#include <cmath>

namespace vyrmediabrowser {
namespace {

using KRB::StationUtils::BroadcastMessage;
using vyrui::ui::FocusReason;
using vyrui::ui::Modifier;

// How far a pinch must go for one step of the zoom.
constexpr float kMagnificationPerStep = 0.5f;

/// Lives while the system runs a drag of cells, of whichever grid.
class DragInProgress
{
public:
    DragInProgress() { ++sDepth; }
    DragInProgress(const DragInProgress&) = delete;
    DragInProgress& operator=(const DragInProgress&) = delete;
    ~DragInProgress() { --sDepth; }

    static bool IsAny() { return sDepth > 0; }

private:
    // Static, so one grid can tell that another grid's drag is running, and a count, so that
    // nested drags end only with the outermost.
    static inline int sDepth = 0;
};

} // namespace

// Clicks

void ThumbnailIconView::LeftButtonDown(KRB::ParamPoint point, Modifiers modifiers)
{
    mLastPressOpenedClip = false;
    mCheckBoxPressTarget = GetCellWithCheckBoxAt(point);
    if (!mCheckBoxPressTarget)
        IconView::LeftButtonDown(point, modifiers);
}

void ThumbnailIconView::LeftButtonUp(KRB::ParamPoint point, Modifiers modifiers)
{
    // Taken and cleared at once, so a press can toggle at most once. The release must find the
    // same cell's box: pressing one box and letting go on another toggles neither.
    const ThumbnailCellPtr target = std::exchange(mCheckBoxPressTarget, nullptr);
    if (mCheckBoxMode && target && target == GetCellWithCheckBoxAt(point)) {
        ToggleCheck(target);
    } else if (DragInProgress::IsAny()) {
        // This release belongs to the drag, so it must neither reach the base class as a click nor
        // start a player.
        AbandonPress();
        DestroyHoverPlayer();
    } else {
        StopHoverPreview();
        IconView::LeftButtonUp(point, modifiers);
        mLastLeftReleaseTime = vyrcore::utility::HighPrecisionTime::GetTickCount();
        // Must follow the base class's handling, because the request goes by the selection that
        // the click leaves behind.
        RequestSelectionPlayer();
        UI_GainKeyboardFocus(FocusReason::Program);
    }
}

ThumbnailCellPtr ThumbnailIconView::GetCellWithCheckBoxAt(KRB::ParamPoint point) const
{
    // The box is at its cell's right edge, which may reach a few pixels into what counts as the next column.
    const int rowEnd = GetLayout().GetContentWidth();
    // Only the lookup is clamped to the row; the tests below use the real point. If the lookup
    // gives 5, cells 5 and 4 are tried in that order, and the rectangle test rejects a cell that
    // doesn't reach the point.
    const Index last = IndexAtPoint({std::min(point.x, rowEnd), point.y}, Clamp::Yes);
    for (const Index index : {last, last - 1}) {
        if (const auto cell = GetItemAt(index);
            cell && cell->IsInCheckBox(point) && ContainsInclusive(GetIndexRect(index), point))
            return cell;
    }
    return nullptr;
}

void ThumbnailIconView::ToggleCheck(const ThumbnailCellPtr& cell)
{
    const bool checked = !cell->IsChecked();
    if (!IsIndexSelected(GetIndexOf(cell))) {
        cell->SetChecked(checked);
        DeselectAll();
        SetFocusIndex(GetIndexOf(cell), RangeAnchor::Move);
        CorrectSelectionCount();
    } else {
        // Every selected cell takes the clicked cell's new state instead of flipping its own. With
        // three cells selected, two checked and the clicked one not, all three end up checked.
        for (const auto& selected : GetSelectedCells()) {
            selected->SetChecked(checked);
            InvalidateItem(selected);
        }
    }
    mCheckStatusChangedCallbacks.Invoke();
}

void ThumbnailIconView::RightButtonDown(KRB::ParamPoint point, Modifiers)
{
    // A press on a selected cell leaves a multiple selection alone, so that ItemContextMenu, which
    // builds its items from the selection, covers all of it.
    if (const Index hit = IndexAtPoint(point); HasItemAt(hit) && !IsIndexSelected(hit)) {
        DeselectAll();
        SelectIndex(hit);
        CorrectSelectionCount();
    }
}

void ThumbnailIconView::ItemContextMenu(KRB::ParamPoint point)
{
    if (!HasItemAt(IndexAtPoint(point)))
        return;

    ContentViewItems items;
    for (const auto& cell : GetSelectedCells())
        items.push_back(MakeContentItem(*cell));
    mContentManager->DoContextMenu(ToFloatPoint(point), this, items);
}

// Opening

void ThumbnailIconView::ItemDoubleClicked(Index index, bool onItem, Modifiers modifiers)
{
    CorrectSelectionCount();
    // The exchange stands first so that the flag is used up by this double click, whatever the
    // other conditions say.
    if (std::exchange(mLastPressOpenedClip, false) || !onItem || modifiers.Has(Modifier::Extend) ||
        modifiers.Has(Modifier::Toggle))
        return;
    if (const auto cell = GetItemAt(index))
        BroadcastMessage(mMessageStation, ThumbnailIconDoubleClicked(cell));
}

void ThumbnailIconView::OpenOnDoubleClick()
{
    const MediaBrowserConfiguration& configuration = mContentManager->GetConfiguration();
    if (configuration.mOpenItemMode == OpenItemMode::Everything) {
        BroadcastMessage(mMessageStation, OpenInSourceMonitor());
        return;
    }

    const auto cell = GetSingleSelectedCell();
    if (configuration.mOpenItemMode != OpenItemMode::Containers || !cell)
        return;
    StopSelectionPlayer();
    // Only a cell that is not a container is reported, and it gives up its master clip only if
    // there was a callback to report to.
    if (!IsContainer(*mContentManager, cell->GetFilePath(), configuration.mLargeThumbnailMode) &&
        ReportDoubleClick(*cell))
        cell->SetMasterClip(nullptr);
}

bool ThumbnailIconView::ReportDoubleClick(const Cell& cell) const
{
    const auto callback = mContentManager->GetMediaItemDoubleClickedCallback();
    if (!vyrcore::IsInstalled(callback))
        return false;

    const ContentViewBaseItem item = MakeContentItem(cell);
    (*callback)(item.mPath, mContentManager->GetCurrentProvider(), item.mInPoint, item.mOutPoint);
    // Tells that a callback was called, not what came of the call.
    return true;
}

// Moves, drags, gestures and keys

void ThumbnailIconView::MouseMoved(KRB::ParamPoint point, Modifiers modifiers)
{
    // While a press on a check box is held, moves over a box are kept from the base class, just as
    // the press was.
    if (mCheckBoxPressTarget && GetCellWithCheckBoxAt(point))
        return;

    IconView::MouseMoved(point, modifiers);
    const auto cell = GetItemAt(IndexAtPoint(point));
    UI_SetToolTip(cell ? cell->GetName() : UTF16String());
}

bool ThumbnailIconView::ItemDragStart(vyrui::datatransfer::OS_SendData& sendData)
{
    // Has to live until DoDragAndDrop returns, since LeftButtonUp asks for it if a release arrives
    // during the drag.
    const DragInProgress drag;
    if (!mContentManager->GetConfiguration().mAllowDrag)
        return false;

    ContentViewDragData dragData;
    for (const auto& cell : GetSelectedCells()) {
        if (!KRB::PathUtils::IsValidPath(cell->GetFilePath()))
            continue;
        ContentViewBaseItem item = MakeContentItem(*cell);
        dragData.AddDragItem({std::move(item.mPath), std::move(item.mProviderState), item.mInPoint, item.mOutPoint});
    }
    // Cells without a valid path were skipped, so even a full selection may leave nothing to drag.
    if (dragData.empty())
        return false;

    ContentViewSelectionDrag(sendData, dragData, mContentManager->MakeProjectItemRequestFunction(),
                             mContentManager->GetCurrentProvider());
    return sendData.DoDragAndDrop(DropAction::CopyOrLink);
}

bool ThumbnailIconView::UI_DoPointerEvent(UI_Node* target, const vyrui::ui::PointerEvent& event)
{
    // A player turns up wherever the pointer rests. It must not keep a touch pad from scrolling or zooming, and
    // the strip below the preview, which takes no input, is still part of its cell.
    const bool isGesture = vyrui::ui::GestureEvent::GetGestureEventForPointerEvent(event) != nullptr;
    const bool isOnStrip = mHoverPlayer.mView->UI_Contains(target);
    return IconView::UI_DoPointerEvent(isGesture || isOnStrip ? this : target, event);
}

bool ThumbnailIconView::MagnifyGesture(float amount, Modifiers)
{
    // Small amounts add up across calls. Three of 0.2 make 0.6, which passes 0.5 and sends one
    // zoom in; the sum then restarts at zero and the extra 0.1 is dropped. A single large amount
    // also gives just one step.
    mMagnification += amount;
    if (std::abs(mMagnification) <= kMagnificationPerStep)
        return true;

    if (std::exchange(mMagnification, 0.0f) > 0)
        BroadcastMessage(mMessageStation, ThumbnailZoomIn());
    else
        BroadcastMessage(mMessageStation, ThumbnailZoomOut());
    return true;
}

bool ThumbnailIconView::UI_DoKeyboardEvent(UI_Node*, const vyrui::ui::KeyboardEvent& event)
{
    return DoNavigationKey(event);
}

bool ThumbnailIconView::TakeKeyboardFocus()
{
    UI_GainKeyboardFocus(FocusReason::Program);
    return UI_HasKeyboardFocus(vyrui::ui::FocusScope::NodeItself);
}

} // namespace vyrmediabrowser
