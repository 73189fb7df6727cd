#include <vyrmediabrowser/MediaBrowserContentManager.h>

#include "model/ContentMessages.h"
#include "model/ContentTable.h"
#include "model/DirectoryProviderList.h"
#include "model/ItemInfoCalculator.h"
#include "model/PathMonitor.h"
#include "model/ProjectItemRequestor.h"
#include "model/ProviderThumbnails.h"

#include <vyrmediabrowser/Messages.h>

#include <TXV/Messages.h>

namespace vyrmediabrowser {

ContentManagerPtr MediaBrowserContentManager::Create(const MediaBrowserConfiguration* configuration,
                                                     Callback<ProgressSignature> onProgress,
                                                     Callback<UnavailableSignature> onUnavailable, bool checkBoxMode,
                                                     bool selectionInfoMode)
{
    auto manager = vyrcore::threads::MakeMainThreadShared<MediaBrowserContentManager>(CreationKey(), configuration,
                                                                                      checkBoxMode, selectionInfoMode);
    manager->SetGetContentProgressCallback(std::move(onProgress));
    manager->SetGetContentUnavailableCallback(std::move(onUnavailable));
    return manager;
}

MediaBrowserContentManager::MediaBrowserContentManager(CreationKey, const MediaBrowserConfiguration* configuration,
                                                       bool checkBoxMode, bool selectionInfoMode)
    : mConfiguration(configuration ? *configuration : MediaBrowserConfiguration())
    , mCheckBoxMode(checkBoxMode)
    , mContentItems(std::make_unique<ContentTable>())
    , mDirectoryProviderList(std::make_unique<DirectoryProviderList>(mConfiguration.mDefaultProviderID.empty()))
    , mThumbnails(std::make_unique<ProviderThumbnails>(mStation))
    , mMonitor(std::make_unique<PathMonitor>([this](const UTF16String& path) { return GetProviderStateForPath(path); }))
    , mProjectItemRequestor(vyrcore::utility::MakeRef<ProjectItemRequestor>())
    , mItemInfoCache(boost::make_shared<ItemInfoCache>())
    , mItemInfoCalculator(selectionInfoMode ? std::make_unique<ItemInfoCalculator>(mItemInfoCache, mStation.GetID())
                                            : nullptr)
{
    KRB::StationUtils::AddListener(KRB::kStation_DirectoryChange, this);
    KRB::StationUtils::AddListener(mStation, this);
}

MediaBrowserContentManager::~MediaBrowserContentManager()
{
    Shutdown();
}

void MediaBrowserContentManager::Shutdown()
{
    AbortRequests();
    ClearCaches();
    mMonitor->StopMonitoring();
    mMonitor->StopMonitoringContainer();
    mCurrentPath.clear();
    SaveState();

    KRB::StationUtils::RemoveListener(KRB::kStation_DirectoryChange, this);
    KRB::StationUtils::RemoveListener(mStation, this);
}

void MediaBrowserContentManager::SaveState()
{
    // The list saves itself as it goes. That must be now: a menu command may keep the manager for much longer.
    mDirectoryProviderList = std::make_unique<DirectoryProviderList>(/*persistent=*/false);
}

void MediaBrowserContentManager::SaveProviderChoices()
{
    mDirectoryProviderList->SaveChanges();
}

void MediaBrowserContentManager::GetMediaBrowserConfiguration(MediaBrowserConfiguration& configuration) const
{
    configuration = mConfiguration;
}

void MediaBrowserContentManager::OnStationMessage(const KRB::Message& message)
{
    // A callback may close the panel. And once a worker has dropped the last reference, only destruction is left.
    const ContentManagerPtr self = weak_from_this().lock();
    if (!self)
        return;

    if (const auto* thumbnail = message.As<PVD::GetThumbnailMessage>())
        OnThumbnailReceived(*thumbnail);
    else if (const auto* providers = message.As<PVD::GetProviderListMessage>())
        OnProviderListChanged(*providers);
    else if (const auto* content = message.As<PVD::GetContentMessage>())
        OnContentChanged(*content);
    else if (const auto* directory = message.As<TXV::DirectoryChangedMessage>())
        OnDirectoryChanged(directory->mPath);
    else if (const auto* version = message.As<PVD::VersionChangedMessage>())
        OnVersionChanged(version->mPath, version->mProviderState);
    else if (const auto* visibility = message.As<MediaBrowserVisibilityChangedMessage>())
        OnVisibilityChanged(visibility->mVisible);
    else if (const auto* checks = message.As<MediaBrowserCheckStatusChanged>())
        OnCheckStatusChanged(checks->mAnyChecked);
    else if (const auto* size = message.As<MediaBrowserFileSizeUpdated>(); size && mItemInfoCalculator)
        mItemInfoCalculator->OnFileSizeUpdated(size->mPath);
    else if (const auto* count = message.As<MediaBrowserSubItemsUpdated>(); count && mItemInfoCalculator)
        mItemInfoCalculator->OnSubItemsUpdated(count->mPath);
}

} // namespace vyrmediabrowser
