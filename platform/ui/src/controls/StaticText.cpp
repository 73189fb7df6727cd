/*
 * Shows text that the user cannot edit, in a QLabel whose painting is replaced by the function
 * given in NewWidget. Each setter stores its value and calls StateChanged, and UpdateWidget copies
 * the text into the label. A single line is painted straight from mText, while a paragraph is
 * painted from the label's own copy, so that copy has to be kept up to date.
 */
#include <vyrui/controls/StaticText.h>

#include "controls/ControlPainting.h"

#include <QLabel>

namespace vyrui::controls {

using namespace detail;

void UI_StaticText::SetValue(UTF16String text)
{
    mText = std::move(text);
    StateChanged();
}

void UI_StaticText::SetAlignment(pintrix::TextAlignment alignment)
{
    mAlignment = alignment;
    StateChanged();
}

void UI_StaticText::SetIsMultiline(bool multiline)
{
    mMultiline = multiline;
    StateChanged();
}

SizeF UI_StaticText::UI_GetRecommendedSize() const
{
    return MeasureText(*this, mText);
}

QWidget* UI_StaticText::NewWidget(QWidget* parent)
{
    auto* label = new Painted<QLabel>(parent, *this, [this](QPainter& painter, const QLabel& widget) {
        if (!mMultiline) {
            DrawLabel(painter, widget.rect(), mText, mAlignment, GetLook(*this, widget));
            return;
        }
        // A paragraph is there to be read, even when it is disabled; and it may hold a path without any space.
        QTextOption wrapping(ToQt(mAlignment) | Qt::AlignTop);
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.setPen(ToQColor(widget.isEnabled() ? ui::ColorID::LabelText : ui::ColorID::SecondaryText));
        painter.drawText(widget.rect(), widget.text(), wrapping);
    });
    // By default QLabel guesses from the content whether a text is markup; a value such as "<b>"
    // has to stay literal.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_Hover, false);
    return label;
}

void UI_StaticText::UpdateWidget(QWidget& widget)
{
    static_cast<QLabel&>(widget).setText(ToQString(mText));
}

} // namespace vyrui::controls
