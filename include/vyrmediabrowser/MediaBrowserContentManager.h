#pragma once

#include <vyrmediabrowser/CallbackList.h>
#include <vyrmediabrowser/ContentViewItems.h>
#include <vyrmediabrowser/ItemHandle.h>
#include <vyrmediabrowser/MediaBrowserConfiguration.h>
#include <vyrmediabrowser/MenuEntryHandler.h>

#include <KRB/Timecode.h>
#include <PVD/Requests.h>
#include <QRW/FileTypes.h>
#include <vyrcore/Geometry.h>

#include <boost/smart_ptr/enable_shared_from_this.hpp>

#include <atomic>
#include <memory>

namespace vyrui::ui {
class UI_Node;
}

namespace vyrmediabrowser {

class ContentTable;
class DirectoryProviderList;
class ItemInfoCache;
class ItemInfoCalculator;
class MediaBrowserContentManager;
class PathMonitor;
class ProjectItemRequestor;
class ProviderThumbnails;

/// May be copied and released on any thread.
using ContentManagerPtr = boost::shared_ptr<MediaBrowserContentManager>;

/// The identification that stands for the current provider while there is none.
inline constexpr UTF16View kNoProvider = u"noprovider";

/// The defaults open a container unless it is open already.
struct OpenPathOptions
{
    bool mRequest = true;     ///< False closes the container, if it is the open one.
    bool mForce = false;      ///< Reads the container again even when it is open.
    bool mForceClear = false; ///< Empties the views meanwhile, even when they show this container.
};

/// The content model of one panel: the open container, its provider and its items, and what is known about them.
///
/// Opening takes two round trips: the provider host lists the container's providers, and the chosen one then
/// reports the items. The manager tells the panel of each step through its callback registries.
/// User-interface thread only, except where a member says otherwise; it is always destroyed there.
class MediaBrowserContentManager final : public KRB::Listener,
                                         public boost::enable_shared_from_this<MediaBrowserContentManager>
{
    struct CreationKey
    {
        explicit CreationKey() = default;
    };

public:
    /// The signatures of the callbacks that are set further down.
    using ProgressSignature = void(const UTF16String& text, const double& progress);
    using UnavailableSignature = void(const UTF16String& text);
    using ProviderChangedSignature = void(const UTF16String& oldID, const UTF16String& newID);
    using FieldListSignature = void(PVD::FieldSet& fields);
    using RefreshThumbnailSignature = void(const UTF16String& itemKey);
    using ThumbnailSizeSignature = void(KRB::ParamDimension& size);
    using ItemSelectedSignature = void(const UTF16String& path, const PVD::ProviderWrapper* provider);
    using ItemDoubleClickedSignature = void(const UTF16String& path, const PVD::ProviderWrapper* provider, TickTime in,
                                            TickTime out);
    using CommandStatusSignature = bool(bool& enabled, bool& checked, UTF16String& text);
    using GetCheckedSignature = void(ItemList& checked);

    /// A null configuration stands for the default one. The two callbacks are called on the providers' threads.
    static ContentManagerPtr Create(const MediaBrowserConfiguration* configuration,
                                    Callback<ProgressSignature> onProgress,
                                    Callback<UnavailableSignature> onUnavailable, bool checkBoxMode,
                                    bool selectionInfoMode);

    /// Only `Create` has the key.
    MediaBrowserContentManager(CreationKey, const MediaBrowserConfiguration* configuration, bool checkBoxMode,
                               bool selectionInfoMode);
    ~MediaBrowserContentManager() override;

    /// Ends the requests and the monitoring, and saves the user's provider choices. Harmless when repeated.
    void Shutdown();
    /// Saves the user's provider choices, once; later ones are not kept. The panel calls it as it closes, since a
    /// host may end the process before the manager is destroyed.
    void SaveState();
    /// Writes the provider choices made since they were last written. The panel calls it within a second of a choice.
    void SaveProviderChoices();

    /// Announces that content has arrived, and that an item has been measured.
    ImmutableString GetStationID() const { return mStation; }

    // Settings

    /// Copies the panel's configuration.
    VYRMEDIABROWSER_API void GetMediaBrowserConfiguration(MediaBrowserConfiguration& configuration) const;
    /// The same without a copy; what is set here takes effect as each component next looks.
    const MediaBrowserConfiguration& GetConfiguration() const { return mConfiguration; }
    void SetMediaBrowserConfiguration(const MediaBrowserConfiguration& configuration)
    {
        mConfiguration = configuration;
    }
    bool GetAllowHoverScrub() const { return mConfiguration.mAllowHoverScrub; }

    /// Only kept here, for the views, which do the sorting.
    MediaBrowserSortType GetCurrentSortType() const { return mSortType; }
    void SetCurrentSortType(MediaBrowserSortType type) { mSortType = type; }
    MediaBrowserSortDirection GetIconSortDirection() const { return mIconSortDirection; }
    void SetIconSortDirection(MediaBrowserSortDirection direction) { mIconSortDirection = direction; }
    MediaBrowserSortDirection GetListSortDirection() const { return mListSortDirection; }
    void SetListSortDirection(MediaBrowserSortDirection direction) { mListSortDirection = direction; }

    // The container

    /// Returns at once; the callbacks report what follows. `providerState` came with the path from its provider.
    void OpenPath(UTF16String path, TypeErasedValue providerState, OpenPathOptions options = {});
    /// Reads the open container again when `path` is that container or lies below it.
    void OnDirectoryChanged(const UTF16String& path);
    /// After a view switch: tells the new view of the provider and the content, and gets its thumbnails.
    void ActivateView();

    /// Empty when no container is open.
    const UTF16String& GetCurrentPath() const { return mCurrentPath; }
    const TypeErasedValue& GetCurrentProviderState() const { return mProviderState; }

    // Providers

    /// The provider that was chosen last; null before the first. Any thread.
    VYRMEDIABROWSER_API const PVD::ProviderWrapper* GetCurrentProvider() const;
    /// `kNoProvider` before the first.
    UTF16String GetCurrentProviderIdentification() const;
    /// The providers of the open container.
    const std::vector<PVD::ProviderWrapper*>& GetProviders() const { return mProviders; }
    /// Among those; null when none has that identification.
    PVD::ProviderWrapper* FindProvider(const UTF16String& providerID) const;
    /// The user's choice for that container, else the configured default, else `PVD::ProviderHost::sBestProvider`.
    UTF16String GetProviderIdentificationForPath(const UTF16String& path) const;
    /// Records the user's choice for the open container, and reads it again. Always true.
    bool SelectProvider(const UTF16String& providerID);

    /// What a provider of the open container says; nothing, 0 or false for any other identification.
    std::vector<UTF16String> GetDefaultFieldList(const UTF16String& providerID) const;
    std::map<UTF16String, UTF16String> GetFieldLabelList(const UTF16String& providerID) const;
    PVD::FieldSet GetFieldList(const UTF16String& providerID) const;
    std::uint32_t GetMaximumThumbnailHeight(std::uint32_t height, const UTF16String& providerID) const;
    bool ShouldCheckFilter(const UTF16String& providerID) const;

    /// The fields that were asked for with the last content that any panel of the process received.
    VYRMEDIABROWSER_API static PVD::FieldSet GetOverallFieldList();

    // Items. The queries know every item of the container, whatever the filters hide, and none of them searches.

    /// What the views show: the items that pass the search and the file-type filter, in the order of their keys.
    const std::vector<ItemHandle>& GetFilteredItems() const { return mFilteredItems; }
    std::size_t GetItemCount() const { return mFilteredItems.size(); }
    /// Empty when no item has that key.
    ItemHandle FindItem(const UTF16String& itemKey) const;
    /// Whether the path is a folder. It looks at the disk only for a path that is no item's.
    bool IsFolder(const UTF16String& path) const;

    /// Empty when there is no such item or field.
    VYRMEDIABROWSER_API TypeErasedValue QueryFieldValue(const UTF16String& itemKey, const UTF16String& field) const;
    /// The item's provider state.
    TypeErasedValue GetPathState(const UTF16String& itemKey) const;
    /// The provider state of the open container or of one of its items; empty for any other path.
    VYRMEDIABROWSER_API TypeErasedValue GetProviderStateForPath(const UTF16String& path) const;
    /// Appends the state of each path.
    VYRMEDIABROWSER_API void GetProviderStatesForPaths(const std::vector<UTF16String>& paths,
                                                       std::vector<TypeErasedValue>& states) const;

    /// The provider's picture of the item, at the active view's width when there is one; may be empty.
    VYRMEDIABROWSER_API TXV::VideoFrameRef GetCachedThumbnail(const UTF16String& itemKey) const;

    // Filters

    /// These two take effect with the next `RefilterContents`, or the next content.
    void SetSearchString(UTF16String text) { mSearchString = std::move(text); }
    void SetSearchStringAppliesToDirectories(bool applies) { mSearchAppliesToDirectories = applies; }
    /// Takes effect at once. No extensions means no filter.
    void SetFileTypeFilter(QRW::ExtensionSet extensions, QRW::FileTypeCodeSet fileTypeCodes);
    /// Chooses the items to show anew, and tells the views.
    void RefilterContents();

    // What the views keep here across view switches, in check-box mode

    ItemList& GetSavedSelection() { return mSavedSelection; }
    /// Of the saved selection: the item from which Shift extends a range, and the one from which the keys go on.
    /// A pair is empty where the view that saved the selection has none; the manager empties both with the selection.
    struct SelectionEnds
    {
        ItemPair mAnchor;
        ItemPair mCursor;
    };
    SelectionEnds& GetSavedSelectionEnds() { return mSavedSelectionEnds; }
    ItemList& GetSavedChecked() { return mSavedChecked; }
    /// Empties both; checks that have accumulated from other containers stay.
    void ClearSavedSelectionLists();
    /// How often the manager has emptied the saved selection. A view that saves its selection only when it is read
    /// compares it, so that a selection made before the manager emptied the list doesn't come back.
    std::uint64_t CountSavedSelectionClears() const { return mSavedSelectionClears; }

    // What has been measured of an item, by its path. Any thread.

    /// Until it is known: an invalid time, -1, -1 and nothing.
    KRB::Timecode GetItemDurationTimecode(const UTF16String& path) const;
    std::int64_t GetItemFilesSize(const UTF16String& path) const;
    std::int64_t GetFolderSubItemsCount(const UTF16String& path) const;
    std::vector<UTF16String> GetItemExtraPaths(const UTF16String& path) const;
    /// For a view that has learnt a duration by itself. An unknown one doesn't replace one that is known.
    void UpdateItemDurationTimecode(const UTF16String& path, const KRB::Timecode& duration);

    // Project items and commands

    /// Asks the current provider in the background. The completion runs on a worker thread, unless the container
    /// is left or read again first. Any thread.
    VYRMEDIABROWSER_API void RequestProjectItems(const std::vector<UTF16String>& paths,
                                                 ProjectItemsCompletion completion, GetProjectItem_Intent intent);
    /// `RequestProjectItems` as a function object, which keeps the manager alive.
    ProjectItemRequestFunction MakeProjectItemRequestFunction();

    /// Shows the menu of the items at a point of `node`, and carries out the choice. A null provider stands for
    /// the current one. False when there is no provider or no menu-entry handler.
    VYRMEDIABROWSER_API bool DoContextMenu(const vyrcore::geom::PointF& point, vyrui::ui::UI_Node* node,
                                           const std::vector<ContentViewBaseItem>& items,
                                           const PVD::ProviderWrapper* provider = nullptr);

    // Registries: each of these adds a callback. The two that providers feed are filled before a container is opened.

    void SetClearContentCallback(Callback<void()> callback);
    void SetStartGetContentProgressCallback(Callback<void()> callback);
    void SetGetContentProgressCallback(Callback<ProgressSignature> callback);
    void SetGetContentUnavailableCallback(Callback<UnavailableSignature> callback);
    void SetEndGetContentProgressCallback(Callback<void()> callback);
    void SetUpdateProviderStateCallback(Callback<void()> callback);
    void SetProviderChangedCallback(Callback<ProviderChangedSignature> callback);
    void SetFieldListCallback(Callback<FieldListSignature> callback);
    void SetContentUpdatedCallback(Callback<void()> callback);
    void SetRefreshThumbnailCallback(Callback<RefreshThumbnailSignature> callback);
    void SetInvalidateContentCallback(Callback<void()> callback);

    // Single callbacks: each of these replaces the one before.

    void SetGetThumbnailSizeCallback(Callback<ThumbnailSizeSignature> callback);
    void SetMediaItemSelectedCallback(Callback<ItemSelectedSignature> callback);
    void SetMediaItemDoubleClickedCallback(Callback<ItemDoubleClickedSignature> callback);
    void SetEditColumnsCallback(Callback<bool()> callback);
    void SetEditColumnsStatusCallback(Callback<CommandStatusSignature> callback);
    void SetGetCheckedCallback(Callback<GetCheckedSignature> callback);

    /// The host's, for the content views to call; null when it has set none.
    Callback<ItemSelectedSignature> GetMediaItemSelectedCallback() const;
    Callback<ItemDoubleClickedSignature> GetMediaItemDoubleClickedCallback() const;

    /// Forgets every callback except the two that providers feed. A panel calls it as it goes, since the manager
    /// may outlive it.
    void WithdrawHandlers();

private:
    enum class ContentState { NoContainer, ProvidersRequested, ProviderChosen, ContentArrived };

    /// The callbacks that are called on the user-interface thread.
    struct Handlers
    {
        CallbackList<void()> mClearContentCallbacks;
        CallbackList<void()> mStartGetContentProgressCallbacks;
        CallbackList<void()> mEndGetContentProgressCallbacks;
        CallbackList<void()> mUpdateProviderStateCallbacks;
        CallbackList<ProviderChangedSignature> mProviderChangedCallbacks;
        CallbackList<FieldListSignature> mFieldListCallbacks;
        CallbackList<void()> mContentUpdatedCallbacks;
        CallbackList<RefreshThumbnailSignature> mRefreshThumbnailCallbacks;
        CallbackList<void()> mInvalidateContentCallbacks;

        Callback<ThumbnailSizeSignature> mGetThumbnailSizeCallback;
        Callback<ItemSelectedSignature> mMediaItemSelectedCallback;
        Callback<ItemDoubleClickedSignature> mMediaItemDoubleClickedCallback;
        Callback<bool()> mEditColumnsCallback;
        Callback<CommandStatusSignature> mEditColumnsStatusCallback;
        Callback<GetCheckedSignature> mGetCheckedCallback;
    };

    void NotifyClearContent() const;
    void NotifyStartGetContentProgress() const;
    void NotifyGetContentProgress(const UTF16String& text, double progress) const;
    void NotifyGetContentUnavailable(const UTF16String& text) const;
    void NotifyEndGetContentProgress() const;
    void NotifyUpdateProviderState() const;
    void NotifyProviderChanged(const UTF16String& oldID, const UTF16String& newID) const;
    void NotifyContentUpdated() const;
    void NotifyRefreshThumbnail(const UTF16String& itemKey) const;
    void NotifyInvalidateContent() const;
    void NotifyContentChanged() const;
    void BuildFieldList(PVD::FieldSet& fields) const;
    KRB::ParamDimension GetThumbnailSize() const;

    void OnStationMessage(const KRB::Message& message) override;
    void OnProviderListChanged(const PVD::GetProviderListMessage& reply);
    void OnContentChanged(const PVD::GetContentMessage& reply);
    void OnThumbnailReceived(const PVD::GetThumbnailMessage& reply);
    void OnVersionChanged(const UTF16String& path, const TypeErasedValue& state);
    void OnVisibilityChanged(bool visible);
    void OnCheckStatusChanged(bool anyChecked);

    void CloseContainer();
    void UseProvider(PVD::ProviderWrapper& provider);
    void RequestContent(PVD::ProviderWrapper& provider, PVD::FieldSet fields);
    void AbortRequests();
    void ClearContents();
    void ClearCaches();
    void ClearProjectItems();
    void ClearItemInfo(const char* lockTag);
    void MonitorContent(bool fromDefaultProvider);
    void MeasureContent(bool fromDefaultProvider);
    void ApplyFilters();
    void ClearSavedSelection();

    Handlers mHandlers;
    CallbackList<ProgressSignature> mGetContentProgressCallbacks;
    CallbackList<UnavailableSignature> mGetContentUnavailableCallbacks;
    KRB::UniqueStation mStation;

    MediaBrowserConfiguration mConfiguration;
    const bool mCheckBoxMode;
    MediaBrowserSortType mSortType = MediaBrowserSortType_ByNameListDirection;
    MediaBrowserSortDirection mIconSortDirection = MediaBrowserSortDirection_Ascending;
    MediaBrowserSortDirection mListSortDirection = MediaBrowserSortDirection_Ascending;

    ContentState mContentState = ContentState::NoContainer;
    UTF16String mCurrentPath;
    UTF16String mPreviousPath; ///< The container whose content the views show.
    TypeErasedValue mProviderState;
    std::vector<PVD::ProviderWrapper*> mProviders;
    std::atomic<PVD::ProviderWrapper*> mCurrentProvider = nullptr;
    PVD::ProviderRequestRef mProviderListRequest;
    PVD::ProviderRequestRef mContentRequest;

    std::unique_ptr<const ContentTable> mContentItems;
    std::vector<ItemHandle> mFilteredItems;
    UTF16String mSearchString;
    bool mSearchAppliesToDirectories = true;
    QRW::ExtensionSet mFileTypeFilter;
    QRW::FileTypeCodeSet mFileTypeCodes;

    ItemList mSavedSelection;
    SelectionEnds mSavedSelectionEnds;
    std::uint64_t mSavedSelectionClears = 0;
    ItemList mSavedChecked;
    ItemList mAccumulatedChecked; ///< Keeps the checks of items that are not shown.

    std::unique_ptr<DirectoryProviderList> mDirectoryProviderList;
    const std::unique_ptr<ProviderThumbnails> mThumbnails;
    const std::unique_ptr<PathMonitor> mMonitor;
    const boost::intrusive_ptr<ProjectItemRequestor> mProjectItemRequestor;
    const boost::shared_ptr<ItemInfoCache> mItemInfoCache;
    const std::unique_ptr<ItemInfoCalculator> mItemInfoCalculator; ///< Only in selection-information mode.
};

} // namespace vyrmediabrowser
