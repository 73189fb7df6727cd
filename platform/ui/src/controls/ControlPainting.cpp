#include "controls/ControlPainting.h"

#include <QAbstractButton>

#include <cmath>

namespace vyrui::detail {
namespace {

using ui::ColorID;

constexpr qreal kDisabledOpacity = 0.35;

// In percent, as `QColor::lighter` and `darker` take it.
constexpr int kHoverLightening = 115;
constexpr int kPressDarkening = 125;

// How much of the focus colour shows in a button that is switched on.
constexpr float kOnTint = 0.35f;

QColor GetAccentFill(const ControlLook& look)
{
    const QColor accent = ToQColor(ColorID::Focus);
    if (look.mPressed)
        return accent.darker(kPressDarkening);
    return look.mHovered ? accent.lighter(kHoverLightening) : accent;
}

QColor GetFaceFill(const ControlLook& look, Face face)
{
    if (look.mEmphasized && look.mEnabled)
        return GetAccentFill(look);
    if (look.mOn) {
        QColor tint = GetAccentFill(look);
        tint.setAlphaF(kOnTint);
        return tint;
    }
    if (look.mPressed)
        return ToQColor(ColorID::ControlPressed);
    if (look.mHovered)
        return ToQColor(ColorID::ControlHovered);
    return face == Face::Always ? ToQColor(ColorID::Control) : Qt::transparent;
}

QColor GetFaceLine(const ControlLook& look, Face face)
{
    if (look.mFocused)
        return ToQColor(look.mEmphasized ? ColorID::OverlayText : ColorID::Focus);
    const bool outlined = look.mPressed || (face == Face::Always && !look.mEmphasized);
    return outlined ? ToQColor(ColorID::ControlBorder) : Qt::transparent;
}

qreal SnapToDevicePixel(qreal position, qreal ratio)
{
    return std::floor(position * ratio) / ratio;
}

} // namespace

ControlLook GetLook(const controls::UI_ControlView& control, const QWidget& widget)
{
    return {.mEnabled = widget.isEnabled(),
            .mHovered = widget.isEnabled() && widget.underMouse(),
            .mFocused = widget.hasFocus() && !control.GetSuppressFocusDrawing(),
            .mOn = control.GetDownState()};
}

ControlLook GetLook(const controls::UI_ControlView& control, const QAbstractButton& button)
{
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
    return {std::ceil(font.GetTextWidth(text)), std::ceil(font.GetAscent() + font.GetDescent())};
}

Qt::Alignment ToQt(pintrix::TextAlignment alignment)
{
    if (alignment == pintrix::TextAlignment::Center)
        return Qt::AlignHCenter;
    return Qt::AlignAbsolute | (alignment == pintrix::TextAlignment::Right ? Qt::AlignRight : Qt::AlignLeft);
}

void DrawRoundedBox(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& line)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, kCornerRadius, kCornerRadius);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5, kCornerRadius - 0.5);
}

void DrawButtonFace(QPainter& painter, const QRectF& rect, const ControlLook& look, Face face)
{
    painter.save();
    if (!look.mEnabled)
        painter.setOpacity(kDisabledOpacity);
    DrawRoundedBox(painter, rect, GetFaceFill(look, face), GetFaceLine(look, face));
    painter.restore();
}

void DrawLabel(QPainter& painter, const QRectF& rect, UTF16View text, pintrix::TextAlignment alignment,
               const ControlLook& look)
{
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
    if (size.width() > rect.width() || size.height() > rect.height())
        size.scale(rect.size(), Qt::KeepAspectRatio);
    const QPointF topLeft(SnapToDevicePixel(rect.center().x() - size.width() / 2, ratio),
                          SnapToDevicePixel(rect.center().y() - size.height() / 2, ratio));

    painter.save();
    if (!look.mEnabled)
        painter.setOpacity(kDisabledOpacity);
    painter.drawPixmap(QRectF(topLeft, size), pixmap, pixmap.rect());
    painter.restore();
}

void DrawCheckSquare(QPainter& painter, const QRectF& square, const ControlLook& look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!look.mEnabled)
        painter.setOpacity(kDisabledOpacity);

    if (look.mOn) {
        const QColor mark = ToQColor(ColorID::OverlayText);
        DrawRoundedBox(painter, square, GetAccentFill(look), look.mFocused ? mark : Qt::transparent);
        painter.translate(square.topLeft());
        painter.scale(square.width(), square.height());
        DrawStroke(painter, {{0.26, 0.52}, {0.43, 0.69}, {0.75, 0.32}}, mark, 0.13);
    } else {
        const ColorID line = look.mFocused   ? ColorID::Focus
                             : look.mHovered ? ColorID::LabelText
                                             : ColorID::SecondaryText;
        const ColorID fill = look.mPressed ? ColorID::ControlHovered : ColorID::FieldBackground;
        DrawRoundedBox(painter, square, ToQColor(fill), ToQColor(line));
    }
    painter.restore();
}

void DrawStroke(QPainter& painter, const QList<QPointF>& points, const QColor& color, qreal width)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points);
}

} // namespace vyrui::detail
