#pragma once

#include <vyrmediabrowser/Types.h>

#include <PVD/Requests.h>
#include <vyrcore/WeakPtr.h>

#include <boost/container/small_vector.hpp>

#include <optional>
#include <unordered_map>

namespace vyrmediabrowser {

/// The pictures that a provider gives for the items of the open container: those asked for, and those received.
/// User-interface thread only.
class ProviderThumbnails
{
public:
    /// The replies go to that station, whose listener hands them to `OnAnswered` and `Store`.
    explicit ProviderThumbnails(ImmutableString station);

    enum class Wanted { All, Missing };

    /// Asks for the items' pictures in key order: for the first thousand at once, and for the rest of a huge
    /// container in further batches, between which the window paints and takes input.
    void Request(const PVD::ProviderWrapper& provider, UTF16String container, PVD::SharedItemMap items,
                 KRB::ParamDimension size, Wanted wanted);
    void OnAnswered(const PVD::GetThumbnailMessage& reply);
    void AbortThumbnailRequests();

    void Store(const UTF16String& itemKey, std::uint32_t width, TXV::VideoFrameRef frame);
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

    /// A call of `Request`, as far as it has got.
    struct Order
    {
        const PVD::ProviderWrapper* mProvider;
        UTF16String mContainer;
        PVD::SharedItemMap mItems;
        PVD::ItemMap::const_iterator mNext;
        KRB::ParamDimension mSize;
        Wanted mWanted;
    };

    void RequestBatch(Order order);
    bool Contains(const UTF16String& itemKey, std::uint32_t width) const;

    const ImmutableString mStation;
    std::unordered_map<const PVD::RequestData*, PVD::ProviderRequestRef> mThumbnailRequests;
    std::unordered_map<UTF16String, Thumbnails> mThumbnailCache;
    /// Renewed by an abort, which the batches that are still to come then don't outlive.
    std::optional<vyrcore::utility::WeakPtrFactory<ProviderThumbnails>> mWeakFactory{this};
};

} // namespace vyrmediabrowser
