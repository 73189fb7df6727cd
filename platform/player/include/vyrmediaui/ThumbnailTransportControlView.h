#pragma once

#include <vyrmediaui/PlayerOwner.h>

namespace vyrmediaui {

enum class PlayerControlViewState {
    PositionOnly = 0, ///< A thin line that takes no input.
    Dimmed = 1,       ///< The controls, held back while the pointer is elsewhere.
    Full = 2,
};

/// The strip below a player's picture: a play-or-pause button, and a position bar that can be dragged.
class ThumbnailTransportControlView final : public vyrui::ui::UI_Node
{
public:
    static constexpr float GetControlHeight() { return 16; }

    /// Also takes over the owner's in and out range. Without an owner the strip is empty.
    void SetPlayerOwner(PlayerOwnerPtr owner);
    void SetControlViewState(PlayerControlViewState state);
    PlayerControlViewState GetControlViewState() const { return mState; }
    void ClearInOutRange();

    /// Both are in the strip's own coordinates. The button is empty while only the position is shown.
    vyrui::RectF GetButtonRect() const;
    vyrui::RectF GetPositionBarRect() const;

    void UI_Draw(vyrui::pintrix::Pintrix* context) override;
    bool UI_DoMouseEvent(UI_Node* target, const vyrui::ui::MouseEvent& event) override;

private:
    float GetPositionOf(TickTime time) const;
    void MoveTimeTo(float x);

    PlayerOwnerPtr mOwner;
    PlayerControlViewState mState = PlayerControlViewState::Full;
    std::optional<TimeRange> mInOutRange;
};

} // namespace vyrmediaui
