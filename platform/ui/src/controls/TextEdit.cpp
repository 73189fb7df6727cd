#include <vyrui/controls/TextEdit.h>

#include "Conversions.h"
#include "Widgets.h"

#include <QLineEdit>

namespace vyrui::controls {

using namespace detail;

UI_TextEdit::UI_TextEdit()
{
    SetWantsKeyboardFocus(true);
}

void UI_TextEdit::SetValue(UTF16String text)
{
    mText = std::move(text);
    StateChanged();
}

bool UI_TextEdit::UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event)
{
    // Qt's field would pass Return on, to whatever opens the selected item.
    if (event.GetType() != ui::KeyboardEventType::KeyDown || !event.IsReturnOrEnter())
        return false;
    OnReturn();
    return true;
}

QWidget* UI_TextEdit::NewWidget(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    Connect(field, &QLineEdit::textEdited, this, [this](const QString& text) { OnEdited(FromQString(text)); });
    return field;
}

void UI_TextEdit::UpdateWidget(QWidget& widget)
{
    // Setting the same text again would lose the caret and what can be undone.
    auto& field = static_cast<QLineEdit&>(widget);
    if (const QString text = ToQString(mText); field.text() != text)
        field.setText(text);
}

void UI_TextEdit::OnEdited(UTF16String text)
{
    SetValue(std::move(text));
    NotifyChangedInteractively(InteractiveChange::Changing);
}

void UI_TextEdit::OnReturn()
{
    NotifyChangedInteractively(InteractiveChange::Finished);
}

} // namespace vyrui::controls
