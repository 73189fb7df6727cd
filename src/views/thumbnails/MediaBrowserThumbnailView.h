/*
 * Joins the browser's general view interface to a grid of thumbnails, its scroll bar and a
 * requestor for clip frames. Commands come in through the overrides, while news comes in as
 * station messages and through callbacks set on the icon view. Cells are reached by item key or by
 * path through two indices that share them. The zoom scale and the layout type are the state that
 * `SaveState` writes, and they outlast the content.
 */
#pragma once

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrmediabrowser/MediaBrowserViewBase.h>

#include <boost/unordered/unordered_flat_map.hpp>

#include <optional>
#include <utility>

namespace vyrui::controls {
class UI_ScrollBar;
}

namespace vyrmediabrowser {

// Names are enough here because the members are counted pointers. The constructor and the
// destructor, which create and release them, are defined where the full types are included. Inline
// code that released one would need the full type in this header.
class MediaBrowserThumbnailCell;
class ThumbnailIconView;
class ThumbnailRequestor;
struct ThumbnailRequestCompleted;

/// The content view that shows the content manager's filtered items as a zoomable grid of thumbnails.
///
/// It makes a cell for each item and leaves layout, input and the players to its `ThumbnailIconView`. Whatever costs
/// something is done only for a cell that is being drawn: it then fetches the provider's picture and its texts from
/// the content manager, and asks for a frame of its clip, which the thumbnail requestor renders in the background.
class MediaBrowserThumbnailView final : public MediaBrowserViewBase, public KRB::Listener
{
public:
    /// Throws `KRB::NullInterfaceException` when the backend has no properties.
    MediaBrowserThumbnailView(HSK::ProjectRef project, ContentManagerPtr contentManager, bool checkBoxMode,
                              bool selectionInfoMode);
    /// Saves the zoom and the layout.
    ~MediaBrowserThumbnailView() override;

    // The view's own station, on which it announces a new thumbnail size and the scroll position.
    ImmutableString GetStationID() const override { return mStationID; }
    void SetCurrentView(bool current) override;
    // Writes nothing when the scale and the type are those it wrote last, so it may be called
    // often.
    void SaveState() override;
    void SelectMediaView() override;
    void SetMediaBrowserConfiguration(const MediaBrowserConfiguration& configuration) override;
    // The height of the grid's whole content, not of the part in view.
    int GetExactOpenHeight() const override;

    void ClearContent() override;
    // Only lowers the flag. The cells stay in the indices, yet `HasContent` answers false from
    // here on.
    void InvalidateContent() override { mContentReceived = false; }
    void RefreshContent() override;
    void RefreshThumbnail(const UTF16String& itemKey) override;
    // Content that was received but held no items counts as none.
    bool HasContent() const override { return mContentReceived && !mCellsByPath.empty(); }
    /// 0 x 0, which leaves the size to the provider.
    void GetThumbnailSize(KRB::ParamDimension& size) const override { size = {}; }
    void GetFieldList(std::set<UTF16String>& fields) override;
    void ProviderChanged(const UTF16String& oldProviderID, const UTF16String& newProviderID) override;

    void GetSelectedItems(ItemList& items) const override;
    void GetSelectedItemsInOrderOfSelection(ItemList& items) const override;
    void GetSelected(ItemList& items, TranscodeSettings& settings) const override;
    void GetSelectedInOrderOfSelection(ItemList& items, TranscodeSettings& settings) const override;
    std::vector<UTF16String> GetPathsOfSelectedClips() const override;
    void SetSelection(const ItemList& items) override;
    void SetInSelectMode(bool inSelectMode) override;
    void SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback) override;

    void GetChecked(ItemList& items, TranscodeSettings& settings) const override;
    void SetChecked(const ItemList& items) override;
    void CheckAll() override;
    void UnCheckAll(bool announce) override;
    void SetSelectedItemsCheck() override;

    // Does nothing for the type already shown. Otherwise the cells are sized anew, since the
    // square layout has a width of its own.
    void UpdateIconViewType(MediaBrowserIconViewType type) override;
    MediaBrowserIconViewType GetIconViewType() const override { return mIconViewType; }
    // Ignored for any control but the zoom slider, and for a maximum of 0, which would be divided
    // by. Unlike `OnZoomIn` and `OnZoomOut`, it doesn't announce the new size.
    void OnZoomThumbnail(unsigned controlID, unsigned value, unsigned maximum) override;
    void OnZoomIn() override;
    void OnZoomOut() override;
    // Gives back the position that `OnZoomThumbnail` was given: 37 of 100 makes a scale of about
    // 1.74, which rounds to 37 again.
    unsigned GetZoomSliderValue(unsigned maximum) const override;
    void MediaBrowserDoSort() override;
    // Only notes the wish; nothing is sorted by this call.
    void SetThumbnailSortingStatus(bool enabled) override { mSortingEnabled = enabled; }
    void SetScrubPlayerSuppressed(bool suppressed) override;

    bool OnSelectAll() override;
    bool OnSelectAllStatus(bool& enabled, bool& checked, UTF16String& text) override;
    bool OnDeselectAll() override;
    bool OnDeselectAllStatus(bool& enabled, bool& checked, UTF16String& text) override;
    bool OnSelectedDirectory() override;
    bool OnSelectedDirectoryStatus(bool& enabled, bool& checked, UTF16String& text) override;
    void OnImportFromBrowser() override;
    bool OnImportFromBrowserStatus(bool& enabled, bool& checked, UTF16String& text) override;
    void OnOpenInSourceMonitor() override;
    bool OnOpenInSourceMonitorStatus(bool& enabled, bool& checked, UTF16String& text) override;
    void OnMenuEntry31004() override;
    bool OnMenuEntry31004Status(bool& enabled, bool& checked, UTF16String& text) override;
    void OnModifyFavorites(const unsigned& menuItemID) override;
    bool OnModifyFavoritesStatus(bool& enabled, bool& checked, UTF16String& text, const unsigned& menuItemID) override;

    void UI_SizeChanged(const vyrui::RectF& localRect) override;
    void UI_Show(bool show) override;
    bool UI_DoPreKeyboardEvent(UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;

private:
    using Cell = MediaBrowserThumbnailCell;
    using CellPtr = boost::intrusive_ptr<Cell>;
    using Indices = std::vector<std::int64_t>;
    using CellList = std::vector<std::pair<CellPtr, std::int64_t>>;
    /// The keys are views of texts that the cells hold.
    using CellIndex = boost::unordered_flat_map<UTF16View, CellPtr, std::hash<UTF16View>>;

    // Serves both the constructor and the destructor, so a station added here is joined and left
    // alike. It must give the same list both times, and needs the icon view and the requestor to
    // exist.
    std::vector<ImmutableString> GetStationsToListenTo() const;
    void SaveViewState() const;

    // Zoom and layout
    void ApplyThumbnailScale();
    // Holds the scale between the limits, then refits the cells.
    void ZoomTo(float scale);
    // For a changed width: applies it, announces it and looks again at the scroll bar, in that
    // order.
    void RefitCells();
    void AnnounceThumbnailSize() const;
    // Detaches the bar, places the children and attaches the bar again, but only when the need for
    // it has changed.
    bool UpdateScrollBarVisibility();
    void AttachScrollBar();
    void DetachScrollBar();
    // `overlap` widens the grid under the bar's edge and counts only while the bar is shown.
    void PlaceChildren(float overlap);
    void OnScrollBarChanged();

    // Cells and their thumbnails
    CellList MakeCells();
    void AddCell(CellList& cells, const ItemHandle& item);
    static CellPtr FindCell(const CellIndex& index, UTF16View text);
    // Called by the icon view through the callback that the constructor sets.
    void UpdateCell(Cell& cell) const;
    void UpdateInfoTexts(Cell& cell) const;
    void UpdateDurationText(Cell& cell) const;
    void UpdateSizeText(Cell& cell) const;
    void UpdateSubItemsText(Cell& cell) const;
    // Receives what is sent on the stations in `GetStationsToListenTo`, the view's own among them,
    // so its own announcements come back here too.
    void OnStationMessage(const KRB::Message& message) override;
    void OnClipDurationUpdated(const UTF16String& path);
    void OnThumbnailRequestedForPath(const UTF16String& path);
    void OnThumbnailRequestCompleted(const ThumbnailRequestCompleted& result);
    void AnnounceDurations();
    void WatchMasterClip(const HSK::MasterClipRef& clip);
    // The destructor calls this while the watched clips are still held.
    void StopWatchingMasterClips();
    void OnMasterClipChanged(const HSK::MasterClipRef& clip);

    // Selection, checks and commands
    CellPtr FindCell(const ItemPair& item) const;
    ItemList GetSelectionToKeep() const;
    Indices GetSelectedIndices() const;
    Indices GetSelectedIndicesInOrderOfSelection() const;
    Indices GetCheckedIndices() const;
    void AppendItems(const Indices& indices, ItemList& items) const;
    void GetItemsAndClipSettings(const Indices& indices, ItemList& items, TranscodeSettings& settings) const;
    ContentViewItems GetSelectedContentItems() const;
    std::vector<UTF16String> GetSelectedValidPaths() const;
    UTF16String GetFocusedCellPath() const;
    void SelectAllItems();
    void SetAllChecked(bool checked);
    void CheckItemAtIndex(std::int64_t index);
    void NotifyCheckStatusChanged();
    static UTF16String GetCellFilePath(const Cell& cell);
    void OpenCell(const Cell& cell);
    void OnThumbnailIconDoubleClicked(const Cell& cell);
    void RunMenuEntryOnSelection(unsigned menuItemID);
    bool GetMenuEntryStatus(unsigned menuItemID, bool& enabled) const;

    const HSK::ProjectRef mProject;
    // Made before the constructor's body runs, which hands it to the icon view and sends the first
    // announcement on it.
    const KRB::UniqueStation mStationID;
    const ContentManagerPtr mContentManagerPtr;
    const bool mCheckBoxMode;
    const bool mSelectionInfoMode;

    // A counted pointer, since the grid can outlive this view; its callbacks are withdrawn for
    // that case.
    boost::intrusive_ptr<ThumbnailIconView> mIconView;
    // Made once and then shown or hidden, never replaced, so the handler set in the constructor
    // stays in place.
    boost::intrusive_ptr<vyrui::controls::UI_ScrollBar> mScrollBar;
    boost::intrusive_ptr<ThumbnailRequestor> mThumbnailRequestor;

    // The cell width asked for, in default widths. It is kept while the square layout or large
    // mode overrules it, and when read from the properties it may lie outside the zoom limits.
    float mThumbnailScaleRatio = 1.0f;
    MediaBrowserIconViewType mIconViewType = MediaBrowserIconViewType_Standard;
    /// The scale and the type, as `SaveState` wrote them last.
    std::optional<std::pair<float, MediaBrowserIconViewType>> mWrittenViewState;
    // Whether `PlaceChildren` leaves room for the bar. It has to change before the children are
    // placed, and starts false, so the bar gets no place until the items are found not to fit.
    bool mScrollBarShown = false;
    bool mSortingEnabled = false;
    // Kept apart from the indices, so that content can be out of date while its cells are still
    // there.
    bool mContentReceived = false;
    bool mDurationsAnnouncementPosted = false;
    std::vector<UTF16String> mPathsToRequest;

    // An entry's key should view text of the cell it holds, which then lives as long as the entry.
    // Assigning another cell to an existing key keeps the old view, which is valid only while the
    // earlier cell lives on elsewhere.
    CellIndex mCellItemKeys; ///< Every cell, by its item's key.
    // May hold fewer entries than there are cells, so a walk over every cell has to use
    // `mCellItemKeys`.
    CellIndex mCellsByPath;  ///< Of cells with the same path, the last.
    std::map<HSK::MasterClipRef, HSK::ProjectItemRef> mWatchedClipItems;
};

} // namespace vyrmediabrowser
