#include <vyrmediabrowser/MediaBrowserContentManager.h>

#include "model/ContentMessages.h"

namespace vyrmediabrowser {
namespace {

constexpr KRB::ParamDimension kDefaultThumbnailSize{48, 32};

} // namespace

void MediaBrowserContentManager::SetClearContentCallback(Callback<void()> callback)
{
    mHandlers.mClearContentCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetStartGetContentProgressCallback(Callback<void()> callback)
{
    mHandlers.mStartGetContentProgressCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetGetContentProgressCallback(Callback<ProgressSignature> callback)
{
    mGetContentProgressCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetGetContentUnavailableCallback(Callback<UnavailableSignature> callback)
{
    mGetContentUnavailableCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetEndGetContentProgressCallback(Callback<void()> callback)
{
    mHandlers.mEndGetContentProgressCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetUpdateProviderStateCallback(Callback<void()> callback)
{
    mHandlers.mUpdateProviderStateCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetProviderChangedCallback(Callback<ProviderChangedSignature> callback)
{
    mHandlers.mProviderChangedCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetFieldListCallback(Callback<FieldListSignature> callback)
{
    mHandlers.mFieldListCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetContentUpdatedCallback(Callback<void()> callback)
{
    mHandlers.mContentUpdatedCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetRefreshThumbnailCallback(Callback<RefreshThumbnailSignature> callback)
{
    mHandlers.mRefreshThumbnailCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetInvalidateContentCallback(Callback<void()> callback)
{
    mHandlers.mInvalidateContentCallbacks.Add(std::move(callback));
}

void MediaBrowserContentManager::SetGetThumbnailSizeCallback(Callback<ThumbnailSizeSignature> callback)
{
    mHandlers.mGetThumbnailSizeCallback = std::move(callback);
}

void MediaBrowserContentManager::SetMediaItemSelectedCallback(Callback<ItemSelectedSignature> callback)
{
    mHandlers.mMediaItemSelectedCallback = std::move(callback);
}

void MediaBrowserContentManager::SetMediaItemDoubleClickedCallback(Callback<ItemDoubleClickedSignature> callback)
{
    mHandlers.mMediaItemDoubleClickedCallback = std::move(callback);
}

void MediaBrowserContentManager::SetEditColumnsCallback(Callback<bool()> callback)
{
    mHandlers.mEditColumnsCallback = std::move(callback);
}

void MediaBrowserContentManager::SetEditColumnsStatusCallback(Callback<CommandStatusSignature> callback)
{
    mHandlers.mEditColumnsStatusCallback = std::move(callback);
}

void MediaBrowserContentManager::SetGetCheckedCallback(Callback<GetCheckedSignature> callback)
{
    mHandlers.mGetCheckedCallback = std::move(callback);
}

auto MediaBrowserContentManager::GetMediaItemSelectedCallback() const -> Callback<ItemSelectedSignature>
{
    return mHandlers.mMediaItemSelectedCallback;
}

auto MediaBrowserContentManager::GetMediaItemDoubleClickedCallback() const -> Callback<ItemDoubleClickedSignature>
{
    return mHandlers.mMediaItemDoubleClickedCallback;
}

void MediaBrowserContentManager::WithdrawHandlers()
{
    mHandlers = {};
}

void MediaBrowserContentManager::NotifyClearContent() const
{
    mHandlers.mClearContentCallbacks.Invoke();
}

void MediaBrowserContentManager::NotifyStartGetContentProgress() const
{
    NotifyEndGetContentProgress();
    mHandlers.mStartGetContentProgressCallbacks.Invoke();
}

void MediaBrowserContentManager::NotifyGetContentProgress(const UTF16String& text, double progress) const
{
    mGetContentProgressCallbacks.Invoke(text, progress);
}

void MediaBrowserContentManager::NotifyGetContentUnavailable(const UTF16String& text) const
{
    mGetContentUnavailableCallbacks.Invoke(text);
}

void MediaBrowserContentManager::NotifyEndGetContentProgress() const
{
    mHandlers.mEndGetContentProgressCallbacks.Invoke();
}

void MediaBrowserContentManager::NotifyUpdateProviderState() const
{
    mHandlers.mUpdateProviderStateCallbacks.Invoke();
}

void MediaBrowserContentManager::NotifyProviderChanged(const UTF16String& oldID, const UTF16String& newID) const
{
    mHandlers.mProviderChangedCallbacks.Invoke(oldID, newID);
}

void MediaBrowserContentManager::NotifyContentUpdated() const
{
    mHandlers.mContentUpdatedCallbacks.Invoke();
}

void MediaBrowserContentManager::NotifyRefreshThumbnail(const UTF16String& itemKey) const
{
    mHandlers.mRefreshThumbnailCallbacks.Invoke(itemKey);
}

void MediaBrowserContentManager::NotifyInvalidateContent() const
{
    mHandlers.mInvalidateContentCallbacks.Invoke();
}

void MediaBrowserContentManager::NotifyContentChanged() const
{
    KRB::StationUtils::BroadcastMessage(mStation, MediaBrowserContentChanged());
}

void MediaBrowserContentManager::BuildFieldList(PVD::FieldSet& fields) const
{
    mHandlers.mFieldListCallbacks.Invoke(fields);
}

KRB::ParamDimension MediaBrowserContentManager::GetThumbnailSize() const
{
    KRB::ParamDimension size = kDefaultThumbnailSize;
    if (vyrcore::IsInstalled(mHandlers.mGetThumbnailSizeCallback))
        (*mHandlers.mGetThumbnailSizeCallback)(size);
    return size;
}

} // namespace vyrmediabrowser
