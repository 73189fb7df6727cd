/*
 * Holds a player's picture above its control strip, and has a player only while it is both
 * activated and shown. Activate and UI_Show both end in OpenOrClose, which acts on changes alone.
 * Opening makes a new owner with the function given to Create; closing shuts the owner down but
 * keeps it, with its view hidden, until the next opening or destruction.
 */
#include <vyrmediaui/PlayerThumbnailView.h>

namespace vyrmediaui {

PlayerThumbnailView::PlayerThumbnailView()
    : mControls(vyrcore::utility::MakeRef<ThumbnailTransportControlView>())
{
    mControls->UI_Show(true);
    ChildPushBack(mControls);
}

PlayerThumbnailView::~PlayerThumbnailView()
{
    if (mOwner)
        mOwner->Close();
}

void PlayerThumbnailView::Create(OwnerFunction makeOwner)
{
    mMakeOwner = std::move(makeOwner);
}

void PlayerThumbnailView::Activate(bool active)
{
    mIsActive = active;
    OpenOrClose();
}

void PlayerThumbnailView::UI_Show(bool show)
{
    UI_SubView::UI_Show(show);
    OpenOrClose();
}

void PlayerThumbnailView::UI_SizeChanged(const vyrui::RectF& localRect)
{
    UI_SubView::UI_SizeChanged(localRect);
    Layout();
}

void PlayerThumbnailView::UI_NodeChanged(vyrui::ui::NodeChange change)
{
    UI_SubView::UI_NodeChanged(change);
    // Covers the node becoming invisible in ways that don't pass through its own UI_Show. The
    // player only stops here and can be played again.
    if (change == vyrui::ui::NodeChange::Visibility && mOwner && !UI_IsViewVisible())
        vyrui::ui::UI_CallHost(*this, [owner = mOwner] { owner->Stop(); });
}

void PlayerThumbnailView::OpenOrClose()
{
    const bool shouldBeOpen = mIsActive && UI_IsShown();
    // Repeated calls with the same outcome return here, so a running player isn't replaced.
    if (std::exchange(mIsOpen, shouldBeOpen) == shouldBeOpen)
        return;
    if (shouldBeOpen)
        Open();
    else
        Close();
}

void PlayerThumbnailView::Open()
{
    // The closed player's hidden view is still a child and has to go before a new one is added.
    if (const PlayerOwnerPtr previous = std::exchange(mOwner, nullptr))
        previous->GetView()->UI_RemoveFromParent();
    // Without a function, or when it returns null, the strip is left empty.
    mOwner = mMakeOwner ? mMakeOwner(this) : nullptr;
    mControls->SetPlayerOwner(mOwner);
    Layout();
}

void PlayerThumbnailView::Close()
{
    mControls->SetPlayerOwner(nullptr);
    if (const PlayerOwnerPtr owner = mOwner) {
        // The lambda holds its own reference to the owner.
        vyrui::ui::UI_CallHost(*this, [owner] { owner->Close(); });
        owner->GetView()->UI_Hide(true);
    }
}

void PlayerThumbnailView::Layout()
{
    // A player is put away by emptying its frame. Its picture keeps its size then, for a press that is still held.
    const vyrui::RectF local = UI_GetLocalRectF();
    const float stripHeight = ThumbnailTransportControlView::GetControlHeight();
    if (local.height < stripHeight)
        return;
    // A height of 100 leaves 84 for the picture above the 16 of the strip.
    const float pictureHeight = local.height - stripHeight;
    mControls->UI_SetLocalRectF({0, pictureHeight, local.width, stripHeight});
    if (const PlayerOwner* owner = GetPlayerOwner())
        owner->GetView()->UI_SetLocalRectF({0, 0, local.width, pictureHeight});
}

} // namespace vyrmediaui
