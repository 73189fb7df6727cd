/*
 * Creates, fills, places and stops the hover preview and the selection player. A hover that lasts
 * or a new single selection leads to RequestClip, whose answer comes back later on the main thread
 * and is checked against the cell of that moment. The completion then stores cell and clip in the
 * Player and calls ShowPlayer, which activates the view; the owner factories read those two
 * fields, so they have to be set first. HidePlayer clears both again but leaves the owner in
 * place. Of the two Stop methods for single players, each does nothing if its player isn't in use.
 */
#include "views/thumbnails/ThumbnailIconView.h"

#include "model/FileUtilities.h"
#include "views/thumbnails/ThumbnailCellDrawing.h"
#include "views/thumbnails/ThumbnailHooks.h"

#include <vyrmediabrowser/Preferences.h>

namespace vyrmediabrowser {
namespace {

using vyrmediaui::PlayerControlViewState;
using vyrui::ui::WeakNodePtr;

// TimerNotify hands every other ID to the base class, so this one must differ from those used
// there.
constexpr int kHoverTimerID = 4;

// Long enough that a pointer crossing the grid starts no decoder.
constexpr unsigned kHoverDelayMilliseconds = 250;

// A player that is cut off by the view's top or bottom keeps off its outline.
constexpr int kTopOutline = 1;
constexpr int kBottomOutline = 2;

// Hover previews refuse clips that have sound but no moving picture; the selection player takes
// them.
enum class AudioOnly { Refuse, Allow };

bool IsPlayable(const HSK::ProjectItemRef& item, AudioOnly audioOnly)
{
    const HSK::MasterClipRef clip = HSK::ProjectItemUtils::GetMasterClip(item);
    if (!clip)
        return false;
    // Content other than media counts as playable only when it is a merged clip.
    if (clip->GetContentType() != HSK::ContentType::Media)
        return IsMergedClip(clip);

    auto media = clip->GetMedia();
    if (!media || media.Query<HSK::ISyntheticMedia>())
        return false;
    // Offline media may still be played through its proxy. There may be none, which is why the
    // pointer is tested again.
    if (media->GetState() == HSK::MediaState::Offline)
        media = clip->GetProxyMedia();
    if (!media)
        return false;

    const QRW::MediaFileInfo& file = media->GetFile();
    // A still picture doesn't count as video, but a file that has sound as well can pass when
    // audio is allowed.
    return (file.mVideo && !file.mVideo->mIsStill) || (audioOnly == AudioOnly::Allow && file.mAudio);
}

KRB::ParamRect FitToVideo(const HSK::ProjectItemRef& item, const KRB::ParamRect& area)
{
    // The item is dereferenced below and must not be null. Without a video stream there is no
    // shape to fit, and the area is returned unchanged.
    const auto media = HSK::MasterClipUtils::GetMedia(HSK::ProjectItemUtils::GetMasterClip(item));
    if (item->GetType() != HSK::IProjectItem::Type::Clip || !media || !media->GetFile().mVideo)
        return area;

    const QRW::VideoStreamInfo& video = *media->GetFile().mVideo;
    const KRB::ParamRect frame{0, 0, static_cast<int>(video.mSize.width), static_cast<int>(video.mSize.height)};
    return TXV::AdaptVideoRectToPAR(video.mPixelAspect, frame, area);
}

/// From the player's own corner; all zero when all of it is in view.
KRB::ParamRect GetVisiblePart(const KRB::ParamRect& player, const KRB::ParamRect& view)
{
    if (ContainsInclusive(view, GetTopLeft(player)) && ContainsInclusive(view, {player.right, player.bottom}))
        return {};

    // Each edge is clamped to the view and then made relative to the player. A player at 10, -20,
    // 110, 40 in a view of 0, 0, 300, 200 gives 0, 21, 100, 60: the top edge is held at 1, below
    // the outline, which is 21 from the player's own top.
    const auto x = [&](int edge) { return std::max(std::min(edge, view.right), view.left) - player.left; };
    const auto y = [&](int edge) {
        return std::max(std::min(edge, view.bottom - kBottomOutline), view.top + kTopOutline) - player.top;
    };
    return {x(player.left), y(player.top), x(player.right), y(player.bottom)};
}

} // namespace

void ThumbnailIconView::CreatePlayers()
{
    // The factory yields no owner as long as the Player has no clip.
    mSelectionPlayer.mView->Create([this](UI_SubView* parent) { return MakeSelectionOwner(parent); });
    ChildPushBack(mSelectionPlayer.mView);

    mTransportBar = CreatePlayerTransportBar();
    if (mTransportBar) {
        mTransportBar->PlaceIn(UI_GetLocalRectF());
        ChildPushBack(mTransportBar);
    }

    mSelectionPlayer.mView->UI_AddCustomMouseEventFunction(
        [weak = WeakNodePtr(this)](UI_Node*, const MouseEvent& event, bool&) {
            if (auto* view = weak.Get())
                view->UpdateSelectionControls(event);
        });

    // Added last, so the preview lies over the selection player and the transport bar.
    mHoverPlayer.mView->Create([this](UI_SubView* parent) { return MakeHoverOwner(parent); });
    ChildPushBack(mHoverPlayer.mView);
}

// Asking for a cell's clip

void ThumbnailIconView::HoverIndexChanged(Index index)
{
    if (!mContentManager->GetAllowHoverScrub())
        return;

    if (!GetEnableHoverScrub()) {
        if (mHoveredIndex != kNoIndex)
            StopHoverPreview();
    } else if (index != mHoveredIndex) {
        // Has to come before the new index is stored, because it resets mHoveredIndex. It also
        // removes a timer still waiting for the previous cell, so each move to another cell starts
        // the delay afresh.
        StopHoverPreview();
        mHoveredIndex = index;
        if (HasItemAt(index))
            SetTimer(kHoverTimerID, kHoverDelayMilliseconds);
    }
}

bool ThumbnailIconView::TimerNotify(int timerID)
{
    if (timerID != kHoverTimerID)
        return IconView::TimerNotify(timerID);

    // Removing the timer makes it fire once for each hover.
    RemoveTimer(kHoverTimerID);
    RequestClip(GetItemAt(mHoveredIndex), GetProjectItem_Intent_HoverPreview, &ThumbnailIconView::OnHoverClip);
    return true;
}

void ThumbnailIconView::RequestSelectionPlayer()
{
    // The old player goes even when no new one follows, as when hover scrubbing isn't allowed or
    // there is no single selected cell.
    StopSelectionPlayer();
    if (mContentManager->GetAllowHoverScrub())
        RequestClip(GetSingleSelectedCell(), GetProjectItem_Intent_HoverScrub, &ThumbnailIconView::OnSelectionClip);
}

// The completion receives the path that was asked for, since selection or hover may have moved on
// before the answer arrives.
void ThumbnailIconView::RequestClip(const ThumbnailCellPtr& cell, GetProjectItem_Intent intent,
                                    ClipCompletion completion)
{
    if (!cell || !cell->MayHaveClip())
        return;

    // A worker may hold the last copy of this function, so it owns neither the view nor the cell.
    const auto onWorker = [weak = WeakNodePtr(this), path = cell->GetFilePath(), completion](HSK::ProjectItems items) {
        items = FilterProjectItemsForImport(std::move(items));
        if (items.empty())
            return;
        // The view is looked up only once back on the main thread. An answer for a view that has
        // gone or been hidden is dropped.
        vyrcore::threads::AsyncCallFromMainThread([weak, path, completion, clip = items.front()] {
            if (auto* view = weak.Get(); view && view->UI_IsViewVisible())
                (view->*completion)(path, clip);
        });
    };
    mContentManager->RequestProjectItems({cell->GetFilePath()}, onWorker, intent);
}

// Showing it

void ThumbnailIconView::OnHoverClip(const UTF16String& path, const HSK::ProjectItemRef& clip)
{
    // The answer may be late, so it counts only if the cell now under the pointer has the path
    // that was asked for.
    const auto cell = GetItemAt(mHoveredIndex);
    if (!cell || cell->GetFilePath() != path || !IsPlayable(clip, AudioOnly::Refuse))
        return;

    const auto showsCell = [&](const Player& player) { return player.mOwner && player.mCell == cell; };
    if (showsCell(mSelectionPlayer) || showsCell(mHoverPlayer))
        return;

    // StopHoverPreview would not do here, because it would also forget the hovered index, and with
    // it the later means of stopping this preview.
    HidePlayer(mHoverPlayer);
    mHoverPlayer.mCell = cell;
    mHoverPlayer.mClip = clip;
    ShowPlayer(mHoverPlayer, PlayerControlViewState::PositionOnly);
}

void ThumbnailIconView::OnSelectionClip(const UTF16String& path, const HSK::ProjectItemRef& clip)
{
    const auto cell = HasSelection() ? GetSelectedCells().front() : nullptr;
    if (!cell || cell->GetFilePath() != path || !IsPlayable(clip, AudioOnly::Allow))
        return;

    StopSelectionPlayer();
    mSelectionPlayer.mCell = cell;
    mSelectionPlayer.mClip = clip;
    cell->SetMasterClip(HSK::ProjectItemUtils::GetMasterClip(clip));
    // Square cells stop here: they get the master clip but no player.
    if (!ShowPlayer(mSelectionPlayer, PlayerControlViewState::Full))
        return;

    // Begins even if no owner was made; StopSelectionPlayer removes the listener again.
    ListenToStation(cell->GetMasterClip()->GetStationID());
    if (!mSelectionPlayer.mOwner)
        return;

    // A slow clip may have got its preview first, which would lie over the controls.
    if (mHoverPlayer.mCell == cell)
        StopHoverPreview();
    mSelectionPlayer.mOwner->GetView()->UI_GainKeyboardFocus(vyrui::ui::FocusReason::Pointer);
    if (mTransportBar) {
        mTransportBar->SetPlayerOwner(mSelectionPlayer.mOwner);
        cell->SetTransportBar(mTransportBar);
        InvalidateItem(cell);
    }
}

/// False for square cells, which have no room for a player.
bool ThumbnailIconView::ShowPlayer(const Player& player, PlayerControlViewState controls)
{
    if (GetLayout().GetIconViewType() == MediaBrowserIconViewType_Square)
        return false;

    // The view is taller than the picture by the height of the controls. A picture 90 high with
    // controls of 20 gives a view 110 high.
    KRB::ParamRect rect = GetPlayerRect(player);
    rect.bottom += static_cast<int>(vyrmediaui::ThumbnailTransportControlView::GetControlHeight());
    player.mView->UI_SetLocalRectF(ToFloatRect(rect));
    player.mView->Activate(true);
    player.mView->SetControlViewState(controls);
    player.mView->UI_Show(true);

    // With nothing to show, it would only keep clicks from the cell.
    if (!player.mOwner)
        player.mView->UI_Hide(true);
    return true;
}

/// Where the player's picture goes.
KRB::ParamRect ThumbnailIconView::GetPlayerRect(const Player& player) const
{
    // In check box mode the cell itself says where its picture is; otherwise the place is worked
    // out from the item's rectangle.
    if (mCheckBoxMode)
        return FitToVideo(player.mClip, player.mCell->GetPictureRect());

    KRB::ParamRect rect = GetItemRect(player.mCell);
    if (GetLayout().GetIconViewType() == MediaBrowserIconViewType_Standard)
        rect = Inset(rect, kCellPictureMargin);
    // The height follows from the width left after any inset. A width of 160 and a ratio of 2
    // would give a height of 80, with fractions cut off.
    rect.bottom = rect.top + static_cast<int>(static_cast<float>(rect.Width()) / kCellPictureAspectRatio);
    return FitToVideo(player.mClip, rect);
}

ThumbnailIconView::PlayerOwnerPtr ThumbnailIconView::MakeHoverOwner(UI_SubView* parent)
{
    MakeOwner(mHoverPlayer, parent);
    if (!mHoverPlayer.mOwner)
        return nullptr;

    // Remembered apart from the cell, which HidePlayer clears, so that MakeSelectionOwner can
    // still tell which file the preview showed.
    mPreviewedPath = mHoverPlayer.mCell->GetFilePath();
    const KRB::ParamRect rect = GetPlayerRect(mHoverPlayer);
    const KRB::ParamPoint pointer = GetMouseMovePoint();
    // Starts at the frame that belongs to the pointer's place: a pointer at 150 over a picture
    // from 100 to 300 begins a quarter in. With the pointer elsewhere, the clip starts at its
    // beginning.
    ScrubTo(*mHoverPlayer.mOwner, ContainsInclusive(rect, pointer) ? pointer.x - rect.left : 0, rect.Width());
    return mHoverPlayer.mOwner;
}

ThumbnailIconView::PlayerOwnerPtr ThumbnailIconView::MakeSelectionOwner(UI_SubView* parent)
{
    if (mScrubPlayerSuppressed)
        mSelectionPlayer.mOwner = nullptr;
    else
        MakeOwner(mSelectionPlayer, parent);

    // A click on a preview keeps its frame.
    const PlayerOwnerPtr& owner = mSelectionPlayer.mOwner;
    // The click has usually hidden the preview by now, but its owner is still held and knows the
    // time it had reached.
    if (owner && mHoverPlayer.mOwner && mPreviewedPath == mSelectionPlayer.mCell->GetFilePath())
        owner->SetCurrentTime(mHoverPlayer.mOwner->GetCurrentTime());
    return owner;
}

void ThumbnailIconView::MakeOwner(Player& player, UI_SubView* parent)
{
    // Cleared first, so that a missing clip or a failed creation leaves no owner from an earlier
    // clip.
    player.mOwner = nullptr;
    if (!player.mClip)
        return;

    const KRB::ParamRect rect = GetPlayerRect(player);
    // Told by address, so the caller must pass the member itself and not a copy.
    const bool hoverOnly = &player == &mHoverPlayer;
    player.mOwner =
        CreateMBPlayerOwner(parent, player.mClip, hoverOnly, rect, GetVisiblePart(rect, GetIntLocalRect(*this)));
    if (!player.mOwner)
        return;

    player.mOwner->GetView()->UI_AddCustomMouseEventFunction(
        [weak = WeakNodePtr(this)](UI_Node* node, const MouseEvent& event, bool& handled) {
            // Set even when the view has gone, so the event is always marked as dealt with.
            handled = true;
            if (auto* view = weak.Get())
                view->OnPlayerMouseEvent(node, event);
        });
}

// Ending it

void ThumbnailIconView::HidePlayer(Player& player)
{
    player.mView->UI_SetLocalRectF({});
    player.mView->UI_Hide(true);
    player.mView->Activate(false);
    player.mCell = nullptr;
    player.mClip = nullptr;
}

void ThumbnailIconView::StopHoverPreview()
{
    // A hovered index goes with every waiting timer and every shown preview, so without one there
    // is nothing to undo.
    if (std::exchange(mHoveredIndex, kNoIndex) == kNoIndex)
        return;
    RemoveTimer(kHoverTimerID);
    HidePlayer(mHoverPlayer);
}

void ThumbnailIconView::StopSelectionPlayer()
{
    // A copy, because HidePlayer clears the member while the transport bar's part below still
    // needs the cell.
    const ThumbnailCellPtr cell = mSelectionPlayer.mCell;
    if (!cell)
        return;

    // Read before HidePlayer drops the clip. It needs no null test, since IsPlayable accepted only
    // clips with a master clip.
    const HSK::MasterClipRef clip = HSK::ProjectItemUtils::GetMasterClip(mSelectionPlayer.mClip);
    KRB::StationUtils::RemoveListener(clip->GetStationID(), this);
    HidePlayer(mSelectionPlayer);
    mSelectionPlayer.mView->ClearInOutRange();
    // The call holds its own reference to the owner, so it stays valid whenever it runs.
    if (mSelectionPlayer.mOwner)
        vyrui::ui::UI_CallHost(*this, [owner = mSelectionPlayer.mOwner] { owner->Stop(); });

    if (mTransportBar) {
        mTransportBar->UI_Hide(true);
        mTransportBar->SetPlayerOwner(nullptr);
        cell->SetTransportBar(nullptr);
        InvalidateItem(cell);
    }
}

// Ends the selection player as well as the preview.
void ThumbnailIconView::StopHoverPlayer()
{
    StopSelectionPlayer();
    StopHoverPreview();
}

void ThumbnailIconView::DestroyHoverPlayer()
{
    StopHoverPreview();
    StopSelectionPlayer();
}

void ThumbnailIconView::VisibilityChanged(vyrui::ui::NodeChange)
{
    // Together with the visibility test in RequestClip this keeps players out of a hidden view:
    // running ones stop here and late answers are ignored there.
    if (!UI_IsViewVisible())
        DestroyHoverPlayer();
}

} // namespace vyrmediabrowser
