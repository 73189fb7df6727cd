#include <vyrui/controls/Checkbox.h>

#include "controls/ControlPainting.h"

#include <QCheckBox>

#include <cmath>

namespace vyrui::controls {
namespace {

using namespace detail;

constexpr float kTextGap = 6;

/// All of it can be clicked, wherever the style would have put the box and the text.
class WholeCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

private:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

void DrawSquare(QPainter& painter, const QRectF& layout, qreal size, const ControlLook& look)
{
    const QRect square = QRectF(layout.x(), std::floor(layout.center().y() - size / 2), size, size).toRect();
    DrawPrimitive(painter, QStyle::PE_IndicatorCheckBox, square, look);
    if (look.mFocused)
        DrawBox(painter, square, Qt::transparent, ToQColor(look.mOn ? ui::ColorID::OverlayText : ui::ColorID::Focus));
}

} // namespace

UI_Checkbox::UI_Checkbox()
{
    SetWantsKeyboardFocus(true);
}

void UI_Checkbox::Draw(pintrix::Pintrix* context, const DrawCheckBoxParams& params)
{
    if (QPainter* painter = PainterPintrix::GetPainter(context))
        DrawSquare(*painter, ToQt(params.mLayoutRect), params.mCheckSize, {.mOn = params.mChecked});
}

void UI_Checkbox::SetValue(bool checked)
{
    mChecked = checked;
    StateChanged();
}

void UI_Checkbox::SetText(UTF16String text)
{
    mText = std::move(text);
    StateChanged();
}

SizeF UI_Checkbox::UI_GetRecommendedSize() const
{
    if (mText.empty())
        return {kDefaultCheckSize, kDefaultCheckSize};
    const SizeF text = MeasureText(*this, mText);
    return {kDefaultCheckSize + kTextGap + text.width, std::max(kDefaultCheckSize, text.height)};
}

QWidget* UI_Checkbox::NewWidget(QWidget* parent)
{
    auto* box = new Painted<WholeCheckBox>(parent, *this, [this](QPainter& painter, const QCheckBox& widget) {
        ControlLook look = GetLook(*this, widget);
        look.mOn = mChecked;
        const QRectF rect = widget.rect();
        const qreal size = std::min<qreal>({kDefaultCheckSize, rect.width(), rect.height()});
        DrawSquare(painter, rect, size, look);
        if (!mText.empty())
            DrawLabel(painter, rect.adjusted(size + kTextGap, 0, 0, 0), mText, pintrix::TextAlignment::Left, look);
    });
    Connect(box, &QCheckBox::clicked, this, [this](bool checked) {
        mChecked = checked;
        NotifyChanged();
    });
    return box;
}

void UI_Checkbox::UpdateWidget(QWidget& widget)
{
    auto& box = static_cast<QCheckBox&>(widget);
    box.setChecked(mChecked);
    box.setText(ToMenuText(mText));
}

} // namespace vyrui::controls
