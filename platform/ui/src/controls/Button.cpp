#include <vyrui/controls/Button.h>

#include "controls/ControlPainting.h"

#include <QPushButton>
#include <QToolButton>

namespace vyrui::controls {
namespace {

using namespace detail;

constexpr float kTextButtonHeight = 24;
constexpr float kRecommendedTextMargin = 14;
constexpr qreal kLeastTextMargin = 4;

ControlLook GetButtonLook(const UI_Button& button, const QAbstractButton& widget)
{
    ControlLook look = GetLook(button, widget);
    look.mOn = look.mOn || button.GetValue();
    look.mEmphasized = button.HasDefaultAppearance();
    return look;
}

} // namespace

UI_Button::UI_Button()
{
    SetWantsKeyboardFocus(true);
}

void UI_Button::SetValue(bool value)
{
    mValue = value;
    StateChanged();
}

void UI_Button::SetDefaultAppearance(bool isDefault)
{
    mDefaultAppearance = isDefault;
    StateChanged();
}

void UI_Button::Click()
{
    if (UI_IsDisabled())
        return;
    const vyrcore::threads::UserInterfaceCall call;
    if (!mSpringLoaded)
        SetValue(!mValue);
    NotifyChanged();
}

void UI_TextButton::SetText(UTF16String text)
{
    mText = std::move(text);
    StateChanged();
}

void UI_TextButton::SetAlignment(pintrix::TextAlignment alignment)
{
    mAlignment = alignment;
    StateChanged();
}

SizeF UI_TextButton::UI_GetRecommendedSize() const
{
    return {MeasureText(*this, mText).width + 2 * kRecommendedTextMargin, kTextButtonHeight};
}

QWidget* UI_TextButton::NewWidget(QWidget* parent)
{
    auto* button = new Painted<QPushButton>(parent, *this, [this](QPainter& painter, const QPushButton& widget) {
        const ControlLook look = GetButtonLook(*this, widget);
        const QRectF rect = widget.rect();
        DrawButtonFace(painter, widget.rect(), look, Face::Always);
        DrawLabel(painter, rect.adjusted(kLeastTextMargin, 0, -kLeastTextMargin, 0), mText, mAlignment, look);
    });
    // What Return presses is for `UI_Dialog` to say.
    button->setAutoDefault(false);
    Connect(button, &QPushButton::clicked, this, [this] { Click(); });
    return button;
}

void UI_TextButton::UpdateWidget(QWidget& widget)
{
    static_cast<QPushButton&>(widget).setText(ToMenuText(mText));
}

void UI_PictureButton::SetImageBaseName(UTF8String name)
{
    mImageBaseName = std::move(name);
    StateChanged();
}

void UI_PictureButton::SetImageSupplyFunction(utility::ImageSupplyFunction supply)
{
    mSupplyImage = std::move(supply);
    StateChanged();
}

pintrix::Image UI_PictureButton::GetImage() const
{
    utility::PictureSupplyMessage message{mImageBaseName};
    if (mSupplyImage)
        mSupplyImage(message);
    return message.mImage;
}

void UI_PictureButton::SetDisplayBorderAlways(bool always)
{
    mBorderAlways = always;
    StateChanged();
}

QWidget* UI_PictureButton::NewWidget(QWidget* parent)
{
    auto* button = new Painted<QToolButton>(parent, *this, [this](QPainter& painter, const QToolButton& widget) {
        const ControlLook look = GetButtonLook(*this, widget);
        DrawButtonFace(painter, widget.rect(), look, mBorderAlways ? Face::Always : Face::WhenActive);
        DrawPicture(painter, widget.rect(), GetImage(), look);
    });
    Connect(button, &QToolButton::clicked, this, [this] { Click(); });
    return button;
}

} // namespace vyrui::controls
