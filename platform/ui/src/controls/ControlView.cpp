/*
 * Keeps a control's state in the node and copies it to the Qt widget whenever there is one.
 * Setters store a value and call StateChanged, which does nothing without a widget; CreateWidget
 * applies the stored state later. User changes go the other way, through the notify functions.
 */
#include <vyrui/controls/ControlView.h>

#include "Conversions.h"
#include "Widgets.h"

namespace vyrui::controls {

float UI_ControlView::DefaultTextSize()
{
    return ui::GetFontSize(ui::FontID::Default);
}

void UI_ControlView::SetDownState(bool down)
{
    mDown = down;
    StateChanged();
}

void UI_ControlView::SetSuppressFocusDrawing(bool suppress)
{
    mSuppressFocusDrawing = suppress;
    StateChanged();
}

void UI_ControlView::UI_NodeChanged(ui::NodeChange change)
{
    UI_Node::UI_NodeChanged(change);
    if (change == ui::NodeChange::ToolTip)
        StateChanged();
}

void UI_ControlView::StateChanged()
{
    if (QWidget* widget = GetWidget())
        ApplyState(*widget);
}

void UI_ControlView::NotifyChanged()
{
    // A copy, since the handler may replace itself.
    if (const ChangeHandler handler = mOnChanged)
        handler(UI_ControlChangedMessage(this));
}

QWidget* UI_ControlView::CreateWidget(QWidget* parent)
{
    QWidget* widget = NewWidget(parent);
    ApplyState(*widget);
    return widget;
}

void UI_ControlView::ApplyState(QWidget& widget)
{
    // Blocked so that values set by the program aren't reported as the user's changes.
    const QSignalBlocker blocker(widget);
    widget.setAccessibleName(detail::ToSingleLine(UI_GetToolTip()));
    UpdateWidget(widget);
    // Hand-painted widgets read the node's state while painting, so Qt can't tell by itself that
    // they are outdated.
    widget.update();
}

void UI_InteractiveControlView::NotifyChangedInteractively(InteractiveChange change)
{
    // Step handlers run first; a finished change then reaches the ordinary change handler too.
    if (const InteractiveChangeHandler handler = mOnStep)
        handler(UI_InteractiveControlChangedMessage(this, change));
    if (change == InteractiveChange::Finished)
        NotifyChanged();
}

} // namespace vyrui::controls
