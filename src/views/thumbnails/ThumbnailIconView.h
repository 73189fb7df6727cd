#pragma once

#include "views/thumbnails/IconView.h"
#include "views/thumbnails/MediaBrowserThumbnailCell.h"
#include "views/thumbnails/SelectionChain.h"

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrmediabrowser/MediaBrowserViewBase.h>

#include <vyrmediaui/PlayerThumbnailView.h>

namespace vyrmediabrowser {

/// Keeps a cell's index in the cell.
class ThumbnailIconViewDataModel final : public IconViewDataModel<ThumbnailCellPtr>
{
public:
    bool GetItemData(const ThumbnailCellPtr& cell, std::uint64_t& data) const override;
    void SetItemData(const ThumbnailCellPtr& cell, std::uint64_t data) override;
    void ItemNameQuery(const ThumbnailCellPtr&) const override {}
    bool ItemFlagQuery(const ThumbnailCellPtr&) const override { return false; }
    bool GetItemName(const ThumbnailCellPtr& cell, UTF16String& name) const override;
};

/// The grid of thumbnails: its selection, check boxes, drags and context menu, and two players that it lays over
/// a cell's picture.
///
/// The hover player comes when the pointer has rested on a picture, and shows the time that the pointer's position
/// across it stands for. The selection player comes when a click leaves one cell selected, and has controls. For
/// either, the cell's project item is fetched in the background and dropped if the cell is no longer the one wanted.
/// Anything that moves the cells ends both.
class ThumbnailIconView final : public IconView<ThumbnailCellPtr>
{
public:
    using Cell = MediaBrowserThumbnailCell;

    /// By name, ignoring case.
    class NameSortFunctorHelper final : public SortFunctorHelper
    {
    public:
        explicit NameSortFunctorHelper(bool ascending)
            : mAscending(ascending)
        {}
        bool operator()(const ThumbnailCellPtr& a, const ThumbnailCellPtr& b) const override;

    private:
        bool mAscending;
    };

    ThumbnailIconView(HSK::ProjectRef project, ContentManagerPtr contentManager, bool checkBoxMode);
    ~ThumbnailIconView() override;

    /// Carries the messages of `ThumbnailMessages.h`.
    ImmutableString GetMessageStationID() const { return mMessageStation; }
    /// The view follows the scroll messages of that station too.
    void ListenToStation(const ImmutableString& station);

    /// Called after the user has clicked a check box.
    void AddCheckStatusChangedCallback(Callback<void()> callback);
    /// Called when the clip in the selection player changes.
    void SetClipChangedCallback(boost::function<void(const HSK::MasterClipRef&)> callback);
    /// Called with each cell just before it is drawn.
    void SetUpdateCellCallback(boost::function<void(Cell&)> callback);
    void SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback);
    /// For an owner that goes first.
    void WithdrawCallbacks();

    /// Lays out cells of about that width. Nothing is painted before the first call.
    void SetThumbnailSize(int size);
    float GetCellAspectRatio() const override;
    int GetLabelHeight() const override;
    int GetPlayerControlsHeight() const override;
    int GetPlayerControlsExtent() const override;

    bool HasItemFilter() const override { return false; }
    bool IsItemFilteredOut(const ThumbnailCellPtr&) const override { return false; }

    /// Sorts as the content manager's settings say. Always true.
    bool SortByName();
    static std::unique_ptr<SortFunctorHelper> MakeSortFunctor(MediaBrowserSortType type,
                                                              MediaBrowserSortDirection direction);

    bool HasSelection() const override { return !mSelection.IsEmpty(); }
    Index GetSelectionCount() const override { return mSelection.GetCount(); }
    bool IsIndexSelected(Index index) const override { return mSelection.Contains(index); }
    /// Unless the configuration allows folders to be selected, only media files are numbered.
    int GetSelectionNumber(Index index) const override;
    Index GetFocusIndex() const override { return mSelection.GetLast(); }
    Index GetAnchorIndex() const override { return mSelection.GetFirst(); }
    /// Both append.
    void GetSelectedIndices(std::vector<Index>& indices) const { mSelection.GetAscending(indices); }
    void GetSelectedIndicesInOrderOfSelection(std::vector<Index>& indices) const;
    void SelectIndex(Index index) override;
    void DeselectIndex(Index index) override;
    void ClearSelection() override;
    void SelectionChanged() override;
    /// After a change that the host is not otherwise told of: gives it the count, if the last one is now wrong.
    void CorrectSelectionCount();

    /// The cell as the host's handlers get it.
    ContentViewBaseItem MakeContentItem(const Cell& cell) const;
    /// Calls the host's double-click callback, when there is one, and answers whether there is.
    bool ReportDoubleClick(const Cell& cell) const;

    /// While it is set, the selection player shows nothing.
    void SetScrubPlayerSuppressed(bool suppressed) { mScrubPlayerSuppressed = suppressed; }
    /// Each ends both players.
    void StopHoverPlayer();
    void DestroyHoverPlayer();

    /// Answers whether it has the focus then.
    bool TakeKeyboardFocus();

    void LeftButtonDown(KRB::ParamPoint point, Modifiers modifiers) override;
    void LeftButtonUp(KRB::ParamPoint point, Modifiers modifiers) override;
    void RightButtonDown(KRB::ParamPoint point, Modifiers modifiers) override;
    void MouseMoved(KRB::ParamPoint point, Modifiers modifiers) override;
    void MouseLeave() override { StopHoverPreview(); }
    bool MagnifyGesture(float amount, Modifiers modifiers) override;
    bool TimerNotify(int timerID) override;
    bool WantsKeyboardFocus() const override { return true; }
    void VisibilityChanged(vyrui::ui::NodeChange change) override;
    bool UI_DoPointerEvent(UI_Node* target, const vyrui::ui::PointerEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;
    void UI_SizeChanged(const vyrui::RectF& localRect) override;

private:
    friend class IconViewMouseCaptureImpl;

    using MouseEvent = vyrui::ui::MouseEvent;
    using PlayerOwner = vyrmediaui::PlayerOwner;
    using PlayerOwnerPtr = vyrmediaui::PlayerOwnerPtr;

    struct Player
    {
        const boost::intrusive_ptr<vyrmediaui::PlayerThumbnailView> mView =
            vyrcore::utility::MakeRef<vyrmediaui::PlayerThumbnailView>();
        ThumbnailCellPtr mCell; ///< This and the clip are set while the player runs.
        HSK::ProjectItemRef mClip;
        PlayerOwnerPtr mOwner; ///< Stays until it is replaced, since it may be ended from within its own events.
    };

    /// What is done with the first project item of the cell that has that path.
    using ClipCompletion = void (ThumbnailIconView::*)(const UTF16String& path, const HSK::ProjectItemRef& clip);

    void ItemsChanged(Index) override { StopHoverPreview(); }
    void DrawItemAt(vyrui::pintrix::Pintrix* context, Index index) override;
    void OnStationMessage(const KRB::Message& message) override;
    void Unlink(Index index);
    ThumbnailCellPtr GetSingleSelectedCell() const;
    std::vector<ThumbnailCellPtr> GetSelectedCells() const;
    unsigned CountSelection() const;
    void ReportSelectionCount();

    // Input
    void ItemDoubleClicked(Index index, bool onItem, Modifiers modifiers) override;
    void ItemContextMenu(KRB::ParamPoint point) override;
    bool ItemDragStart(vyrui::datatransfer::OS_SendData& sendData) override;
    ThumbnailCellPtr GetCellWithCheckBoxAt(KRB::ParamPoint point) const;
    void ToggleCheck(const ThumbnailCellPtr& cell);
    void OpenOnDoubleClick();

    // Starting and ending the players
    void CreatePlayers();
    void HoverIndexChanged(Index index) override;
    void RequestSelectionPlayer();
    void RequestClip(const ThumbnailCellPtr& cell, GetProjectItem_Intent intent, ClipCompletion completion);
    void OnHoverClip(const UTF16String& path, const HSK::ProjectItemRef& clip);
    void OnSelectionClip(const UTF16String& path, const HSK::ProjectItemRef& clip);
    bool ShowPlayer(const Player& player, vyrmediaui::PlayerControlViewState controls);
    KRB::ParamRect GetPlayerRect(const Player& player) const;
    PlayerOwnerPtr MakeHoverOwner(vyrui::ui::UI_SubView* parent);
    PlayerOwnerPtr MakeSelectionOwner(vyrui::ui::UI_SubView* parent);
    void MakeOwner(Player& player, vyrui::ui::UI_SubView* parent);
    static void HidePlayer(Player& player);
    void StopHoverPreview();
    void StopSelectionPlayer();

    // The pointer over a player
    void UpdateSelectionControls(const MouseEvent& event);
    void OnPlayerMouseEvent(const UI_Node* node, const MouseEvent& event);
    void OnPlayerPress(const PlayerOwnerPtr& owner, const MouseEvent& event);
    void OnPlayerRelease(const PlayerOwner& owner, const MouseEvent& event);
    void OnPlayerMove(PlayerOwner& owner, const MouseEvent& event);
    KRB::ParamPoint ToGridPoint(const PlayerOwner& owner, vyrui::PointF point) const;
    static void ScrubTo(PlayerOwner& owner, double x, double width);

    const KRB::UniqueStation mMessageStation;
    const HSK::ProjectRef mProject;
    const ContentManagerPtr mContentManager;
    const bool mCheckBoxMode;

    SelectionChain mSelection;
    mutable bool mFoldersAreNumbered = true; ///< When the selection was numbered last.
    unsigned mReportedSelectionCount = 0;
    ThumbnailCellPtr mCheckBoxPressTarget;
    float mMagnification = 0; ///< Since the last step of the zoom.

    Player mSelectionPlayer;
    Player mHoverPlayer;
    vyrmediaui::PlayerTransportBarPtr mTransportBar; ///< Null when the host has none.
    Index mHoveredIndex = kNoIndex;
    UTF16String mPreviewedPath; ///< Of the hover player's owner.
    bool mScrubPlayerSuppressed = false;

    std::optional<KRB::ParamPoint> mPlayerPress; ///< Where a player is held, until that becomes a drag.
    std::optional<std::chrono::nanoseconds> mLastLeftReleaseTime;
    bool mLastPressOpenedClip = false; ///< The click that completes its double click must not do so again.

    CallbackList<void()> mCheckStatusChangedCallbacks;
    boost::function<void(const HSK::MasterClipRef&)> mClipChangedCallback;
    boost::function<void(Cell&)> mUpdateCellCallback;
    MediaSelectionChangedFunction mMediaSelectionChangedCallback;
};

} // namespace vyrmediabrowser
