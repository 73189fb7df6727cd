/*
 * Draws a player's position as a bar, with a play button, a knob and an in-out range when controls
 * are shown, and turns left presses into calls on the owner. GetPositionBarRect gives the one
 * geometry that drawing and seeking share: GetPositionOf maps a time to an x on it, and MoveTimeTo
 * maps an x back to a time. In the PositionOnly state just a thin line is drawn and presses are
 * left unhandled.
 */
#include <vyrmediaui/ThumbnailTransportControlView.h>

#include "Controls.h"

#include <vyrui/Theme.h>

#include <algorithm>
#include <cmath>

namespace vyrmediaui {
namespace {

using namespace vyrui;
using namespace vyrui::ui;

constexpr float kButtonWidth = 20;
constexpr float kLineThickness = 2;
constexpr float kBarThickness = 4;
constexpr float kRangeThickness = 8;
constexpr float kKnobRadius = 4.5f;
constexpr float kFullCircle = 360;

} // namespace

void ThumbnailTransportControlView::SetPlayerOwner(PlayerOwnerPtr owner)
{
    mOwner = std::move(owner);
    if (mOwner) {
        mOwner->RepaintOnChange(*this);
        mInOutRange = mOwner->GetInOutRange();
    }
    UI_Invalidate();
}

void ThumbnailTransportControlView::SetControlViewState(PlayerControlViewState state)
{
    if (std::exchange(mState, state) != state)
        UI_Invalidate();
}

void ThumbnailTransportControlView::ClearInOutRange()
{
    // Only this view's copy goes; the owner isn't told, and the next SetPlayerOwner reads its
    // range again.
    mInOutRange.reset();
    UI_Invalidate();
}

RectF ThumbnailTransportControlView::GetButtonRect() const
{
    if (mState == PlayerControlViewState::PositionOnly)
        return {};
    return {0, 0, kButtonWidth, GetControlHeight()};
}

RectF ThumbnailTransportControlView::GetPositionBarRect() const
{
    const float width = UI_GetLocalRectF().width;
    if (mState == PlayerControlViewState::PositionOnly)
        return {0, 0, width, kLineThickness};

    // There is room for the knob at either end.
    const float margin = std::ceil(kKnobRadius);
    // A view 200 wide gets a bar from 25 to 195; one narrower than 30 gets a width of zero, not a
    // negative one.
    return {kButtonWidth + margin, (GetControlHeight() - kBarThickness) / 2,
            std::max(width - kButtonWidth - 2 * margin, 0.0f), kBarThickness};
}

void ThumbnailTransportControlView::UI_Draw(pintrix::Pintrix* context)
{
    if (!mOwner)
        return;
    pintrix::SurfaceInterface& surface = *context->GetSurface();
    const bool hasControls = mState != PlayerControlViewState::PositionOnly;
    const RectF bar = GetPositionBarRect();
    const float position = GetPositionOf(mOwner->GetCurrentTime());

    // Drawn before the bar, which is thinner, so the range shows two units above and below it.
    if (hasControls && mInOutRange) {
        const float start = GetPositionOf(mInOutRange->mStart);
        surface.FillRect(GetColor(ColorID::DisabledText), {start, (GetControlHeight() - kRangeThickness) / 2,
                                                           GetPositionOf(mInOutRange->mEnd) - start, kRangeThickness});
    }
    surface.FillRect(GetColor(hasControls ? ColorID::FieldBackground : ColorID::ControlBorder), bar);
    surface.FillRect(GetColor(ColorID::Focus), {bar.x, bar.y, position - bar.x, bar.height});
    if (!hasControls)
        return;

    const auto color = GetColor(mState == PlayerControlViewState::Full ? ColorID::OverlayText : ColorID::SecondaryText);
    DrawPlayButton(*context, GetButtonRect(), mOwner->GetState(), color);
    const PointF center{position, GetControlHeight() / 2};
    pintrix::Path knob = context->GetSupplier()->NewPath();
    knob.MoveTo({center.x + kKnobRadius, center.y});
    knob.AddArc(center, kKnobRadius, 0, kFullCircle);
    surface.FillPath(context->GetSupplier()->NewBrush(color), knob);
}

bool ThumbnailTransportControlView::UI_DoMouseEvent(UI_Node*, const MouseEvent& event)
{
    if (!mOwner || mState == PlayerControlViewState::PositionOnly || !IsLeftPress(event))
        return false;

    if (event.GetPosition().x < GetButtonRect().Right()) {
        mOwner->TogglePlay();
        HoldPress(*this, event, *mOwner);
    } else {
        // A press in the margin beside the bar also seeks, since MoveTimeTo clamps: x 22 goes to
        // the start.
        mOwner->Stop();
        MoveTimeTo(event.GetPosition().x);
        HoldPress(*this, event, *mOwner, [this](PointF point) { MoveTimeTo(point.x); });
    }
    return true;
}

float ThumbnailTransportControlView::GetPositionOf(TickTime time) const
{
    const RectF bar = GetPositionBarRect();
    const double duration = mOwner->GetDuration().GetSeconds();
    // A duration of zero maps to the bar's left end instead of dividing by it. On a bar from 25 to
    // 195, 3 s of 12 s is 42.5 along, rounded to 43, so x is 68.
    const double fraction = duration > 0 ? std::clamp(time.GetSeconds() / duration, 0.0, 1.0) : 0;
    return bar.x + std::round(static_cast<float>(fraction) * bar.width);
}

void ThumbnailTransportControlView::MoveTimeTo(float x)
{
    const RectF bar = GetPositionBarRect();
    // The owner is checked again because a held press calls this later, when it may have been
    // replaced by null.
    if (mOwner && !bar.IsEmpty())
        mOwner->SetCurrentTime(mOwner->GetDuration() * std::clamp((x - bar.x) / bar.width, 0.0f, 1.0f));
}

} // namespace vyrmediaui
