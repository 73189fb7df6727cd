/*
 * Finds out which kind of pointer event a handler was given, by a checked cast that yields null
 * for any other kind.
 */
#include <vyrui/Events.h>

namespace vyrui::ui {

PointerEvent::~PointerEvent() = default;

const MouseEvent* MouseEvent::GetMouseEventForPointerEvent(const PointerEvent& event)
{
    return dynamic_cast<const MouseEvent*>(&event);
}

const GestureEvent* GestureEvent::GetGestureEventForPointerEvent(const PointerEvent& event)
{
    return dynamic_cast<const GestureEvent*>(&event);
}

} // namespace vyrui::ui
