/*
 * Paints a flat progress bar that either fills up to a known share or swings while the share is
 * unknown. The setters store the state, and UpdateWidget passes it to the QProgressBar and starts
 * or stops the timer to suit. The timer runs only while the value is unknown and the bar is
 * visible.
 */
#include <vyrui/controls/ProgressBar.h>

#include "controls/ControlPainting.h"

#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vyrui::controls {
namespace {

using namespace detail;
using namespace std::chrono_literals;

constexpr qreal kBarThickness = 6;

// While the value is unknown, a part of the bar swings to and fro.
constexpr auto kAnimationInterval = 33ms;
constexpr unsigned kStepsPerSwing = 45;
constexpr qreal kSwingingPart = 0.25;

} // namespace

void UI_ProgressBar::SetProgress(int done, int total)
{
    // At least 1, since painting divides by it. The done count is kept within 0 and the total, so
    // 7 of 5 fills the bar exactly.
    mTotal = std::max(total, 1);
    mDone = std::clamp(done, 0, mTotal);
    mUnknown = false;
    StateChanged();
}

void UI_ProgressBar::SetValueUnknown()
{
    mUnknown = true;
    StateChanged();
}

void UI_ProgressBar::UI_NodeChanged(ui::NodeChange change)
{
    UI_ControlView::UI_NodeChanged(change);
    // Hiding the bar stops the animation and showing it starts it again, both through
    // UpdateWidget.
    if (change == ui::NodeChange::Visibility)
        StateChanged();
}

QWidget* UI_ProgressBar::NewWidget(QWidget* parent)
{
    return new Painted<QProgressBar>(parent, *this, [this](QPainter& painter, const QProgressBar& widget) {
        const QRectF track(0, std::floor((widget.height() - kBarThickness) / 2), widget.width(), kBarThickness);
        DrawBox(painter, track, ToQColor(ui::ColorID::Control));

        QRectF filled = track;
        filled.setWidth(track.width() * (mUnknown ? kSwingingPart : static_cast<qreal>(mDone) / mTotal));
        if (mUnknown) {
            // The cosine slows the part down at both ends: steps 0, 45 and 90 give 0, 1 and 0. In
            // a bar 200 wide the part is 50 wide and its left edge travels from 0 to 150 and back.
            const qreal swing = (1 - std::cos(std::numbers::pi * mAnimationStep / kStepsPerSwing)) / 2;
            filled.moveLeft(swing * (track.width() - filled.width()));
        }
        DrawBox(painter, filled, ToQColor(ui::ColorID::Focus));
    });
}

void UI_ProgressBar::UpdateWidget(QWidget& widget)
{
    auto& bar = static_cast<QProgressBar&>(widget);
    // Otherwise a new value would be painted at once, perhaps from within another paint.
    bar.setUpdatesEnabled(false);
    // An empty range is Qt's sign for an unknown value. The range goes first, because QProgressBar
    // ignores a value outside it.
    bar.setRange(0, mUnknown ? 0 : mTotal);
    bar.setValue(mUnknown ? 0 : mDone);
    bar.setUpdatesEnabled(true);

    if (!mUnknown || !UI_IsViewVisible()) {
        mAnimation.Stop();
    } else if (!mAnimation.IsRunning()) {
        mAnimation.Start(kAnimationInterval, [this] {
            ++mAnimationStep;
            UI_Invalidate();
        });
    }
}

void UI_ProgressBar::WidgetWillGo()
{
    mAnimation.Stop();
}

} // namespace vyrui::controls
