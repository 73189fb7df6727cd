#include "model/ProviderThumbnails.h"

#include <PVD/ProviderWrapper.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

// Many screenfuls, and yet only a millisecond or two of work.
constexpr int kBatchSize = 1000;

} // namespace

ProviderThumbnails::ProviderThumbnails(ImmutableString station)
    : mStation(std::move(station))
{}

void ProviderThumbnails::Request(const PVD::ProviderWrapper& provider, UTF16String container, PVD::SharedItemMap items,
                                 KRB::ParamDimension size, Wanted wanted)
{
    const auto first = items->begin();
    RequestBatch({&provider, std::move(container), std::move(items), first, size, wanted});
}

void ProviderThumbnails::RequestBatch(Order order)
{
    for (int i = 0; i < kBatchSize && order.mNext != order.mItems->end(); ++i) {
        const auto& [key, fields] = *order.mNext++;
        if (order.mWanted == Wanted::Missing && Contains(key, order.mSize.width))
            continue;
        const auto data = boost::make_shared<PVD::ProviderThumbnailRequestData>(
            order.mContainer, key, fields.Get(PVD::kStateField), order.mSize.width, order.mSize.height);
        mThumbnailRequests[data.get()] = order.mProvider->RequestThumbnail(data, mStation);
    }
    if (order.mNext == order.mItems->end())
        return;

    // In the lane of the replies, so that those given at once are dealt with first and the next batch has their memory.
    vyrcore::threads::AsyncCallFromMainThread(
        [weak = mWeakFactory->GetWeakPtr(), order = std::move(order)] {
            if (ProviderThumbnails* self = weak.Get())
                self->RequestBatch(order);
        },
        vyrcore::threads::Lane::Background);
}

void ProviderThumbnails::OnAnswered(const PVD::GetThumbnailMessage& reply)
{
    mThumbnailRequests.erase(reply.mRequestData.get());
}

void ProviderThumbnails::AbortThumbnailRequests()
{
    for (const auto& [data, request] : mThumbnailRequests)
        request->Abort();
    mThumbnailRequests.clear();
    mWeakFactory.emplace(this);
}

void ProviderThumbnails::Store(const UTF16String& itemKey, std::uint32_t width, TXV::VideoFrameRef frame)
{
    Thumbnails& thumbnails = mThumbnailCache[itemKey];
    if (const auto earlier = std::ranges::find(thumbnails, width, &Thumbnail::mWidth); earlier != thumbnails.end())
        earlier->mFrame = std::move(frame);
    else
        thumbnails.push_back({width, std::move(frame)});
}

bool ProviderThumbnails::Contains(const UTF16String& itemKey, std::uint32_t width) const
{
    const auto entry = mThumbnailCache.find(itemKey);
    return entry != mThumbnailCache.end() && std::ranges::count(entry->second, width, &Thumbnail::mWidth) > 0;
}

TXV::VideoFrameRef ProviderThumbnails::FindBest(const UTF16String& itemKey, std::uint32_t width) const
{
    const auto entry = mThumbnailCache.find(itemKey);
    if (entry == mThumbnailCache.end())
        return nullptr;
    const Thumbnails& thumbnails = entry->second;
    if (const auto exact = std::ranges::find(thumbnails, width, &Thumbnail::mWidth); exact != thumbnails.end())
        return exact->mFrame;
    return std::ranges::min_element(thumbnails, {}, &Thumbnail::mWidth)->mFrame;
}

void ProviderThumbnails::KeepOnly(const PVD::ItemMap& items)
{
    std::erase_if(mThumbnailCache, [&](const auto& entry) { return !items.contains(entry.first); });
}

} // namespace vyrmediabrowser
