/*
 * Offers the public entry points for cursor, input capture and keyboard filters, and passes each
 * request on to the pointer or keyboard router, which holds the state. It also supplies the
 * defaults of InputCapture, which decline what they are offered, and a few small helpers.
 */
#include <vyrui/NodeManager.h>

#include "InputRouters.h"

#include <vyrcore/Error.h>

#include <QGuiApplication>
#include <QStyleHints>

namespace vyrui::ui {

using detail::KeyboardRouter;
using detail::PointerRouter;

void UI_ResourceManager::DisplayCursor(Cursor cursor)
{
    PointerRouter::Get().SetCursor(cursor);
}

Cursor UI_ResourceManager::GetDisplayedCursor() const
{
    return PointerRouter::Get().GetCursor();
}

InputCapture::InputCapture(UI_Node* node, const MouseEvent& press)
    : mNode(node)
    , mStartEvent(press)
{
    VYR_REQUIRE(node != nullptr);
}

void InputCapture::End() {}

void InputCapture::Abandon() {}

bool InputCapture::DoKeyboardEvent(const KeyboardEvent&)
{
    // The keyboard router disregards this result: while a capture is active, keys from the window
    // system go no further.
    return false;
}

bool InputCapture::OnCapturedCursor(PointF, Modifiers)
{
    return false;
}

bool InputCapture::OnCapturedMouseEvent(const MouseEvent&)
{
    return false;
}

PointF ScaleAndOffset::MapInverse(PointF point) const
{
    // A scale of zero squeezes an axis to one point, which has no inverse, and would make the
    // division below meaningless.
    if (mScale.x == 0 || mScale.y == 0)
        throw vyrcore::Error("$$$/vyrcore/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.");
    // With scale 2 and offset 10, the coordinate 30 maps back to 10.
    return {(point.x - mOffset.x) / mScale.x, (point.y - mOffset.y) / mScale.y};
}

UI_NodeManager& UI_NodeManager::Get()
{
    static UI_NodeManager manager;
    return manager;
}

void UI_NodeManager::BeginInputCapture(boost::intrusive_ptr<InputCapture> capture)
{
    PointerRouter::Get().BeginCapture(std::move(capture));
}

void UI_NodeManager::EndInputCapture(CaptureEnd how)
{
    PointerRouter::Get().EndCapture(how);
}

bool UI_NodeManager::HasInputCapture() const
{
    return PointerRouter::Get().GetCapture() != nullptr;
}

void UI_NodeManager::AddKeyboardEventFilterNode(UI_Node* node)
{
    // The node must not be null here. Removal accepts null, and then only drops filters that have
    // gone.
    KeyboardRouter::Get().AddFilter(*node);
}

void UI_NodeManager::RemoveKeyboardEventFilterNode(UI_Node* node)
{
    KeyboardRouter::Get().RemoveFilter(node);
}

int UI_NodeManager::GetUniqueTimerID()
{
    // One counter serves all callers, so two of them do not get the same number.
    return ++mLastTimerID;
}

std::chrono::milliseconds GetDoubleClickTime()
{
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

} // namespace vyrui::ui
