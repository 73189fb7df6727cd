#include <QRW/VideoDecoder.h>

#include "Frame.h"
#include "Scaler.h"
#include "StreamDecoder.h"

#include <algorithm>
#include <thread>

namespace QRW {
namespace {

using namespace vyrmedia;
using namespace vyrmediatypes;

// A player's decoder has a thread for each core, up to the number that FFmpeg itself stops at when it picks one.
// Each thread holds back one more picture after a jump, and keeps its own reference frames.
constexpr unsigned kMostThreads = 16;

// Some containers round their time stamps to milliseconds.
constexpr TickTime kRounding{TickTime::kTicksPerSecond / 1000};

// Decoding on for a few pictures is cheaper than a jump, key frame or not.
constexpr int kAlwaysWithinReach = 8;

// An index may lack key frames, so its silence counts only for as long as a group of pictures usually lasts.
constexpr TickTime kLongestGroup{TickTime::kTicksPerSecond * 12};

class Decoder final : public VideoDecoder
{
public:
    explicit Decoder(std::unique_ptr<StreamDecoder> stream)
        : mStream(std::move(stream))
        , mFrameDuration(mStream->GetContainer().GetInfo().mVideo->mFrameRate.GetFrameDuration())
    {}

    bool IsWithinReach(TickTime time) const override
    {
        if (!mCurrent || !mIsDecodingOn)
            return false;
        const TickTime ahead = Aim(time) - mCurrent.mTime;
        if (ahead < kTime_Zero || Aim(time) < mStream->GetLastLeftOut() + mFrameDuration)
            return false;
        return ahead <= mFrameDuration * kAlwaysWithinReach ||
               (ahead <= kLongestGroup && mStream->FindKeyFrameBefore(time) <= mCurrent.mTime);
    }

    bool MoveTo(TickTime time, const std::function<bool()>& shouldStop) override
    {
        const bool isThere = MoveOn(time, shouldStop);
        if (!isThere)
            mStream->LetStillGo();
        return isThere;
    }

    bool MoveToKeyFrameBefore(TickTime time) override
    {
        const bool isThere = MoveToKeyFrame(time);
        if (!isThere)
            mStream->LetStillGo();
        return isThere;
    }

    TickTime GetTime() const override { return mCurrent.mTime; }
    TickTime GetEndTime() const override { return mCurrent ? mCurrent.mEnd : kTime_Invalid; }

    TXV::VideoFrameRef GetPicture(KRB::ParamDimension size, RenderQuality quality) override
    {
        if (!mCurrent)
            return {};
        const Orientation& orientation = mStream->GetContainer().GetOrientation();
        auto picture =
            MakeFrame(orientation.Apply(mScaler.ToBitmap(*mCurrent.mFrame, orientation.Apply(size), quality)));
        mStream->LetStillGo();
        return picture;
    }

private:
    struct Picture
    {
        AVFramePtr mFrame;
        TickTime mTime = kTime_Invalid;
        TickTime mEnd = kTime_Invalid; ///< When the next picture is due, as far as this one knows.

        explicit operator bool() const { return mFrame != nullptr; }
    };

    bool MoveOn(TickTime time, const std::function<bool()>& shouldStop)
    {
        if (!IsWithinReach(time) && !Seek(time))
            return false;

        const TickTime aim = Aim(time);
        // Pictures may last unequal times, so the one on show is the one whose own span holds the time.
        while (!mIsDecodingOn || mCurrent.mEnd <= aim) {
            if (!mNext)
                mNext = Stamp(mStream->DecodeNext(shouldStop, aim - mFrameDuration * kAlwaysWithinReach));
            if (!mNext || (mIsDecodingOn && mNext.mTime > aim))
                break;
            mCurrent = std::exchange(mNext, {});
            mIsDecodingOn = true;
        }
        return mIsDecodingOn;
    }

    bool MoveToKeyFrame(TickTime time)
    {
        if (!Seek(time))
            return false;
        if (!mCurrent || mCurrent.mTime != mStream->GetKeyFrameTime()) {
            Picture key = Stamp(mStream->DecodeKeyFrameAlone());
            if (!key)
                return false;
            mCurrent = std::move(key);
        }
        return mIsDecodingOn = true;
    }

    /// The time to look for: within the clip, and clear of rounding.
    TickTime Aim(TickTime time) const
    {
        const MediaFileInfo& info = mStream->GetContainer().GetInfo();
        if (info.mVideo->mIsStill)
            return kTime_Zero;
        if (info.mDuration > kTime_Zero)
            time = std::min(time, info.mDuration);
        return std::max(time, kTime_Zero) + kRounding;
    }

    bool Seek(TickTime time)
    {
        mNext = {};
        mIsDecodingOn = false;
        const TickTime aim = Aim(time);
        return mStream->Seek(aim < mFrameDuration ? kTime_Zero : aim);
    }

    /// A picture without a time stamp follows the one before it; one without a length lasts a frame of the rate.
    Picture Stamp(AVFramePtr frame) const
    {
        if (!frame)
            return {};
        TickTime time = mStream->GetTime(*frame);
        if (time == kTime_Invalid)
            time = mIsDecodingOn ? mCurrent.mEnd : std::max(mStream->GetKeyFrameTime(), kTime_Zero);
        const TickTime length = mStream->GetLength(*frame);
        const TickTime end = time + (length > kTime_Zero ? length : mFrameDuration);
        return {std::move(frame), time, end};
    }

    std::unique_ptr<StreamDecoder> mStream;
    TickTime mFrameDuration;
    Scaler mScaler;
    Picture mCurrent;
    Picture mNext;              ///< Decoded, and found to start too late.
    bool mIsDecodingOn = false; ///< The stream goes on from `mCurrent`: there has been no jump since.
};

} // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const KRB::UTF16String& path, Threading threading)
{
    auto container = Container::Open(path);
    if (!container)
        return nullptr;
    AVStream* video = container->GetVideoStream();
    const unsigned threads =
        threading == Threading::Parallel ? std::clamp(std::thread::hardware_concurrency(), 1U, kMostThreads) : 1;
    auto stream = StreamDecoder::Open(std::move(container), video, static_cast<int>(threads));
    return stream ? std::make_unique<Decoder>(std::move(stream)) : nullptr;
}

} // namespace QRW
