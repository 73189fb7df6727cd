/*
 * Turns Qt's mouse, wheel and native gesture events into the toolkit's own events and offers them
 * to nodes. While a capture is active, OnWindowMouseEvent gives it the mouse events. Otherwise a
 * widget's handler asks EventRoute for the node at this stop, and Offer puts the event to it;
 * false lets Qt try the parent widget. The held buttons tie the two paths together, since a
 * release is delivered only while its button counts as held. Click runs, wheel notches and the
 * cursor are settled once, at an event's first stop, and the cursor's shape is applied later.
 */
#include "InputRouters.h"

#include "Conversions.h"
#include "NodeAccess.h"
#include "Widgets.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace vyrui::detail {
namespace {

using ui::PointerAction;
using ui::UI_Node;

// Works from the global position, since the event's local one belongs to the receiving widget,
// which need not share the node's origin.
ui::PointerEvent ToPointerEvent(PointerAction action, const QSinglePointEvent& event, const UI_Node& node)
{
    const PointF global = FromQt(event.globalPosition());
    return {action, node.UI_GlobalToLocal(global), FromQt(event.modifiers()), {global}};
}

// Whatever is neither a move nor a release counts as a press. That includes MouseButtonDblClick,
// which Qt sends in place of the second press of a double click.
PointerAction GetAction(const QMouseEvent& event)
{
    if (event.type() == QEvent::MouseMove)
        return PointerAction::Move;
    return event.type() == QEvent::MouseButtonRelease ? PointerAction::Release : PointerAction::Press;
}

// A scroll phase is enough. Without one, both the device type and a pixel delta are needed, so a
// mouse that reports pixel deltas but no phase still counts as a wheel.
bool IsFromTouchPad(const QWheelEvent& event)
{
    return event.phase() != Qt::NoScrollPhase ||
           (event.deviceType() == QInputDevice::DeviceType::TouchPad && !event.pixelDelta().isNull());
}

Qt::CursorShape ToQt(ui::Cursor cursor)
{
    switch (cursor) {
    case ui::Cursor::ResizeColumn:
        return Qt::SplitHCursor;
    case ui::Cursor::DropAllowed:
        return Qt::DragCopyCursor;
    case ui::Cursor::Marquee:
        return Qt::CrossCursor;
    case ui::Cursor::Default:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

// Returns the node to ask at this stop, or null when there is none to ask. Qt resends an ignored
// event to the parent widget, so a node with several nested widgets would otherwise see it once
// for each. If a child and its parent both belong to A and the grandparent to B, the three stops
// give A, null and B.
UI_Node* EventRoute::Advance(const QWidget& receiver, const QInputEvent& event)
{
    UI_Node* node = FindNode(&receiver);
    // Qt calls an event spontaneous only at its first stop.
    if (event.spontaneous()) {
        mTarget = ui::WeakNodePtr(node);
        mLastAsked = nullptr;
        mTimestamp = event.timestamp();
    } else if (!mLastReceiver || mLastReceiver->parentWidget() != &receiver || event.timestamp() != mTimestamp) {
        // The event neither starts a route nor continues the current one: it came to a widget
        // other than the last one's parent, or at another time. The route stays as it was.
        return nullptr;
    }
    mLastReceiver = &receiver;
    // Records this stop's node and compares it with the previous stop's in one step.
    return std::exchange(mLastAsked, node) == node ? nullptr : node;
}

PointerRouter& PointerRouter::Get()
{
    // Never deleted, so the destructors of its members do not run while the program exits.
    static auto& router = *new PointerRouter;
    return router;
}

// Returns true when the capture has used the event up and no widget should get it. Double clicks
// pass through to the widgets even during a capture.
bool PointerRouter::OnWindowMouseEvent(const QMouseEvent& event)
{
    // A reference of its own, because the capture may end while it handles the event, and
    // EndCapture drops the one in mCapture.
    const auto capture = mCapture;
    if (!capture || event.type() == QEvent::MouseButtonDblClick)
        return false;

    const PointerAction action = GetAction(event);
    if (action == PointerAction::Move && event.buttons() == Qt::NoButton) {
        // The release went astray, to another program perhaps.
        EndCapture(ui::CaptureEnd::Cancelled);
        return false;
    }

    const ui::MouseEvent mouse = ToMouseEvent(event, *capture->GetNode());
    // The capture has the first say on the cursor; the default comes back only when it declines.
    if (action == PointerAction::Move && !capture->OnCapturedCursor(mouse.GetPosition(), mouse.GetModKey()))
        SetCursor(ui::Cursor::Default);
    if (action == PointerAction::Release)
        mHeldButtons.setFlag(event.button(), false);
    capture->OnCapturedMouseEvent(mouse);

    // Qt needs the release to end its own grab. The button no longer counts as held, so no node gets it again.
    return action != PointerAction::Release;
}

// The click count, the held buttons and the widget under the pointer change only at the first
// stop. A parent that gets the same press again would otherwise count it as another click.
bool PointerRouter::OnMouseEvent(QWidget& receiver, const QMouseEvent& event)
{
    const PointerAction action = GetAction(event);
    if (event.spontaneous()) {
        mWidgetUnderPointer = &receiver;
        if (action == PointerAction::Press) {
            CountClick(event);
            mHeldButtons.setFlag(event.button());
        } else if (action == PointerAction::Release) {
            const bool wasHeld = mHeldButtons.testFlag(event.button());
            mHeldButtons.setFlag(event.button(), false);
            if (!wasHeld) {
                // The press was never seen, or a capture took the release or was cancelled.
                // Emptying the route makes Advance return null for the parents too, so none of
                // them gets this release either.
                mRoute = {};
                return false;
            }
        }
    }

    UI_Node* node = mRoute.Advance(receiver, event);
    if (!node)
        return false;
    const vyrcore::threads::UserInterfaceCall call;
    // Once for each move is enough, since ChooseCursor walks up the parents itself.
    if (event.spontaneous() && action == PointerAction::Move)
        ChooseCursor(*node, event);
    return Offer(*node, mRoute.GetTarget(), ToMouseEvent(event, *node));
}

bool PointerRouter::OnWheelEvent(const QWidget& receiver, const QWheelEvent& event)
{
    UI_Node* node = mRoute.Advance(receiver, event);
    if (!node)
        return false;
    if (IsFromTouchPad(event)) {
        // The sign is turned round: a pixel delta of (0, -12) becomes an amount of (0, 12). An
        // event with a phase but no pixel delta is offered with an amount of zero.
        const PointI amount{-event.pixelDelta().x(), -event.pixelDelta().y()};
        return Offer(*node, mRoute.GetTarget(),
                     ui::GestureEvent(ToPointerEvent(PointerAction::Scroll, event, *node), 0, amount));
    }
    // Counted at the first stop and kept for the parents. Counting again at each stop would add
    // the same angle to the remainder several times.
    if (event.spontaneous())
        mWheelTurn = CountNotches(event);
    return Offer(*node, mRoute.GetTarget(),
                 ui::MouseEvent(ToPointerEvent(PointerAction::Wheel, event, *node), {}, 0, mWheelTurn));
}

// The event must be a QNativeGestureEvent, as the cast does not check it. Gestures other than zoom
// and rotation are refused before they touch the route.
bool PointerRouter::OnGestureEvent(const QWidget& receiver, const QSinglePointEvent& event)
{
    const auto& gesture = static_cast<const QNativeGestureEvent&>(event);
    const bool isPinch = gesture.gestureType() == Qt::ZoomNativeGesture;
    if (!isPinch && gesture.gestureType() != Qt::RotateNativeGesture)
        return false;
    UI_Node* node = mRoute.Advance(receiver, event);
    if (!node)
        return false;
    const auto pointer = ToPointerEvent(isPinch ? PointerAction::Magnify : PointerAction::Rotate, event, *node);
    return Offer(*node, mRoute.GetTarget(), ui::GestureEvent(pointer, static_cast<float>(gesture.value())));
}

// Tells a node that the pointer has left, but only for the node's own widget and only while
// nothing is captured. It goes straight to Offer, because a leave has no route through the
// parents.
void PointerRouter::OnLeave(QWidget& receiver)
{
    UI_Node* node = FindNode(&receiver);
    if (mCapture || !node || GetWidget(*node) != &receiver)
        return;
    // Qt would clear this only after the node had been told, and had perhaps asked.
    receiver.setAttribute(Qt::WA_UnderMouse, false);
    SetCursor(ui::Cursor::Default);
    // Qt's leave event carries no position, so the current one is read.
    const PointF global = FromQt(QPointF(QCursor::pos()));
    Offer(*node, node, ui::MouseEvent({PointerAction::Leave, node->UI_GlobalToLocal(global), {}, {global}}));
}

// Returns true once something has handled the event. A disabled node refuses at once, which leaves
// the event to its parents. Functions added to the node come before the node itself, and the first
// to handle the event keeps it from the rest.
bool PointerRouter::Offer(UI_Node& node, UI_Node* target, const ui::PointerEvent& event)
{
    if (node.UI_IsDisabled())
        return false;
    const vyrcore::threads::UserInterfaceCall call;

    // Null for an event that is not a mouse event; the added functions are then passed over and
    // only the node is asked.
    const auto* mouse = ui::MouseEvent::GetMouseEventForPointerEvent(event);
    if (const NodeExtras* extras = NodeAccess::FindExtras(node); mouse && extras) {
        // A copy, since a function may add another.
        for (const auto& function : std::vector(extras->mMouseFunctions)) {
            bool handled = false;
            function(&node, *mouse, handled);
            if (handled)
                return true;
        }
    }
    return node.UI_DoPointerEvent(target, event);
}

// A release carries the count of its press, so both halves of a double click's second click say 2.
// Moves say 0.
ui::MouseEvent PointerRouter::ToMouseEvent(const QMouseEvent& event, const UI_Node& node) const
{
    const PointerAction action = GetAction(event);
    return ui::MouseEvent(ToPointerEvent(action, event, node), FromQt(event.button()),
                          action == PointerAction::Move ? 0 : mClickCount);
}

void PointerRouter::CountClick(const QMouseEvent& press)
{
    const QPointF distance = press.globalPosition() - mClickPosition;
    const int reach = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    // The distance is taken from the previous press, not from the first of the run, and on each
    // axis separately. Three quick presses in place count 1, 2 and 3; one with another button
    // starts again at 1.
    const bool continuesRun = press.button() == mClickButton &&
                              press.timestamp() - mClickTimestamp < quint64(ui::GetDoubleClickTime().count()) &&
                              std::abs(distance.x()) <= reach && std::abs(distance.y()) <= reach;
    mClickCount = continuesRun ? mClickCount + 1 : 1;
    mClickButton = press.button();
    mClickPosition = press.globalPosition();
    mClickTimestamp = press.timestamp();
}

// A fine wheel reports many small turns, and a view that scrolls by a row for each would race away.
ui::WheelTurn PointerRouter::CountNotches(const QWheelEvent& event)
{
    // When both axes turn at once, only the vertical angle counts.
    const bool isVertical = event.angleDelta().y() != 0;
    const auto axis = isVertical ? ui::WheelAxis::Vertical : ui::WheelAxis::Horizontal;
    const int angle = isVertical ? event.angleDelta().y() : event.angleDelta().x();
    // A remainder from the other axis or direction would delay or distort the first notch of the
    // new turn. The result is assigned only after this returns, so mWheelTurn still holds the
    // previous turn.
    if (axis != mWheelTurn.mAxis || (angle < 0) != (mUnusedWheelAngle < 0))
        mUnusedWheelAngle = 0;

    // A notch is 120 units. Three events of 50 give 0, 0 and 1 notches, with 50, 100 and 30 left
    // over. Division rounds toward zero, so the remainder keeps the sign of the turn.
    const auto [notches, rest] = std::div(mUnusedWheelAngle + angle, QWheelEvent::DefaultDeltasPerStep);
    mUnusedWheelAngle = rest;
    return {notches, axis, event.inverted()};
}

void PointerRouter::BeginCapture(boost::intrusive_ptr<ui::InputCapture> capture)
{
    // Only one capture exists at a time; the earlier one is told it has ended before the new one
    // takes its place.
    if (mCapture)
        EndCapture(ui::CaptureEnd::Cancelled);
    mCapture = std::move(capture);
}

void PointerRouter::EndCapture(ui::CaptureEnd how)
{
    // Done even when nothing is captured: the buttons stop counting as held, so OnMouseEvent drops
    // their coming releases.
    if (how != ui::CaptureEnd::Finished)
        mHeldButtons = {};
    // Emptied before the capture is told, so a call back into EndCapture finds nothing to end. The
    // local reference keeps the object alive until that call returns.
    const auto ended = std::exchange(mCapture, nullptr);
    if (!ended)
        return;
    if (how == ui::CaptureEnd::Abandoned)
        ended->Abandon();
    else
        ended->End();
}

// Asks the target and then its parents, passing over disabled nodes, until one answers. Each gets
// the position in its own coordinates, but the original target.
void PointerRouter::ChooseCursor(UI_Node& target, const QMouseEvent& move)
{
    const PointF global = FromQt(move.globalPosition());
    for (UI_Node* node = &target; node; node = node->UI_GetParent()) {
        if (node->UI_IsEnabled() &&
            node->UI_DoCursor(&target, node->UI_GlobalToLocal(global), FromQt(move.modifiers())))
            return;
    }
    SetCursor(ui::Cursor::Default);
}

void PointerRouter::SetCursor(ui::Cursor cursor)
{
    // The same shape must be applied again when the pointer has moved to another widget. The
    // default needs no such check, as ApplyCursor then sets nothing on a widget.
    const bool widgetChanged = cursor != ui::Cursor::Default && mWidgetWithCursor != mWidgetUnderPointer;
    // Applied afterwards: one move may ask for several shapes in turn, which would flicker.
    if (std::exchange(mCursor, cursor) != cursor || widgetChanged)
        vyrcore::threads::AsyncCallFromMainThread([this] { ApplyCursor(); });
}

// Reads mCursor when it runs, not when it was queued. If one move asks for ResizeColumn and then
// Default, both queued calls apply Default.
void PointerRouter::ApplyCursor()
{
    // The default is shown by removing the cursor set earlier, which lets the widget inherit its
    // parent's again.
    QWidget* widget = mCursor == ui::Cursor::Default ? nullptr : mWidgetUnderPointer.data();
    if (mWidgetWithCursor && mWidgetWithCursor != widget)
        mWidgetWithCursor->unsetCursor();
    mWidgetWithCursor = widget;
    if (widget)
        widget->setCursor(ToQt(mCursor));
}

void PrepareForModalLoop()
{
    // Besides ending a capture, this forgets the held buttons, so a release that arrives later
    // without a new press reaches no node.
    PointerRouter::Get().EndCapture(ui::CaptureEnd::Cancelled);
}

} // namespace vyrui::detail
