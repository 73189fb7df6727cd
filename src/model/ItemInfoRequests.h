#pragma once

#include "model/ItemInfoCache.h"
#include "model/TaskQueue.h"

#include <vyrmediabrowser/MenuEntryHandler.h>

#include <PVD/Items.h>

/// The background work that fills an `ItemInfoCache`.
namespace vyrmediabrowser {

/// Where a request puts its result, and announces it.
struct ItemInfoDestination
{
    ItemInfoCachePtr mCache;
    ItemInfoCache::Generation mGeneration = 0;
    ImmutableString mStation;
};

/// Adds up the sizes of a file and its companions, and posts `MediaBrowserFileSizeUpdated`.
class FileSizeCalcRequest final : public KRB::Implements<FileSizeCalcRequest, ITaskRequest>
{
public:
    static constexpr KRB::Guid kClassID = KRB::Guid::StringToGUID("2C7F4A91-B05E-4D36-98A1-E64D03F7B5C8");

    /// With `forceSidecar`, an XMP sidecar counts even for a format that keeps its metadata in a way of its own.
    void Initialize(ItemInfoDestination destination, PVD::ItemFields item, bool forceSidecar);
    void Process() override;

private:
    std::set<UTF16String> FindCompanions() const;

    ItemInfoDestination mDestination;
    PVD::ItemFields mItem;
    bool mForceSidecar = false;
};

/// Counts the entries of a folder, and posts `MediaBrowserSubItemsUpdated`; nothing for a folder that has gone.
class SubItemsCalcRequest final : public KRB::Implements<SubItemsCalcRequest, ITaskRequest>
{
public:
    static constexpr KRB::Guid kClassID = KRB::Guid::StringToGUID("B8590D2E-64F3-4A7C-81DB-9F2A75C6E340");

    SubItemsCalcRequest(ItemInfoDestination destination, UTF16String path);
    void Process() override;

private:
    const ItemInfoDestination mDestination;
    const UTF16String mPath;
};

/// Stores the duration of the first project item as the item's, unless the cache has been cleared meanwhile,
/// and posts `MediaBrowserClipDurationUpdated`.
ProjectItemsCompletion MakeDurationCompletion(ItemInfoDestination destination, PVD::ItemFields item);

} // namespace vyrmediabrowser
