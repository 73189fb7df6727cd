#include <vyrmediabrowser/MediaBrowserContentManager.h>

#include "model/ContentFilters.h"
#include "model/ContentTable.h"
#include "model/ItemInfoCalculator.h"
#include "model/PathMonitor.h"
#include "model/ProjectItemRequestor.h"
#include "model/ProviderThumbnails.h"

#include <PVD/ProviderHost.h>
#include <PVD/ProviderWrapper.h>

namespace vyrmediabrowser {
namespace {

PVD::FieldSet& OverallFieldList()
{
    static PVD::FieldSet sFields;
    return sFields;
}

PVD::SharedItemMap WithLibraryItems(PVD::ItemMap items, const PVD::ProviderWrapper& provider)
{
    items.merge(provider.GetProviderLibraryItems());
    return boost::make_shared<const PVD::ItemMap>(std::move(items));
}

} // namespace

PVD::FieldSet MediaBrowserContentManager::GetOverallFieldList()
{
    return OverallFieldList();
}

void MediaBrowserContentManager::OnContentChanged(const PVD::GetContentMessage& reply)
{
    if (KRB::Failed(reply.mResult) || reply.mPath != mCurrentPath || reply.mFields.empty() || !reply.mProvider)
        return;
    const PVD::ProviderWrapper& provider = *reply.mProvider;

    const bool showLibraries = mConfiguration.mShowLibraryItemsInVolumeList && mCurrentPath == PVD::kVolumeListPath;
    const PVD::SharedItemMap items = showLibraries ? WithLibraryItems(*reply.mItems, provider) : reply.mItems;
    mPreviousPath = mCurrentPath;
    mContentItems = std::make_unique<ContentTable>(items);
    ApplyFilters();
    OverallFieldList() = reply.mFields;
    ClearProjectItems();

    const bool fromDefaultProvider = PVD::ProviderHost::IsDefaultDirectoryAssetProvider(provider.GetIdentification());
    MonitorContent(fromDefaultProvider);
    ClearItemInfo("vyrmediabrowser::MediaBrowserContentManager::OnContentChanged");
    MeasureContent(fromDefaultProvider);

    mThumbnails->KeepOnly(*items);
    mThumbnails->Request(provider, mCurrentPath, items, GetThumbnailSize(), ProviderThumbnails::Wanted::All);

    mContentState = ContentState::ContentArrived;
    NotifyInvalidateContent();
    NotifyContentUpdated();
    NotifyEndGetContentProgress();
    NotifyContentChanged();
    NotifyUpdateProviderState();
}

/// The default provider shows only what lies directly in the container; any other may show what lies deeper.
void MediaBrowserContentManager::MonitorContent(bool fromDefaultProvider)
{
    mMonitor->StopMonitoring();

    const PVD::ProviderWrapper* provider = mCurrentProvider;
    const bool monitored = provider && provider->ShouldMonitorPath(mCurrentPath);
    if (monitored)
        mMonitor->StartMonitoringContainer(mCurrentPath);
    if (fromDefaultProvider)
        return;

    if (const auto& items = mContentItems->GetItems(); !items->empty())
        mMonitor->WatchFoldersOfItems(mCurrentPath, items);
    else if (monitored)
        mMonitor->WatchAllFolders(mCurrentPath);
}

void MediaBrowserContentManager::MeasureContent(bool fromDefaultProvider)
{
    if (!mItemInfoCalculator)
        return;
    const auto files = mItemInfoCalculator->Measure(*mContentItems->GetItems(), /*forceSidecar=*/fromDefaultProvider);
    const ItemInfoDestination destination{mItemInfoCache, mItemInfoCache->GetGeneration(), mStation};
    for (const PVD::ItemFields& file : files) {
        mProjectItemRequestor->RequestProjectItemsAtLeisure(file.GetPath(), mCurrentProvider,
                                                            MakeDurationCompletion(destination, file));
    }
}

void MediaBrowserContentManager::OnCheckStatusChanged(bool anyChecked)
{
    // With everything checked there is nothing to put first.
    if (mItemInfoCalculator && anyChecked && mSavedChecked.size() != mContentItems->GetItems()->size())
        mItemInfoCalculator->MoveToFront(mSavedChecked);
}

void MediaBrowserContentManager::OnThumbnailReceived(const PVD::GetThumbnailMessage& reply)
{
    mThumbnails->OnAnswered(reply);
    if (KRB::Failed(reply.mResult) || !reply.mFrame || reply.mRequestData->mPath != mCurrentPath)
        return;
    const PVD::ProviderThumbnailRequestData& request = *reply.mRequestData;
    mThumbnails->Store(request.mItemKey, request.mSize.width, reply.mFrame);
    NotifyRefreshThumbnail(request.mItemKey);
}

void MediaBrowserContentManager::ActivateView()
{
    if (mCheckBoxMode) {
        MergeCheckedLists(mAccumulatedChecked, mSavedChecked, mFilteredItems);
        mSavedChecked = mAccumulatedChecked;
    }

    const ContentState state = mContentState;
    if (state == ContentState::ProviderChosen || state == ContentState::ContentArrived)
        NotifyProviderChanged(UTF16String(kNoProvider), GetCurrentProviderIdentification());
    if (state == ContentState::ContentArrived)
        NotifyContentUpdated();

    if (const PVD::ProviderWrapper* provider = mCurrentProvider) {
        mThumbnails->Request(*provider, mCurrentPath, mContentItems->GetItems(), GetThumbnailSize(),
                             ProviderThumbnails::Wanted::Missing);
    }
}

void MediaBrowserContentManager::SetFileTypeFilter(QRW::ExtensionSet extensions, QRW::FileTypeCodeSet fileTypeCodes)
{
    mFileTypeFilter = std::move(extensions);
    mFileTypeCodes = std::move(fileTypeCodes);
    if (!mCurrentPath.empty())
        RefilterContents();
}

void MediaBrowserContentManager::RefilterContents()
{
    if (mCheckBoxMode && vyrcore::IsInstalled(mHandlers.mGetCheckedCallback)) {
        ItemList checked;
        (*mHandlers.mGetCheckedCallback)(checked);
        MergeCheckedLists(mSavedChecked, checked, mFilteredItems);
        mAccumulatedChecked = mSavedChecked;
        ClearSavedSelection();
    }
    ApplyFilters();
    NotifyInvalidateContent();
    NotifyContentUpdated();
}

void MediaBrowserContentManager::ApplyFilters()
{
    const PVD::ProviderWrapper* provider = mCurrentProvider;
    const bool checkFileType = provider && provider->ShouldCheckFilter();
    const PVD::SharedItemMap& items = mContentItems->GetItems();

    mFilteredItems.clear();
    for (const auto& item : *items) {
        if (MatchesSearchString(mSearchString, item.second, mSearchAppliesToDirectories) &&
            (!checkFileType || CheckFileTypeFilter(mFileTypeFilter, item.second)))
            mFilteredItems.emplace_back(items, item);
    }
}

void MediaBrowserContentManager::ClearSavedSelection()
{
    mSavedSelection.clear();
    mSavedSelectionEnds = {};
    ++mSavedSelectionClears;
}

void MediaBrowserContentManager::ClearSavedSelectionLists()
{
    ClearSavedSelection();
    mSavedChecked.clear();
}

void MediaBrowserContentManager::ClearContents()
{
    NotifyClearContent();
    ClearCaches();
    mPreviousPath.clear();
    mFilteredItems.clear();
    mContentItems = std::make_unique<ContentTable>();
    ClearItemInfo("vyrmediabrowser::MediaBrowserContentManager::ClearContents");
}

void MediaBrowserContentManager::ClearCaches()
{
    mThumbnails->Clear();
    ClearProjectItems();
}

void MediaBrowserContentManager::ClearProjectItems()
{
    mProjectItemRequestor->AbortAllRequest();
    mProjectItemRequestor->ClearCache();
}

void MediaBrowserContentManager::ClearItemInfo(const char* lockTag)
{
    if (mItemInfoCalculator)
        mItemInfoCalculator->AbortAll();
    // Without a calculator too: the thumbnails bring the durations, and what they brought of a file that has changed
    // since it was read must not outlast it.
    mItemInfoCache->Clear(lockTag);
}

} // namespace vyrmediabrowser
