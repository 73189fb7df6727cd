#pragma once

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrmediabrowser/MediaBrowserViewBase.h>
#include <vyrmediabrowser/Messages.h>

#include <KRB/BatchOperation.h>
#include <vyrui/Timer.h>

namespace vyrui::controls {
class UI_ControlChangedMessage;
class UI_PictureButton;
class UI_ProgressBar;
class UI_Slider;
class UI_StaticText;
class UI_TextButton;
} // namespace vyrui::controls

namespace vyrmediabrowser {

class MediaBrowserCustomUIContainer;
class MediaBrowserDirectoryView;
class MediaBrowserNavigationView;
class MediaBrowserOptionView;
class MediaBrowserSelectionInfoView;
class MediaBrowserSeparatorView;

/// The bits of the mask that `MediaBrowserView::SetVisibleViews` takes.
enum VisibleView : unsigned {
    VisibleView_NavigationBar = 0x1,
    VisibleView_DirectoryTree = 0x2, ///< Without it, the separator and the selection information are not laid out.
    VisibleView_Content = 0x4,
    VisibleView_OptionBar = 0x8,
    VisibleView_SelectionInfo = 0x10,
    VisibleView_CustomUI = 0x20, ///< Shows a provider's view at once; otherwise the user does, by its button.
    VisibleView_Separator = 0x40,
    VisibleView_BottomBar = 0x80, ///< Also the progress of a slow container.
    VisibleView_ZoomButtons = 0x100,
    VisibleView_Default = 0xFF,
};

/// The media-browser panel. Make one with `vyrcore::utility::MakeRef`, and put it into a window.
///
/// Every member is for the user-interface thread. The panel reports through the callbacks that are set here, the
/// hooks of `Hooks.h`, and the messages of `Messages.h` on its station. It writes its state within a second of each
/// change, and once more as it closes; the favourites are the host's to save (`WriteFavoritesPref`).
class VYRMEDIABROWSER_API MediaBrowserView : public vyrui::ui::UI_SubView, public KRB::Listener
{
public:
    using KeyboardEventSignature = bool(vyrui::ui::UI_Node* target, const vyrui::ui::KeyboardEvent& event);
    using ControlMessage = vyrui::controls::UI_ControlChangedMessage;
    using BatchOperationRef = KRB::InterfaceRef<KRB::IBatchOperation>;

    /// `panelString` is only kept: every panel of a process reads and writes the same saved state, so of two panels the
    /// one that writes last wins. A null configuration stands for the default one. In check-box mode items
    /// have check boxes; in selection-information mode they are measured, and a bar shows the checked ones' totals.
    MediaBrowserView(HSK::ProjectRef project, const UTF8String& panelString,
                     const MediaBrowserConfiguration* configuration, bool checkBoxMode, bool selectionInfoMode);
    ~MediaBrowserView() override;

    // What the host hears

    /// The panel's own station, and those of three of its children.
    ImmutableString GetStationID() const;
    ImmutableString GetMediaBrowserDirectoryViewStationID() const;
    ImmutableString GetMediaBrowserContentListViewStationID() const;
    ImmutableString GetMediaBrowserContentThumbnailViewStationID() const;

    /// Called with the path when exactly one file is selected, and with an empty one when nothing is.
    void SetMediaItemSelectedCallback(Callback<MediaBrowserContentManager::ItemSelectedSignature> callback);
    /// Called for a double click on a file, with `OpenItemMode::Containers`.
    void SetMediaItemDoubleClickedCallback(Callback<MediaBrowserContentManager::ItemDoubleClickedSignature> callback);
    /// Offered the keys that nothing in the panel wants; it answers whether it took one.
    void SetKeyboardEventCallback(Callback<KeyboardEventSignature> callback);
    /// Called with true when the rows may have changed, and with false when the content or its width is invalidated.
    void SetMediaBrowserNotifyViewRowChangedCallback(Callback<void(bool)> callback);
    void NotifyMediaBrowserViewRowChanged(bool rowsChanged);

    // Looks

    /// Shows the parts whose `VisibleView` bits are set, and hides the others.
    void SetVisibleViews(unsigned mask);
    /// The width of the tree, in pixels.
    float GetDirectoryWidth() const;
    void SetDirectoryWidth(float width);
    /// The height at which neither the tree nor the content has to scroll.
    int GetExactOpenHeight() const;
    /// For the host to report; folders are watched only while the panel is visible.
    void OnVisibilityChanged(bool visible);

    /// The active content view, and the layout of the thumbnail grid.
    MediaBrowserViewType GetActiveViewIndex() const;
    void GetActiveIconViewState(MediaBrowserViewType& view, MediaBrowserIconViewType& iconView) const;
    /// Switches the content view, taking the selection along. Any other value than the two views' is ignored.
    void OnViewSwitched(MediaBrowserViewType view, MediaBrowserIconViewType iconView);
    /// Sets the zoom as the slider does, when `controlID` is `kZoomControlID`.
    void OnZoomThumbnail(unsigned controlID, unsigned value, unsigned maximum);
    /// Changes the configuration's `mShowNumberedSequence`.
    void ChangeShowNumberedSequenceMBConfiguration(bool showNumberedSequence);

    /// What the buttons of the bottom bar do. The message may be null.
    void OnListViewButtonClicked(const ControlMessage* message);
    void OnIconViewButtonClicked(const ControlMessage* message);
    void OnCheckAllButtonClicked(const ControlMessage* message);
    void OnUnCheckAllButtonClicked(const ControlMessage* message);

    // Navigation. Containers are read in the background, so most of these take effect later.

    /// The open container; empty when there is none.
    UTF16String GetCurrentDirPath() const;
    /// Appends the chain of the tree's selected container.
    void GetDirectoryNameList(ContainerChain& chain) const;
    /// Appends the containers directly below a root container; nothing for any other path.
    void GetDirectoryNameList(const UTF16String& path, ContainerChain& containers) const;

    /// Shows a folder, or a file's folder with the file selected. False when the path doesn't exist.
    bool SelectItemByPath(const UTF16String& path, bool collapseOthers);
    /// Shows the chain's container, and selects `path` when that is a file. False for an empty chain.
    bool OpenContainerNameListAndSelectPath(const ContainerChain& chain, const UTF16String& path, bool collapseOthers,
                                            bool refreshFirst);
    /// Shows the path's folder and opens the path as a container, reporting to the operation, which may be empty.
    void SelectAndOpenItem(const UTF16String& path, const BatchOperationRef& operation);

    /// Shows the chain's container.
    void OnRecentDirectory(const ContainerChain& chain);
    /// Makes the current container the newest recent one.
    void OnNewRecentDirectory();
    /// Forgets the recent containers and the history.
    void OnClearRecentDirectories();
    /// Whether the history has a step forward and a step back, and the step back.
    void GetRecentContainerState(bool& forwardAvailable, bool& backAvailable) const;
    void OpenPreviousContainerFromHistory();
    /// Shows the user's home folder. The query enables the command when there is one.
    void OnNavigateToHome();
    void OnNavigateToHomeStatus(bool& enabled) const;
    /// Reads the open container again.
    void OnRefresh();

    // Providers and favourites

    /// Null before the first container has been opened.
    const PVD::ProviderWrapper* GetCurrentProvider() const;
    /// Those of the open container.
    const std::vector<PVD::ProviderWrapper*>& GetCurrentProviderList() const;
    /// Those that the user can choose in this panel.
    void GetAllProviderList(std::vector<PVD::ProviderWrapper*>& providers) const;
    /// Has that provider show the open container, from now on.
    void OnProviderChoice(const UTF16String& providerID);

    /// Both go by the exact path, and need a current provider.
    bool IsFavoriteFolder(const UTF16String& path) const;
    void ModifyFolderFavoriteState(const UTF16String& path, bool add);

    // Selected and checked items, of the active view

    /// Each replaces what `items` holds.
    void GetSelected(ItemList& items, TranscodeSettings& settings) const;
    void GetSelectedInOrderOfSelection(ItemList& items, TranscodeSettings& settings) const;
    void GetChecked(ItemList& items, TranscodeSettings& settings) const;
    void OnGetChecked(ItemList& items) const;
    /// The selected files; none unless the view has the keyboard focus.
    std::vector<UTF16String> GetPathsOfSelectedClips() const;
    /// An item's companion files, once it has been measured in selection-information mode.
    virtual std::vector<UTF16String> GetItemExtraPaths(const UTF16String& path) const;

    /// In select mode a plain click adds an item to the selection, or takes it out.
    void SetInSelectMode(bool inSelectMode);
    /// Checks exactly the selected items.
    void SetSelectedItemsCheck();
    /// Marks the project item of a path, in the background.
    void UpdateInOutPointForItemSelected(const UTF16String& path, TickTime in, TickTime out);

    // Sorting and searching

    /// How the thumbnails are ordered by the next `MediaBrowserDoSort`.
    MediaBrowserSortType GetCurrentSortType() const;
    void SetCurrentSortType(MediaBrowserSortType type);
    MediaBrowserSortDirection GetIconSortDirection() const;
    void SetIconSortDirection(MediaBrowserSortDirection direction);
    MediaBrowserSortDirection GetListSortDirection() const;
    void SetListSortDirection(MediaBrowserSortDirection direction);
    /// The thumbnails are sorted only once that is switched on.
    void SetThumbnailSortingStatus(bool enabled);
    void MediaBrowserDoSort();
    /// How the list compares the texts of its cells.
    void SetStringListSortCallback(StringSortCallback callback);

    /// The text of a disabled search box stays as it is.
    void SetSearchEditEnabled(bool enabled);
    void SetSearchEditText(const UTF16String& text);
    void ClearSearchEditText(bool applyFilter);
    /// Whether a search hides folders too, as it does at first.
    void SetSearchStringAppliesToDirectories(bool applies);

    // Menu commands. One that answers says whether it was carried out, and a status query whether it has an answer.
    // Preset `enabled` to false: most queries only ever set it.

    /// These three go to the active view.
    bool OnSelectAll();
    bool OnSelectAllStatus(bool& enabled, bool& checked, UTF16String& text);
    bool OnDeselectAll();
    bool OnDeselectAllStatus(bool& enabled, bool& checked, UTF16String& text);
    bool OnEditColumns();
    bool OnEditColumnsStatus(bool& enabled, bool& checked, UTF16String& text);

    /// These three go to the tree or the active view, whichever has the keyboard focus.
    /// The last two queries answer only while the library's own thumbnail view has it.
    bool OnImportFromBrowser();
    bool OnImportFromBrowserStatus(bool& enabled, bool& checked, UTF16String& text);
    bool OnOpenInSourceMonitor();
    bool OnOpenInSourceMonitorStatus(bool& enabled, bool& checked, UTF16String& text);
    bool OnModifyFavorites(const unsigned& menuItemID);
    bool OnModifyFavoritesStatus(bool& enabled, bool& checked, UTF16String& text, const unsigned& menuItemID);

    /// Opens or closes the tree's selected row, and opens the selected folder of a view that has the focus.
    bool OnSelectedDirectory();
    bool OnSelectedDirectoryStatus(bool& enabled, bool& checked, UTF16String& text);

    /// Each reverses a preference of the user.
    void OnEnableHoverScrub();
    bool OnEnableHoverScrubStatus(bool& enabled, bool& checked) const;
    void OnImportStillAsSequence();
    bool OnImportStillAsSequenceStatus(bool& enabled, bool& checked) const;

    /// Give the keyboard focus to the search box, the tree and the active view.
    void OnSearch();
    bool OnSelectFindBoxStatus(bool& enabled) const;
    void OnSelectDirectoryList();
    void OnSelectMediaView();

    // For the toolkit

    void UI_SizeChanged(const vyrui::RectF& localRect) override;
    bool UI_DoKeyboardEvent(vyrui::ui::UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;
    bool UI_DoTimerNotify(int timerID) override;

private:
    template <class T>
    using Ptr = boost::intrusive_ptr<T>;

    static constexpr int kNoView = -1;
    static constexpr int kNoTimer = 0;
    static constexpr float kDefaultDirectoryWidth = 200;
    static constexpr unsigned kZoomSliderMaximum = 87;

    // Construction
    void AttachChildren();
    void CreateContentViews();
    void CreateProgressDisplay();
    void CreateBottomBar();
    void InstallHandlers();
    void UI_Closing() override;
    /// Writes what the panel keeps from one run to the next and has changed since it was last written.
    void SaveState() const;
    /// Something that `SaveState` writes has changed: it is written within a second, with whatever else changes.
    void NoteStateChange();
    void RemoveListeners();
    std::vector<ImmutableString> GetChildStations() const;

    // Looks
    MediaBrowserViewBase& ActiveView() const { return *mContentViews[GetActiveViewIndex()]; }
    MediaBrowserViewBase& ListView() const { return *mContentViews[MediaBrowserViewType_List]; }
    MediaBrowserViewBase& ThumbnailView() const { return *mContentViews[MediaBrowserViewType_Thumbnail]; }
    bool Shows(VisibleView part) const { return (mVisibleViews & part) != 0; }
    void LayOut() { UI_SizeChanged(UI_GetLocalRectF()); }
    void ShowActiveView(MediaBrowserViewType view);
    void UpdateViewButtons(MediaBrowserViewType view);

    // Messages and the content manager's callbacks
    void OnStationMessage(const KRB::Message& message) override;
    void OnListViewSeparatorMoved(float delta);
    void OnDirectorySelectionChanged(const UTF16String& path, const TypeErasedValue& state, bool isSelected);
    void OnDirectoryExpandingEnd();
    void OnDirectoryRowDisclosureChanged();
    void OnOpenItemCommand(const UTF16String& path);
    void OnContentChanged();
    void OnThumbnailSizeChanged();
    void OnToggleCustomUIView(const UTF16String& providerID);
    void OnCustomUIViewInstalled();
    void OnCheckStatusChanged(bool anyChecked);
    void OnClipsDurationUpdated();
    void OnItemMeasured();
    void OnClearContent();
    void OnUpdateProviderState();
    void OnProviderChanged(const UTF16String& oldID, const UTF16String& newID);
    void OnFieldList(std::set<UTF16String>& fields);
    void OnContentUpdated();
    void OnRefreshThumbnail(const UTF16String& itemKey);
    void OnInvalidateContent();
    void OnGetThumbnailSize(KRB::ParamDimension& size) const;
    void OnZoomInButtonClicked();
    void OnZoomOutButtonClicked();
    void OnZoomSliderChanged();
    void UpdateCurrentDirectory();
    void ForgetChecksOfOtherContainer(const UTF16String& path);
    void BroadcastDirectoryVolumeUpdated(const UTF16String& volumePath);
    void BroadcastMediaSelectionChanged(unsigned count);

    // Progress
    static void OnGetContentProgress(const UTF16String& text, const double& fraction);
    static void OnGetContentUnavailable(const UTF16String& text);
    void OnStartGetContentProgress();
    void OnEndGetContentProgress();
    void OnShowDelayTimer();
    void OnProgressTimer();
    void OnUnavailableTimer();
    void StopTimer(int& timerID);

    // Waiting for the tree and the content
    void OnDirectoryContentRequestsDone();
    void WaitForTree();
    void SelectFile(const UTF16String& path);
    void SelectPendingItem();
    void OpenPendingItem();
    void StartBatchOperation(BatchOperationRef operation);
    void PostToBatchOperation(const KRB::Message& message) const;
    void FinishBatchOperations();

    KRB::UniqueStation mStation;
    const UTF8String mPanelString;
    const UTF8String mNavigationPanelString;
    const HSK::ProjectRef mProject;
    const bool mCheckBoxMode;
    const bool mSelectionInfoMode;
    const ContentManagerPtr mContentManagerPtr;

    Ptr<MediaBrowserDirectoryView> mDirectoryView;
    Ptr<MediaBrowserNavigationView> mNavigationView;
    Ptr<MediaBrowserOptionView> mOptionView;
    Ptr<MediaBrowserSeparatorView> mSeparatorView;
    Ptr<MediaBrowserCustomUIContainer> mCustomUIContainer;
    Ptr<MediaBrowserSelectionInfoView> mSelectionInfoView; ///< Only in selection-information mode.
    std::vector<Ptr<MediaBrowserViewBase>> mContentViews;  ///< By `MediaBrowserViewType`.
    int mActiveViewIndex = kNoView;
    unsigned mVisibleViews = VisibleView_Default;
    float mDirectoryWidth = kDefaultDirectoryWidth;

    Ptr<vyrui::controls::UI_PictureButton> mListViewButton;
    Ptr<vyrui::controls::UI_PictureButton> mThumbnailViewButton;
    Ptr<vyrui::controls::UI_TextButton> mCheckAllButton;
    Ptr<vyrui::controls::UI_TextButton> mUnCheckAllButton;
    Ptr<vyrui::controls::UI_PictureButton> mZoomInButton;
    Ptr<vyrui::controls::UI_PictureButton> mZoomOutButton;
    Ptr<vyrui::controls::UI_Slider> mZoomSlider;

    Ptr<vyrui::controls::UI_StaticText> mProgressText;
    Ptr<vyrui::controls::UI_ProgressBar> mProgressBar;
    Ptr<vyrui::controls::UI_StaticText> mUnavailableText;
    int mShowDelayTimerID = kNoTimer;
    int mProgressTimerID = kNoTimer;
    int mUnavailableTimerID = kNoTimer;
    vyrui::ui::Timer mStateSaving;

    Callback<KeyboardEventSignature> mKeyboardEventCallback;
    Callback<void(bool)> mViewRowChangedCallback;
    UTF16String mLastCheckBoxModePath;

    /// A file that waits for its folder's content to be selected, and a chain that waits for the root containers.
    bool mSelectPending = false;
    UTF16String mPendingSelectPath;
    ContainerChain mPendingContainers;

    /// An item that waits for its folder's content to be opened.
    bool mOpenPending = false;
    UTF16String mPendingOpenPath;
    UTF16String mPendingOpenFolder;
    BatchOperationRef mPendingBatchOperation;
    BatchOperationRef mActiveBatchOperation; ///< Finished by the next content.

    /// A call of `SelectAndOpenItem` that waits for the root containers.
    UTF16String mDeferredOpenPath;
    BatchOperationRef mDeferredBatchOperation;
};

} // namespace vyrmediabrowser
