#pragma once

#include <QColor>
#include <QPolygonF>

class QPainter;

namespace vyrui::detail {

inline constexpr qreal kCornerRadius = 3;

/// A slider's property: the size of its handle, as for a horizontal one.
inline constexpr char kSliderHandleProperty[] = "vyrui.handleSize";

/// Gives all of the application's widgets the theme's colours, font and flat look.
void ApplyTheme();

/// The border is one pixel wide, just inside the rectangle.
void DrawBox(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border = Qt::transparent,
             qreal radius = kCornerRadius);
/// Joins points that are given relative to `center`.
void DrawStroke(QPainter& painter, QPointF center, const QPolygonF& points, const QColor& color);

} // namespace vyrui::detail
