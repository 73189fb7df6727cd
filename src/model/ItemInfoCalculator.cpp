#include "model/ItemInfoCalculator.h"

namespace vyrmediabrowser {

using namespace vyrcore::threads;

ItemInfoCalculator::IndexedQueue::IndexedQueue()
    : mQueue(TaskQueue::Create(CreateSubExecutor(CreateIOBoundExecutor(), kNoThreadLimit), kNoThreadLimit))
{}

void ItemInfoCalculator::IndexedQueue::Add(const UTF16String& path, const TaskRequestRef& request)
{
    mPendingRequests[path] = request;
    mQueue->AddRequest(request);
}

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

ItemInfoCalculator::ItemInfoCalculator(ItemInfoDestination destination)
    : mDestination(std::move(destination))
{}

ItemInfoCalculator::~ItemInfoCalculator()
{
    AbortAll();
}

void ItemInfoCalculator::RequestFileSize(const PVD::ItemFields& item, bool forceSidecar)
{
    const auto request = KRB::Make<FileSizeCalcRequest>();
    request->Initialize(mDestination, item, forceSidecar);
    mFileSizes.Add(item.GetPath(), request);
}

void ItemInfoCalculator::RequestSubItemsCount(const PVD::ItemFields& item)
{
    mSubItems.Add(item.GetPath(), KRB::Make<SubItemsCalcRequest>(mDestination, item.GetPath()));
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
