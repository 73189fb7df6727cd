#pragma once

#include <vyrmediaui/PlayerOwner.h>

namespace vyrmediaui {

/// A bar that shows a player's position and duration as timecodes, with a play-or-pause button between them.
/// Whoever holds it places and shows it. A host may derive a bar of its own.
class PlayerTransportBar : public vyrui::ui::UI_SubView
{
public:
    /// Lays the bar along the bottom of `area`, a rectangle of its parent, at its own height.
    virtual void PlaceIn(const vyrui::RectF& area);

    virtual float GetBarHeight() const;

    /// The width that it needs to show everything.
    virtual float GetBarWidth() const;

    /// Null detaches.
    virtual void SetPlayerOwner(PlayerOwnerPtr owner);
    PlayerOwner* GetPlayerOwner() const { return mOwner.get(); }

    void UI_Draw(vyrui::pintrix::Pintrix* context) override;
    bool UI_DoMouseEvent(UI_Node* target, const vyrui::ui::MouseEvent& event) override;

private:
    vyrui::RectF GetButtonRect() const;

    PlayerOwnerPtr mOwner;
};

using PlayerTransportBarPtr = boost::intrusive_ptr<PlayerTransportBar>;

/// The platform's own bar, in the form of a host's transport-bar hook.
PlayerTransportBarPtr CreateTransportBar();

} // namespace vyrmediaui
