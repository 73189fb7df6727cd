/*
 * Gives Qt's own widgets the look of the theme. ThemeStyle sits on top of Fusion: it answers for
 * the measurements, scroll bar geometry and elements it knows and passes the rest on. Nearly all
 * its shapes come from DrawBox and DrawStroke, with colours looked up by ColorID and chosen from
 * the option's state. ApplyTheme installs the style, palette and font for the whole application.
 */
#include "ThemeStyle.h"

#include "Conversions.h"
#include "ImageSource.h"

#include <vyrui/controls/Checkbox.h>

#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

namespace vyrui::detail {
namespace {

using ui::ColorID;

constexpr int kScrollBarWidth = 12;
// Keeps the thumb of a very long document big enough to grab.
constexpr int kShortestThumb = 24;
// Used for both sides when a slider does not set a size of its own.
constexpr int kSliderHandleSize = 10;
constexpr int kPopupPadding = 3;
constexpr qreal kStrokeWidth = 1.5;

// The default button's brightness, in per cent of a selected row's.
constexpr int kDefaultButtonLightness = 115;
constexpr int kHoveredDefaultButtonLightness = 135;

// True when at least one of the flags is set, not only when all are. Callers rely on this to test
// for alternatives such as State_Sunken | State_On.
bool Has(const QStyleOption& option, QStyle::State flags)
{
    return option.state.testAnyFlags(flags);
}

// A disabled control never counts as hovered, so callers that choose a colour by this need no
// check of their own.
bool IsHovered(const QStyleOption& option)
{
    return Has(option, QStyle::State_Enabled) && Has(option, QStyle::State_MouseOver);
}

QColor GetGlyphColor(const QStyleOption& option)
{
    if (!Has(option, QStyle::State_Enabled))
        return ToQColor(ColorID::DisabledText);
    return ToQColor(IsHovered(option) ? ColorID::LabelText : ColorID::SecondaryText);
}

QSize GetSliderHandleSize(const QWidget* slider)
{
    // A missing slider or an unset property gives an invalid size, and the default of 10 by 10
    // takes over.
    const QSize size = slider ? slider->property(kSliderHandleProperty).toSize() : QSize();
    return size.isValid() ? size : QSize(kSliderHandleSize, kSliderHandleSize);
}

// The arrow keeps its size of 7 by 3.5 whatever the rectangle; only the centre of `rect` matters.
void DrawChevron(QPainter& painter, const QRectF& rect, Qt::ArrowType direction, const QColor& color)
{
    const QPolygonF down({{-3.5, -1.75}, {0, 1.75}, {3.5, -1.75}});
    // Y runs downwards, so a positive angle turns clockwise. At -90 the tip (0, 1.75) moves to
    // (1.75, 0), which points right. Directions other than up and right leave the arrow pointing
    // down.
    const qreal degrees = direction == Qt::UpArrow ? 180 : direction == Qt::RightArrow ? -90 : 0;
    DrawStroke(painter, rect.center(), QTransform().rotate(degrees).map(down), color);
}

QColor GetButtonColor(const QStyleOption& option)
{
    // Tested before hovering, so a button that is held down or switched on keeps its pressed look
    // under the pointer.
    if (Has(option, QStyle::State_Sunken | QStyle::State_On))
        return ToQColor(ColorID::ControlPressed);
    return ToQColor(IsHovered(option) ? ColorID::ControlHovered : ColorID::Control);
}

// Also draws combo boxes. Their option is not a QStyleOptionButton, so the cast gives null and
// they never take the default button's colour.
void DrawButton(QPainter& painter, const QStyleOption& option)
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    // Comes first, so a disabled default button is a bare outline like any other. For an enabled
    // one, 115 per cent raises the selected row's blue from 140 to about 161, and hovering to
    // about 189.
    if (!Has(option, QStyle::State_Enabled))
        DrawBox(painter, option.rect, Qt::transparent, ToQColor(ColorID::Divider));
    else if (button && button->features.testFlag(QStyleOptionButton::DefaultButton))
        DrawBox(painter, option.rect,
                ToQColor(ColorID::SelectedRow)
                    .lighter(IsHovered(option) ? kHoveredDefaultButtonLightness : kDefaultButtonLightness));
    else
        DrawBox(painter, option.rect, GetButtonColor(option));
}

void DrawCheckBox(QPainter& painter, const QStyleOption& option)
{
    const QRectF rect = option.rect;
    const bool enabled = Has(option, QStyle::State_Enabled);
    // Only the empty box is drawn in this branch. A partly checked box, State_NoChange, is filled
    // like a checked one below.
    if (!Has(option, QStyle::State_On | QStyle::State_NoChange)) {
        // Hovering implies enabled, so GetGlyphColor gives the label colour here. An idle box gets
        // the dimmer DisabledText, and a disabled one the divider colour.
        const QColor border = IsHovered(option) ? GetGlyphColor(option) : ToQColor(ColorID::DisabledText);
        DrawBox(painter, rect, ToQColor(ColorID::FieldBackground), enabled ? border : ToQColor(ColorID::Divider));
        return;
    }
    DrawBox(painter, rect, ToQColor(enabled ? ColorID::Focus : ColorID::Control));
    // A tick for checked and a level dash for partly checked. The points are offsets from the
    // centre of the box, so the mark does not grow with it.
    const QPolygonF mark = Has(option, QStyle::State_On) ? QPolygonF({{-3.5, 0.25}, {-1, 2.75}, {3.5, -2.75}})
                                                         : QPolygonF({QPointF(-3, 0), QPointF(3, 0)});
    DrawStroke(painter, rect.center(), mark, ToQColor(enabled ? ColorID::OverlayText : ColorID::DisabledText));
}

// The empty area after the last section comes without a divider; it then does not react to
// hovering either, as there is nothing to click.
void DrawHeaderSection(QPainter& painter, const QStyleOption& option, bool withDivider)
{
    const QRect& rect = option.rect;
    painter.fillRect(rect, ToQColor(withDivider && IsHovered(option) ? ColorID::Control : ColorID::PanelBackground));
    // QRect's bottom() is the last row inside: for a top of 0 and a height of 20 it is 19, so the
    // line stays within the section. The same holds for right() below.
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, ToQColor(ColorID::Divider));
    if (withDivider)
        painter.fillRect(rect.right(), rect.top(), 1, rect.height(), ToQColor(ColorID::Divider));
}

/// Fusion's layout and behaviour, with flat shapes in place of its gradients and bevels.
class ThemeStyle final : public QProxyStyle
{
public:
    ThemeStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    {}

    QPalette standardPalette() const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;

private:
    void DrawScrollBar(QPainter& painter, const QStyleOptionComplex& option, const QWidget* widget) const;
    void DrawSlider(QPainter& painter, const QStyleOptionComplex& option, const QWidget* widget) const;
};

QPalette ThemeStyle::standardPalette() const
{
    constexpr std::pair<QPalette::ColorRole, ColorID> kRoles[] = {
        {QPalette::Window, ColorID::PanelBackground},
        {QPalette::WindowText, ColorID::LabelText},
        {QPalette::Base, ColorID::ContentBackground},
        {QPalette::AlternateBase, ColorID::PanelBackground},
        {QPalette::Text, ColorID::CellText},
        {QPalette::PlaceholderText, ColorID::DisabledText},
        {QPalette::Button, ColorID::Control},
        {QPalette::ButtonText, ColorID::LabelText},
        {QPalette::BrightText, ColorID::OverlayText},
        {QPalette::Highlight, ColorID::SelectedRow},
        {QPalette::HighlightedText, ColorID::OverlayText},
        {QPalette::ToolTipBase, ColorID::Control},
        {QPalette::ToolTipText, ColorID::LabelText},
        {QPalette::Link, ColorID::Focus},
        {QPalette::Light, ColorID::ControlBorder},
        {QPalette::Midlight, ColorID::ControlHovered},
        {QPalette::Mid, ColorID::Divider},
        {QPalette::Dark, ColorID::FieldBackground},
        {QPalette::Shadow, ColorID::FieldBackground},
    };
    // Roles that are not in the table keep the values of a default palette.
    QPalette palette;
    for (const auto& [role, color] : kRoles)
        palette.setColor(role, ToQColor(color));
    // Must follow the loop above, since setting a role without a group sets it for the disabled
    // group too and would overwrite these.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, ToQColor(ColorID::DisabledText));
    // A selection in a disabled view turns grey, so it does not compete with one that can be acted
    // on.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, ToQColor(ColorID::SelectedRowWithoutFocus));
    return palette;
}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return static_cast<int>(controls::kDefaultCheckSize);
    case PM_ScrollBarExtent:
        return kScrollBarWidth;
    case PM_SliderLength:
        // Both slider measurements come from the widget's property, so the handle that Qt lays out
        // and tests for clicks has the size that DrawSlider starts from.
        return GetSliderHandleSize(widget).width();
    case PM_SliderThickness:
        return GetSliderHandleSize(widget).height();
    case PM_MenuVMargin:
    case PM_ToolTipLabelFrameWidth:
        return kPopupPadding;
    case PM_MenuPanelWidth:
        // Room for the one-pixel outline that PE_FrameMenu draws around the menu.
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ThemeStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* answer) const
{
    switch (hint) {
    case SH_Slider_AbsoluteSetButtons:
        // A left click on a slider's groove moves the handle to that point instead of by a page.
        return Qt::LeftButton;
    case SH_EtchDisabledText:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_ScrollBar_ContextMenu:
        return false;
    default:
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
}

// A scroll bar has no arrow buttons: its groove is all of it.
QRect ThemeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                 const QWidget* widget) const
{
    // Controls other than scroll bars, and options of another type, keep Fusion's geometry.
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, part, widget);

    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? bar->rect.width() : bar->rect.height();
    // The whole length of the content is the range plus one page. The sum is made in 64 bits
    // because the range of two ints can overflow one, and it is at least 1 so that the division
    // below never meets zero.
    const qint64 content = std::max<qint64>(1, qint64(bar->maximum) - bar->minimum + bar->pageStep);
    // With a length of 300, a range of 0 to 900 and a page of 100, the thumb is 300 * 100 / 1000 =
    // 30. A range up to 9900 would give 3, which is raised to 24. The outer limit keeps the thumb
    // inside a bar shorter than that.
    const int thumb = std::min(length, std::max(kShortestThumb, int(qint64(length) * bar->pageStep / content)));
    // Only the length that the thumb leaves free is available for travel. In the example that is
    // 270, so position 450 of 900 starts the thumb at 135. Using the full length would push it
    // past the end.
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb, bar->upsideDown);
    // Takes a start and an end that is not included, so neighbouring parts meet without a gap or
    // an overlap. In the example they are 0 to 135, 135 to 165 and 165 to 300.
    const auto span = [&](int from, int to) {
        return horizontal ? QRect(from, 0, to - from, bar->rect.height())
                          : QRect(0, from, bar->rect.width(), to - from);
    };

    switch (part) {
    case SC_ScrollBarGroove:
        return span(0, length);
    case SC_ScrollBarSubPage:
        return span(0, start);
    case SC_ScrollBarSlider:
        return span(start, start + thumb);
    case SC_ScrollBarAddPage:
        return span(start + thumb, length);
    default:
        // The arrow buttons get an empty rectangle, so no position of the pointer can hit them.
        return {};
    }
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand:
        return DrawButton(*painter, *option);
    case PE_PanelButtonTool:
        return DrawBox(*painter, option->rect, GetButtonColor(*option));
    case PE_FrameFocusRect:
        // The ring appears only when the focus was moved by the keyboard; a click on a control
        // does not bring it up. Returning either way keeps Fusion from drawing its own.
        if (Has(*option, State_KeyboardFocusChange))
            DrawBox(*painter, option->rect, Qt::transparent, ToQColor(ColorID::Focus));
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        return DrawCheckBox(*painter, *option);
    case PE_PanelLineEdit:
        // A field without a frame has a line width of 0 and gets no box, so whatever lies behind
        // it shows through.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0) {
            DrawBox(*painter, option->rect, ToQColor(ColorID::FieldBackground),
                    ToQColor(Has(*option, State_HasFocus) ? ColorID::Focus : ColorID::ControlBorder));
        }
        return;
    case PE_Frame:
        // Only the outline is drawn. The transparent fill leaves what was painted inside
        // untouched, and the same goes for the menu's frame below.
        return DrawBox(*painter, option->rect, Qt::transparent, ToQColor(ColorID::Divider), 0);
    case PE_PanelScrollAreaCorner:
        // Plain, without the outline that would run along its edges inside.
        return painter->fillRect(option->rect, option->palette.window());
    case PE_FrameMenu:
        return DrawBox(*painter, option->rect, Qt::transparent, ToQColor(ColorID::ControlBorder), 0);
    case PE_PanelMenu:
        return painter->fillRect(option->rect, ToQColor(ColorID::PanelBackground));
    case PE_PanelTipLabel:
        return DrawBox(*painter, option->rect, ToQColor(ColorID::Control), ToQColor(ColorID::ControlBorder), 0);
    case PE_IndicatorBranch:
        // A row without children draws nothing here, so a tree shows neither arrows nor connecting
        // lines beside it.
        if (Has(*option, State_Children))
            DrawChevron(*painter, option->rect, Has(*option, State_Open) ? Qt::DownArrow : Qt::RightArrow,
                        GetGlyphColor(*option));
        return;
    case PE_IndicatorArrowDown:
        return DrawChevron(*painter, option->rect, Qt::DownArrow, GetGlyphColor(*option));
    case PE_IndicatorHeaderArrow:
        // Qt calls an ascending order "SortDown"; the arrow points up for it, to the smallest value.
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            const bool ascending = header->sortIndicator == QStyleOptionHeader::SortDown;
            DrawChevron(*painter, option->rect, ascending ? Qt::UpArrow : Qt::DownArrow, GetGlyphColor(*option));
        }
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    switch (element) {
    case CE_HeaderSection:
    case CE_HeaderEmptyArea:
        // Both elements share one function; the comparison tells it whether a real section or the
        // space after the last one is drawn.
        return DrawHeaderSection(*painter, *option, element == CE_HeaderSection);
    case CE_ShapedFrame:
        // A plain box only keeps room for a frame that its node draws over it. Drawn beneath in the text's colour, it
        // would show where the node's frame covers fewer pixels of the device than Qt's rounding of the box.
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            frame && frame->frameShape == QFrame::Box && !Has(*option, State_Sunken | State_Raised))
            return;
        return QProxyStyle::drawControl(element, option, painter, widget);
    case CE_Splitter:
        return painter->fillRect(option->rect, ToQColor(ColorID::FieldBackground));
    case CE_ProgressBarGroove:
        // Only the groove is replaced. The filled part is a separate element, which Fusion still
        // draws over it.
        return DrawBox(*painter, option->rect, ToQColor(ColorID::FieldBackground), ToQColor(ColorID::Divider));
    case CE_MenuItem:
        // Only separators are drawn here. Other items fall through to Fusion, whose text and
        // highlight take their colours from the palette set in ApplyTheme.
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item && item->menuItemType == QStyleOptionMenuItem::Separator) {
            const QRect& rect = option->rect;
            return painter->fillRect(rect.left(), rect.center().y(), rect.width(), 1, ToQColor(ColorID::Divider));
        }
        [[fallthrough]];
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    switch (control) {
    case CC_ScrollBar:
        return DrawScrollBar(*painter, *option, widget);
    case CC_Slider:
        return DrawSlider(*painter, *option, widget);
    case CC_ComboBox:
        // Draws the body and the arrow only; Qt asks for the current text as a separate element,
        // after this one.
        DrawButton(*painter, *option);
        // The rectangle comes from Fusion, because subControlRect here changes nothing but scroll
        // bars. That keeps the arrow in line with the area Fusion reserves for it.
        DrawChevron(*painter, subControlRect(control, option, SC_ComboBoxArrow, widget), Qt::DownArrow,
                    GetGlyphColor(*option));
        // Drawn last so that the ring lies over the button. The option goes on unchanged, so
        // drawPrimitive still checks whether the focus came from the keyboard.
        if (Has(*option, State_HasFocus))
            drawPrimitive(PE_FrameFocusRect, option, painter, widget);
        return;
    default:
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

void ThemeStyle::DrawScrollBar(QPainter& painter, const QStyleOptionComplex& option, const QWidget* widget) const
{
    // Takes 3 pixels from each side, so a bar 12 wide shows a thumb 6 wide and the shortest thumb
    // looks 18 long. The area that can be grabbed stays the full rectangle from subControlRect.
    constexpr int kThumbInset = 3;
    painter.fillRect(option.rect, ToQColor(ColorID::ContentBackground));
    const QRect thumb = subControlRect(CC_ScrollBar, &option, SC_ScrollBarSlider, widget);
    // The sunken state keeps the thumb bright during a drag, even when the pointer strays off the
    // bar.
    const bool active = IsHovered(option) || Has(option, State_Sunken);
    DrawBox(painter, thumb.adjusted(kThumbInset, kThumbInset, -kThumbInset, -kThumbInset),
            ToQColor(active ? ColorID::SecondaryText : ColorID::ControlPressed));
}

void ThemeStyle::DrawSlider(QPainter& painter, const QStyleOptionComplex& option, const QWidget* widget) const
{
    constexpr qreal kGrooveWidth = 2;
    const QRectF bounds = option.rect;
    const QRectF handle = subControlRect(CC_Slider, &option, SC_SliderHandle, widget);
    const bool horizontal = Has(option, State_Horizontal);

    // The groove runs the whole length of the widget and is 2 thick. Its radius of 1 below is half
    // of that, which rounds the ends fully.
    QRectF groove(0, 0, horizontal ? bounds.width() : kGrooveWidth, horizontal ? kGrooveWidth : bounds.height());
    groove.moveCenter(bounds.center());
    const bool enabled = Has(option, State_Enabled);
    DrawBox(painter, groove, ToQColor(enabled ? ColorID::ControlPressed : ColorID::Divider), Qt::transparent, 1);

    // The knob is a circle as wide as the handle's shorter side: a handle of 14 by 10 gives a knob
    // 10 across.
    const qreal size = std::min(handle.width(), handle.height());
    QRectF knob(0, 0, size, size);
    // The handle decides only the place along the groove. Across it the widget's centre is used,
    // as for the groove, so the two stay aligned whatever rectangle Fusion returns.
    knob.moveCenter(horizontal ? QPointF(handle.center().x(), bounds.center().y())
                               : QPointF(bounds.center().x(), handle.center().y()));
    // A plain click also gives the slider focus, so both flags are needed to colour the knob for
    // keyboard use only.
    const bool focused = Has(option, State_HasFocus) && Has(option, State_KeyboardFocusChange);
    DrawBox(painter, knob, focused ? ToQColor(ColorID::Focus) : GetGlyphColor(option), Qt::transparent, size / 2);
}

} // namespace

void DrawBox(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border, qreal radius)
{
    // A pen one pixel wide is centred on its path. Moving the path in by half a pixel puts the
    // line on whole pixels: a box from 0 to 20 is traced from 0.5 to 19.5, and its border covers 0
    // to 1 and 19 to 20. Without a visible border the fill takes the whole rectangle.
    const qreal inset = border.alpha() == 0 ? 0 : 0.5;
    // Qt goes on drawing with the same painter, so the pen, brush and antialiasing must not leak
    // out.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

// The points are offsets from `center`, so one shape can be drawn anywhere. The line is left open:
// its last point is not joined to the first.
void DrawStroke(QPainter& painter, QPointF center, const QPolygonF& points, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(points.translated(center));
    painter.restore();
}

void ApplyTheme()
{
    auto* style = new ThemeStyle;
    // Copied before the application takes ownership of the style in the next step.
    const QPalette palette = style->standardPalette();
    const QFont& font = ToQFont(ui::NewThemeFont(pintrix::kSupplier));
    QApplication::setStyle(style);
    // Set after the style, since installing a style can change the application's palette.
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    // Tooltips keep a palette and a font of their own, which the application's settings do not
    // replace.
    QToolTip::setPalette(palette);
    QToolTip::setFont(font);
}

} // namespace vyrui::detail
