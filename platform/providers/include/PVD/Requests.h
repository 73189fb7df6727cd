#pragma once

#include <KRB/Interface.h>
#include <KRB/Messaging.h>
#include <PVD/Items.h>
#include <TXV/VideoFrame.h>

#include <atomic>

/// Requests to the providers, and their replies. A reply comes once, never during the call that asks for it, as a
/// message on the requester's station on the user-interface thread. A request that was aborted gets none.
namespace PVD {

class ProviderWrapper;

/// A request under way. It runs on when its last reference is dropped.
class ProviderRequest : public KRB::Implements<ProviderRequest, KRB::IThreadedQueueRequest>
{
public:
    virtual void Abort() { mAborted = true; }
    bool IsAborted() const { return mAborted; }

private:
    std::atomic<bool> mAborted = false;
};

using ProviderRequestRef = KRB::InterfaceRef<ProviderRequest>;

/// What a request is about. It comes back with the reply, so a requester derives from it to carry its own context.
/// The provider library lets go of it on the user-interface thread.
struct RequestData
{
    RequestData(UTF16String path, TypeErasedValue state)
        : mPath(std::move(path))
        , mProviderState(std::move(state))
    {}
    virtual ~RequestData() = default;

    UTF16String mPath;
    TypeErasedValue mProviderState;
};

struct DefaultContentRequestData : RequestData
{
    DefaultContentRequestData(UTF16String path, TypeErasedValue state, UTF16String providerID, bool mediaOnly)
        : RequestData(std::move(path), std::move(state))
        , mProviderID(std::move(providerID))
        , mMediaOnly(mediaOnly)
    {}

    UTF16String mProviderID; ///< Who should answer, when it serves the path.
    bool mMediaOnly;         ///< Passes over project-based providers when there is another.
};

struct HasPossibleDirectoryContentRequestData : RequestData
{
    using RequestData::RequestData;
};

/// `mPath` is the container's, and `mProviderState` the item's. A size of 0 x 0 leaves the size to the provider.
struct ProviderThumbnailRequestData : RequestData
{
    ProviderThumbnailRequestData(UTF16String containerPath, UTF16String itemKey, TypeErasedValue state,
                                 std::uint32_t width, std::uint32_t height)
        : RequestData(std::move(containerPath), std::move(state))
        , mItemKey(std::move(itemKey))
        , mSize{width, height}
    {}

    UTF16String mItemKey;
    KRB::ParamDimension mSize;
};

struct GetProviderListMessage : KRB::MessageImpl<GetProviderListMessage>
{
    UTF16String mPath;
    std::vector<ProviderWrapper*> mProviders; ///< The preferred one first.
    KRB::Result mResult = KRB::kSuccess;
};

struct GetContentMessage : KRB::MessageImpl<GetContentMessage>
{
    SharedItemMap mItems;
    UTF16String mPath;
    FieldSet mFields; ///< Those that were asked for.
    ProviderWrapper* mProvider = nullptr;
    KRB::Result mResult = KRB::kSuccess;
};

struct GetDefaultContentMessage : KRB::MessageImpl<GetDefaultContentMessage>
{
    SharedItemMap mItems;
    ProviderWrapper* mProvider = nullptr;
    KRB::ObjectPtr<DefaultContentRequestData> mRequestData;
    KRB::Result mResult = KRB::kSuccess;
};

struct HasPossibleDirectoryContentMessage : KRB::MessageImpl<HasPossibleDirectoryContentMessage>
{
    UTF16String mPath;
    bool mCanHaveContent = false;
    KRB::ObjectPtr<HasPossibleDirectoryContentRequestData> mRequestData;
    KRB::Result mResult = KRB::kSuccess;
};

struct GetThumbnailMessage : KRB::MessageImpl<GetThumbnailMessage>
{
    TXV::VideoFrameRef mFrame; ///< May be empty.
    KRB::ObjectPtr<ProviderThumbnailRequestData> mRequestData;
    KRB::Result mResult = KRB::kSuccess;
};

/// On `KRB::kStation_DirectoryChange`: a provider has a new version of a watched container.
struct VersionChangedMessage : KRB::MessageImpl<VersionChangedMessage>
{
    VersionChangedMessage(UTF16String path, TypeErasedValue state)
        : mPath(std::move(path))
        , mProviderState(std::move(state))
    {}
    UTF16String mPath;
    TypeErasedValue mProviderState;
};

/// On the provider host's station.
struct FavoritesChanged : KRB::MessageImpl<FavoritesChanged>
{};

} // namespace PVD
