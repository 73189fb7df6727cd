/*
 * Translates the toolkit's pointer, keyboard, focus, timer and drag events into the view's virtual
 * operations, whose defaults do next to nothing. Pointer events enter through UI_DoPointerEvent()
 * and go on to a Dispatch method by kind, which records the pointer state before it calls the
 * operation. A single left press also starts an input capture; from then on the capture receives
 * the moves and the release, and its End() calls LeftButtonUp(). The capture and the view share
 * the button flag and the mouse-up point.
 */
#include "views/MediaBrowserIconViewBase.h"

#include "views/IntGeometry.h"

#include <vyrcore/Error.h>

namespace vyrmediabrowser {

using namespace vyrui::ui;
using KRB::ParamPoint;
using vyrui::pintrix::Pintrix;

namespace {

constexpr float kMillisecondsPerSecond = 1000;

} // namespace

/// Runs from a single left press on the view until the button is released.
class SubViewMouseCaptureImpl final : public InputCapture
{
public:
    // The last point starts at the press, so a capture that ends before any other mouse event
    // still gives LeftButtonUp() a valid point.
    SubViewMouseCaptureImpl(IconViewBase* view, const MouseEvent& press)
        : InputCapture(view, press)
        , mView(view)
        , mLastPoint(ToIntPoint(press.GetPosition()))
    {}

    // The point and the flag are updated first, so that LeftButtonUp() already sees the button as
    // up. When the capture ends without a left release, the point is that of the last mouse event
    // and the modifiers are still as constructed.
    void End() override
    {
        mView->mMouseUpPoint = mLastPoint;
        mView->mLeftButtonDown = false;
        mView->LeftButtonUp(mLastPoint, mReleaseModifiers);
    }

    // Not a click: the view is going with its window, and the press must select nothing or tell anyone anything.
    void Abandon() override { mView->mLeftButtonDown = false; }

    bool DoKeyboardEvent(const KeyboardEvent& event) override { return mView->UI_DoKeyboardEvent(mView, event); }

    bool OnCapturedCursor(vyrui::PointF point, Modifiers modifiers) override
    {
        return mView->UI_DoCursor(mView, point, modifiers);
    }

    bool OnCapturedMouseEvent(const MouseEvent& event) override
    {
        mLastPoint = ToIntPoint(event.GetPosition());
        if (event.GetAction() == PointerAction::Move) {
            // Unless the view has called CaptureMouse(), a move outside it calls no operation. The
            // last point has been updated all the same, so LeftButtonUp() can receive a point
            // outside the view.
            if (!mView->IsMouseCaptured() && !ContainsInclusive(GetIntLocalRect(*mView), mLastPoint))
                return false;
            mView->DispatchMove(event);
            return true;
        }
        if (event.GetAction() == PointerAction::Release && event.GetButton() == MouseButton::Left) {
            // Stored before the capture is ended, because End() passes the modifiers on.
            mReleaseModifiers = event.GetModKey();
            UI_NodeManager::Get().EndInputCapture();
            return true;
        }
        return false;
    }

private:
    // Not owned. End() and Abandon() both write to the view, so it must still exist when the
    // capture finishes.
    IconViewBase* mView;
    Modifiers mReleaseModifiers;
    ParamPoint mLastPoint;
};

IconViewBase::~IconViewBase()
{
    // The derived part is already destroyed here, so virtual calls made during the removal reach
    // the versions of this class and no longer those of the derived view.
    UI_RemoveFromParent();
}

void IconViewBase::FinishDragAndDrop()
{
    mLeftButtonDown = false;
    // With the release swallowed there is no event to take the point from, so the last move stands
    // in for it.
    mMouseUpPoint = mMouseMovePoint;
    // A view that called CaptureMouse() must have called ReleaseMouse() before it gets here.
    VYR_REQUIRE(IsMouseCaptured() == false);
}

void IconViewBase::SetTimer(int timerID, unsigned milliseconds)
{
    // The toolkit takes seconds as a float: 250 milliseconds become 0.25. The cast comes before
    // the division, so fractions are kept.
    UI_InstallTimer(static_cast<float>(milliseconds) / kMillisecondsPerSecond, timerID);
}

bool IconViewBase::RemoveTimer(int timerID)
{
    return UI_RemoveTimer(timerID);
}

void IconViewBase::SetLayoutFlags(bool left, bool top, bool right, bool bottom, bool horizontalCenter,
                                  bool verticalCenter)
{
    UI_SetLayoutBinding({left, top, right, bottom, horizontalCenter, verticalCenter});
}

void IconViewBase::UI_Draw(Pintrix* context)
{
    const vyrui::RectF bounds = UI_GetLocalRectF();
    const vyrui::RectI pixels = RoundToIntRect(bounds, Rounding::Nearest);
    // A view that rounds to no whole pixel, or of which nothing is visible, skips the children and
    // AfterPaint() as well as Paint().
    if (pixels.IsEmpty() || !context->GetSurface()->IsRectVisible(pixels))
        return;

    // The clip is set before Paint() and so holds for the children and AfterPaint() too.
    vyrui::pintrix::Path clip = context->GetSupplier()->NewPath();
    clip.AddRect(bounds);
    context->GetSurface()->ClipToPath(clip);

    Paint(context);
    UI_Node::UI_Draw(context);
    AfterPaint(context);
}

bool IconViewBase::UI_DoPointerEvent(UI_Node* target, const PointerEvent& event)
{
    const PointerAction action = event.GetAction();
    // Of the events aimed at a child only the wheel goes further. A press on a disabled child is
    // used up here: this view takes the focus, but none of its button operations is called. A null
    // target is answered with false unless it is a wheel event.
    if (target != this && action != PointerAction::Wheel) {
        const bool pressedDisabledChild = action == PointerAction::Press && target && target->UI_IsDisabled();
        if (pressedDisabledChild)
            UI_GainKeyboardFocus(FocusReason::Program);
        return pressedDisabledChild;
    }

    if (const GestureEvent* gesture = GestureEvent::GetGestureEventForPointerEvent(event))
        return DispatchGesture(*gesture);

    const MouseEvent* found = MouseEvent::GetMouseEventForPointerEvent(event);
    // A pointer event that is no mouse event is treated as one without a button. Its press still
    // sets the mouse-down point and the focus, but calls no button operation.
    const MouseEvent mouse = found ? *found : MouseEvent(event, MouseButton::None);
    switch (action) {
    case PointerAction::Press:
        return DispatchPress(mouse);
    case PointerAction::Release:
        return DispatchRelease(mouse);
    case PointerAction::Move:
        DispatchMove(mouse);
        return true;
    case PointerAction::Wheel:
        // A wheel event without movement is reported as unhandled, and MouseWheel() is not called.
        return mouse.GetWheelDelta() != 0 &&
               MouseWheel(ToIntPoint(mouse.GetPosition()), mouse.GetModKey(), mouse.GetWheelDelta(),
                          mouse.GetWheelAxis(), mouse.IsWheelInverted());
    case PointerAction::Leave:
        MouseLeave();
        return false;
    default:
        return false;
    }
}

bool IconViewBase::DispatchPress(const MouseEvent& event)
{
    const ParamPoint point = ToIntPoint(event.GetPosition());
    // Only a count of 1 is a single click. Counts of 2 and more go to the double-click operations,
    // so the third press of a triple click does as well.
    const bool isSingle = event.GetClickCount() == 1;
    mMouseDownPoint = point;
    UI_GainKeyboardFocus(FocusReason::Program);
    // A count of 0 leaves just the mouse-down point and the focus changed.
    if (event.GetClickCount() == 0)
        return false;

    switch (event.GetButton()) {
    case MouseButton::Left:
        if (isSingle) {
            // The flag and the capture come before LeftButtonDown(): if that operation opens a
            // menu or a dialog, the capture that delivers the matching LeftButtonUp() is already
            // in place. A double click starts no capture and leaves the flag alone.
            mLeftButtonDown = true;
            UI_NodeManager::Get().BeginInputCapture(vyrcore::utility::MakeRef<SubViewMouseCaptureImpl>(this, event));
            LeftButtonDown(point, event.GetModKey());
        } else {
            LeftButtonDoubleClick(point, event.GetModKey());
        }
        return true;
    case MouseButton::Right:
        mRightButtonDown = true;
        if (isSingle)
            RightButtonDown(point, event.GetModKey());
        else
            RightButtonDoubleClick(point, event.GetModKey());
        return true;
    default:
        return false;
    }
}

bool IconViewBase::DispatchRelease(const MouseEvent& event)
{
    // The second press of a left double click called LeftButtonDoubleClick() and not
    // LeftButtonDown(), so its release must not call LeftButtonUp().
    if (event.GetClickCount() >= 2)
        return false;

    const ParamPoint point = ToIntPoint(event.GetPosition());
    mLeftButtonDown = false;
    mRightButtonDown = false;
    mMouseUpPoint = point;
    switch (event.GetButton()) {
    case MouseButton::Left:
        LeftButtonUp(point, event.GetModKey());
        return true;
    case MouseButton::Right:
        RightButtonUp(point, event.GetModKey());
        return true;
    default:
        return false;
    }
}

// Used for plain moves and for those that come through the capture, so both keep the same state.
void IconViewBase::DispatchMove(const PointerEvent& event)
{
    // Sets the pointer back to null when the scope is left, also by an exception. It is declared
    // after the event and therefore destroyed before it, so mOSEvent never outlasts what it points
    // to.
    struct Exposure
    {
        ~Exposure() { mSlot = nullptr; }
        const OS_Event*& mSlot;
    };

    mMouseMovePoint = ToIntPoint(event.GetPosition());
    const OS_Event osEvent = event.GetOSEvent();
    mOSEvent = &osEvent;
    const Exposure exposure{mOSEvent};
    MouseMoved(mMouseMovePoint, event.GetModKey());
}

bool IconViewBase::DispatchGesture(const GestureEvent& event)
{
    switch (event.GetAction()) {
    case PointerAction::Rotate:
        return event.GetRotation() != 0 && RotateGesture(event.GetRotation(), event.GetModKey());
    case PointerAction::Magnify:
        return event.GetMagnification() != 0 && MagnifyGesture(event.GetMagnification(), event.GetModKey());
    case PointerAction::Scroll:
        // Unlike the points of the mouse events, this position goes through the inverse of the
        // node manager's scale and offset first. The amount is passed on as it is.
        return ScrollGesture(ToIntPoint(UI_NodeManager::Get().GetScaleAndOffset().MapInverse(event.GetPosition())),
                             {event.GetScrollAmount().x, event.GetScrollAmount().y});
    default:
        return false;
    }
}

bool IconViewBase::UI_DoCursor(UI_Node*, vyrui::PointF point, Modifiers modifiers)
{
    return SetCursor(ToIntPoint(point), modifiers);
}

bool IconViewBase::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& event)
{
    const KRB::UTF16String& characters = event.GetCharacters();
    // A key that yields no characters is passed on as 0; of several characters only the first goes
    // to KeyDown() or KeyUp().
    const char16_t first = characters.empty() ? u'\0' : characters.front();
    if (event.GetType() == KeyboardEventType::KeyDown)
        return KeyDown(first, event.GetOSCode(), event.IsRepeat());
    if (event.GetType() == KeyboardEventType::KeyUp)
        return KeyUp(first, event.GetOSCode(), event.IsRepeat());

    // The remaining event types deliver their text by UTF-16 unit. A character above U+FFFF
    // therefore takes two calls: U+1F600 arrives as 0xD83D and then 0xDE00. Without characters the
    // result is false.
    bool handled = false;
    for (const char16_t character : characters)
        handled = CharTyped(character, event.IsRepeat());
    return handled;
}

KRB::UTF16String IconViewBase::UI_GetToolTip() const
{
    const KRB::UTF16String text = GetToolTipText();
    return text.empty() ? UI_Node::UI_GetToolTip() : text;
}

void IconViewBase::UI_NodeChanged(NodeChange change)
{
    if (change == NodeChange::Visibility)
        VisibilityChanged(change);
    UI_SubView::UI_NodeChanged(change);
}

void IconViewBase::UI_FocusChanged(FocusReason)
{
    // The focus belongs to the innermost icon view around it.
    const UI_Node* owner = UI_GetKeyboardFocusLeafNode();
    while (owner && !dynamic_cast<const IconViewBase*>(owner))
        owner = owner->UI_GetParent();

    if (owner == this)
        SetFocus();
    else if (!UI_HasKeyboardFocus())
        KillFocus();
}

bool IconViewBase::UI_HandleDragEnter(vyrui::PointF point, const OS_ReceiveData& data, DropAction& action)
{
    action = DragEnter(data, {}, ToIntPoint(point));
    return action != DropAction::None;
}

bool IconViewBase::UI_HandleDragOver(vyrui::PointF point, const OS_ReceiveData& data, DropAction& action)
{
    action = DragOver(data, {}, ToIntPoint(point));
    return action != DropAction::None;
}

bool IconViewBase::UI_HandleDrop(vyrui::PointF point, const OS_ReceiveData& data, DropAction& action)
{
    // DragOver() is asked once more, so that the action fits the very point of the drop. Drop()
    // runs only if the answer is not None. As in the two handlers above, the modifiers are passed
    // empty.
    action = DragOver(data, {}, ToIntPoint(point));
    return action != DropAction::None && Drop(data, action, ToIntPoint(point));
}

// The defaults

void IconViewBase::SetFocus() {}
void IconViewBase::KillFocus() {}
void IconViewBase::Paint(Pintrix*) {}
void IconViewBase::AfterPaint(Pintrix*) {}
void IconViewBase::LeftButtonDown(ParamPoint, Modifiers) {}
void IconViewBase::LeftButtonUp(ParamPoint, Modifiers) {}
void IconViewBase::LeftButtonDoubleClick(ParamPoint, Modifiers) {}
void IconViewBase::RightButtonDown(ParamPoint, Modifiers) {}
void IconViewBase::RightButtonUp(ParamPoint, Modifiers) {}
void IconViewBase::RightButtonDoubleClick(ParamPoint, Modifiers) {}
void IconViewBase::MouseMoved(ParamPoint, Modifiers) {}
void IconViewBase::MouseLeave() {}
void IconViewBase::VisibilityChanged(NodeChange) {}

bool IconViewBase::SetCursor(ParamPoint, Modifiers)
{
    return false;
}

bool IconViewBase::MouseWheel(ParamPoint, Modifiers, int, WheelAxis, bool)
{
    return false;
}

bool IconViewBase::MagnifyGesture(float, Modifiers)
{
    return false;
}

bool IconViewBase::RotateGesture(float, Modifiers)
{
    return false;
}

bool IconViewBase::ScrollGesture(ParamPoint, ParamPoint)
{
    return false;
}

bool IconViewBase::KeyDown(char16_t, std::uint16_t, bool)
{
    return false;
}

bool IconViewBase::KeyUp(char16_t, std::uint16_t, bool)
{
    return false;
}

bool IconViewBase::CharTyped(char16_t, bool)
{
    return false;
}

KRB::UTF16String IconViewBase::GetToolTipText() const
{
    return {};
}

bool IconViewBase::TimerNotify(int)
{
    return false;
}

IconViewBase::DropAction IconViewBase::DragEnter(const OS_ReceiveData&, Modifiers, ParamPoint)
{
    DisplayCursor(Cursor::Default);
    return DropAction::None;
}

// Refuses the drag. A view that takes drops must override this as well as Drop(), because
// UI_HandleDrop() does not reach Drop() while the answer here is None.
IconViewBase::DropAction IconViewBase::DragOver(const OS_ReceiveData&, Modifiers, ParamPoint)
{
    DisplayCursor(Cursor::Default);
    return DropAction::None;
}

void IconViewBase::DragLeave(const OS_ReceiveData&)
{
    DisplayCursor(Cursor::Default);
}

bool IconViewBase::Drop(const OS_ReceiveData&, DropAction, ParamPoint)
{
    return false;
}

bool IconViewBase::WantsKeyboardFocus() const
{
    return true;
}

bool IconViewBase::DisplaysToolTipForChild(const UI_Node*) const
{
    return false;
}

} // namespace vyrmediabrowser
