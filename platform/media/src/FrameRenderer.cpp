#include <QRW/FrameRenderer.h>
#include <QRW/StopScope.h>

#include "Frame.h"
#include "LruCache.h"
#include "MemoryBudget.h"

#include <QRW/VideoDecoder.h>
#include <vyrcore/Executor.h>
#include <vyrcore/LoggingFailures.h>
#include <vyrcore/Memory.h>

#include <algorithm>
#include <thread>
#include <tuple>

namespace QRW {
namespace {

using namespace vyrmedia;
using namespace vyrmediatypes;

// Some thousands of packed thumbnails. Those that a cell holds too cost nothing more.
constexpr std::size_t kRenderedBudget = 128 * kMebibyte;

// What is kept of each thumbnail lands between the decoders' large blocks, and leaves holes that they can't use again.
// Returning those after a few screenfuls keeps the process near the size of what it really holds.
constexpr std::uint64_t kDecodesBetweenTrims = 100;

std::atomic<std::uint64_t> sDecodedRenderCount;

/// Everything that decides what a render looks like, but for the file's content.
struct PictureOrder
{
    KRB::UTF16String mPath;
    TickTime mTime;
    KRB::ParamDimension mSize;
    RenderQuality mQuality = RenderQuality::Best;
    IFrameRenderer::Accuracy mAccuracy = IFrameRenderer::Accuracy::ExactFrame;
};

struct Render
{
    PictureOrder mOrder;
    KRB::InterfaceRef<IRenderFrameClient> mClient;
    KRB::InterfaceRef<TXV::IAbort> mAbort;
};

/// Empty when the file has no such picture; nothing when it can't be opened, which may pass.
std::optional<KRB::InterfaceRef<Frame>> Decode(const PictureOrder& order)
{
    if (++sDecodedRenderCount % kDecodesBetweenTrims == 0)
        vyrcore::ReturnFreedMemory();
    const auto decoder = VideoDecoder::Open(order.mPath, VideoDecoder::Threading::Single);
    if (!decoder)
        return std::nullopt;

    // The key frame is the quickest way to the start of a clip, and a step on the way to any other frame.
    const bool hasKeyFrame = decoder->MoveToKeyFrameBefore(order.mTime);
    if (!hasKeyFrame || order.mAccuracy == IFrameRenderer::Accuracy::ExactFrame)
        decoder->MoveTo(order.mTime);
    const auto picture = decoder->GetPicture(order.mSize, order.mQuality).Query<Frame>();
    return picture ? MakePackedFrame(picture->GetBitmap()) : nullptr;
}

KRB::InterfaceRef<Frame> FindOrDecode(const PictureOrder& order)
{
    const auto status = vyrcore::filesupport::File(order.mPath).GetStatus();
    const std::tuple key(order.mPath, status.mSize, status.mModifiedNanos, order.mTime, order.mSize.width,
                         order.mSize.height, order.mQuality, order.mAccuracy);
    static auto& sCache = *new LruCache<std::remove_const_t<decltype(key)>, KRB::InterfaceRef<Frame>>(kRenderedBudget);
    if (const auto known = sCache.Find(key))
        return *known;

    // What was given up tells nothing of the file.
    const auto frame = Decode(order);
    if (frame && !MemoryBudget::IsAbandoned())
        sCache.Insert(key, *frame, *frame ? (*frame)->GetByteCount() : 0);
    return frame.value_or(nullptr);
}

void Answer(const Render& render)
{
    if (render.mAbort && render.mAbort->IsAborted())
        return render.mClient->OnRenderCancelled();

    // A render whose folder was left while it waited for the allowance of stills reads nothing.
    const MemoryBudget::AbandonScope abandoned([&] { return render.mAbort && render.mAbort->IsAborted(); });
    TXV::VideoFrameRef frame;
    const StopScope stop([&] { return render.mAbort && render.mAbort->IsAborted(); });
    vyrcore::RunLoggingFailures("a render", [&] { frame = FindOrDecode(render.mOrder); });
    if (render.mAbort && render.mAbort->IsAborted())
        return render.mClient->OnRenderCancelled();
    if (frame)
        render.mClient->OnFrameRendered(frame);
    else
        render.mClient->OnRenderFailed();
}

/// The renders of the process, one to a core in each of two lanes. A task of the executor takes the newest until none
/// is left: on one thread each decoder gets the memory of the one before it, while on a new one fresh pages cost as
/// much as the decoding.
///
/// Stills, and pictures drawn on a canvas, have a lane of their own, because their threads may wait for the allowance
/// of memory that all stills share, behind what the user opened. No thread of the clips' lane ever waits for it, so a
/// clip never waits behind stills.
class RenderPool
{
public:
    static RenderPool& Get(bool isStill)
    {
        static auto& sClips = *new RenderPool(false);
        static auto& sStills = *new RenderPool(true);
        return isStill ? sStills : sClips;
    }

    void Add(Render render)
    {
        {
            const std::lock_guard lock(mMutex);
            mWaiting.push_back(std::move(render));
        }
        mExecutor->CallAsynchronously([this] {
            const std::optional<MemoryBudget::BackgroundScope> background =
                mIsInBackground ? std::optional<MemoryBudget::BackgroundScope>(std::in_place) : std::nullopt;
            while (const auto newest = TakeNewest())
                Answer(*newest);
        });
    }

private:
    explicit RenderPool(bool isInBackground)
        : mIsInBackground(isInBackground)
    {}

    std::optional<Render> TakeNewest()
    {
        const std::lock_guard lock(mMutex);
        if (mWaiting.empty())
            return std::nullopt;
        Render render = std::move(mWaiting.back());
        mWaiting.pop_back();
        return render;
    }

    const vyrcore::threads::AsyncExecutorPtr mExecutor = vyrcore::threads::CreateSubExecutor(
        vyrcore::threads::CreateIOBoundExecutor(), static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
    const bool mIsInBackground;
    std::mutex mMutex;
    std::vector<Render> mWaiting;
};

class FrameRenderer final : public KRB::Implements<FrameRenderer, IFrameRenderer>
{
public:
    void SetOutputRect(const KRB::ParamRect& rect, PixelAspectRatio pixelAspect) override
    {
        mOrder.mSize = KRB::SizeOf(TXV::AdjustPixelAspectRectToSquarePixelRect(rect, pixelAspect));
    }
    void SetQuality(RenderQuality quality) override { mOrder.mQuality = quality; }
    void SetAccuracy(Accuracy accuracy) override { mOrder.mAccuracy = accuracy; }
    void SetRenderClient(KRB::InterfaceRef<IRenderFrameClient> client) override { mClient = std::move(client); }

    KRB::Result RenderFrame(TickTime time, FrameRate rate, const KRB::InterfaceRef<IFrameSource>& source,
                            const std::vector<TXV::PixelFormat>& acceptedFormats,
                            const KRB::InterfaceRef<TXV::IAbort>& abort, TXV::VideoFrameRef& frame) override
    {
        Render render{mOrder, std::exchange(mClient, nullptr), abort};
        frame = nullptr;
        if (!source || !render.mClient || !Bitmap::IsSaneSize(mOrder.mSize.width, mOrder.mSize.height) ||
            std::ranges::count(acceptedFormats, TXV::kPixelFormat_BGRA_4444_8u) == 0)
            return KRB::kResult_Failure;

        // All the times within one frame ask for the same picture.
        const std::int64_t ticksPerFrame = std::max<std::int64_t>(rate.GetFrameDuration().GetTicks(), 1);
        render.mOrder.mTime = TickTime(time.GetTicks() / ticksPerFrame * ticksPerFrame);
        const MediaFileInfo& file = source->GetMediaFile();
        render.mOrder.mPath = file.mPath;
        RenderPool::Get(file.mVideo && (file.mVideo->mIsStill || file.mVideo->mIsDrawnOnCanvas)).Add(std::move(render));
        return kResult_RenderPending;
    }

private:
    PictureOrder mOrder;
    KRB::InterfaceRef<IRenderFrameClient> mClient;
};

[[maybe_unused]] const bool kRegistered = [] {
    KRB::RegisterClass(kFrameRendererClassID, [] { return KRB::Make<FrameRenderer>(); });
    return true;
}();

} // namespace

std::uint64_t GetDecodedRenderCount()
{
    return sDecodedRenderCount;
}

} // namespace QRW
