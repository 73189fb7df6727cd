/*
 * Turns a project item into a player whose time follows the system's tick count. While it plays, a
 * timer calls Tick, which works out the time from the moment the clock was started and passes it
 * to MoveTo. MoveTo clamps it, asks the feed for a picture when one is due and has the registered
 * nodes repainted. Pictures come back through the feed's receiver into the view, and the view
 * reports the pixel size that requests need. Sound is restarted together with the clock and pumped
 * from the same tick.
 */
#include "PictureFeed.h"
#include "PictureView.h"
#include "SoundPlayback.h"

#include <vyrcore/Time.h>
#include <vyrmediaui/PlayerOwner.h>
#include <vyrui/Timer.h>

#include <algorithm>

namespace vyrmediaui {
namespace {

using namespace std::chrono_literals;
using namespace vyrmediatypes;
using vyrcore::utility::HighPrecisionTime;
using Seconds = std::chrono::duration<double>;

// The clock is read twice in each frame, so that none is missed, within these bounds.
constexpr Seconds kShortestTick = 8ms;
constexpr Seconds kLongestTick = 20ms;

/// Plays a media file by the clock of the user interface: pictures that come too late are passed over.
class ClipPlayer final : public PlayerOwner, private PictureView::Delegate
{
public:
    ClipPlayer(HSK::MasterClipRef clip, QRW::MediaFileInfo file, bool hoverOnly, const KRB::ParamRect& visiblePart)
        : mClip(std::move(clip))
        , mFile(std::move(file))
        , mView(vyrcore::utility::MakeRef<PictureView>(mFile.mVideo, visiblePart, !hoverOnly))
    {
        // The view holds a bare pointer to this player, so the destructor has to clear it.
        mView->SetDelegate(this);
        if (mFile.mVideo)
            mFeed.emplace(mFile.mPath, [this](TXV::VideoFrameRef picture, TickTime start, TickTime end) {
                // MoveTo compares the time with this span to tell when the picture on show has run
                // out.
                mShownSpan = {start, end};
                mView->SetPicture(std::move(picture));
            });
    }

    ~ClipPlayer() override
    {
        // The view is reference-counted and may outlive the player, for instance while a parent
        // still holds it.
        mView->SetDelegate(nullptr);
        mView->UI_RemoveFromParent();
    }

    vyrui::ui::UI_Node* GetView() const override { return mView.get(); }
    TickTime GetDuration() const override { return mFile.mDuration; }
    // Without video there is no rate to read, so 30 frames per second stands in for timer ticks
    // and timecodes.
    FrameRate GetFrameRate() const override { return mFile.mVideo ? mFile.mVideo->mFrameRate : kFrameRate_Video30; }
    TickTime GetCurrentTime() const override { return mTime; }
    PlayerState GetState() const override { return mTimer.IsRunning() ? PlayerState::Playing : PlayerState::Stopped; }

    std::optional<TimeRange> GetInOutRange() const override
    {
        const TickTime in = mClip->GetInPoint();
        const TickTime out = mClip->GetOutPoint();
        // One set point is enough for a range: with only an in point of 2 s in a 10 s file, the
        // result is 2 s and 10 s.
        if (in == kTime_Invalid && out == kTime_Invalid)
            return std::nullopt;
        return TimeRange{in != kTime_Invalid ? in : kTime_Zero, out != kTime_Invalid ? out : GetDuration()};
    }

    void SetCurrentTime(TickTime time) override
    {
        MoveTo(time);
        // A running clock counts from its old start, so without a restart the next tick would jump
        // back to where playing had been. The restart also brings the sound to the new time.
        if (GetState() == PlayerState::Playing)
            StartClock();
    }

    void Play() override
    {
        if (mIsClosed || GetState() == PlayerState::Playing)
            return;
        // At the end, the first tick would stop the player again at once, so playing starts over
        // from zero.
        if (mTime >= GetDuration())
            MoveTo(kTime_Zero);
        StartClock();
        // Half a frame at 25 frames per second is 20 ms and is used as it is; at 120 it is about
        // 4.2 ms and is raised to 8 ms.
        const Seconds halfFrame(GetFrameRate().GetFrameDuration().GetSeconds() / 2);
        mTimer.Start(duration_cast<std::chrono::nanoseconds>(std::clamp(halfFrame, kShortestTick, kLongestTick)),
                     [this] { Tick(); });
        NotifyChanged();
    }

    void Stop() override
    {
        if (GetState() != PlayerState::Playing)
            return;
        // GetState reads the timer, so it has to stop before the nodes are told to repaint.
        mTimer.Stop();
        mSound.reset();
        NotifyChanged();
    }

    void Close() override
    {
        // Stop has to come first, while the state still says Playing. From then on Play does
        // nothing, and without a feed MoveTo still changes the time but requests no picture.
        Stop();
        mIsClosed = true;
        mFeed.reset();
        mView->SetPicture(nullptr);
    }

private:
    void OnPlayKey() override { TogglePlay(); }

    void OnPictureSizeChanged(KRB::ParamDimension size) override
    {
        // This comes from the view's painting. Until the first paint there is no size, so requests
        // made earlier are dropped and this one makes up for them.
        mPictureSize = size;
        RequestPicture();
    }

    void StartClock()
    {
        mSound.reset();
        if (mFile.mAudio)
            mSound = SoundPlayback::Start(mFile.mPath, mTime);
        mStartTime = mTime;
        // Read last, so that the time spent starting the sound doesn't count as time played.
        mStartTicks = HighPrecisionTime::GetTickCount();
    }

    void Tick()
    {
        // Reckoned from the start and not added up tick by tick, so late ticks cause no drift: a
        // start at 3 s and 0.5 s elapsed give 3.5 s. MoveTo clamps to the duration, which the test
        // below then meets exactly.
        MoveTo(mStartTime + TickTime::FromSeconds(Seconds(HighPrecisionTime::GetTickCount() - mStartTicks).count()));
        if (mTime >= GetDuration())
            Stop();
        else if (mSound)
            mSound->Pump(mTime);
    }

    void MoveTo(TickTime time)
    {
        // Has to be taken before the exchange below, since GetFrameStart reads mTime.
        const TickTime frameBefore = GetFrameStart();
        const TickTime before = std::exchange(mTime, std::clamp(time, kTime_Zero, GetDuration()));
        // Pictures may last longer or shorter than a frame of the rate, so a picture is also asked for whenever the
        // time moves outside the span of the one on show.
        const bool isOutsideShown = mTime < mShownSpan.first || mTime >= mShownSpan.second;
        // With 40 ms frames, going from 41 to 79 ms stays in one frame and asks for nothing,
        // unless the picture on show ends at, say, 60 ms.
        if (GetFrameStart() != frameBefore || (mTime != before && isOutsideShown))
            RequestPicture();
        NotifyChanged();
    }

    TickTime GetFrameStart() const
    {
        // Rounds down to a whole frame: 100 ms with 40 ms frames leaves a remainder of 20 and
        // gives 80 ms.
        return TickTime(mTime.GetTicks() - mTime.GetTicks() % GetFrameRate().GetFrameDuration().GetTicks());
    }

    void RequestPicture()
    {
        if (mFeed && mPictureSize)
            mFeed->Request(mTime, *mPictureSize);
    }

    const HSK::MasterClipRef mClip;
    const QRW::MediaFileInfo mFile;
    const boost::intrusive_ptr<PictureView> mView;
    // Empty for a file without video, and after Close.
    std::optional<PictureFeed> mFeed;
    std::optional<KRB::ParamDimension> mPictureSize;
    TickTime mTime;
    bool mIsClosed = false;
    std::pair<TickTime, TickTime> mShownSpan{kTime_Invalid, kTime_Invalid}; ///< Of the picture last received.

    // While playing.
    TickTime mStartTime;
    HighPrecisionTime::TickCount mStartTicks{};
    std::unique_ptr<SoundPlayback> mSound;
    // Whether it runs is the player's whole play state. Being the last member it is destroyed
    // first, before anything that its callback uses.
    vyrui::ui::Timer mTimer;
};

} // namespace

PlayerOwnerPtr CreatePlayerOwner(vyrui::ui::UI_SubView* parent, HSK::ProjectItemRef item, bool hoverOnly,
                                 KRB::ParamRect rect, KRB::ParamRect visiblePart)
{
    const HSK::MasterClipRef clip = HSK::ProjectItemUtils::GetMasterClip(item);
    auto media = HSK::MasterClipUtils::GetMedia(clip);
    // The proxy is tried only for offline media. If there is none, the result is null, as it is
    // for a clip without media.
    if (media && media->GetState() == HSK::MediaState::Offline)
        media = HSK::MasterClipUtils::GetProxyMedia(clip);
    if (!media)
        return nullptr;

    PlayerOwnerPtr owner = vyrcore::utility::MakeRef<ClipPlayer>(clip, media->GetFile(), hoverOnly, visiblePart);
    vyrui::ui::UI_Node* view = owner->GetView();
    // Only the size of `rect` is used; the view starts at its parent's origin.
    view->UI_SetLocalRectF({0, 0, static_cast<float>(rect.Width()), static_cast<float>(rect.Height())});
    view->UI_Show(true);
    parent->ChildPushBack(view);
    return owner;
}

} // namespace vyrmediaui
