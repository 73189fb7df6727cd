/*
 * Connects a slider and a scroll bar to Qt's widgets, which count in whole steps while the nodes
 * hold doubles. UpdateWidget converts the node's values with ToSteps; the user's steps return
 * through ConnectSteps, are stored in the node and reported as changing or finished. SteadySlider
 * replaces the mouse handling for a press on the handle and leaves the rest to QSlider.
 */
#include <vyrui/controls/Slider.h>

#include "ThemeStyle.h"
#include "Widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vyrui::controls {
namespace {

using namespace detail;

// About a line of text.
constexpr int kScrollStep = 20;

// Rounds to the nearest whole step, so 2.6 becomes 3. The clamp comes before the conversion, since
// a double beyond the range of int can't be converted meaningfully, and NaN becomes 0.
int ToSteps(double value)
{
    // Half, so that Qt can add any two.
    constexpr int kLimit = std::numeric_limits<int>::max() / 2;
    return std::isnan(value) ? 0 : static_cast<int>(std::lround(std::clamp<double>(value, -kLimit, kLimit)));
}

Qt::Orientation ToQtOrientation(Orientation orientation)
{
    return orientation == Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical;
}

/// The style moves the handle's centre to any press. A handle that is pressed itself stays where it is.
class SteadySlider final : public QSlider
{
public:
    using QSlider::QSlider;

private:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QRect handle = GetHandleRect(GetStyleOption());
        // Presses beside the handle or with another button keep Qt's behaviour and leave mGrip
        // empty, which also sends the following moves to QSlider.
        if (event->button() != Qt::LeftButton || !handle.contains(event->pos()))
            return QSlider::mousePressEvent(event);
        mGrip = event->pos() - handle.topLeft();
        // QSlider doesn't see this press, so the slider must be marked as down here; ConnectSteps
        // relies on it to tell a drag from a single step.
        setSliderDown(true);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!mGrip)
            return QSlider::mouseMoveEvent(event);
        const QStyleOptionSlider option = GetStyleOption();
        // Where the handle's corner belongs if the mouse keeps its grip. Held 5 from the corner
        // and moved to 65, the corner goes to 60.
        const QPoint corner = event->pos() - *mGrip;
        // The corner can travel the slider's length less the handle's. With 220 and 20 that is
        // 200, so a corner at 60 in a range of 0 to 100 gives 30, or 70 when upside down.
        const QSize travel = size() - GetHandleRect(option).size();
        const bool horizontal = orientation() == Qt::Horizontal;
        setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), horizontal ? corner.x() : corner.y(),
                                                          horizontal ? travel.width() : travel.height(),
                                                          option.upsideDown));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!mGrip || event->button() != Qt::LeftButton)
            return QSlider::mouseReleaseEvent(event);
        mGrip.reset();
        // Emits sliderReleased, which ConnectSteps reports as the end of the drag.
        setSliderDown(false);
    }

    QStyleOptionSlider GetStyleOption() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return option;
    }

    QRect GetHandleRect(const QStyleOptionSlider& option) const
    {
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }

    std::optional<QPoint> mGrip; ///< Where the handle is held, from its corner.
};

/// Has `report` called with the widget's value at each of the user's steps, and once more at the end of a drag.
void ConnectSteps(QAbstractSlider* slider, ui::UI_Node* node, const std::function<void(int, InteractiveChange)>& report)
{
    // Dragging from 10 to 12 may report 11 and 12 as changing, then 12 as finished on release. An
    // arrow key moves the value without holding the slider down, so its step is finished at once.
    // The report function is copied, as the connections outlive this call.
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
    // A maximum below the minimum is raised to it, because std::clamp requires ordered bounds.
    mMaximum = std::max(minimum, maximum);
    // Fits the old value into the new bounds and also updates the widget.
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
    auto* slider = new SteadySlider(ToQtOrientation(mOrientation), parent);
    ConnectSteps(slider, this, [this](int value, InteractiveChange change) {
        // After a step by the user the node holds a whole number, even if the program had set a
        // fraction.
        mValue = value;
        NotifyChangedInteractively(change);
    });
    return slider;
}

void UI_Slider::UpdateWidget(QWidget& widget)
{
    auto& slider = static_cast<QSlider&>(widget);
    slider.setProperty(kSliderHandleProperty, QSizeF(mThumbSize.width, mThumbSize.height).toSize());
    // The range goes before the value, because Qt would fit the new value into the old range.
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

QWidget* UI_ScrollBar::NewWidget(QWidget* parent)
{
    auto* bar = new QScrollBar(ToQtOrientation(mOrientation), parent);
    bar->setSingleStep(kScrollStep);
    ConnectSteps(bar, this, [this](int start, InteractiveChange change) {
        // Only the start comes from Qt; the visible length is kept. A span of 200 to 500 moved to
        // 250 becomes 250 to 550.
        mValue = {static_cast<double>(start), start + mValue.GetLength()};
        NotifyChangedInteractively(change);
    });
    return bar;
}

void UI_ScrollBar::UpdateWidget(QWidget& widget)
{
    auto& bar = static_cast<QScrollBar&>(widget);
    // The bar counts the start of the visible span, so its maximum is the end less the visible
    // length. For a range of 0 to 1000 showing 200 to 500, the bar runs from 0 to 700 with a page
    // of 300 and stands at 200. If everything fits, the maximum may fall below the minimum, and Qt
    // then allows only the minimum.
    bar.setRange(ToSteps(mRange.mStart), ToSteps(mRange.mEnd - mValue.GetLength()));
    bar.setPageStep(ToSteps(mValue.GetLength()));
    bar.setValue(ToSteps(mValue.mStart));
}

} // namespace vyrui::controls
