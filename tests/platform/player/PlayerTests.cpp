/*
 * Puts the thumbnail player, its control strip and the transport bar in a test window and checks
 * them by the pixels they paint, the time they report and the file descriptors they hold. The
 * fixture writes a four-second clip and gives the player a callback that builds an owner from the
 * fixture's fields. A test therefore sets those fields first, then calls Open, then drives the
 * owner directly or through simulated mouse, keyboard and clock. Colour stands for time, so one
 * pixel tells which picture is on screen. The last test needs no window and sends its requests
 * straight to a PictureFeed.
 */
#include "PictureFeed.h"
#include "support/FramePixels.h"
#include "support/TestClips.h"
#include "support/Window.h"

#include <vyrmediaui/PlayerThumbnailView.h>
#include <vyrmediaui/PlayerTransportBar.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;
using namespace support;
using namespace vyrmediaui;
using namespace vyrui::ui;
using vyrcore::utility::MakeRef;

constexpr ClipColor kBackdrop{90, 90, 90};
constexpr float kWidth = 160;
constexpr float kPictureHeight = 90;

/// Stands for the grid: it paints below the player, and counts the clicks that reach it.
class Backdrop final : public UI_SubView
{
public:
    void UI_Draw(vyrui::pintrix::Pintrix* context) override
    {
        context->GetSurface()->FillRect({kBackdrop.red, kBackdrop.green, kBackdrop.blue}, UI_GetLocalRectF());
    }

    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
    {
        // The comparison adds 1 for an event that carries a button and 0 for a plain move, so a
        // full click, press and release, counts as two.
        mButtonEvents += event.GetButton() != MouseButton::None;
        return true;
    }

    int mButtonEvents = 0;
};

class PlayerTest : public WindowTest
{
protected:
    PlayerTest()
    {
        // Four seconds in one group of pictures, each second in its own colour.
        WriteClip(mFolder.NativePath("clip.mp4"), {.mRateFrames = 10,
                                                   .mFrameCount = 40,
                                                   .mGroupLength = 40,
                                                   .mPaint = InTurn({kClipRed, kClipGreen, kClipBlue, kClipYellow}, 10),
                                                   .mSound = SoundRecipe{.mSampleRate = 8'000, .mSilentSeconds = 4}});
        mItem = HSK::ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("clip.mp4"));

        // The callback runs when the player wants an owner, not here, and reads the fields through
        // this at that moment. Changes to mItem, mStartTime, mIsHoverOnly or mVisiblePart must
        // therefore come before the Open that makes the owner.
        mPlayer->Create([this](UI_SubView* parent) {
            ++mOwnersMade;
            // The rectangle is given by its edges: the player sits at 20, 20, so 20 + 160 = 180
            // and 20 + 90 = 110 cover the picture area without the strip.
            mOwner = CreatePlayerOwner(parent, mItem, mIsHoverOnly, {20, 20, 180, 110}, mVisiblePart);
            if (mOwner)
                mOwner->SetCurrentTime(mStartTime);
            return mOwner;
        });
        Resize(kWidth, kPictureHeight);
        mBackdrop->ChildPushBack(mPlayer);
        ShowInWindow(mBackdrop, 400, 300);
    }

    void Resize(float width, float pictureHeight) const
    {
        // The strip's height is added on top, so that the picture area keeps exactly the height
        // asked for and pixel positions in the tests stay independent of the strip.
        mPlayer->UI_SetLocalRectF({20, 20, width, pictureHeight + ThumbnailTransportControlView::GetControlHeight()});
    }

    // Calling this again while the player is active keeps the present owner; after Activate(false)
    // it runs the creation callback anew.
    void Open()
    {
        mPlayer->Activate(true);
        mPlayer->UI_Show(true);
        ProcessEvents();
    }

    ClipColor PixelOfPlayer(float x = kWidth / 2, float y = kPictureHeight / 2)
    {
        const auto pixel = PixelAt({*mPlayer, {x, y}});
        return {pixel.red, pixel.green, pixel.blue};
    }

    /// Once the decoder has done all that was asked of it.
    testing::AssertionResult Shows(ClipColor color, float x = kWidth / 2, float y = kPictureHeight / 2)
    {
        // Events are handled on both sides of Settle: first so that pending work gets started,
        // then so that its results reach the window. A pixel read earlier could still belong to
        // the previous picture.
        ProcessEvents();
        Settle();
        ProcessEvents();
        const ClipColor shown = PixelOfPlayer(x, y);
        return testing::AssertionResult(IsNear(shown, color)) << "it shows " << shown;
    }

    ThumbnailTransportControlView& Strip() const { return Find<ThumbnailTransportControlView>(*mPlayer); }

    Spot OnPositionBar(float fraction) const
    {
        const vyrui::RectF bar = Strip().GetPositionBarRect();
        return {Strip(), {bar.x + fraction * bar.width, bar.y}};
    }

    double Seconds() const { return mOwner->GetCurrentTime().GetSeconds(); }

    // Counts this process's descriptors that point at the clip, by reading the links Linux keeps
    // under /proc/self/fd. A descriptor may close between being listed and being read; the error
    // code then takes the failure, and the empty path that results does not match.
    int CountOpenClips() const
    {
        int count = 0;
        for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code gone;
            count += read_symlink(descriptor, gone) == mFolder.NativePath("clip.mp4");
        }
        return count;
    }

    // Declared first and so destroyed last, after the player and the owner that may still have the
    // clip open.
    TemporaryFolder mFolder;
    HSK::ProjectItemRef mItem;
    bool mIsHoverOnly = false;
    KRB::ParamRect mVisiblePart;
    TickTime mStartTime;
    int mOwnersMade = 0;
    // A reference of the test's own, which lets it go on questioning an owner after the player has
    // given it up. It becomes null when the callback could make none.
    PlayerOwnerPtr mOwner;
    boost::intrusive_ptr<Backdrop> mBackdrop = MakeRef<Backdrop>();
    boost::intrusive_ptr<PlayerThumbnailView> mPlayer = MakeRef<PlayerThumbnailView>();
};

TEST_F(PlayerTest, ScrubbingEndsOnTheNewestTimeWithinTheClip)
{
    mStartTime = TickTime::FromSeconds(2.5);
    Open();
    EXPECT_TRUE(Shows(kClipBlue));

    // No events are handled between these calls, so the requests pile up. Only the last one
    // counts: 1.0 s is the very first green picture, which also checks the boundary between two
    // colours.
    for (const double seconds : {3.5, 0.2, 2.9, 0.9, 1.0})
        mOwner->SetCurrentTime(TickTime::FromSeconds(seconds));
    EXPECT_TRUE(Shows(kClipGreen));

    // A time past the end is clamped to the duration, where the last picture stays up; an invalid
    // time counts as zero.
    mOwner->SetCurrentTime(TickTime::FromSeconds(99));
    EXPECT_EQ(mOwner->GetCurrentTime(), mOwner->GetDuration());
    EXPECT_TRUE(Shows(kClipYellow));
    mOwner->SetCurrentTime(vyrmediatypes::kTime_Invalid);
    EXPECT_EQ(Seconds(), 0);
    EXPECT_TRUE(Shows(kClipRed));
    EXPECT_FALSE(IsAnyTimerRunning());
}

TEST_F(PlayerTest, WhatLiesBelowStaysVisibleWithoutAPictureAndOutsideTheVisiblePart)
{
    mVisiblePart = {0, 30, 160, 90};
    Open();
    EXPECT_TRUE(Shows(kClipRed));
    // The visible part starts at y 30, so row 29 lets the backdrop through while the centre, at y
    // 45, shows the clip.
    EXPECT_EQ(PixelOfPlayer(80, 29), kBackdrop);

    mPlayer->Activate(false);
    // The item was made while the clip was still good, so the failure comes up only when the new
    // owner tries to decode.
    mFolder.WriteFile("clip.mp4", "ruined since it was probed");
    Open();
    EXPECT_TRUE(Shows(kBackdrop));
}

TEST_F(PlayerTest, ThePictureIsUprightAndFollowsTheSizeOfThePlayer)
{
    WriteStill(mFolder.NativePath("a.png"), 64, 36, Quarters(kClipRed, kClipGreen, kClipBlue, kClipYellow));
    mItem = HSK::ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("a.png"));
    Open();
    EXPECT_TRUE(Shows(kClipRed, 0, 0));
    EXPECT_TRUE(Shows(kClipYellow, kWidth - 1, kPictureHeight - 1));

    // The 64 by 36 still scales to 320 by 180, which leaves (240 - 180) / 2 = 30 black rows above
    // and below. The picture thus covers rows 30 to 209.
    Resize(320, 240);
    EXPECT_TRUE(Shows({0, 0, 0}, 0, 29));
    EXPECT_TRUE(Shows(kClipRed, 0, 30));
    EXPECT_TRUE(Shows(kClipYellow, 319, 209));
}

TEST_F(PlayerTest, SpacePlaysInRealTimeToTheEndAndThenFromTheStart)
{
    Open();
    // The click gives the view the keyboard focus that the Space presses below depend on.
    Click(*mOwner->GetView());
    testing::internal::CaptureStderr();
    PressKey(KeyboardCode::Space);
    AdvanceClock(1500ms);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(mOwner->GetState(), PlayerState::Playing);
    EXPECT_NEAR(Seconds(), 1.5, 0.03);
    EXPECT_TRUE(Shows(kClipGreen));

    PressKey(KeyboardCode::Space);
    EXPECT_FALSE(IsAnyTimerRunning());
    // Five seconds pass while paused and must not count: one more second of play goes from 1.5 s
    // to 2.5 s, which is blue.
    AdvanceClock(5s);
    PressKey(KeyboardCode::Space);
    AdvanceClock(1s);
    EXPECT_TRUE(Shows(kClipBlue));

    // 2.5 s plus 2 s would overshoot the four-second clip, so playback stops by itself and leaves
    // the last picture up.
    AdvanceClock(2s);
    EXPECT_EQ(mOwner->GetState(), PlayerState::Stopped);
    EXPECT_FALSE(IsAnyTimerRunning());
    EXPECT_TRUE(Shows(kClipYellow));

    PressKey(KeyboardCode::Space);
    EXPECT_TRUE(Shows(kClipRed));
}

TEST_F(PlayerTest, PicturesOfUnevenLengthsEachShowForTheirOwnSpanWhenScrubbedAndPlayed)
{
    const std::vector<ClipColor> colors{kClipRed, kClipGreen, kClipBlue, kClipYellow};
    // At 30 frames a second: 1 s, 1/15 s, 0.5 s and 3 s.
    WriteClip(mFolder.NativePath("four.apng"),
              {.mRateFrames = 30, .mFrameLengths = {30, 2, 15, 90}, .mPaint = InTurn(colors), .mEncoder = "apng"});
    mItem = HSK::ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("four.apng"));
    Open();
    // The pictures change at 1 s, 1.067 s and 1.567 s, so 1.03 s falls in the short second one and
    // 1.1 s already in the third. The order jumps both forwards and backwards.
    for (const auto& [seconds, picture] : {std::pair{1.03, 1}, {1.2, 2}, {2.0, 3}, {0.5, 0}, {1.1, 2}}) {
        mOwner->SetCurrentTime(TickTime::FromSeconds(seconds));
        EXPECT_TRUE(Shows(colors[picture])) << seconds;
    }

    // At 20 frames a second: nineteen pictures of 50 ms, and then one held for 3 s.
    std::vector<int> lengths(19, 1);
    lengths.push_back(60);
    WriteClip(mFolder.NativePath("held.apng"),
              {.mRateFrames = 20, .mFrameLengths = lengths, .mPaint = InTurn(colors), .mEncoder = "apng"});
    mPlayer->Activate(false);
    mItem = HSK::ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("held.apng"));
    Open();
    Click(*mOwner->GetView());
    PressKey(KeyboardCode::Space);
    // Half a picture's length puts each check in the middle of a span: 25 ms, 75 ms and so on to
    // 975 ms, which is 25 ms into the held picture that starts at 950 ms.
    AdvanceClock(25ms);
    for (std::size_t picture = 0; picture < lengths.size(); ++picture) {
        EXPECT_TRUE(Shows(colors[picture % colors.size()])) << picture;
        AdvanceClock(50ms);
    }
}

TEST_F(PlayerTest, TheStripPlaysAndScrubsAndKeepsItsClicksToItself)
{
    Open();
    Click({Strip(), {8, 8}});
    EXPECT_EQ(mOwner->GetState(), PlayerState::Playing);

    Press(OnPositionBar(0.3F));
    EXPECT_EQ(mOwner->GetState(), PlayerState::Stopped);
    EXPECT_TRUE(Shows(kClipGreen));
    const auto stripBefore = TakePicture(Strip());
    // The pointer leaves the strip by 80 downwards while the button is held, and the drag must go
    // on: 0.6 of 4 s is 2.4 s. The hover after the release must not move the time to 0.9.
    MoveTo(OnPositionBar(0.6F).Moved(0, 80));
    Release();
    Hover(OnPositionBar(0.9F));
    EXPECT_NEAR(Seconds(), 2.4, 0.05);
    EXPECT_TRUE(Shows(kClipBlue));
    EXPECT_NE(TakePicture(Strip()), stripBefore);
    EXPECT_EQ(mBackdrop->mButtonEvents, 0);
    EXPECT_TRUE(mOwner->GetView()->UI_HasKeyboardFocus());
}

TEST_F(PlayerTest, AHoverPlayerTakesNoInput)
{
    mIsHoverOnly = true;
    mPlayer->SetControlViewState(PlayerControlViewState::PositionOnly);
    Open();
    Click(OnPositionBar(0.5F));
    mOwner->GetView()->UI_GainKeyboardFocus(FocusReason::Pointer);
    PressKey(KeyboardCode::Space);
    // Press and release both fall through the player to the backdrop.
    EXPECT_EQ(mBackdrop->mButtonEvents, 2);
    EXPECT_EQ(Seconds(), 0);
    EXPECT_EQ(mOwner->GetState(), PlayerState::Stopped);
}

TEST_F(PlayerTest, TheInOutRangeShowsUntilItIsCleared)
{
    Open();
    const auto plain = TakePicture(Strip());
    mPlayer->Activate(false);
    HSK::ProjectItemUtils::UpdateProjectItemWithInOutPoints(mItem, TickTime::FromSeconds(1), TickTime::FromSeconds(2));
    Open();
    EXPECT_NE(TakePicture(Strip()), plain);
    mPlayer->ClearInOutRange();
    ProcessEvents();
    EXPECT_EQ(TakePicture(Strip()), plain);
}

TEST_F(PlayerTest, TheTransportBarPlaysSoundThatHasNoPictures)
{
    WriteSound(mFolder.NativePath("a.wav"), 2, {.mSilentSeconds = 2});
    mItem = HSK::ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("a.wav"));
    Open();
    const auto bar = CreateTransportBar();
    mBackdrop->ChildPushBack(bar);
    bar->PlaceIn({0, 0, bar->GetBarWidth(), 150});
    bar->SetPlayerOwner(mOwner);
    bar->UI_Show(true);

    Click(*bar);
    const auto atStart = TakePicture(*bar);
    AdvanceClock(1s);
    EXPECT_NE(TakePicture(*bar), atStart);
    // The second click pauses, so the second that follows leaves the time at 1 s.
    Click(*bar);
    AdvanceClock(1s);
    EXPECT_NEAR(Seconds(), 1, 0.03);
    EXPECT_TRUE(Shows(kBackdrop));
}

TEST_F(PlayerTest, AnOwnerIsMadeWhenActiveAndShownAndGivesUpItsFileAfterwards)
{
    mPlayer->Activate(true);
    EXPECT_EQ(mOwnersMade, 0);
    Open();
    Open();
    EXPECT_EQ(mOwnersMade, 1);
    mOwner->SetCurrentTime(TickTime::FromSeconds(1));
    ASSERT_TRUE(Shows(kClipGreen));
    EXPECT_EQ(CountOpenClips(), 1);

    // The grid goes on using an owner that has ended: its time, and its view's size while a press is held.
    mOwner->Play();
    mOwner->SetCurrentTime(TickTime::FromSeconds(3));
    mPlayer->UI_SetLocalRectF({});
    mPlayer->Activate(false);
    // Playing an owner that has ended must neither open the file again nor start a timer.
    mOwner->Play();
    Settle();
    EXPECT_EQ(CountOpenClips(), 0);
    EXPECT_FALSE(IsAnyTimerRunning());
    EXPECT_EQ(Seconds(), 3);
    // The player was shrunk to nothing before it was deactivated, yet the ended owner's view keeps
    // its former width.
    EXPECT_EQ(mOwner->GetView()->UI_GetLocalRectF().width, kWidth);

    mItem = nullptr;
    Resize(kWidth, kPictureHeight);
    Open();
    EXPECT_FALSE(mPlayer->GetPlayerOwner());
    EXPECT_TRUE(Shows(kBackdrop));
}

TEST_F(PlayerTest, APlayerThatCannotBeSeenStopsAndMayGoWithWorkInFlight)
{
    Open();
    mOwner->Play();
    mBackdrop->UI_Hide(true);
    EXPECT_EQ(mOwner->GetState(), PlayerState::Stopped);

    // The request is made and every reference dropped with no event handling in between, so
    // decoding may still be under way when the player and its owner go.
    mOwner->SetCurrentTime(TickTime::FromSeconds(3));
    mPlayer->UI_RemoveFromParent();
    mPlayer = nullptr;
    mOwner = nullptr;
    Settle();
    EXPECT_EQ(CountOpenClips(), 0);
}

TEST(PictureFeedTest, AKeyFrameStandsInOnlyWhenItIsNearerThanWhatIsShown)
{
    const TemporaryFolder folder;
    constexpr int kStep = 20;
    // Groups of six at one frame a second put key frames at 0 and 6. Red carries the frame number
    // times 20, at most 11 * 20 = 220, which fits a byte.
    WriteClip(folder.NativePath("a.mp4"),
              {.mRateFrames = 1, .mFrameCount = 12, .mGroupLength = 6, .mPaint = [](int frame, double, double) {
                   return ClipColor{static_cast<std::uint8_t>(frame * kStep), 100, 100};
               }});
    std::vector<int> frames;
    PictureFeed feed(folder.Path("a.mp4"), [&](const TXV::VideoFrameRef& picture, TickTime, TickTime) {
        // Adding half a step before dividing rounds to the nearest frame number, so small colour
        // errors from compression do no harm: 194 gives (194 + 10) / 20 = 10.
        frames.push_back((ColorAt(picture).red + kStep / 2) / kStep);
    });

    // For 10 nothing is shown yet, so key frame 6 comes first. For 11 and 9 the shown picture is
    // nearer than 6, the repeated 9 delivers nothing, and for 2 key frame 0 is nearer than the
    // shown 9.
    for (const int second : {10, 11, 9, 9, 2}) {
        feed.Request(TickTime::FromSeconds(second), {16, 9});
        Settle();
    }
    EXPECT_THAT(frames, testing::ElementsAre(6, 10, 11, 9, 0, 2));
}

} // namespace
