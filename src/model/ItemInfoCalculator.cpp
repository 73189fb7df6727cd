#include "model/ItemInfoCalculator.h"

namespace vyrmediabrowser {

using namespace vyrcore::threads;

ItemInfoCalculator::IndexedQueue::IndexedQueue()
    : mQueue(TaskQueue::Create(CreateSubExecutor(CreateIOBoundExecutor(), kNoThreadLimit), kNoThreadLimit))
{}

void ItemInfoCalculator::IndexedQueue::MoveToFront(const UTF16String& path)
{
    if (const auto entry = mPendingRequests.find(path); entry != mPendingRequests.end() && !entry->second->IsDone())
        mQueue->AddRequestAt(entry->second, WorkQueue::Position::Front);
}

void ItemInfoCalculator::IndexedQueue::AbortAll()
{
    mQueue->AbortAll();
    mPendingRequests.clear();
}

ItemInfoCalculator::ItemInfoCalculator(ItemInfoCachePtr cache, ImmutableString station)
    : mCache(std::move(cache))
    , mStation(std::move(station))
{}

ItemInfoCalculator::~ItemInfoCalculator()
{
    AbortAll();
}

std::vector<PVD::ItemFields> ItemInfoCalculator::Measure(const PVD::ItemMap& items, bool forceSidecar)
{
    const ItemInfoDestination destination{mCache, mCache->GetGeneration(), mStation};
    std::vector<PVD::ItemFields> files;
    std::vector<TaskRequestRef> sizes;
    std::vector<TaskRequestRef> counts;
    for (const auto& [key, item] : items) {
        const UTF16String& path = item.GetPath();
        if (item.IsFolder()) {
            mSubItems.mPendingRequests[path] = counts.emplace_back(KRB::Make<SubItemsCalcRequest>(destination, path));
        } else {
            const auto request = KRB::Make<FileSizeCalcRequest>();
            request->Initialize(destination, item, forceSidecar);
            mFileSizes.mPendingRequests[path] = sizes.emplace_back(request);
            files.push_back(item);
        }
    }
    mFileSizes.mQueue->AddRequests(sizes);
    mSubItems.mQueue->AddRequests(counts);
    return files;
}

void ItemInfoCalculator::MoveToFront(const ItemList& items)
{
    if (mFileSizes.mPendingRequests.empty() && mSubItems.mPendingRequests.empty())
        return;
    for (const auto& [path, key] : items) {
        mFileSizes.MoveToFront(path);
        mSubItems.MoveToFront(path);
    }
}

void ItemInfoCalculator::AbortAll()
{
    mFileSizes.AbortAll();
    mSubItems.AbortAll();
}

} // namespace vyrmediabrowser
