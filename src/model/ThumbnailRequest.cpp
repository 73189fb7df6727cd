/*
 * Turns a path or a master clip into one message with a frame, a duration and a usable clip, as
 * far as the media gives them. `Process` starts from the clip if there is one, or else asks for
 * the project items and goes on in their completion. Video goes to a renderer shared by all
 * requests, which answers at once or later through a listener; sound and sequences give no frame.
 * An `Outcome` is passed along these steps and posts at most once, and the main thread drops the
 * message if the request has been aborted by then.
 */
#include "model/ThumbnailRequest.h"

#include "model/FileUtilities.h"
#include "model/MasterClips.h"

#include <KRB/WeakReference.h>
#include <QRW/FrameRenderer.h>
#include <vyrcore/LoggingFailures.h>
#include <vyrcore/RecursiveMutex.h>

#include <algorithm>

namespace vyrmediabrowser {

/// The result as far as it is known, handed from step to step. It is posted once: when a step says so, or else when
/// the last holder lets go, as the completion of an aborted project-item request does.
class ThumbnailRequest::Outcome
{
public:
    explicit Outcome(ThumbnailRequest* request)
        : mRequest(request)
    {}
    Outcome(const Outcome&) = delete;
    Outcome& operator=(const Outcome&) = delete;
    ~Outcome() { Post(); }

    void SetDuration(const KRB::Timecode& duration) { mResult.mDuration = duration; }

    void SetMasterClipIfUsable(const HSK::MasterClipRef& clip)
    {
        mResult.mMasterClipCreated = IsMasterClipMediaUsable(clip);
        if (mResult.mMasterClipCreated)
            mResult.mMasterClip = clip;
    }

    void Post(const TXV::VideoFrameRef& frame = nullptr)
    {
        // The render call and the listener may both answer. The exchange lets just the first
        // through, so the result is not used again after it has been moved away.
        if (mPosted.exchange(true))
            return;
        mResult.mFrame = frame;
        mRequest->PostResult(std::move(mResult));
    }

    /// Runs a step, and ends the request without a frame when that throws.
    template <class Step>
    void Attempt(Step&& step)
    {
        // If the step had posted before it threw, that result stands and this call does nothing.
        if (!vyrcore::RunLoggingFailures("a thumbnail", step))
            Post();
    }

private:
    // Posting needs the request's path and station, so the request has to live as long as its
    // outcome.
    const KRB::InterfaceRef<ThumbnailRequest> mRequest;
    ThumbnailRequestCompleted mResult;
    std::atomic<bool> mPosted = false;
};

namespace {

using Lock = vyrcore::threads::RecursiveMutex::ScopedLock;

/// Sharp in the largest cell of the grid.
constexpr KRB::ParamDimension kMaximumThumbnailSize{600, 600};

/// A render takes several calls, which the lock keeps together.
struct SharedRenderer
{
    vyrcore::threads::RecursiveMutex mMutex;
    KRB::InterfaceRef<QRW::IFrameRenderer> mRenderer;
};

SharedRenderer& GetSharedRenderer()
{
    // Never deleted, so the mutex and the renderer aren't torn down with other statics at exit.
    // `ReleaseFrameRenderer` is what lets go of the renderer.
    static auto& sShared = *new SharedRenderer;
    return sShared;
}

class ThumbnailRendererListener final
    : public KRB::Implements<ThumbnailRendererListener, QRW::IRenderFrameClient, KRB::IWeakReferenceCapable>
{
public:
    explicit ThumbnailRendererListener(ThumbnailRequest::OutcomePtr outcome)
        : mOutcome(std::move(outcome))
    {}

    void OnFrameRendered(const TXV::VideoFrameRef& frame) override { mOutcome->Post(frame); }
    void OnRenderCancelled() override { mOutcome->Post(); }
    void OnRenderFailed() override { mOutcome->Post(); }

    KRB::WeakReference GetWeakReference() override { return mAnchor.GetReference(); }

private:
    // Should the renderer let go of the listener without calling it, this may be the last
    // reference, and the outcome's destructor then answers without a frame.
    const ThumbnailRequest::OutcomePtr mOutcome;
    const KRB::WeakReferenceAnchor mAnchor{this};
};

bool HoldsMedia(const HSK::MasterClipRef& clip, HSK::MediaType type)
{
    const auto media = HSK::MasterClipUtils::GetMedia(clip);
    return HSK::MasterClipUtils::GetContentType(clip) == HSK::ContentType::Media && media && media->HasMediaType(type);
}

KRB::Timecode GetSequenceDuration(const HSK::ISequence& sequence)
{
    const auto rate = sequence.GetFrameRate();
    const auto display =
        vyrmediatypes::GetTimeDisplayForFrameRate(rate, /*allowDropFrame=*/true, vyrmediatypes::TimeDisplay::DropFrame);
    return KRB::Timecode(sequence.GetDuration(), rate, display);
}

} // namespace

ThumbnailRequest::ThumbnailRequest(UTF16String path, HSK::MasterClipRef masterClip,
                                   ProjectItemRequestFunction requestProjectItems, ImmutableString station)
    : mPath(std::move(path))
    , mMasterClip(std::move(masterClip))
    , mRequestProjectItems(std::move(requestProjectItems))
    , mStation(std::move(station))
{}

void ThumbnailRequest::Process()
{
    // The function keeps the content manager alive, which a render that waits its turn has no need to.
    const auto requestProjectItems = std::exchange(mRequestProjectItems, {});
    if (IsAborted())
        return;

    // Made only after the abort check: from here on, the outcome's end leads to a post, whereas a
    // request aborted earlier doesn't even try.
    const auto outcome = boost::make_shared<Outcome>(this);
    outcome->Attempt([&] {
        if (mMasterClip) {
            RenderForMasterClip(mMasterClip, outcome);
            return;
        }
        // The outcome keeps this request alive.
        const auto completion = [this, outcome](HSK::ProjectItems items) {
            // The completion can run after `Process` has returned, where the outer `Attempt` no
            // longer catches anything, so it needs its own.
            outcome->Attempt([&] { OnProjectItems(std::move(items), outcome); });
        };
        requestProjectItems({mPath}, completion, GetProjectItem_Intent_General);
    });
}

void ThumbnailRequest::OnProjectItems(HSK::ProjectItems items, const OutcomePtr& outcome)
{
    items = FilterProjectItemsForImport(std::move(items));
    // Only the first item that is left after filtering counts.
    RenderForMasterClip(items.empty() ? nullptr : HSK::ProjectItemUtils::GetMasterClip(items.front()), outcome);
}

void ThumbnailRequest::RenderForMasterClip(const HSK::MasterClipRef& clip, const OutcomePtr& outcome)
{
    // Video is tested before sound, so a clip with both gets a picture. A merged clip goes the
    // same way even when it isn't found to hold video.
    if (HoldsMedia(clip, HSK::kMediaType_Video) || IsMergedClip(clip)) {
        RenderThumbnailFrame(clip, kMaximumThumbnailSize, outcome);
        return;
    }

    if (HoldsMedia(clip, HSK::kMediaType_Audio)) {
        // Without the audio interface only the duration stays unset; the clip is still offered.
        if (const auto audio = clip->GetClip(HSK::kMediaType_Audio).Query<HSK::IAudioClip>())
            outcome->SetDuration(MakeClipTimecode(*clip, *audio, clip->GetDuration(HSK::kMediaType_Any)));
        outcome->SetMasterClipIfUsable(clip);
    } else if (const auto sequence = HSK::MasterClipUtils::GetSequence(clip)) {
        outcome->SetDuration(GetSequenceDuration(*sequence));
    }
    // Reached by sound, by sequences and by whatever is neither, so that each gets an answer, if
    // only an empty one.
    outcome->Post();
}

void ThumbnailRequest::RenderThumbnailFrame(const HSK::MasterClipRef& clip, KRB::ParamDimension maximum,
                                            const OutcomePtr& outcome)
{
    const auto video = clip->GetClip(HSK::kMediaType_Video).Query<HSK::IVideoClip>();
    if (!video) {
        outcome->Post();
        return;
    }
    // Duration and clip are filled in before the render starts, since the listener may post before
    // `RenderFrame` returns, and anything set after the post would be lost.
    outcome->SetDuration(MakeClipTimecode(*clip, *video, clip->GetDuration(HSK::kMediaType_Any)));
    outcome->SetMasterClipIfUsable(clip);

    const auto source = video.Require<QRW::IFrameSource>();
    // Brought to square pixels first, so that the fitting works on the proportions as they are
    // seen.
    const auto outputRect = FitThumbnailRect(
        TXV::AdjustPixelAspectRectToSquarePixelRect(source->GetFrameRect(), video->GetPixelAspectRatio()), maximum);

    SharedRenderer& shared = GetSharedRenderer();
    const Lock lock(shared.mMutex);
    // Looked at again because the wait for the lock can last through other requests' renders.
    // Returning lets go of the outcome.
    if (IsAborted())
        return;
    // Made at first need, and again after a release. If that throws, `Attempt` ends the request
    // without a frame.
    if (!shared.mRenderer)
        shared.mRenderer = KRB::CreateClassInstanceRef(QRW::kFrameRendererClassID).Require<QRW::IFrameRenderer>();

    QRW::IFrameRenderer& renderer = *shared.mRenderer;
    renderer.SetOutputRect(outputRect, vyrmediatypes::kPixelAspectRatio_Square);
    renderer.SetQuality(vyrmediatypes::RenderQuality::Draft);
    // A new listener for each render, set before it starts; the shared renderer would otherwise
    // still report to an earlier request's outcome.
    renderer.SetRenderClient(KRB::Make<ThumbnailRendererListener>(outcome));
    renderer.SetAccuracy(QRW::IFrameRenderer::Accuracy::KeyFrameBefore);

    TXV::VideoFrameRef frame;
    const KRB::Result result =
        renderer.RenderFrame(vyrmediatypes::kTime_Zero, video->GetFrameRate(), source, {TXV::kPixelFormat_BGRA_4444_8u},
                             KRB::InterfaceRef<TXV::IAbort>(this), frame);
    // While a render is pending, the listener holds the outcome and posts later. In the other
    // cases the answer is due now, with an empty frame if none was made.
    if (result != QRW::kResult_RenderPending)
        outcome->Post(frame);
}

void ThumbnailRequest::PostResult(ThumbnailRequestCompleted result)
{
    // This may run from the outcome's destructor, which gives up its reference next; the one taken
    // for the call below keeps the request alive until then.
    result.mPath = mPath;
    // Aborts happen on the user-interface thread, so only there is it certain that the result is still wanted.
    // One that is not would be taken for the answer to a newer request for the same path.
    vyrcore::threads::AsyncCallFromMainThread(
        [self = KRB::InterfaceRef<ThumbnailRequest>(this), result = std::move(result)] {
            if (!self->IsAborted())
                KRB::StationUtils::BroadcastMessage(self->mStation, result);
        },
        vyrcore::threads::Lane::Background);
}

KRB::ParamRect FitThumbnailRect(const KRB::ParamRect& frame, KRB::ParamDimension maximum)
{
    // In 64 bits, since the products below could overflow 32.
    const std::int64_t width = frame.Width();
    const std::int64_t height = frame.Height();
    // A small frame is never enlarged and keeps its own origin, while a scaled one starts at 0, 0.
    if (width <= maximum.width && height <= maximum.height)
        return frame;

    // Keeps a very flat or narrow picture visible: 6000 by 4 in 600 by 600 gives 4 * 600 / 6000 =
    // 0, which becomes 1.
    const auto side = [](std::int64_t length) { return static_cast<std::int32_t>(std::max<std::int64_t>(length, 1)); };
    // Compares the proportions without dividing. For 1920 by 1080 in 600 by 600, 648000 is at most
    // 1152000, so the width is the limit and the result is 600 by 337. For 1080 by 1920 it is the
    // height, giving 337 by 600.
    if (height * maximum.width <= width * maximum.height)
        return {0, 0, side(maximum.width), side(height * maximum.width / width)};
    return {0, 0, side(width * maximum.height / height), side(maximum.height)};
}

void ReleaseFrameRenderer()
{
    SharedRenderer& shared = GetSharedRenderer();
    // Waits for a render call under way instead of taking the renderer from under it.
    const Lock lock(shared.mMutex);
    shared.mRenderer = nullptr;
}

} // namespace vyrmediabrowser
