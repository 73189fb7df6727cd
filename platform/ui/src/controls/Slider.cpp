#include <vyrui/controls/Slider.h>

#include "controls/ControlPainting.h"

#include <QApplication>
#include <QCommonStyle>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyrui::controls {
namespace {

using namespace detail;
using ui::ColorID;

constexpr qreal kTrackThickness = 2;
constexpr char kThumbLengthProperty[] = "thumbLength";

// About a line of text.
constexpr int kScrollStep = 20;

/// Where a slider's thumb can be grabbed. A click beside the thumb brings it there.
class SliderMetrics final : public QCommonStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SliderLength && widget)
            return widget->property(kThumbLengthProperty).toInt();
        if (metric == PM_SliderControlThickness && widget)
            return std::min(widget->width(), widget->height());
        return metric == PM_SliderTickmarkOffset ? 0 : QCommonStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        return hint == SH_Slider_AbsoluteSetButtons ? int{Qt::LeftButton}
                                                    : QCommonStyle::styleHint(hint, option, widget, result);
    }
};

int ToSteps(double value)
{
    // Half, so that Qt can add any two.
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    return std::isnan(value) ? 0 : static_cast<int>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

Qt::Orientation ToQtOrientation(Orientation orientation)
{
    return orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical;
}

/// `thumbSize` is as for a horizontal slider.
void DrawSlider(QPainter& painter, const QSlider& slider, SizeF thumbSize, const ControlLook& look)
{
    QSizeF size = slider.size();
    if (slider.orientation() == Qt::Vertical) {
        painter.translate(0, size.height());
        painter.rotate(-90);
        size.transpose();
    }
    const int position = QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), slider.sliderPosition(),
                                                         static_cast<int>(size.width() - thumbSize.width));
    const QRectF thumb(position, (size.height() - thumbSize.height) / 2, thumbSize.width, thumbSize.height);

    QRectF track(1, (size.height() - kTrackThickness) / 2, size.width() - 2, kTrackThickness);
    painter.fillRect(track, ToQColor(ColorID::ControlBorder));
    if (look.mEnabled) {
        track.setRight(thumb.center().x());
        painter.fillRect(track, ToQColor(ColorID::Focus));
    }

    const bool active = look.mHovered || slider.isSliderDown();
    const QColor fill = active ? ToQColor(ColorID::OverlayText) : GetTextColor(look);
    DrawRoundedBox(painter, thumb, fill, ToQColor(look.mFocused ? ColorID::Focus : ColorID::PanelBackground));
}

/// Has `report` called with the widget's value at each of the user's steps, and once more at the end of a drag.
void ConnectSteps(QAbstractSlider* slider, ui::UI_Node* node, const std::function<void(int, InteractiveChange)>& report)
{
    const auto onStep = [slider, report] {
        report(slider->value(), slider->isSliderDown() ? InteractiveChange::Changing : InteractiveChange::Finished);
    };
    Connect(slider, &QAbstractSlider::valueChanged, node, onStep);
    Connect(slider, &QAbstractSlider::sliderReleased, node, onStep);
}

} // namespace

UI_Slider::UI_Slider(Orientation orientation)
    : mOrientation(orientation)
{
    SetWantsKeyboardFocus(true);
}

void UI_Slider::SetExtent(double minimum, double maximum)
{
    mMinimum = minimum;
    mMaximum = std::max(minimum, maximum);
    SetValue(mValue);
}

void UI_Slider::SetValue(double value)
{
    mValue = std::clamp(value, mMinimum, mMaximum);
    StateChanged();
}

void UI_Slider::SetThumbSize(float width, float height)
{
    mThumbSize = {width, height};
    StateChanged();
}

QWidget* UI_Slider::NewWidget(QWidget* parent)
{
    auto* slider = new Painted<QSlider>(parent, *this, [this](QPainter& painter, const QSlider& widget) {
        DrawSlider(painter, widget, mThumbSize, GetLook(*this, widget));
    });
    auto* metrics = new SliderMetrics;
    metrics->setParent(slider);
    slider->setStyle(metrics);
    slider->setOrientation(ToQtOrientation(mOrientation));
    ConnectSteps(slider, this, [this](int value, InteractiveChange change) {
        mValue = value;
        NotifyChangedInteractively(change);
    });
    return slider;
}

void UI_Slider::UpdateWidget(QWidget& widget)
{
    auto& slider = static_cast<QSlider&>(widget);
    slider.setProperty(kThumbLengthProperty, ToSteps(mThumbSize.width));
    slider.setRange(ToSteps(mMinimum), ToSteps(mMaximum));
    slider.setValue(ToSteps(mValue));
}

UI_ScrollBar::UI_ScrollBar(Orientation orientation)
    : mOrientation(orientation)
{
    SetWantsKeyboardFocus(true);
}

float UI_ScrollBar::GetDefaultSize()
{
    return static_cast<float>(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void UI_ScrollBar::SetRange(ScrollSpan range)
{
    mRange = range;
    StateChanged();
}

void UI_ScrollBar::SetValue(ScrollSpan value)
{
    mValue = value;
    StateChanged();
}

// The style draws this one, so that it is the same as the scroll bars inside Qt's own views.
QWidget* UI_ScrollBar::NewWidget(QWidget* parent)
{
    auto* bar = new QScrollBar(ToQtOrientation(mOrientation), parent);
    bar->setSingleStep(kScrollStep);
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    ConnectSteps(bar, this, [this](int start, InteractiveChange change) {
        mValue = {static_cast<double>(start), start + mValue.GetLength()};
        NotifyChangedInteractively(change);
    });
    return bar;
}

void UI_ScrollBar::UpdateWidget(QWidget& widget)
{
    auto& bar = static_cast<QScrollBar&>(widget);
    bar.setRange(ToSteps(mRange.mStart), ToSteps(mRange.mEnd - mValue.GetLength()));
    bar.setPageStep(ToSteps(mValue.GetLength()));
    bar.setValue(ToSteps(mValue.mStart));
}

} // namespace vyrui::controls
