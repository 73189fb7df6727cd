#pragma once

#include "Conversions.h"
#include "PainterPintrix.h"
#include "ThemeStyle.h"
#include "Widgets.h"

#include <vyrui/controls/ControlView.h>

#include <QPaintEvent>
#include <QStyle>

class QAbstractButton;

/// The controls take their behaviour from Qt's widgets and their shapes from the style, but place those shapes
/// themselves: Qt's margins leave no room for the content at the sizes of a panel's bars.
namespace vyrui::detail {

struct ControlLook
{
    bool mEnabled = true;
    bool mHovered = false;
    bool mPressed = false;
    bool mFocused = false;
    bool mOn = false;
    bool mEmphasized = false;
};

ControlLook GetLook(const controls::UI_ControlView& control, const QWidget& widget);
ControlLook GetLook(const controls::UI_ControlView& control, const QAbstractButton& button);

QColor GetTextColor(const ControlLook& look);
/// In the theme's font, rounded up to whole pixels.
SizeF MeasureText(const ui::UI_Node& node, UTF16View text);
Qt::Alignment ToQt(pintrix::TextAlignment alignment);

void DrawPrimitive(QPainter& painter, QStyle::PrimitiveElement element, const QRect& rect, const ControlLook& look);

enum class Face { Always, WhenActive };

void DrawButtonFace(QPainter& painter, const QRect& rect, const ControlLook& look, Face face);
/// On one line, centred vertically, and cut short to fit.
void DrawLabel(QPainter& painter, const QRectF& rect, UTF16View text, pintrix::TextAlignment alignment,
               const ControlLook& look);
/// Centred; made smaller when it doesn't fit.
void DrawPicture(QPainter& painter, const QRectF& rect, const pintrix::Image& image, const ControlLook& look);

/// A Qt widget that its node paints, for as long as the node exists.
template <class Widget>
class Painted final : public Widget
{
public:
    using PaintFunction = std::function<void(QPainter& painter, const Widget& widget)>;

    Painted(QWidget* parent, const ui::UI_Node& node, PaintFunction paint)
        : Widget(parent)
        , mNode(node.UI_GetWeakPtr())
        , mPaint(std::move(paint))
    {
        this->setAttribute(Qt::WA_Hover);
    }

private:
    void paintEvent(QPaintEvent* event) override
    {
        if (ui::UI_Node* node = mNode.Get()) {
            CallHandler([&] {
                QPainter painter(this);
                const PainterPintrix painting(painter, event->rect());
                mPaint(painter, *this);
            });
        }
    }

    vyrcore::utility::WeakPtr<ui::UI_Node> mNode;
    PaintFunction mPaint;
};

} // namespace vyrui::detail
