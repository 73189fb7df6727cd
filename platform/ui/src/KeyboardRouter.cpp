/*
 * Turns Qt's key events into the toolkit's own and decides who gets them. For a key from the
 * window system, an active input capture takes it outright; otherwise the filter nodes may claim
 * it before the routed node sees it. Events that the program itself sends skip both and go
 * straight to the node. A press that writes text can be offered to the node a second time, as
 * characters.
 */
#include "InputRouters.h"

#include "Conversions.h"
#include "KeyboardFocus.h"
#include "Widgets.h"

#include <QKeyEvent>

#include <algorithm>

namespace vyrui::detail {
namespace {

using ui::KeyboardEventType;

ui::KeyboardEvent ToKeyboardEvent(KeyboardEventType type, const QKeyEvent& event)
{
    return {type,
            FromQt(static_cast<Qt::Key>(event.key())),
            FromQt(event.modifiers()),
            FromQString(event.text()),
            static_cast<std::uint16_t>(event.nativeVirtualKey()),
            event.isAutoRepeat()};
}

bool WritesText(const QKeyEvent& event)
{
    // Enter, Tab and Backspace carry text too, but as control characters, so they yield no
    // Characters event, while the letter a does.
    return event.type() == QEvent::KeyPress && !event.text().isEmpty() &&
           event.text().front().category() != QChar::Other_Control;
}

} // namespace

KeyboardRouter& KeyboardRouter::Get()
{
    static auto& router = *new KeyboardRouter;
    return router;
}

bool KeyboardRouter::OnKeyEvent(const QWidget& receiver, const QKeyEvent& event)
{
    ui::UI_Node* node = mRoute.Advance(receiver, event);
    if (!node)
        return false;
    ui::UI_Node* target = mRoute.GetTarget();
    const vyrcore::threads::UserInterfaceCall call;
    const auto key = ToKeyboardEvent(
        event.type() == QEvent::KeyPress ? KeyboardEventType::KeyDown : KeyboardEventType::KeyUp, event);

    if (event.spontaneous()) {
        if (const auto capture = PointerRouter::Get().GetCapture()) {
            capture->DoKeyboardEvent(key);
            return true;
        }
        if (OfferToFilters(*node, key))
            return true;
        // Widgets may have been made in any order, so the chain is rebuilt just before Tab can use
        // it.
        if (key.GetKeyboardCode() == ui::KeyboardCode::Tab)
            ArrangeTabOrder(*node);
    }
    // Characters follow only when the node has refused the key itself; a node that handles KeyDown
    // for a letter gets no text from it.
    return node->UI_DoKeyboardEvent(target, key) ||
           (WritesText(event) &&
            node->UI_DoKeyboardEvent(target, ToKeyboardEvent(KeyboardEventType::Characters, event)));
}

bool KeyboardRouter::OfferToFilters(ui::UI_Node& target, const ui::KeyboardEvent& event) const
{
    // A copy, since a filter may add or remove others.
    return std::ranges::any_of(std::vector(mFilters), [&](const auto& weak) {
        ui::UI_Node* filter = weak.Get();
        return filter && filter->UI_DoPreKeyboardEvent(&target, event);
    });
}

void KeyboardRouter::AddFilter(ui::UI_Node& node)
{
    // Removal first keeps a node from being listed twice, and moves one that is added again behind
    // the others.
    RemoveFilter(&node);
    mFilters.emplace_back(&node);
}

void KeyboardRouter::RemoveFilter(const ui::UI_Node* node)
{
    // Entries whose node has gone are dropped along the way.
    std::erase_if(mFilters, [node](const auto& weak) { return !weak.Get() || weak.Get() == node; });
}

} // namespace vyrui::detail
