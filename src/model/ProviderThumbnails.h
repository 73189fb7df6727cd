#pragma once

#include <vyrmediabrowser/Types.h>

#include <PVD/Requests.h>

#include <boost/container/small_vector.hpp>

#include <unordered_map>

namespace vyrmediabrowser {

/// The pictures that a provider gives for the items of the open container: those asked for, and those received.
/// User-interface thread only.
class ProviderThumbnails
{
public:
    /// The replies go to that station, whose listener hands them to `OnAnswered` and `Store`.
    explicit ProviderThumbnails(ImmutableString station);

    void Request(const PVD::ProviderWrapper& provider, const UTF16String& container,
                 const PVD::ItemMap::value_type& item, KRB::ParamDimension size);
    void OnAnswered(const PVD::GetThumbnailMessage& reply);
    void AbortThumbnailRequests();

    void Store(const UTF16String& itemKey, std::uint32_t width, TXV::VideoFrameRef frame);
    bool Contains(const UTF16String& itemKey, std::uint32_t width) const;
    /// The frame of that width, else the item's narrowest, else nothing.
    TXV::VideoFrameRef FindBest(const UTF16String& itemKey, std::uint32_t width) const;
    /// Drops the frames of every other item.
    void KeepOnly(const PVD::ItemMap& items);
    void Clear() { mThumbnailCache.clear(); }

private:
    struct Thumbnail
    {
        std::uint32_t mWidth;
        TXV::VideoFrameRef mFrame;
    };
    /// An item has one for each content view that has shown it.
    static constexpr std::size_t kUsualWidthCount = 2;
    using Thumbnails = boost::container::small_vector<Thumbnail, kUsualWidthCount>;

    const ImmutableString mStation;
    std::unordered_map<const PVD::RequestData*, PVD::ProviderRequestRef> mThumbnailRequests;
    std::unordered_map<UTF16String, Thumbnails> mThumbnailCache;
};

} // namespace vyrmediabrowser
