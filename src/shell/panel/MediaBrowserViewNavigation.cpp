// How the panel goes to a container or an item, waiting for the tree and the content where it has to.

#include <vyrmediabrowser/MediaBrowserView.h>

#include "shell/bars/MediaBrowserNavigationView.h"
#include "shell/tree/ContainerChains.h"
#include "shell/tree/MediaBrowserDirectoryView.h"

#include <KRB/Paths.h>

#include <algorithm>
#include <vector>

namespace vyrmediabrowser {
namespace {

using vyrcore::threads::UserInterfaceCall;

using namespace KRB::PathUtils;

/// The path itself when it is a folder, else the folder that it lies in.
UTF16String GetFolderOf(const UTF16String& path)
{
    // The trailing slash comes off because the result is compared for equality with the current
    // path and with the tree's selected path. A path that is itself a folder comes back exactly as
    // it was passed in.
    return IsDirectory(path) ? path : RemoveTrailingSlash(GetFullDirectoryPart(path));
}

/// Any of these may hold a folder of the file system.
void AppendRootContainers(ContainerChain& chain, const MediaBrowserConfiguration& configuration)
{
    // The front of a chain is the folder to reach, as the callers that read chain.front() rely on,
    // so the roots go in at the back with empty names.
    for (const auto& root : {PVD::kVolumeListPath, PVD::kNetworkVolumeListPath, PVD::kKTServerListPath,
                             PVD::kFavoritesListPath, PVD::kCloudSyncListPath})
        chain.push_back({{}, root});
    // These two roots become candidates only when the configuration shows them.
    if (configuration.mShowLocalCapsulesList)
        chain.push_back({{}, PVD::kLocalCapsulesPath});
    if (configuration.mShowLibrariesList)
        chain.push_back({{}, PVD::kNBLibrariesPath});
}

} // namespace

UTF16String MediaBrowserView::GetCurrentDirPath() const
{
    return mContentManagerPtr->GetCurrentPath();
}

void MediaBrowserView::GetDirectoryNameList(ContainerChain& chain) const
{
    mDirectoryView->GetDirectoryNameList(chain);
}

void MediaBrowserView::GetDirectoryNameList(const UTF16String& path, ContainerChain& containers) const
{
    mDirectoryView->GetDirectoryNameList(path, containers);
}

void MediaBrowserView::OnRecentDirectory(const ContainerChain& chain)
{
    // The guard has a name so that it lives until the method returns. An unnamed temporary would
    // be gone before the next statement.
    const UserInterfaceCall call;
    mDirectoryView->OpenContainerNameList(chain);
}

void MediaBrowserView::OnClearRecentDirectories()
{
    const UserInterfaceCall call;
    ContainerChain chain;
    mDirectoryView->GetDirectoryNameList(chain);
    mNavigationView->ClearRecentDirectories(chain);
}

void MediaBrowserView::GetRecentContainerState(bool& forwardAvailable, bool& backAvailable) const
{
    mNavigationView->GetRecentContainerState(forwardAvailable, backAvailable);
}

void MediaBrowserView::OpenPreviousContainerFromHistory()
{
    const UserInterfaceCall call;
    mNavigationView->GoBack();
}

void MediaBrowserView::OnNavigateToHome()
{
    const UserInterfaceCall call;
    mDirectoryView->OpenContainerNameList(GetHomeContainerList());
}

void MediaBrowserView::OnNavigateToHomeStatus(bool& enabled) const
{
    // This only ever sets the flag to true. A caller must put false in it first, or an empty home
    // list leaves the old value standing.
    if (!GetHomeContainerList().empty())
        enabled = true;
}

void MediaBrowserView::OnRefresh()
{
    const UserInterfaceCall call;
    const auto path = GetCurrentDirPath();
    // With no container open there is nothing to read again.
    if (path.empty())
        return;
    // The path and the provider state stay the same, so the request has to be forced. The tree is
    // then refreshed for the same path, from the local copy.
    mContentManagerPtr->OpenPath(path, mContentManagerPtr->GetCurrentProviderState(),
                                 {.mForce = true, .mForceClear = true});
    mDirectoryView->RefreshDirectory(path);
    NotifyMediaBrowserViewRowChanged(true);
}

void MediaBrowserView::OnProviderChoice(const UTF16String& providerID)
{
    const UserInterfaceCall call;
    mContentManagerPtr->SelectProvider(providerID);
    mDirectoryView->RefreshNonEmptyDirectory(GetCurrentDirPath());
    NoteStateChange();
}

// A result of true means that the request was accepted, not that the item is selected yet. The
// selection may still wait for the tree or for the content.
bool MediaBrowserView::SelectItemByPath(const UTF16String& path, bool collapseOthers)
{
    const UserInterfaceCall call;
    const auto normalized = ToNormalizedPath(path);
    if (!ExistsOnDisk(normalized))
        return false;
    auto chain = GetFolderChain(GetFolderOf(normalized));
    AppendRootContainers(chain, mContentManagerPtr->GetConfiguration());
    return OpenContainerNameListAndSelectPath(chain, normalized, collapseOthers, /*refreshFirst=*/false);
}

// Opens the chain at once if the tree is idle, else keeps it for OnDirectoryContentRequestsDone.
// For a file, the selection happens here only if its folder's content is already on show.
// Otherwise the path waits in mPendingSelectPath, and SelectPendingItem tries it when the tree is
// done and again when a content request ends. An empty chain is refused with false, before
// anything changes.
bool MediaBrowserView::OpenContainerNameListAndSelectPath(const ContainerChain& chain, const UTF16String& path,
                                                          bool collapseOthers, bool refreshFirst)
{
    const UserInterfaceCall call;
    if (chain.empty())
        return false;
    if (collapseOthers)
        mDirectoryView->CollapseRowsOutsideContainerList(chain);
    // The front of the chain is the container to be shown, so that is the one reported as changed,
    // before the tree opens it.
    if (refreshFirst)
        mContentManagerPtr->OnDirectoryChanged(chain.front().mPath);

    // A folder, or a path that isn't on disk, has no row to select, so then only the chain is
    // opened.
    const bool isItem = ExistsOnDisk(path) && !IsDirectory(path);
    if (mDirectoryView->HasNoPendingContentRequests()) {
        mDirectoryView->OpenContainerNameList(chain);
        // Opening a chain that is already open need not bring new content, and then nothing later
        // would trigger the selection. With /clips on show, a request for /clips/a.mov is
        // therefore settled here.
        if (isItem && ActiveView().HasContent() && GetFolderOf(path) == GetCurrentDirPath()) {
            SelectFile(path);
            return true;
        }
    } else {
        // A later request overwrites a chain that still waits, so only the newest one is opened.
        mPendingContainers = chain;
        WaitForTree();
    }
    // A folder takes the place of a file that still waits: the user has gone elsewhere.
    mSelectPending = isItem;
    mPendingSelectPath = path;
    return true;
}

// Can wait in two stages. While the tree is busy, the request sits in the mDeferred members and
// this method runs again from the start once the tree is done. When the tree is idle but on
// another folder, the request moves to the mPending members until OnContentUpdated calls
// OpenPendingItem.
void MediaBrowserView::SelectAndOpenItem(const UTF16String& path, const BatchOperationRef& operation)
{
    const UserInterfaceCall call;
    if (!mDirectoryView->HasNoPendingContentRequests()) {
        mDeferredOpenPath = path;
        mDeferredBatchOperation = operation;
        WaitForTree();
        return;
    }

    const auto normalized = ToNormalizedPath(path);
    if (!ExistsOnDisk(normalized))
        return;
    const auto folder = GetFolderOf(normalized);
    const auto chain = GetFolderChain(folder);
    if (chain.empty() || !IsDirectory(chain.front().mPath))
        return;

    // The tree is already where it has to be, so no new content need arrive to set off
    // OpenPendingItem, and the item is opened directly. The operation starts first, so that
    // progress reported during the opening reaches it.
    if (const auto selected = mDirectoryView->GetSelectedPath(); selected == folder || selected == path) {
        StartBatchOperation(operation);
        OnOpenItemCommand(path);
        return;
    }
    // All four members are set before the tree is asked to open the chain, so that a content
    // update that arrives during that call finds the request complete.
    mOpenPending = true;
    mPendingOpenPath = path;
    mPendingOpenFolder = folder;
    mPendingBatchOperation = operation;
    mDirectoryView->OpenContainerNameList(chain);
}

// Both kinds of waiting, for a chain and for an item to open, use this one handler, which looks
// for either. The callback holds a bare this, so it must not run after the panel is gone.
void MediaBrowserView::WaitForTree()
{
    mDirectoryView->SetContentRequestsDoneCallback(
        vyrcore::MakeCallback<void()>([this] { OnDirectoryContentRequestsDone(); }));
}

void MediaBrowserView::OnDirectoryContentRequestsDone()
{
    // The waiting chain comes before the deferred item. It is moved out of the member before the
    // call, so a chain stored during the call is not wiped afterwards.
    if (!mPendingContainers.empty()) {
        mDirectoryView->OpenContainerNameList(std::exchange(mPendingContainers, {}));
        // This succeeds only if the folder's content is already on show. If not, the path stays
        // pending until OnEndGetContentProgress tries again.
        SelectPendingItem();
        NotifyMediaBrowserViewRowChanged(true);
    }
    // Opening the chain above may have made the tree busy again, and then SelectAndOpenItem defers
    // once more. The members are emptied before the call, so what it stores in them survives.
    if (!mDeferredOpenPath.empty())
        SelectAndOpenItem(std::exchange(mDeferredOpenPath, {}), std::exchange(mDeferredBatchOperation, nullptr));
}

void MediaBrowserView::SelectFile(const UTF16String& path)
{
    ActiveView().SetSelection({{path, GetFullFilePart(path)}});
}

// Safe to call at any moment: until the right folder's content is there it changes nothing, and
// the file goes on waiting.
void MediaBrowserView::SelectPendingItem()
{
    // The content on show may still be another folder's, in which a file of the same name must not be selected.
    if (!mSelectPending || !ActiveView().HasContent() || GetFolderOf(mPendingSelectPath) != GetCurrentDirPath())
        return;
    mSelectPending = false;
    SelectFile(std::exchange(mPendingSelectPath, {}));
}

// Runs after each content update, but acts only when the tree has reached the awaited folder. If
// /clips/day1 waits for /clips, an update with /music selected leaves everything in place, and the
// next one with /clips selected opens day1.
void MediaBrowserView::OpenPendingItem()
{
    if (!mOpenPending || mDirectoryView->GetSelectedPath() != mPendingOpenFolder)
        return;
    // OnContentUpdated has finished the previous operation by now, so the one started here lasts
    // until the following update. With none pending, the active one is left alone.
    if (mPendingBatchOperation)
        StartBatchOperation(std::exchange(mPendingBatchOperation, nullptr));
    mOpenPending = false;
    mPendingOpenFolder.clear();
    OnOpenItemCommand(std::exchange(mPendingOpenPath, {}));
}

void MediaBrowserView::StartBatchOperation(BatchOperationRef operation)
{
    // The operation has to be stored before the post, because PostToBatchOperation sends to the
    // active one and drops the message if there is none.
    mActiveBatchOperation = std::move(operation);
    PostToBatchOperation(KRB::UpdateOperationProgressMessage(0));
}

void MediaBrowserView::FinishBatchOperations()
{
    // Whatever the panel still waited for will never come, and the host's display of its progress would wait for ever.
    std::vector<BatchOperationRef> held;
    // An operation can be waiting for the tree, waiting for content, or running. Each member is
    // emptied as it is read, so a second call finds nothing, and the search keeps an operation
    // held by two members from being finished twice.
    for (auto* operation : {&mDeferredBatchOperation, &mPendingBatchOperation, &mActiveBatchOperation}) {
        if (auto taken = std::exchange(*operation, nullptr); taken && std::ranges::find(held, taken) == held.end())
            held.push_back(std::move(taken));
    }
    // The closure owns its reference, so the operation stays alive until the call to the host has
    // run, even if the panel held the last one.
    for (auto& operation : held)
        vyrui::ui::UI_CallHost([operation = std::move(operation)] { operation->Finish(); });
}

void MediaBrowserView::PostToBatchOperation(const KRB::Message& message) const
{
    if (mActiveBatchOperation) {
        KRB::StationUtils::PostMessageToUIThread(mActiveBatchOperation->GetStationID(), message,
                                                 vyrcore::threads::Lane::Normal);
    }
}

} // namespace vyrmediabrowser
