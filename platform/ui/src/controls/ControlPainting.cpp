/*
 * Paints the parts that controls share: button faces, labels and pictures. A paint routine takes a
 * ControlLook from the node and its Qt widget, then passes that one look to the drawing functions,
 * so that face, text and picture agree about the state. Shapes come from the application's style
 * through DrawPrimitive, while texts and pictures are placed here within the given rectangle. The
 * look is a snapshot, and nothing is kept between calls.
 */
#include "controls/ControlPainting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyleOption>

#include <cmath>

namespace vyrui::detail {
namespace {

using ui::ColorID;

constexpr qreal kDisabledOpacity = 0.35;

// How much of the focus colour shows in a button that is switched on.
constexpr float kOnTint = 0.35f;
constexpr float kHoveredOnTint = 0.5f;

// Rounds down to a whole device pixel but answers in logical units. At a ratio of 1.5, position
// 10.5 is 15.75 device pixels, which becomes 15 and returns as 10.
qreal SnapToDevicePixel(qreal position, qreal ratio)
{
    return std::floor(position * ratio) / ratio;
}

} // namespace

ControlLook GetLook(const controls::UI_ControlView& control, const QWidget& widget)
{
    // A disabled widget doesn't count as hovered even under the mouse. mPressed and mEmphasized
    // keep their default of false.
    return {.mEnabled = widget.isEnabled(),
            .mHovered = widget.isEnabled() && widget.underMouse(),
            .mFocused = widget.hasFocus() && !control.GetSuppressFocusDrawing(),
            .mOn = control.GetDownState()};
}

ControlLook GetLook(const controls::UI_ControlView& control, const QAbstractButton& button)
{
    // The cast selects the QWidget overload; without it this function would call itself forever.
    ControlLook look = GetLook(control, static_cast<const QWidget&>(button));
    look.mPressed = button.isDown();
    return look;
}

QColor GetTextColor(const ControlLook& look)
{
    if (!look.mEnabled)
        return ToQColor(ColorID::DisabledText);
    return ToQColor(look.mEmphasized ? ColorID::OverlayText : ColorID::LabelText);
}

SizeF MeasureText(const ui::UI_Node& node, UTF16View text)
{
    const pintrix::Font font = ui::NewThemeFont(*node.UI_GetDrawSupplier());
    // The height depends on the font alone, so an empty text still measures a full line.
    return {std::ceil(font.GetTextWidth(text)), std::ceil(font.GetAscent() + font.GetDescent())};
}

Qt::Alignment ToQt(pintrix::TextAlignment alignment)
{
    if (alignment == pintrix::TextAlignment::Center)
        return Qt::AlignHCenter;
    // Without AlignAbsolute Qt would swap left and right in a right-to-left layout.
    return Qt::AlignAbsolute | (alignment == pintrix::TextAlignment::Right ? Qt::AlignRight : Qt::AlignLeft);
}

void DrawPrimitive(QPainter& painter, QStyle::PrimitiveElement element, const QRect& rect, const ControlLook& look)
{
    QStyleOptionButton option;
    option.rect = rect;
    option.state.setFlag(QStyle::State_Enabled, look.mEnabled);
    option.state.setFlag(QStyle::State_MouseOver, look.mHovered);
    option.state.setFlag(QStyle::State_Sunken, look.mPressed);
    option.state.setFlag(QStyle::State_On, look.mOn);
    option.features.setFlag(QStyleOptionButton::DefaultButton, look.mEmphasized);
    QApplication::style()->drawPrimitive(element, &option, &painter);
}

void DrawButtonFace(QPainter& painter, const QRect& rect, const ControlLook& look, Face face)
{
    // The tint replaces the style's face. A button that is on but disabled takes the other branch,
    // where Face::WhenActive may leave it without a face.
    if (look.mOn && look.mEnabled) {
        QColor tint = ToQColor(ColorID::Focus);
        tint.setAlphaF(look.mHovered ? kHoveredOnTint : kOnTint);
        DrawBox(painter, rect, tint);
    } else if (face == Face::Always || look.mHovered || look.mPressed) {
        DrawPrimitive(painter, QStyle::PE_PanelButtonCommand, rect, look);
    }
    if (look.mFocused)
        DrawBox(painter, rect, Qt::transparent, ToQColor(ColorID::Focus));
}

void DrawLabel(QPainter& painter, const QRectF& rect, UTF16View text, pintrix::TextAlignment alignment,
               const ControlLook& look)
{
    // Measured in the painter's own font, the one drawText uses, so the shortened text matches the
    // width.
    const QString shown = QFontMetricsF(painter.font()).elidedText(ToSingleLine(text), Qt::ElideRight, rect.width());
    painter.setPen(GetTextColor(look));
    painter.drawText(rect, static_cast<int>(ToQt(alignment) | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

void DrawPicture(QPainter& painter, const QRectF& rect, const pintrix::Image& image, const ControlLook& look)
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QPixmap pixmap = ToQPixmap(image, ratio);
    if (pixmap.isNull())
        return;

    QSizeF size = pixmap.deviceIndependentSize();
    // Scales down only: a 40 x 20 picture in a 20 x 20 rectangle becomes 20 x 10, while a smaller
    // one keeps its size.
    if (size.width() > rect.width() || size.height() > rect.height())
        size.scale(rect.size(), Qt::KeepAspectRatio);
    const QPointF topLeft(SnapToDevicePixel(rect.center().x() - size.width() / 2, ratio),
                          SnapToDevicePixel(rect.center().y() - size.height() / 2, ratio));

    // Saved so that the reduced opacity doesn't reach what the caller draws next.
    painter.save();
    if (!look.mEnabled)
        painter.setOpacity(kDisabledOpacity);
    painter.drawPixmap(QRectF(topLeft, size), pixmap, pixmap.rect());
    painter.restore();
}

} // namespace vyrui::detail
