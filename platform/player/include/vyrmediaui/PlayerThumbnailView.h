#pragma once

#include <vyrmediaui/ThumbnailTransportControlView.h>

#include <functional>

namespace vyrmediaui {

/// A place for a player: its owner's picture above, and the control strip along the bottom. It has no background.
///
/// At the moment it becomes both active and shown, it asks its owner function for an owner. When it stops being
/// either, it closes that owner and hides the owner's view. To show another clip, deactivate it and activate it again.
class PlayerThumbnailView : public vyrui::ui::UI_SubView
{
public:
    /// Makes an owner whose view is a child of `parent`, or answers null.
    using OwnerFunction = std::function<PlayerOwnerPtr(vyrui::ui::UI_SubView* parent)>;

    PlayerThumbnailView();
    ~PlayerThumbnailView() override;

    void Create(OwnerFunction makeOwner);
    void Activate(bool active);

    /// Null unless it is active and shown.
    PlayerOwner* GetPlayerOwner() const { return mIsOpen ? mOwner.get() : nullptr; }

    void SetControlViewState(PlayerControlViewState state) { mControls->SetControlViewState(state); }
    PlayerControlViewState GetControlViewState() const { return mControls->GetControlViewState(); }

    /// Takes the clip's in and out range off the position bar.
    void ClearInOutRange() { mControls->ClearInOutRange(); }

    void UI_Show(bool show) override;
    void UI_SizeChanged(const vyrui::RectF& localRect) override;
    void UI_NodeChanged(vyrui::ui::NodeChange change) override;

private:
    void OpenOrClose();
    void Open();
    void Close();
    void Layout();

    OwnerFunction mMakeOwner;
    boost::intrusive_ptr<ThumbnailTransportControlView> mControls;
    PlayerOwnerPtr mOwner; ///< Kept when closed: a press on its view may still be held.
    bool mIsActive = false;
    bool mIsOpen = false;
};

} // namespace vyrmediaui
