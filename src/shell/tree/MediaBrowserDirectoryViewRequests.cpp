// What the directory tree asks of the providers, their replies, and the changes that make it ask again.

#include "shell/tree/MediaBrowserDirectoryView.h"

#include "model/FileUtilities.h"
#include "shell/tree/ContainerChains.h"
#include "shell/tree/DirectoryRequestData.h"

#include <PVD/ProviderHost.h>
#include <PVD/ProviderWrapper.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

/// Marks the scope of a `RefreshDirectory`, of which all the trees of the process run one at a time.
class RefreshScope
{
public:
    RefreshScope() { ++sDepth; }
    RefreshScope(const RefreshScope&) = delete;
    RefreshScope& operator=(const RefreshScope&) = delete;
    ~RefreshScope() { --sDepth; }

    static bool IsNested() { return sDepth > 1; }

private:
    static inline int sDepth = 0;
};

} // namespace

KRB::ObjectPtr<DirectoryViewContentRequestData>
MediaBrowserDirectoryView::MakeContentRequestData(const UTF16String& path, const TypeErasedValue& state,
                                                  const TreeRowPtr& row) const
{
    auto data = boost::make_shared<DirectoryViewContentRequestData>(
        path, state, mContentManagerPtr->GetProviderIdentificationForPath(path),
        mContentManagerPtr->GetConfiguration().mIsMediaOnlyView);
    data->mRow = row;
    return data;
}

void MediaBrowserDirectoryView::RequestDefaultContent(const UTF16String& path, const TypeErasedValue& state,
                                                      const TreeRowPtr& row, const UTF16String& selectPath)
{
    if (path.empty())
        return;
    auto data = MakeContentRequestData(path, state, row);
    data->mSelectPath = selectPath;
    data->mSelectedAtRequest = GetSelectedPath();
    PVD::ProviderHost::RequestDefaultProviderContent(std::move(data), mStation);
}

void MediaBrowserDirectoryView::RequestRowContent(const TreeRowPtr& row, const UTF16String& selectPath)
{
    if (const auto* record = mRows.Find(row))
        RequestDefaultContent(record->mPath, record->mProviderState, row, selectPath);
}

void MediaBrowserDirectoryView::RereadStaleChildren(const TreeRowPtr& row)
{
    const auto* record = mRows.Find(row);
    if (!record || !record->mChildrenMayBeStale)
        return;
    auto data = MakeContentRequestData(record->mPath, record->mProviderState, row);
    data->mOpenRow = false;
    PVD::ProviderHost::RequestDefaultProviderContent(std::move(data), mStation);
}

void MediaBrowserDirectoryView::RequestPossibleContent(const TreeRowPtr& row)
{
    mTree->SetRowHasCustomChild(row, false);
    mTree->CloseRow(row);

    const auto* record = mRows.Find(row);
    if (!record)
        return;
    const auto data = boost::make_shared<DirectoryViewHasPossibleContentRequestData>(*record);
    if (auto request = PVD::ProviderHost::RequestHasPossibleDirectoryContent(data, mStation))
        mPossibleContentRequests[data->mRequestID] = std::move(request);
}

void MediaBrowserDirectoryView::RequestThumbnail(DirectoryRowRecord& record)
{
    const auto* parent = mRows.Find(record.mRow->GetParentRow());
    if (!parent || !record.mProvider)
        return;
    record.mPendingRequest = record.mProvider->RequestThumbnail(
        boost::make_shared<DirectoryViewThumbnailRequestData>(parent->mPath, record, kIconSize), mStation);
}

void MediaBrowserDirectoryView::OnDefaultContentReceived(const PVD::GetDefaultContentMessage& reply)
{
    if (!reply.mRequestData)
        return;
    const auto& path = reply.mRequestData->mPath;
    if (KRB::Failed(reply.mResult)) {
        CountAnsweredRequest(path);
        return;
    }

    const auto* request = dynamic_cast<const DirectoryViewContentRequestData*>(reply.mRequestData.get());

    // A row that is to stay closed must not be watched again.
    auto* record =
        request && (request->mOpenRow || mTree->IsRowOpen(request->mRow)) ? mRows.Find(request->mRow) : nullptr;
    if (record)
        record->mChildrenMayBeStale = false;

    if (IsVirtualListPath(path)) {
        auto items = *reply.mItems;
        if (path == PVD::kVolumeListPath && reply.mProvider &&
            mContentManagerPtr->GetConfiguration().mShowLibraryItemsInVolumeList)
            items.merge(reply.mProvider->GetProviderLibraryItems());
        UpdateRootContainer(path, items, reply.mProvider);
    } else if (record) {
        UpdateRowChildren(request->mRow, *reply.mItems, path, reply.mProvider);
    }

    if (request)
        ContinueAfterContent(*request);
    RestoreSavedChain();
    CountAnsweredRequest(path);
    BroadcastDisclosureChanged();
}

void MediaBrowserDirectoryView::ContinueAfterContent(const DirectoryViewContentRequestData& request)
{
    if (mRows.Find(request.mRow) && request.mOpenRow && !mTree->IsRowOpen(request.mRow)) {
        mTree->OpenRow(request.mRow);
        UpdateColumnWidth();
    }

    // A late reply must not take the user back to where they were when it was asked for.
    const auto selected = GetSelectedPath();
    if (!request.mSelectPath.empty() && (selected.empty() || selected == request.mSelectedAtRequest))
        SelectRowsWithPath(GetExistingFolderForPath(request.mSelectPath), request.mRow);

    if (!request.mRemainingContainers.empty())
        OpenContainerNameList(request.mRemainingContainers);
}

void MediaBrowserDirectoryView::RestoreSavedChain()
{
    if (!mRestoreSavedChain || !mContentManagerPtr->GetConfiguration().mRestoreSavedContainer)
        return;
    if (mSavedContainers.empty())
        mSavedContainers = ReadSavedContainerChain();
    OpenContainerNameList(mSavedContainers);
}

void MediaBrowserDirectoryView::CountAnsweredRequest(const UTF16String& path)
{
    // Any reply counts, but the wait doesn't end without the drives: whoever waits wants to open a folder below them.
    mLocalDrivesAnswered = mLocalDrivesAnswered || path == PVD::kVolumeListPath;
    if (mPendingRequestCount == 1 && !mLocalDrivesAnswered)
        return;
    if (mPendingRequestCount == 0 || --mPendingRequestCount > 0)
        return;
    if (const auto callback = mContentRequestsDoneCallback; vyrcore::IsInstalled(callback))
        (*callback)();
}

void MediaBrowserDirectoryView::OnPossibleContentReceived(const PVD::HasPossibleDirectoryContentMessage& reply)
{
    const auto* request = dynamic_cast<const DirectoryViewHasPossibleContentRequestData*>(reply.mRequestData.get());
    if (!request)
        return;
    mPossibleContentRequests.erase(request->mRequestID);

    // The row's children may have overtaken this reply.
    if (reply.mCanHaveContent && mRows.Find(request->mRow) && !request->mRow->HasChild()) {
        mTree->SetRowHasCustomChild(request->mRow, true);
        mTree->CloseRow(request->mRow);
    }
}

void MediaBrowserDirectoryView::OnThumbnailReceived(const PVD::GetThumbnailMessage& reply)
{
    const auto* request = dynamic_cast<const DirectoryViewThumbnailRequestData*>(reply.mRequestData.get());
    if (KRB::Failed(reply.mResult) || !request)
        return;
    auto* record = mRows.Find(request->mRow);
    if (!record || record->mItemKey != request->mItemKey)
        return;

    record->mThumbnail = reply.mFrame;
    record->mPendingRequest = nullptr;
    if (mTree->IsRowVisible(request->mRow))
        mTree->UI_Invalidate();
}

void MediaBrowserDirectoryView::RefreshNonEmptyDirectory(const UTF16String& path)
{
    if (!path.empty())
        RefreshDirectory(path);
}

void MediaBrowserDirectoryView::RefreshDirectory(const UTF16String& path)
{
    const RefreshScope scope;
    if (RefreshScope::IsNested())
        return;

    const auto rows = mRows.FindByPath(ToContainerPath(path));
    if (rows.empty())
        return;

    // Of several rows of one folder, each that is in use has to follow the change.
    TreeRows inUse;
    std::ranges::copy_if(rows, std::back_inserter(inUse),
                         [&](const auto& row) { return row->IsOpen() || mTree->IsRowSelected(row); });
    if (inUse.empty())
        inUse.push_back(rows.front());
    for (const auto& row : inUse)
        RefreshRow(row);
}

void MediaBrowserDirectoryView::RefreshRow(const TreeRowPtr& row)
{
    auto* record = mRows.Find(row);
    if (!record)
        return;
    RequestThumbnail(*record);
    if (row->GetParentRow())
        mTree->SetRowHasCustomChild(row, false);
    RequestRowContent(row, GetSelectedPath());
}

void MediaBrowserDirectoryView::OnVersionChanged(const UTF16String& path, const TypeErasedValue& state)
{
    if (state == mContentManagerPtr->GetProviderStateForPath(path))
        RefreshDirectory(path);
}

void MediaBrowserDirectoryView::OnVolumeChanged()
{
    RequestDefaultContent(PVD::kVolumeListPath);
    RequestDefaultContent(PVD::kNetworkVolumeListPath);
}

void MediaBrowserDirectoryView::OnFavoritesChanged()
{
    RequestDefaultContent(PVD::kFavoritesListPath);
}

void MediaBrowserDirectoryView::RefreshServerList()
{
    if (mContentManagerPtr->GetConfiguration().mShowServerList)
        RequestDefaultContent(PVD::kKTServerListPath);
}

void MediaBrowserDirectoryView::OnVisibilityChanged(bool visible)
{
    mIsVisible = visible;
    for (const auto& row : mRows.FollowVisibility(visible))
        RefreshRow(row);
}

void MediaBrowserDirectoryView::MonitorRowPath(const TreeRowPtr& row, PVD::ProviderWrapper* provider,
                                               Monitoring monitoring)
{
    auto* record = mRows.Find(row);
    if (!record || !record->mProvider)
        return;
    if (monitoring == Monitoring::Always || record->mProvider->ShouldMonitorPath(record->mPath))
        record->StartMonitoring(provider, mIsVisible);
}

void MediaBrowserDirectoryView::StopMonitoringRow(const TreeRowPtr& row)
{
    if (auto* record = mRows.Find(row))
        record->StopMonitoring();
}

void MediaBrowserDirectoryView::StopMonitoringParentRow(const TreeRowPtr& row)
{
    // An open parent still shows its other children, so it stays watched.
    if (const auto parent = row->GetParentRow(); parent && !parent->IsOpen())
        StopMonitoringRow(parent);
}

} // namespace vyrmediabrowser
