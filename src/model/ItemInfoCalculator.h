#pragma once

#include "model/ItemInfoRequests.h"

namespace vyrmediabrowser {

/// The two queues on which file sizes and sub-item counts are computed. User-interface thread only.
class ItemInfoCalculator
{
public:
    /// The results go into that cache, and are announced on that station.
    ItemInfoCalculator(ItemInfoCachePtr cache, ImmutableString station);
    /// Waits for the requests that are running, which it has told to stop.
    ~ItemInfoCalculator();

    /// Queues a sub-item count for each folder and a size for everything else, and returns the latter items.
    std::vector<PVD::ItemFields> Measure(const PVD::ItemMap& items, bool forceSidecar);

    /// The path's result has been announced.
    void OnFileSizeUpdated(const UTF16String& path) { mFileSizes.mPendingRequests.erase(path); }
    void OnSubItemsUpdated(const UTF16String& path) { mSubItems.mPendingRequests.erase(path); }

    /// Puts each item's request, if it still waits, first in its queue; so the last item ends up foremost.
    void MoveToFront(const ItemList& items);
    void AbortAll();

private:
    struct IndexedQueue
    {
        IndexedQueue();
        void MoveToFront(const UTF16String& path);
        void AbortAll();

        TaskQueuePtr mQueue;
        /// By path: those that are queued and not yet announced.
        std::unordered_map<UTF16String, TaskRequestRef> mPendingRequests;
    };

    const ItemInfoCachePtr mCache;
    const ImmutableString mStation;
    IndexedQueue mFileSizes;
    IndexedQueue mSubItems;
};

} // namespace vyrmediabrowser
