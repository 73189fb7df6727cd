/*
 * Handles the pointer on the two players that lie over the grid, the hover preview and the
 * selection player. OnPlayerMouseEvent finds the player that an event came from and passes it on
 * by action. A first left press starts a capture, which feeds moves to OnPlayerMove and, when it
 * ends, hands the release of a hover press back to the grid. The press point kept in mPlayerPress
 * decides whether a move may become a drag; without it, moves scrub the preview or brighten the
 * controls.
 */
#include "views/thumbnails/ThumbnailIconView.h"

#include <vyrmediabrowser/Preferences.h>

#include <vyrcore/Time.h>

namespace vyrmediabrowser {

using vyrmediaui::PlayerControlViewState;
using vyrmediaui::PlayerState;
using vyrui::ui::MouseButton;
using vyrui::ui::PointerAction;
using vyrui::ui::UI_NodeManager;

/// Holds the pointer from a left press on a player. A press on the hover player is the grid's, and so is its release.
class IconViewMouseCaptureImpl final : public vyrui::ui::InputCapture
{
public:
    // The base class is initialised first and may still read the owner argument. After that it has
    // been moved from, so the later members use mOwner and depend on being declared after it.
    IconViewMouseCaptureImpl(ThumbnailIconView& view, vyrmediaui::PlayerOwnerPtr owner,
                             const vyrui::ui::MouseEvent& press)
        : InputCapture(owner->GetView(), press)
        , mView(&view)
        , mOwner(std::move(owner))
        , mIsPressOnGrid(mOwner == view.mHoverPlayer.mOwner)
        , mPlayerOrigin(view.ToGridPoint(*mOwner, {}))
        , mLastPoint(ToIntPoint(press.GetPosition()))
    {}

    bool OnCapturedCursor(vyrui::PointF point, vyrui::ui::Modifiers modifiers) override
    {
        return GetNode()->UI_DoCursor(GetNode(), point, modifiers);
    }

    bool OnCapturedMouseEvent(const vyrui::ui::MouseEvent& event) override
    {
        // Kept for every event, the release included, because End gets no event of its own and
        // needs the last position.
        mLastPoint = ToIntPoint(event.GetPosition());
        if (event.GetAction() == PointerAction::Move) {
            if (const boost::intrusive_ptr view = mView.Get())
                view->OnPlayerMove(*mOwner, event);
            return true;
        }
        if (event.GetAction() == PointerAction::Release && event.GetButton() == MouseButton::Left) {
            // Has to be stored before the capture ends, since End passes it on to the grid.
            mReleaseModifiers = event.GetModKey();
            UI_NodeManager::Get().EndInputCapture();
            return true;
        }
        return false;
    }

    void End() override
    {
        // The strong pointer keeps the view alive through LeftButtonUp. If the view has already
        // gone, there is nothing to finish.
        const boost::intrusive_ptr view = mView.Get();
        if (!view)
            return;
        view->mPlayerPress.reset();
        view->ReleaseMouse();
        // Completes the LeftButtonDown that OnPlayerPress sent. With the player's corner at 120,
        // 80 in the grid and the last point at 15, 10 in the player, the release counts at 135,
        // 90.
        if (mIsPressOnGrid)
            view->LeftButtonUp({mPlayerOrigin.x + mLastPoint.x, mPlayerOrigin.y + mLastPoint.y}, mReleaseModifiers);
    }

private:
    const vyrui::ui::WeakNodePtr<ThumbnailIconView> mView;
    const vyrmediaui::PlayerOwnerPtr mOwner;
    const bool mIsPressOnGrid;
    const KRB::ParamPoint mPlayerOrigin; ///< At the press; the player may be gone by the release.
    KRB::ParamPoint mLastPoint;
    vyrui::ui::Modifiers mReleaseModifiers;
};

/// The selection player's controls are dimmed while the pointer is elsewhere.
void ThumbnailIconView::UpdateSelectionControls(const MouseEvent& event)
{
    if (UI_NodeManager::Get().HasInputCapture())
        return;

    vyrmediaui::PlayerThumbnailView& player = *mSelectionPlayer.mView;
    const PlayerOwnerPtr& owner = mSelectionPlayer.mOwner;
    if (event.GetAction() == PointerAction::Leave) {
        // A leave with the pointer still over the player changes nothing.
        if (!player.UI_IsMouseOver())
            player.SetControlViewState(PlayerControlViewState::Dimmed);
    } else if (player.UI_IsMouseOver() && (!owner || owner->GetState() != PlayerState::Playing)) {
        player.SetControlViewState(PlayerControlViewState::Full);
    }
}

void ThumbnailIconView::OnPlayerMouseEvent(const UI_Node* node, const MouseEvent& event)
{
    if (event.GetAction() == PointerAction::Wheel) {
        MouseWheel(ToIntPoint(event.GetPosition()), event.GetModKey(), event.GetWheelDelta(), event.GetWheelAxis(),
                   event.IsWheelInverted());
        return;
    }

    const auto isShownIn = [node](const PlayerOwnerPtr& owner) { return owner && owner->GetView() == node; };
    // A copy, which keeps the owner alive while a handler runs, even if the handler leads to the
    // player being replaced. An event from a view that belongs to neither player is dropped below.
    const PlayerOwnerPtr owner = isShownIn(mSelectionPlayer.mOwner) ? mSelectionPlayer.mOwner : mHoverPlayer.mOwner;
    if (!isShownIn(owner))
        return;

    if (event.GetAction() == PointerAction::Press)
        OnPlayerPress(owner, event);
    else if (event.GetAction() == PointerAction::Release)
        OnPlayerRelease(*owner, event);
    else if (event.GetAction() == PointerAction::Move)
        OnPlayerMove(*owner, event);
    else if (event.GetAction() == PointerAction::Leave && owner == mSelectionPlayer.mOwner)
        UpdateSelectionControls(event);
}

void ThumbnailIconView::OnPlayerPress(const PlayerOwnerPtr& owner, const MouseEvent& event)
{
    owner->GetView()->UI_GainKeyboardFocus(vyrui::ui::FocusReason::Pointer);
    if (event.GetButton() != MouseButton::Left)
        return;

    // Cleared by every left press. If the press before it already opened the clip, a following
    // press with a click count of two doesn't open it again.
    const bool alreadyOpened = std::exchange(mLastPressOpenedClip, false);
    // Returning here means that the second press of a double click starts neither a capture nor a
    // drag.
    if (event.GetClickCount() > 1) {
        if (!alreadyOpened)
            OpenOnDoubleClick();
        return;
    }

    UI_NodeManager::Get().BeginInputCapture(vyrcore::utility::MakeRef<IconViewMouseCaptureImpl>(*this, owner, event));
    mPlayerPress = ToIntPoint(event.GetPosition());
    if (owner == mHoverPlayer.mOwner) {
        // The grid treats a press on the preview as one on the cell beneath, so it needs the point
        // in its own coordinates.
        LeftButtonDown(ToGridPoint(*owner, event.GetPosition()), event.GetModKey());
        return;
    }

    // The player turned up between the two clicks of a double click, of which it sees only the second.
    const auto now = vyrcore::utility::HighPrecisionTime::GetTickCount();
    // If the double-click time were 500 ticks, a press 300 ticks after the release would open the
    // clip and one after exactly 500 would not. The reset below keeps one release from pairing
    // with two presses.
    if (mLastLeftReleaseTime && now - *mLastLeftReleaseTime < vyrui::ui::GetDoubleClickTime()) {
        mLastLeftReleaseTime.reset();
        mLastPressOpenedClip = true;
        OpenOnDoubleClick();
    }
    if (owner->GetState() == PlayerState::Playing)
        owner->Stop();
}

void ThumbnailIconView::OnPlayerRelease(const PlayerOwner& owner, const MouseEvent& event)
{
    if (event.GetClickCount() != 1)
        return;

    const KRB::ParamPoint point = ToGridPoint(owner, event.GetPosition());
    if (event.GetButton() == MouseButton::Left) {
        mPlayerPress.reset();
        if (&owner == mHoverPlayer.mOwner)
            LeftButtonUp(point, event.GetModKey());
    } else if (event.GetButton() == MouseButton::Right) {
        // The selection has to be right before ItemContextMenu runs, as the menu is built from it.
        // The hovered index may name no cell, hence the first test.
        if (HasItemAt(mHoveredIndex) && !IsIndexSelected(mHoveredIndex)) {
            ClearSelection();
            RepaintNow();
            SelectIndex(mHoveredIndex);
            CorrectSelectionCount();
        }
        StopSelectionPlayer();
        ItemContextMenu(point);
    }
}

void ThumbnailIconView::OnPlayerMove(PlayerOwner& owner, const MouseEvent& event)
{
    const KRB::ParamPoint point = ToIntPoint(event.GetPosition());
    const KRB::ParamRect rect = GetIntLocalRect(*owner.GetView());

    if (mPlayerPress) {
        // The larger of the two offsets counts, so a move of 3 across and 5 down has a distance of
        // 5.
        const int distance = std::max(std::abs(point.x - mPlayerPress->x), std::abs(point.y - mPlayerPress->y));
        // The first move of a quick drag may already lie outside the picture.
        if (distance <= kDragThreshold)
            return;
        // Cleared before the drag starts, so that a move arriving meanwhile can't start a second
        // one.
        mPlayerPress.reset();
        vyrui::datatransfer::OS_SendData sendData(event.GetOSEvent());
        if (ItemDragStart(sendData))
            StopHoverPlayer();
    } else if (&owner == mSelectionPlayer.mOwner) {
        StopHoverPreview();
        // The controls of a playing clip are left as they are.
        if (owner.GetState() != PlayerState::Playing)
            mSelectionPlayer.mView->SetControlViewState(PlayerControlViewState::Full);
    } else if (mContentManager->GetAllowHoverScrub()) {
        const double scale = UI_NodeManager::Get().GetScaleAndOffset().mScale.x;
        if (GetEnableHoverScrub())
            ScrubTo(owner, point.x, rect.Width() * scale);
        else
            StopHoverPreview();
    }
}

KRB::ParamPoint ThumbnailIconView::ToGridPoint(const PlayerOwner& owner, vyrui::PointF point) const
{
    // Goes by way of global coordinates, since the player and the grid each have their own local
    // ones.
    return ToIntPoint(UI_GlobalToLocal(owner.GetView()->UI_LocalToGlobal(point)));
}

void ThumbnailIconView::ScrubTo(PlayerOwner& owner, double x, double width)
{
    // With x at 50 and a width of 200 the fraction is 0.25, a quarter into the clip. Points left
    // of the picture give its start and points past it the end; a width of zero gives the start
    // and avoids the division.
    const double fraction = width > 0 ? std::clamp(x / width, 0.0, 1.0) : 0.0;
    owner.SetCurrentTime(owner.GetDuration() * fraction);
}

} // namespace vyrmediabrowser
