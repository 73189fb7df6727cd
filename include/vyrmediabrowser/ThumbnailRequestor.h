#pragma once

#include <vyrmediabrowser/MenuEntryHandler.h>
#include <vyrmediabrowser/Types.h>

#include <HSK/Clips.h>
#include <KRB/Messaging.h>
#include <KRB/Timecode.h>
#include <TXV/VideoFrame.h>

#include <unordered_map>

namespace vyrmediabrowser {

class ThumbnailRequest;

/// On the requestor's station, on the user-interface thread: once for each request that was not aborted.
struct VYRMEDIABROWSER_API ThumbnailRequestCompleted : KRB::MessageImpl<ThumbnailRequestCompleted>
{
    UTF16String mPath;         ///< Normalised, when it exists on disk.
    TXV::VideoFrameRef mFrame; ///< Empty when there is nothing to show, or it can't be rendered.
    /// An invalid time at a rate of zero when it is unknown.
    KRB::Timecode mDuration{vyrmediatypes::kTime_Invalid, vyrmediatypes::kFrameRate_Zero,
                            vyrmediatypes::TimeDisplay::Unspecified};
    HSK::MasterClipRef mMasterClip;  ///< Only when its media is usable.
    bool mMasterClipCreated = false; ///< Whether `mMasterClip` is set.
};

/// Finds the first picture and the duration of clips in the background. User-interface thread only.
class VYRMEDIABROWSER_API ThumbnailRequestor : public vyrcore::utility::RefCountedObject, public KRB::Listener
{
public:
    /// The function is called on worker threads.
    explicit ThumbnailRequestor(ProjectItemRequestFunction requestProjectItems);
    ~ThumbnailRequestor() override;

    /// Where `ThumbnailRequestCompleted` is announced.
    ImmutableString GetStationID() const;

    /// Both do nothing for a path that is not valid, or is being worked on already.
    void RequestThumbnail(const UTF16String& path);
    void RequestThumbnail(const HSK::MasterClipRef& masterClip);

    /// Nothing more is announced of the requests made so far.
    void AbortAllRequest();

private:
    void OnStationMessage(const KRB::Message& message) override;
    void OnRequestCompleted(const UTF16String& path);
    void QueueRequest(UTF16String path, const HSK::MasterClipRef& masterClip);

    ProjectItemRequestFunction mRequestProjectItems;
    KRB::UniqueStation mStation;
    std::unordered_map<UTF16String, KRB::InterfaceRef<ThumbnailRequest>> mPendingRequests;
};

/// Waits for the work handed to the thumbnail executor, then lets go of it and of the frame renderer; a later
/// request makes them again. For the host to call before it exits. User-interface thread.
VYRMEDIABROWSER_API void ReleaseThumbExtractExecutor();

} // namespace vyrmediabrowser
