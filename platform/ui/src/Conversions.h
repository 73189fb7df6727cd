#pragma once

#include <vyrui/Events.h>
#include <vyrui/Theme.h>

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

/// Between the toolkit's types and Qt's.
namespace vyrui::detail {

/// For display: a lone surrogate, which stands for a stray byte of a file name, becomes U+FFFD.
QString ToQString(UTF16View text);
/// As `ToQString`, with line breaks, tabs and other control characters made spaces.
QString ToSingleLine(UTF16View text);
/// As `ToSingleLine`, for menus and buttons, where Qt would take "&" for the mark of a mnemonic.
QString ToMenuText(UTF16View text);
UTF16String FromQString(const QString& text);

QColor ToQColor(const pintrix::ColorRGBA& color);
QColor ToQColor(ui::ColorID id);
const QFont& ToQFont(const pintrix::Font& font);
/// Sharp at that ratio, which the pixmap carries; null for an empty image.
QPixmap ToQPixmap(const pintrix::Image& image, qreal devicePixelRatio);

ui::Modifiers FromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers ToQt(ui::Modifiers modifiers);
ui::MouseButton FromQt(Qt::MouseButton button);
Qt::MouseButton ToQt(ui::MouseButton button);
ui::KeyboardCode FromQt(Qt::Key key);
Qt::Key ToQt(ui::KeyboardCode code);

/// Each edge goes to the nearest pixel, within what a widget can measure.
QRect ToPixels(const RectF& rect);

inline QPointF ToQt(PointF point)
{
    return {point.x, point.y};
}

inline QRectF ToQt(const RectF& rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

inline PointF FromQt(QPointF point)
{
    return {static_cast<float>(point.x()), static_cast<float>(point.y())};
}

inline RectF FromQt(const QRectF& rect)
{
    return {static_cast<float>(rect.x()), static_cast<float>(rect.y()), static_cast<float>(rect.width()),
            static_cast<float>(rect.height())};
}

} // namespace vyrui::detail
