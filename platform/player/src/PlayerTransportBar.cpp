/*
 * Lays out and paints a bar with the current time on the left, the play-or-pause button in the
 * middle and the duration on the right. It registers itself with its owner, whose changes then
 * repaint it, and UI_Draw reads the times and state afresh. A press on the button toggles the
 * owner, and HoldPress takes the rest of that press.
 */
#include <vyrmediaui/PlayerTransportBar.h>

#include "Controls.h"

#include <KRB/Timecode.h>
#include <vyrui/Theme.h>

#include <cmath>

namespace vyrmediaui {
namespace {

using namespace vyrui;
using namespace vyrui::ui;

constexpr float kBarHeight = 18;
constexpr float kButtonWidth = 24;
constexpr float kMargin = 9; // In line with a cell's picture.

UTF16String FormatTime(TickTime time, vyrmediatypes::FrameRate rate)
{
    using namespace vyrmediatypes;
    return KRB::Timecode(time, rate, GetTimeDisplayForFrameRate(rate, true, TimeDisplay::DropFrame)).GetString();
}

} // namespace

void PlayerTransportBar::PlaceIn(const RectF& area)
{
    // An area from y = 100 to 300 puts a bar of height 18 at 282. The height comes from the
    // virtual GetBarHeight, so a derived bar that overrides it is still placed along the bottom.
    UI_SetLocalRectF({area.x, area.Bottom() - GetBarHeight(), area.width, GetBarHeight()});
}

float PlayerTransportBar::GetBarHeight() const
{
    return kBarHeight;
}

float PlayerTransportBar::GetBarWidth() const
{
    // A default timecode serves as the measure for both times. If its text is 60 wide, the bar
    // needs 2 * (9 + 60) + 24 = 162.
    const float timeWidth = NewThemeFont(*pintrix::NewOSSupplier()).GetTextWidth(KRB::Timecode().GetString());
    return std::ceil(2 * (kMargin + timeWidth) + kButtonWidth);
}

void PlayerTransportBar::SetPlayerOwner(PlayerOwnerPtr owner)
{
    mOwner = std::move(owner);
    if (mOwner)
        mOwner->RepaintOnChange(*this);
    // Also needed after detaching, to wipe the old times and button.
    UI_Invalidate();
}

void PlayerTransportBar::UI_Draw(pintrix::Pintrix* context)
{
    UI_SubView::UI_Draw(context);
    if (!mOwner)
        return;
    const RectF local = UI_GetLocalRectF();
    const RectF button = GetButtonRect();
    DrawPlayButton(*context, button, mOwner->GetState(), GetColor(ColorID::OverlayText));

    const pintrix::Font font = NewThemeFont(*context->GetSupplier());
    // Centres the text by its ascent and descent: a height of 18 with 11 and 3 gives a baseline at
    // 13.
    const float baseline = std::round((local.height + font.GetAscent() - font.GetDescent()) / 2);
    const auto drawTime = [&](TickTime time, ColorID color, float x, pintrix::TextAlignment alignment) {
        context->GetSurface()->DrawString(context->GetSupplier()->NewBrush(GetColor(color)), font,
                                          FormatTime(time, mOwner->GetFrameRate()), {x, baseline}, alignment,
                                          pintrix::TextTruncation::Middle, button.x - kMargin);
    };
    drawTime(mOwner->GetCurrentTime(), ColorID::LabelText, kMargin, pintrix::TextAlignment::Left);
    drawTime(mOwner->GetDuration(), ColorID::SecondaryText, local.width - kMargin, pintrix::TextAlignment::Right);
}

bool PlayerTransportBar::UI_DoMouseEvent(UI_Node*, const MouseEvent& event)
{
    const RectF button = GetButtonRect();
    const float x = event.GetPosition().x;
    // Only x is compared, as the button is as high as the bar. Presses beside it, and those
    // without an owner, are left to others.
    if (!mOwner || !IsLeftPress(event) || x < button.x || x >= button.Right())
        return false;
    mOwner->TogglePlay();
    HoldPress(*this, event, *mOwner);
    return true;
}

RectF PlayerTransportBar::GetButtonRect() const
{
    const RectF local = UI_GetLocalRectF();
    return {(local.width - kButtonWidth) / 2, 0, kButtonWidth, local.height};
}

PlayerTransportBarPtr CreateTransportBar()
{
    return vyrcore::utility::MakeRef<PlayerTransportBar>();
}

} // namespace vyrmediaui
