#include <vyrmediabrowser/MediaBrowserContentManager.h>

#include "model/ContentTable.h"
#include "model/ItemInfoCache.h"
#include "model/ProjectItemRequestor.h"
#include "model/ProviderThumbnails.h"

#include <KRB/Paths.h>
#include <PVD/ProviderWrapper.h>

#include <algorithm>

namespace vyrmediabrowser {

const PVD::ProviderWrapper* MediaBrowserContentManager::GetCurrentProvider() const
{
    return mCurrentProvider;
}

UTF16String MediaBrowserContentManager::GetCurrentProviderIdentification() const
{
    const PVD::ProviderWrapper* provider = mCurrentProvider;
    return provider ? provider->GetIdentification() : UTF16String(kNoProvider);
}

PVD::ProviderWrapper* MediaBrowserContentManager::FindProvider(const UTF16String& providerID) const
{
    const auto found = std::ranges::find(mProviders, providerID, &PVD::ProviderWrapper::GetIdentification);
    return found != mProviders.end() ? *found : nullptr;
}

std::vector<UTF16String> MediaBrowserContentManager::GetDefaultFieldList(const UTF16String& providerID) const
{
    const auto* provider = FindProvider(providerID);
    return provider ? provider->GetDefaultFieldList() : std::vector<UTF16String>();
}

PVD::FieldLabelMap MediaBrowserContentManager::GetFieldLabelList(const UTF16String& providerID) const
{
    const auto* provider = FindProvider(providerID);
    return provider ? provider->GetFieldLabelList() : PVD::FieldLabelMap();
}

PVD::FieldSet MediaBrowserContentManager::GetFieldList(const UTF16String& providerID) const
{
    const auto* provider = FindProvider(providerID);
    return provider ? provider->GetFieldList() : PVD::FieldSet();
}

std::uint32_t MediaBrowserContentManager::GetMaximumThumbnailHeight(std::uint32_t height,
                                                                    const UTF16String& providerID) const
{
    const auto* provider = FindProvider(providerID);
    return provider ? provider->GetMaximumThumbnailHeight(height) : 0;
}

bool MediaBrowserContentManager::ShouldCheckFilter(const UTF16String& providerID) const
{
    const auto* provider = FindProvider(providerID);
    return provider && provider->ShouldCheckFilter();
}

ItemHandle MediaBrowserContentManager::FindItem(const UTF16String& itemKey) const
{
    return mContentItems->FindByKey(itemKey);
}

bool MediaBrowserContentManager::IsFolder(const UTF16String& path) const
{
    const ItemHandle item = mContentItems->FindByPath(path);
    return item ? item.IsFolder() : KRB::PathUtils::IsDirectory(path);
}

TypeErasedValue MediaBrowserContentManager::QueryFieldValue(const UTF16String& itemKey, const UTF16String& field) const
{
    const ItemHandle item = FindItem(itemKey);
    return item ? item.GetFields().Get(field) : TypeErasedValue();
}

TypeErasedValue MediaBrowserContentManager::GetPathState(const UTF16String& itemKey) const
{
    return QueryFieldValue(itemKey, PVD::kStateField);
}

TypeErasedValue MediaBrowserContentManager::GetProviderStateForPath(const UTF16String& path) const
{
    if (path == mCurrentPath)
        return mProviderState;
    const ItemHandle item = mContentItems->FindByPath(path);
    return item ? item.GetState() : TypeErasedValue();
}

void MediaBrowserContentManager::GetProviderStatesForPaths(const std::vector<UTF16String>& paths,
                                                           std::vector<TypeErasedValue>& states) const
{
    for (const auto& path : paths)
        states.push_back(GetProviderStateForPath(path));
}

TXV::VideoFrameRef MediaBrowserContentManager::GetCachedThumbnail(const UTF16String& itemKey) const
{
    return mThumbnails->FindBest(itemKey, GetThumbnailSize().width);
}

KRB::Timecode MediaBrowserContentManager::GetItemDurationTimecode(const UTF16String& path) const
{
    return mItemInfoCache->GetItemDurationTimecode(path);
}

std::int64_t MediaBrowserContentManager::GetItemFilesSize(const UTF16String& path) const
{
    return mItemInfoCache->GetItemFilesSize(path);
}

std::int64_t MediaBrowserContentManager::GetFolderSubItemsCount(const UTF16String& path) const
{
    return mItemInfoCache->GetFolderSubItemsCount(path);
}

std::vector<UTF16String> MediaBrowserContentManager::GetItemExtraPaths(const UTF16String& path) const
{
    return mItemInfoCache->GetItemExtraPaths(path);
}

void MediaBrowserContentManager::UpdateItemDurationTimecode(const UTF16String& path, const KRB::Timecode& duration)
{
    mItemInfoCache->UpdateItemDurationTimecode(mItemInfoCache->GetGeneration(), path, duration);
}

void MediaBrowserContentManager::RequestProjectItems(const std::vector<UTF16String>& paths,
                                                     ProjectItemsCompletion completion, GetProjectItem_Intent intent)
{
    mProjectItemRequestor->RequestProjectItems(paths, mCurrentProvider, std::move(completion), intent);
}

ProjectItemRequestFunction MediaBrowserContentManager::MakeProjectItemRequestFunction()
{
    return [self = shared_from_this()](const std::vector<UTF16String>& paths, ProjectItemsCompletion completion,
                                       GetProjectItem_Intent intent) {
        self->RequestProjectItems(paths, std::move(completion), intent);
    };
}

} // namespace vyrmediabrowser
