#pragma once

#include "model/SettingsFiles.h"
#include "views/MediaBrowserMultiColumnTree.h"
#include "views/list/SelectionNumbers.h"

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrmediabrowser/MediaBrowserViewBase.h>

#include <HSK/Project.h>
#include <vyrui/controls/Checkbox.h>

#include <cstdint>
#include <optional>

namespace vyrmediabrowser {

struct ProviderColumnsRecord;

/// On the list's station: the user resized or moved its columns, or chose others.
struct MediaBrowserListViewColumnsChanged : KRB::MessageImpl<MediaBrowserListViewColumnsChanged>
{};

/// Shows the current container's items as the rows of a list, whose columns the user sorts, resizes, moves and chooses.
///
/// A row holds nothing but a handle of its item: the text of a cell is made when it is drawn or sorted by, and the
/// control of a check box exists only while its row is on screen.
class MediaBrowserListView : public MediaBrowserViewBase, public KRB::Listener
{
public:
    MediaBrowserListView(KRB::InterfaceRef<HSK::IProject> project, ContentManagerPtr contentManager, bool checkBoxMode);
    ~MediaBrowserListView() override;

    ImmutableString GetStationID() const override { return mStationID; }
    void SetCurrentView(bool current) override;
    void SaveState() override;
    void SelectMediaView() override;
    int GetExactOpenHeight() const override;

    // Content

    void ClearContent() override;
    void InvalidateContent() override { mContentReceived = false; }
    void RefreshContent() override;
    void RefreshThumbnail(const UTF16String& itemKey) override;
    bool HasContent() const override { return mContentReceived && !mRowItems.IsEmpty(); }
    void GetThumbnailSize(KRB::ParamDimension& size) const override;

    // Columns

    void GetFieldList(std::set<UTF16String>& fields) override;
    void ProviderChanged(const UTF16String& oldProviderID, const UTF16String& newProviderID) override;
    void SetStringListSortCallback(StringSortCallback callback) override;
    void EditColumns() override;
    bool OnEditColumns() override;
    bool OnEditColumnsStatus(bool& enabled, bool& checked, UTF16String& text) override;

    // Selection

    void GetSelectedItems(ItemList& items) const override;
    void GetSelectedItemsInOrderOfSelection(ItemList& items) const override;
    void GetSelected(ItemList& items, TranscodeSettings& settings) const override;
    void GetSelectedInOrderOfSelection(ItemList& items, TranscodeSettings& settings) const override;
    std::vector<UTF16String> GetPathsOfSelectedClips() const override;
    bool IsAnyItemSelected() const override { return mTree->IsAnyRowSelected(); }
    void SetSelection(const ItemList& items) override;
    void SetInSelectMode(bool inSelectMode) override;
    void SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback) override;
    bool OnSelectAll() override;
    bool OnSelectAllStatus(bool& enabled, bool& checked, UTF16String& text) override;
    bool OnDeselectAll() override;
    bool OnDeselectAllStatus(bool& enabled, bool& checked, UTF16String& text) override;

    // Check boxes

    void GetChecked(ItemList& items, TranscodeSettings& settings) const override;
    void SetChecked(const ItemList& items) override;
    void CheckAll() override;
    void UnCheckAll(bool announce) override;
    void SetSelectedItemsCheck() override;

    // Commands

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
    bool UI_DoPreKeyboardEvent(vyrui::ui::UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;
    bool UI_DoKeyboardEvent(vyrui::ui::UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;

protected:
    using TreeRowPtr = vyrui::controls::TreeRowPtr;
    using TreeRows = vyrui::controls::TreeRows;

    virtual bool OnRowsBeingDragged(const vyrui::ui::PointerEvent& event);
    virtual bool OnRowContextMenu(const TreeRowPtr& row, const vyrui::PointF& point, vyrui::ui::UI_Node& tree);

private:
    static constexpr float kMinimumRowHeight = 12.0f;

    /// A method as a callback of a control, which may outlive the view.
    template <class Result, class... Arguments>
    std::function<Result(Arguments...)> Bind(Result (MediaBrowserListView::*method)(Arguments...))
    {
        return [weak = vyrui::ui::WeakNodePtr(this), method](Arguments... arguments) {
            MediaBrowserListView* view = weak.Get();
            return view ? (view->*method)(arguments...) : Result();
        };
    }

    void OnStationMessage(const KRB::Message& /*message*/) override {}
    const MediaBrowserConfiguration& GetConfiguration() const { return mContentManagerPtr->GetConfiguration(); }

    // Rows

    bool CanReuseRows() const;
    UTF16String GetPathOfRow(const TreeRowPtr& row) const;
    /// Both skip what has no counterpart.
    TreeRows FindRows(const ItemList& items) const;
    void RowsToItemPairs(const TreeRows& rows, ItemList& appendTo) const;
    /// An empty pair for a row without an item.
    ItemPair GetItemPairOfRow(const TreeRowPtr& row) const;
    UTF16String GetTextOfCell(const TreeRowPtr& row, unsigned position) const;
    UTF16String OnCellSortData(const TreeRowPtr& row, unsigned position);

    // Columns

    static KRB::ParamDimension GetThumbnailSizeForProvider(const UTF16String& providerID);
    std::vector<ColumnWidthRecord> GetColumnsOfProvider(const UTF16String& providerID) const;
    void ApplyProviderColumns(const UTF16String& providerID);
    void BuildColumns(const std::vector<ColumnWidthRecord>& columns, const std::map<UTF16String, UTF16String>& labels);
    /// In display order.
    std::vector<UTF16String> GetColumnFieldIDs() const;
    /// Null when no field has that column.
    const UTF16String* FindFieldOfColumn(vyrui::controls::ColumnID column) const;
    /// Under the provider that the columns were built for, which need not be the current one while the view is hidden.
    void SaveColumnWidths();
    void ReadColumnSettingsFile();
    /// When they changed since they were read or written.
    void WriteColumnSettingsFile();
    void DoEditColumns();
    std::vector<ProviderColumnsRecord> BuildProviderColumnRecords();
    void ApplyEditedColumns(const std::vector<ProviderColumnsRecord>& records);

    // Drawing

    void OnDrawCellOfRow(vyrui::pintrix::Pintrix* context, const TreeRowPtr& row, unsigned position,
                         const vyrui::RectF& cell);
    void DrawSelectionNumber(vyrui::pintrix::Pintrix* context, const TreeRowPtr& row, const vyrui::RectF& cell);
    void DrawProviderThumbnail(vyrui::pintrix::Pintrix* context, const TreeRowPtr& row, const vyrui::RectF& cell,
                               float offset) const;

    // Selection

    void OnRowSelectionChanged(const TreeRows& deselected);
    void OnColumnsChanged();
    /// As `SetSelection`, but leaves the content manager's saved selection as it is.
    void ApplySelection(const ItemList& items);
    /// The content manager's saved selection, and where its range began and the keys were, so that extending it
    /// after a refresh does what it would have done before.
    void ApplySavedSelection();
    /// In check-box mode the content manager keeps the selection for the next refresh. A change of the user's only
    /// marks it unsaved, since a copy of the whole selection at each click would cost a pass over it; it is saved
    /// with the rows at its ends, when it is read, at a refresh or a view switch, unless the manager has emptied the
    /// saved selection since.
    void MarkSelectionUnsaved();
    void SaveSelection();
    void ReportSelectionCount();
    /// Empty unless exactly one row is selected.
    UTF16String GetPathOfOnlySelectedRow() const;
    /// Those whose paths are valid, in the order of their selection.
    ContentViewItems GetSelectedContentItems() const;

    // Check boxes

    void OnRowVisibilityChanged(const TreeRowPtr& row);
    void OnCheckBoxClicked(const vyrui::controls::UI_ControlChangedMessage& message);
    void SetRowsChecked(const TreeRows& rows, bool checked);
    void SetAllRowsChecked(bool checked);
    void UpdateCheckBoxes();
    void NotifyCheckStatusChanged();

    // Commands

    void OnRowDoubleClicked(const TreeRowPtr& row);
    void OpenItem(const UTF16String& path);
    void RunMenuEntryOnSelection(unsigned menuItemID);
    bool GetMenuEntryStatus(unsigned menuItemID, bool& enabled) const;

    const ContentManagerPtr mContentManagerPtr;
    const KRB::UniqueStation mStationID;
    const KRB::InterfaceRef<HSK::IProject> mProject;
    const bool mCheckBoxMode;
    const boost::intrusive_ptr<MediaBrowserMultiColumnTree> mTree;

    bool mContentReceived = false;
    UTF16String mRowsPath; ///< The container whose items the rows show.
    RowItems mRowItems;
    SelectionNumbers mSelectionNumbers{*mTree, mRowItems};
    bool mApplyingSelection = false; ///< While the view itself selects rows, which the user didn't choose.
    /// The content manager's count of emptied selections when the user last changed the selection, until it is saved.
    std::optional<std::uint64_t> mUnsavedSelection;
    std::map<TreeRowPtr, boost::intrusive_ptr<vyrui::controls::UI_Checkbox>> mCheckBoxes; ///< Of the rows on screen.
    bool mInSelectMode = false;

    UTF16String mColumnsProviderID{kNoProvider};
    std::map<UTF16String, vyrui::controls::ColumnID> mColumnIDs; ///< By field.
    PVD::FieldSet mShownFields; ///< What the view asked for with the last content request.
    ColumnSettings mColumnSettings;
    ColumnSettings mWrittenColumnSettings; ///< What the file holds, as far as this view knows.

    StringSortCallback mStringSortCallback;
    Callback<void(unsigned)> mMediaSelectionChangedCallback;
};

} // namespace vyrmediabrowser
