#include "model/ItemInfoCache.h"

namespace vyrmediabrowser {

using Lock = vyrcore::threads::RecursiveMutex::ScopedLock;

template <class T>
T ItemInfoCache::Read(const UTF16String& path, T ContentItem::*field, const char* lockTag) const
{
    const Lock lock(mItemInfoMutex, lockTag);
    const auto entry = mItems.find(path);
    return entry != mItems.end() ? entry->second.*field : ContentItem().*field;
}

ItemInfoCache::Generation ItemInfoCache::GetGeneration() const
{
    const Lock lock(mItemInfoMutex);
    return mGeneration;
}

KRB::Timecode ItemInfoCache::GetItemDurationTimecode(const UTF16String& path) const
{
    return Read(path, &ContentItem::mDuration, "vyrmediabrowser::MediaBrowserContentManager::GetItemDurationTimeode");
}

std::int64_t ItemInfoCache::GetItemFilesSize(const UTF16String& path) const
{
    return Read(path, &ContentItem::mFilesSize, "vyrmediabrowser::MediaBrowserContentManager::GetItemFilesSize");
}

std::int64_t ItemInfoCache::GetFolderSubItemsCount(const UTF16String& path) const
{
    return Read(path, &ContentItem::mSubItemsCount,
                "vyrmediabrowser::MediaBrowserContentManager::GetFolderSubItemsCount");
}

std::vector<UTF16String> ItemInfoCache::GetItemExtraPaths(const UTF16String& path) const
{
    return Read(path, &ContentItem::mExtraPaths, "vyrmediabrowser::MediaBrowserContentManager::GetItemExtraPaths");
}

void ItemInfoCache::UpdateItemDurationTimecode(Generation generation, const UTF16String& path,
                                               const KRB::Timecode& duration)
{
    const Lock lock(mItemInfoMutex, "vyrmediabrowser::MediaBrowserContentManager::UpdateItemDurationTimecode");
    if (generation != mGeneration)
        return;
    KRB::Timecode& known = mItems[path].mDuration;
    if (duration.GetTime() != vyrmediatypes::kTime_Invalid || known.GetTime() == vyrmediatypes::kTime_Invalid)
        known = duration;
}

void ItemInfoCache::UpdateFolderSubItemsCount(Generation generation, const UTF16String& path, std::int64_t count)
{
    const Lock lock(mItemInfoMutex, "vyrmediabrowser::MediaBrowserContentManager::UpdateFolderSubItemsCount");
    if (generation == mGeneration)
        mItems[path].mSubItemsCount = count;
}

void ItemInfoCache::UpdateExtraPaths(Generation generation, const UTF16String& path, std::int64_t bytes,
                                     std::vector<UTF16String> extraPaths)
{
    const Lock lock(mItemInfoMutex, "vyrmediabrowser::MediaBrowserContentManager::UpdateExtraPaths");
    if (generation != mGeneration)
        return;
    ContentItem& item = mItems[path];
    item.mFilesSize = bytes;
    item.mExtraPaths = std::move(extraPaths);
}

void ItemInfoCache::Clear(const char* lockTag)
{
    const Lock lock(mItemInfoMutex, lockTag);
    mItems.clear();
    ++mGeneration;
}

} // namespace vyrmediabrowser
