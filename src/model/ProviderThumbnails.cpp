#include "model/ProviderThumbnails.h"

#include <PVD/ProviderWrapper.h>

#include <algorithm>

namespace vyrmediabrowser {

ProviderThumbnails::ProviderThumbnails(ImmutableString station)
    : mStation(std::move(station))
{}

void ProviderThumbnails::Request(const PVD::ProviderWrapper& provider, const UTF16String& container,
                                 const PVD::ItemMap::value_type& item, KRB::ParamDimension size)
{
    const auto& [key, fields] = item;
    const auto data = boost::make_shared<PVD::ProviderThumbnailRequestData>(
        container, key, fields.Get(PVD::kStateField), size.width, size.height);
    mThumbnailRequests[data.get()] = provider.RequestThumbnail(data, mStation);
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
