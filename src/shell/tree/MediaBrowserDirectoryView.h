#pragma once

#include "shell/tree/DirectoryRows.h"
#include "views/MediaBrowserMultiColumnTree.h"

#include <HSK/Project.h>
#include <vyrmediabrowser/MediaBrowserContentManager.h>

namespace vyrmediabrowser {

struct DirectoryViewContentRequestData;

/// A container was selected, and is to be opened; or it lost the selection.
struct MediaBrowserDirectoryViewSelectionChanged : KRB::MessageImpl<MediaBrowserDirectoryViewSelectionChanged>
{
    MediaBrowserDirectoryViewSelectionChanged(UTF16String path, TypeErasedValue providerState, bool isSelected)
        : mPath(std::move(path))
        , mProviderState(std::move(providerState))
        , mIsSelected(isSelected)
    {}

    UTF16String mPath;
    TypeErasedValue mProviderState;
    bool mIsSelected;
};

/// Rows were opened, closed, added or removed.
struct MediaBrowserDirectoryViewRowDisclosureChanged : KRB::MessageImpl<MediaBrowserDirectoryViewRowDisclosureChanged>
{};

/// The tree has itself selected a container, and scrolled its row into view.
struct MediaBrowserDirectoryViewExpandingEnd : KRB::MessageImpl<MediaBrowserDirectoryViewExpandingEnd>
{};

/// The tree of containers at the left of the panel.
///
/// Its top-level rows are the root containers. A row's children are requested when it is opened, and kept up to date
/// while it is open. To reveal a container, the tree opens the deepest row of its chain that is shown, and looks at
/// the chain again when that row's children have come. It announces what happens on its own station.
class MediaBrowserDirectoryView : public vyrui::ui::UI_SubView, public KRB::Listener
{
public:
    MediaBrowserDirectoryView(HSK::ProjectRef project, ContentManagerPtr contentManager);
    ~MediaBrowserDirectoryView() override;

    /// Writes the chain of the selected container, for the next run to open again, when it is another than last time.
    void SaveCurrentContainer();

    ImmutableString GetStationID() const { return mStation; }
    void SetContentManager(ContentManagerPtr contentManager) { mContentManagerPtr = std::move(contentManager); }
    void FocusTree();
    int GetFullOpenedRowsHeight() const;

    // Reading containers

    /// Whether the root containers have all been answered for, and whom to tell when they have.
    bool HasNoPendingContentRequests() const { return mPendingRequestCount == 0; }
    void SetContentRequestsDoneCallback(Callback<void()> callback);

    /// Told the path of a root container each time its rows have been read.
    void SetVolumeUpdatedCallback(Callback<void(const UTF16String&)> callback);

    /// The request for the next level of the chain that is being opened; may be empty.
    PVD::ProviderRequestRef GetPendingContentRequest() const { return mChainRequest; }

    /// Reads the children of a folder's rows again.
    void RefreshDirectory(const UTF16String& path);
    void RefreshNonEmptyDirectory(const UTF16String& path);

    // The selected container

    /// Empty when no row is selected.
    UTF16String GetSelectedPath() const;
    bool SelectedRowHasChildren() const;
    bool SelectedRowHasParent() const;
    void ToggleSelectedRowOpen();

    /// Selects a container that lies in the selected one, reading that first when it has no row for it.
    void SelectChildDirectory(const UTF16String& path);

    // Chains

    /// Appends the chain of the selected container.
    void GetDirectoryNameList(ContainerChain& chain) const;

    /// Appends the containers directly below a root container; nothing for any other path.
    void GetDirectoryNameList(const UTF16String& path, ContainerChain& containers) const;

    /// Reveals and selects the chain's first container, as far as its rows can be found.
    void OpenContainerNameList(const ContainerChain& chain);

    /// Closes the branches below the roots that are not on the chain.
    void CollapseRowsOutsideContainerList(const ContainerChain& chain);

    /// Closes every branch below the roots, and selects the first.
    void ResetSecondLevelRows();

    // Commands on the selected container. The status queries always answer.

    void OnImportFromBrowser();
    bool OnImportFromBrowserStatus(bool& enabled, UTF16String& text);
    void OnOpenInSourceMonitor();
    virtual bool OnOpenInSourceMonitorStatus(bool& enabled);
    void OnMenuEntry31004();
    bool OnMenuEntry31004Status(bool& enabled);
    void OnModifyFavorites(const unsigned& menuItemID);
    virtual bool OnModifyFavoritesStatus(bool& enabled, bool& checked, UTF16String& text, const unsigned& menuItemID);

    void UI_SizeChanged(const vyrui::RectF& localRect) override;
    bool UI_DoKeyboardEvent(vyrui::ui::UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;

protected:
    virtual bool OnRowContextMenu(const TreeRowPtr& row, const vyrui::PointF& point, vyrui::ui::UI_Node& node);

private:
    static constexpr std::uint32_t kIconSize = 16;

    /// The difference between a row's children and a reply.
    struct ChildChanges
    {
        TreeRows mVanished;
        std::vector<const PVD::ItemMap::value_type*> mNew;
    };

    enum class Monitoring { IfProviderWants, Always };

    void CreateTree();
    void OnStationMessage(const KRB::Message& message) override;

    // Requests and replies
    KRB::ObjectPtr<DirectoryViewContentRequestData>
    MakeContentRequestData(const UTF16String& path, const TypeErasedValue& state, const TreeRowPtr& row) const;
    void RequestDefaultContent(const UTF16String& path, const TypeErasedValue& state = {}, const TreeRowPtr& row = {},
                               const UTF16String& selectPath = {});
    void RequestRowContent(const TreeRowPtr& row, const UTF16String& selectPath);
    void RereadStaleChildren(const TreeRowPtr& row);
    void RequestPossibleContent(const TreeRowPtr& row);
    void RequestThumbnail(DirectoryRowRecord& record);
    void OnDefaultContentReceived(const PVD::GetDefaultContentMessage& reply);
    void OnPossibleContentReceived(const PVD::HasPossibleDirectoryContentMessage& reply);
    void OnThumbnailReceived(const PVD::GetThumbnailMessage& reply);
    void ContinueAfterContent(const DirectoryViewContentRequestData& request);
    void RestoreSavedChain();
    void CountAnsweredRequest(const UTF16String& path);

    // Changes
    void RefreshRow(const TreeRowPtr& row);
    void RefreshServerList();
    void OnFavoritesChanged();
    void OnVersionChanged(const UTF16String& path, const TypeErasedValue& state);
    void OnVolumeChanged();
    void OnVisibilityChanged(bool visible);
    void MonitorRowPath(const TreeRowPtr& row, PVD::ProviderWrapper* provider, Monitoring monitoring);
    void StopMonitoringRow(const TreeRowPtr& row);
    void StopMonitoringParentRow(const TreeRowPtr& row);

    // Rows
    void UpdateRootContainer(const UTF16String& rootPath, const PVD::ItemMap& items, PVD::ProviderWrapper* provider);
    void UpdateRowChildren(const TreeRowPtr& row, const PVD::ItemMap& items, const UTF16String& containerPath,
                           PVD::ProviderWrapper* provider);
    TreeRowPtr FindRootRow(const UTF16String& rootPath) const;
    TreeRowPtr CreateRootRow(const UTF16String& rootPath, bool isEmpty, PVD::ProviderWrapper* provider);
    ChildChanges MatchChildren(const TreeRowPtr& row, const PVD::ItemMap& items);
    void AddChildRows(const TreeRowPtr& parent, const ChildChanges& changes, PVD::ProviderWrapper* provider);
    void RemoveRow(const TreeRowPtr& row);
    void DiscardChildRows(const TreeRowPtr& row);
    void CollapseOutside(const TreeRowPtr& row, const ContainerChain& chain);
    TreeRows GetSecondLevelRows() const;
    void OnRowOpenStateChanged(const TreeRowPtr& row, bool open);

    // Selection
    TreeRowPtr GetSelectedRow() const;
    const DirectoryRowRecord* GetSelectedRecord() const { return mRows.Find(GetSelectedRow()); }
    TreeRowPtr FindShownRow(const UTF16String& path) const;
    TreeRowPtr FindRowOnOwnBranch(const ContainerChain& chain) const;
    TreeRowPtr FindRowToGoOnFrom(const ContainerChain& chain) const;
    UTF16String GetExistingFolderForPath(const UTF16String& path) const;
    void SelectContainer(const TreeRowPtr& row);
    void SelectRowsWithPath(const UTF16String& path, const TreeRowPtr& branch);
    void OnRowsSelectionChanged(const TreeRows& deselected);
    void BroadcastRowSelection(const TreeRowPtr& row, bool isSelected);
    void BroadcastRowDeselected(const TreeRowPtr& row) { BroadcastRowSelection(row, false); }
    void BroadcastSelectedRow() { BroadcastRowSelection(GetSelectedRow(), true); }
    void BroadcastDisclosureChanged();

    // Commands
    void RunMenuEntryOnSelection(unsigned menuItemID);
    bool GetMenuEntryStatus(unsigned menuItemID, bool& enabled) const;

    // Looks
    bool CompareRows(const TreeRowPtr& first, const TreeRowPtr& second) const;
    void SortRows();
    void UpdateColumnWidth();
    void DrawCell(vyrui::pintrix::Pintrix* context, const TreeRowPtr& row, const vyrui::RectF& cell) const;

    KRB::UniqueStation mStation;
    const HSK::ProjectRef mProject;
    ContentManagerPtr mContentManagerPtr;
    const TXV::VideoFrameRef mFolderThumbnail;
    const float mFolderThumbnailWidth;
    boost::intrusive_ptr<MediaBrowserMultiColumnTree> mTree;
    DirectoryRows mRows;
    bool mIsVisible = true;

    int mPendingRequestCount = 0;
    bool mLocalDrivesAnswered = false;
    Callback<void()> mContentRequestsDoneCallback;
    Callback<void(const UTF16String&)> mVolumeUpdatedCallback;
    std::map<KRB::Guid, PVD::ProviderRequestRef> mPossibleContentRequests;

    bool mRestoreSavedChain = true; ///< Until a chain is on its way, or a container has been selected.
    ContainerChain mSavedContainers;
    ContainerChain mWrittenContainers; ///< What `SaveCurrentContainer` wrote last.
    PVD::ProviderRequestRef mChainRequest;
};

} // namespace vyrmediabrowser
