/*
 * Runs the media browser's grid on encoded clips and checks its thumbnails and durations as well
 * as the two players, one for the cell under the pointer and one for the selected cell. The
 * fixture installs the functions that create players, writes the clips and opens their folder; a
 * test then moves the pointer, advances the clock and reads pixels. Since the colour of a clip
 * changes with time, a pixel tells which moment is on show. Where the order of answers matters, a
 * scripted provider and a gate hold items back until the test lets them through.
 */
#include "views/GridFixture.h"

#include "model/Properties.h"
#include "support/TestClips.h"

#include <vyrmediabrowser/ThumbnailRequestor.h>

#include <QRW/FrameRenderer.h>
#include <vyrcore/Files.h>
#include <vyrmediaui/ThumbnailTransportControlView.h>

#include <filesystem>
#include <future>

namespace support {
namespace {

using namespace std::chrono_literals;
using namespace vyrmediabrowser;
using testing::ElementsAre;
using vyrmediaui::PlayerOwner;
using vyrmediaui::PlayerState;
using vyrmediaui::PlayerThumbnailView;

// How long the tests let the pointer rest before they expect the hover player; one of them checks
// that a millisecond less is too short.
constexpr auto kHoverDelay = 250ms;

/// The grid on a real folder of real clips, with the platform's players. "a.mp4" lasts four seconds: it is red
/// for the first half second, green until two seconds, and then blue.
class GridClipsTest : public GridTest
{
protected:
    GridClipsTest()
    {
        // These functions are shared beyond the fixture, so they are set here, before any test
        // shows a grid that may ask for a player.
        SetRequestMBPlayerOwnerSharedFxn(vyrcore::MakeCallback<RequestMBPlayerOwnerFxn>(vyrmediaui::CreatePlayerOwner));
        SetPlayerTransportBarSharedFxn(vyrcore::MakeCallback<PlayerTransportBarFxn>(vyrmediaui::CreateTransportBar));
        // Puts the paths of the dragged items into the data that is sent, where the drag tests
        // find them as `mFilePaths`.
        SetSelectionDragSharedFxn(vyrcore::MakeCallback<SelectionDragFxn>(
            [](auto& sendData, auto& dragData, auto, auto*) { sendData.SetFilePaths(dragData.GetPaths()); }));

        // At ten frames a second, frame 5 comes at 0.5 s and frame 20 at 2 s.
        Write("a.mp4", [](int frame, double, double) {
            return frame < 5 ? kClipRed : frame < 20 ? kClipGreen : kClipBlue;
        });
        Write("b.mp4", Solid(kClipYellow));
    }
    ~GridClipsTest() override
    {
        // Takes the functions back, so that a later test doesn't get players through them by
        // accident.
        SetRequestMBPlayerOwnerSharedFxn(nullptr);
        SetPlayerTransportBarSharedFxn(nullptr);
    }

    void Write(std::string_view name, ClipPainter paint) const
    {
        // 40 frames at 10 a second make the four seconds on which the tests' times rest: a pointer
        // at 0.75 of the width means 3 s.
        WriteClip(mFolder.NativePath(name),
                  {.mWidth = 256, .mHeight = 144, .mRateFrames = 10, .mFrameCount = 40, .mPaint = std::move(paint)});
    }

    void ShowFolder() { ShowFolder({}); }
    void ShowFolder(const GridOptions& options)
    {
        ShowGrid(options);
        Open(mFolder.Path());
        Finish();
    }

    /// Has the scripted provider serve the folder's two clips, so that the test decides when their items come.
    void ScriptFolder(ScriptedProvider::ProjectItemMaker make)
    {
        mProvider.SetItems(mFolder.Path(), ScriptedProvider::Files(mFolder.Path(), {u"a.mp4", u"b.mp4"}));
        // `make` may block on a gate while the test goes on, so it runs on other threads and must
        // share no unguarded state with the test.
        mProvider.SetProjectItems(std::move(make));
    }

    bool Shows(const UTF16String& name, ClipColor color)
    {
        return IsNear(PixelAt(OnPicture(name)), {color.red, color.green, color.blue}, 12);
    }
    // `Shows` looks once, whereas this processes events until the colour is there. A check that
    // something does not show needs `Shows`, after the work has settled.
    bool ComesToShow(const UTF16String& name, ClipColor color)
    {
        return ProcessEventsUntil([&] { return Shows(name, color); });
    }

    // Relies on the order in which the tree holds the two player views, the selection's first and
    // the hover player's second. If that order changed, the tests would quietly look at the wrong
    // player.
    PlayerThumbnailView& SelectionPlayerView() const { return *FindAll<PlayerThumbnailView>(*mView).at(0); }
    /// Each is null unless that player is running.
    PlayerOwner* SelectionPlayer() const { return SelectionPlayerView().GetPlayerOwner(); }
    PlayerOwner* HoverPlayer() const { return FindAll<PlayerThumbnailView>(*mView).at(1)->GetPlayerOwner(); }

    void RestOn(const UTF16String& name, float across = 0.5f)
    {
        // The pointer has to arrive before the clock moves on, because the wait counts from its
        // arrival. `across` is a share of the picture's width, which scrubbing turns into a share
        // of the duration.
        Hover(OnPicture(name, across));
        AdvanceClock(kHoverDelay);
        Finish();
    }

    /// Leaves time for the next click not to count as the second of a double click.
    void SelectWithPlayer(const UTF16String& name)
    {
        Click(OnPicture(name));
        Finish();
        AdvanceClock(vyrui::ui::GetDoubleClickTime());
    }

    TemporaryFolder mFolder;
};

// Thumbnails

TEST_F(GridClipsTest, CellsShowTheirClipsAndABadFileCostsOnlyItsOwnPicture)
{
    // Has the name of a clip but not the content, so the failure comes in reading it and not in
    // choosing what to read.
    mFolder.WriteFile("broken.mp4", "not a clip");
    WriteSound(mFolder.NativePath("sound.wav"), 2);
    ShowFolder();

    EXPECT_TRUE(Shows(u"a.mp4", kClipRed));
    EXPECT_TRUE(Shows(u"b.mp4", kClipYellow));
    EXPECT_EQ(GetCell(u"a.mp4").GetDurationText(), u"4:00");
    EXPECT_EQ(GetCell(u"sound.wav").GetDurationText(), u"2:00");
    EXPECT_EQ(GetCell(u"broken.mp4").GetDurationText(), u"");
    // A failed read must settle as well: the cell waits for no further picture, and no timer is
    // left running to ask again.
    EXPECT_FALSE(GetCell(u"broken.mp4").WantsRequestedFrame());
    EXPECT_GE(mMessages.Count<MediaBrowserClipsDurationUpdated>(), 1u);
    EXPECT_FALSE(IsAnyTimerRunning());
}

TEST_F(GridClipsTest, OnlyCellsThatHaveBeenInViewAreDecoded)
{
    for (int number = 0; number < 40; ++number)
        mFolder.WriteFile(vyrcore::ToUTF8(Numbered(number)), mFolder.ReadFile("a.mp4"));
    // The counter runs on from whatever was decoded earlier in the process, so only differences
    // from this value mean anything.
    const auto before = QRW::GetDecodedRenderCount();
    ShowFolder({.mHeight = 200});
    // There are 42 clips, the 40 copies and the fixture's two. The figures fit rows of four: two
    // rows in view at first, 8 clips, and at the end the last full row with the two clips after
    // it, 6 more.
    EXPECT_EQ(QRW::GetDecodedRenderCount() - before, 8u);

    PressKey(KeyboardCode::End);
    EXPECT_TRUE(ComesToShow(u"b.mp4", kClipYellow));
    Finish();
    EXPECT_EQ(QRW::GetDecodedRenderCount() - before, 8u + 6u);
}

TEST_F(GridClipsTest, DurationsThatArriveTogetherAreAnnouncedOnce)
{
    ShowFolder();
    // Drops what opening the folder announced. The three messages below, with one clip named
    // twice, are sent before events are processed again and have to end in a single announcement.
    mMessages.Clear();
    for (const auto* name : {"a.mp4", "b.mp4", "a.mp4"}) {
        ThumbnailRequestCompleted completed;
        completed.mPath = mFolder.Path(name);
        KRB::StationUtils::BroadcastMessage(mView->GetStationID(), completed);
    }
    Finish();
    EXPECT_EQ(mMessages.Count<MediaBrowserClipsDurationUpdated>(), 1u);
}

TEST_F(GridClipsTest, PicturesStayThroughASearchAndFollowTheFilesAfterARefresh)
{
    ShowFolder();
    const auto picture = GetCell(u"b.mp4").GetRequestedFrame();
    mManager->SetSearchString(u"b.");
    // No `Finish` follows, so the new cell must take over the picture that is already there, the
    // very same frame as before, rather than ask for it again.
    mManager->RefilterContents();
    EXPECT_THAT(Shown(), ElementsAre(u"b.mp4"));
    EXPECT_EQ(GetCell(u"b.mp4").GetRequestedFrame(), picture) << "it doesn't flash back to its icon";

    mManager->SetSearchString({});
    mManager->RefilterContents();
    EXPECT_TRUE(ComesToShow(u"a.mp4", kClipRed));

    // The paths stay the same while the content changes. Pictures kept by path alone would still
    // show yellow and red after the refresh.
    Write("b.mp4", Solid(kClipBlue));
    mFolder.WriteFile("a.mp4", "no longer a clip");
    Open(mFolder.Path());
    Finish();
    EXPECT_TRUE(Shows(u"b.mp4", kClipBlue));
    EXPECT_FALSE(Shows(u"a.mp4", kClipRed));
}

TEST_F(GridClipsTest, ACellGetsThePictureThatArrivedWhileAnotherViewWasActive)
{
    ScriptFolder([](const auto& path, bool) { return HSK::ProjectItemFactory::CreateProjectItemForFile(path); });
    // Set before the folder is opened; otherwise a thumbnail could slip through before the view
    // has become inactive.
    mProvider.Hold(ScriptedProvider::Read::Thumbnail);
    ShowFolder();

    // The thumbnails are released while the view is inactive and hidden and the handlers are
    // withdrawn, so nobody hears of their arrival. Showing the view again must be enough for the
    // cell to pick its picture up.
    SetViewActive(false);
    mView->UI_Hide(true);
    mManager->WithdrawHandlers();
    mProvider.ReleaseAll(ScriptedProvider::Read::Thumbnail);
    Finish();

    mView->UI_Show(true);
    EXPECT_TRUE(ComesToShow(u"a.mp4", kClipRed));
}

/// A host's monitor beside the grid: the player that the cells use, which shows whatever the host opens in it.
class Monitor
{
public:
    explicit Monitor(vyrui::ui::UI_SubView& parent)
    {
        // The function keeps `this` and reads `mItem` when it is called, not now. It therefore
        // follows later changes of the item, and the monitor must stay where it is.
        mPlayer->Create([this](vyrui::ui::UI_SubView* owner) {
            return vyrmediaui::CreatePlayerOwner(owner, mItem, /*hoverOnly=*/false, {}, {});
        });
        mPlayer->UI_SetLocalRectF({0, kTop, kWidth, kHeight});
        parent.ChildPushBack(mPlayer);
    }

    void Open(HSK::ProjectItemRef item)
    {
        // The running player ends before the item changes and starts again after it, so that the
        // new player is created with the new item and the old one lets go of its own.
        mPlayer->Activate(false);
        mItem = std::move(item);
        mPlayer->UI_Show(true);
        mPlayer->Activate(true);
    }

    Spot OnPicture() const { return {*mPlayer, {kWidth / 2, kHeight / 3}}; }

    // The test gives the grid exactly the height above this line, so that the two don't cover each
    // other.
    static constexpr float kTop = 400;

private:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 180;

    HSK::ProjectItemRef mItem;
    boost::intrusive_ptr<PlayerThumbnailView> mPlayer = vyrcore::utility::MakeRef<PlayerThumbnailView>();
};

TEST_F(GridClipsTest, AStillThatAPlayerHoldsOpenHoldsUpNoOtherPicture)
{
    // Each is read whole to be decoded, and the scan alone takes most of what all stills may hold at once. Sparse, as
    // `truncate -s` leaves them: the pictures are small, and their files large.
    constexpr std::uint64_t kScanSize = 900'000'000;
    // The four bitmaps need 800 MB between them, next to the 900 MB of the scan that stays open in
    // the monitor.
    constexpr std::uint64_t kBitmapSize = 200'000'000;
    const auto padded = [&](const std::string& name, ClipColor color, std::uint64_t size) {
        // Written as a proper small still first and enlarged afterwards, so the picture is intact
        // at the start and just zeros follow it.
        WriteStill(mFolder.NativePath(name), 64, 48, Solid(color));
        std::filesystem::resize_file(mFolder.NativePath(name), size);
        return mFolder.Path(name);
    };
    // A folder of its own keeps the scan out of the later listing, whose pictures have to arrive
    // while the monitor holds the scan.
    mFolder.MakeFolder("scans");
    const UTF16String scan = padded("scans/scan.tif", kClipBlue, kScanSize);
    const Names bitmaps{u"0.bmp", u"1.bmp", u"2.bmp", u"3.bmp"};
    for (const auto& name : bitmaps)
        padded(vyrcore::ToUTF8(name), kClipGreen, kBitmapSize);

    ShowGrid();
    const auto window = ShowInAParent();
    mView->UI_SetLocalRectF({0, 0, 800, Monitor::kTop});
    Monitor monitor(static_cast<vyrui::ui::UI_SubView&>(*window));
    const auto openInMonitor = [&](const UTF16String& path) {
        // Shared, because the callback may be copied, and may still be called after a failed wait
        // has left this lambda. Such a failure returns from the lambda only, not from the test.
        const auto found = std::make_shared<std::promise<HSK::ProjectItems>>();
        auto items = found->get_future();
        mManager->RequestProjectItems({path}, [found](const auto& each) { found->set_value(each); }, {});
        // Asks without blocking: a plain `get` would stop the thread that has to process the
        // events.
        ASSERT_TRUE(ProcessEventsUntil([&] { return items.wait_for(0s) == std::future_status::ready; }));
        monitor.Open(items.get().at(0));
    };
    const auto monitorShows = [&](ClipColor color) {
        return ProcessEventsUntil([&] {
            return IsNear(PixelAt(monitor.OnPicture()), {color.red, color.green, color.blue}, 12);
        });
    };
    // The scan must be on show before the other folder opens; otherwise the pictures below could
    // load without anything in their way.
    Open(mFolder.Path("scans"));
    openInMonitor(scan);
    ASSERT_TRUE(monitorShows(kClipBlue));

    Open(mFolder.Path());
    // Both clips and the four bitmaps have to appear together while the monitor still has the scan
    // open. A picture that waited for the scan to be closed would let this run out of time.
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return Shows(u"a.mp4", kClipRed) && Shows(u"b.mp4", kClipYellow) &&
               std::ranges::all_of(bitmaps, [&](const auto& name) { return Shows(name, kClipGreen); });
    }));

    // The next still to open needs its share while the scan is still on show.
    openInMonitor(mFolder.Path("0.bmp"));
    EXPECT_TRUE(monitorShows(kClipGreen));
}

// The content that arrives gives up the search for the clip behind a picture, whose blank answer comes late.
TEST_F(GridClipsTest, AMeasuredDurationOutlastsTheBlankAnswerOfASearchThatWasGivenUp)
{
    Gate slowDrive;
    // The provider keeps the function beyond the end of this body, so the flag is shared with it
    // and not a reference to a local. It is atomic because items are made on other threads.
    auto slow = std::make_shared<std::atomic<bool>>(true);
    ScriptFolder([slow, wait = slowDrive.GetWaiter()](const auto& path, bool) {
        if (*slow && path.ends_with(u"a.mp4"))
            wait();
        return HSK::ProjectItemFactory::CreateProjectItemForFile(path);
    });
    ShowGrid({.mSelectionInfo = true});
    Open(mFolder.Path());
    // Both requests have passed the check of the flag and now stand at the gate, so clearing it
    // below no longer affects them.
    ASSERT_TRUE(ProcessEventsUntil([&] { return slowDrive.GetArrivals() == 2; })) << "the duration, and the picture";

    // From here on new requests go straight through. The second opening can measure the clip while
    // the first two answers are still held, which puts the answers in the wrong order on purpose.
    SetViewActive(false);
    *slow = false;
    Open(mFolder.Path());
    const auto duration = [&] { return mManager->GetItemDurationTimecode(mFolder.Path("a.mp4")).GetTime(); };
    ASSERT_TRUE(ProcessEventsUntil([&] { return duration() == TickTime::FromSeconds(4); }));
    // Opened only after the four seconds have been measured, so the old requests answer last.
    // Their result must not replace the duration.
    slowDrive.Open();
    Finish();
    EXPECT_EQ(duration(), TickTime::FromSeconds(4));
}

TEST_F(GridClipsTest, AClipThatCanNoLongerBeReadLosesItsDuration)
{
    const struct
    {
        const char* mName;
        std::function<void()> mReadAgain;
    } readings[] = {
        // The folder's watcher reports the change.
        {"as the folder changes", [] {}},
        // As the panel's refresh asks for it.
        {"at a refresh", [&] { mManager->OpenPath(mFolder.Path(), {}, {.mForce = true, .mForceClear = true}); }},
    };
    for (const bool selectionInfo : {false, true}) {
        for (const auto& [readingName, readAgain] : readings) {
            SCOPED_TRACE(std::string(readingName) + (selectionInfo ? ", with selection information" : ""));
            // Written again in each of the four rounds, as the round before has spoilt the first
            // two.
            Write("a.mp4", Solid(kClipRed));
            Write("b.mp4", Solid(kClipYellow));
            Write("c.mp4", Solid(kClipGreen));
            ShowFolder({.mSelectionInfo = selectionInfo});
            ASSERT_EQ(GetCell(u"a.mp4").GetDurationText(), u"4:00");
            ASSERT_EQ(GetCell(u"b.mp4").GetDurationText(), u"4:00");

            // Two kinds of unreadable clip, one empty and one of seven bytes that are no clip.
            // "c.mp4" is left alone to show that a reread costs an unchanged file nothing.
            std::filesystem::resize_file(mFolder.NativePath("a.mp4"), 0);
            mFolder.WriteFile("b.mp4", "garbage");
            readAgain();
            // The pictures go once the files have been read again. Meanwhile the cells may be made anew, more than
            // once, and drawing one lets that happen.
            const auto shownAndNot = [&](const UTF16String& name, ClipColor color) {
                // The count comes first, so that no pixel is looked up for a cell that is missing
                // at the moment. Requiring exactly one also rules out a name listed twice.
                return std::ranges::count(Shown(), name) == 1 && !Shows(name, color);
            };
            ASSERT_TRUE(ProcessEventsUntil([&] {
                return shownAndNot(u"a.mp4", kClipRed) && shownAndNot(u"b.mp4", kClipYellow) && Shown().size() == 3;
            }));
            Finish();
            EXPECT_EQ(GetCell(u"a.mp4").GetDurationText(), u"");
            EXPECT_EQ(GetCell(u"b.mp4").GetDurationText(), u"");
            EXPECT_TRUE(Shows(u"c.mp4", kClipGreen));
            EXPECT_EQ(GetCell(u"c.mp4").GetDurationText(), u"4:00") << "a clip that stayed as it was";
            if (selectionInfo) {
                EXPECT_EQ(GetCell(u"a.mp4").GetSizeText(), vyrcore::utility::FileUtils::GetDisplayStringOfFileSize(0));
                // "garbage" is seven bytes long. The size has to follow the file even though the
                // duration has gone.
                EXPECT_EQ(GetCell(u"b.mp4").GetSizeText(), vyrcore::utility::FileUtils::GetDisplayStringOfFileSize(7));
            }
        }
    }
}

TEST_F(GridClipsTest, SizesAndCountsShowAsTheyArrive)
{
    mFolder.WriteFile("folder/one");
    mFolder.WriteFile("folder/two");
    mFolder.WriteFile("notes.txt");
    ShowFolder({.mCheckBoxes = true, .mSelectionInfo = true});

    EXPECT_EQ(GetCell(u"a.mp4").GetSizeText(),
              vyrcore::utility::FileUtils::GetDisplayStringOfFileSize(mFolder.ReadFile("a.mp4").size()));
    EXPECT_EQ(GetCell(u"folder").GetSizeText(), u"2 items");
    EXPECT_EQ(GetCell(u"notes.txt").GetDurationText(), u"") << "no duration is being calculated";

    // What was painted bit by bit as values arrived is compared with a full repaint. If a value
    // had arrived without its area being invalidated, the two would differ.
    const Picture shown = TakePicture(GetGrid());
    GetGrid().UI_Invalidate();
    ProcessEvents();
    EXPECT_TRUE(TakePicture(GetGrid()) == shown) << "something was not repainted";
}

// The hover player

TEST_F(GridClipsTest, RestingOnAClipAndMovingAcrossItScrubs)
{
    for (const bool checkBoxes : {false, true}) {
        SCOPED_TRACE(checkBoxes);
        ShowFolder({.mCheckBoxes = checkBoxes});
        ASSERT_TRUE(Shows(u"a.mp4", kClipRed));

        // A quarter of the width is 1 s, in the green part, and three quarters is 3 s, in the
        // blue.
        RestOn(u"a.mp4", 0.25f);
        EXPECT_TRUE(ComesToShow(u"a.mp4", kClipGreen));
        Hover(OnPicture(u"a.mp4", 0.75f));
        EXPECT_TRUE(ComesToShow(u"a.mp4", kClipBlue));

        // The player has to end with the leaving itself, as nothing is awaited here. What shows
        // again is the thumbnail, which is red like the start of the clip.
        LeaveWindow();
        EXPECT_FALSE(HoverPlayer());
        EXPECT_TRUE(Shows(u"a.mp4", kClipRed));
    }
}

TEST_F(GridClipsTest, PicturesTakeTheShapeThatOnlyTheirStreamGives)
{
    // 16:9 on screen from 720 x 576, as cameras and older encoders write it: the container says nothing of the shape.
    constexpr double kWide = 16.0 / 9;
    constexpr double kTolerance = 0.02;
    const std::pair<std::string, std::string> files[] = {
        {"camera.avi", "libx264"}, {"encoder.avi", "mpeg4"}, {"phone.mp4", "libx264"}};
    for (const auto& [name, encoder] : files) {
        // Each pixel is 64:45 wide, so 720 of them span 1024, and 1024 x 576 is 16:9. With the
        // pixel shape ignored, the ratio would be 720 / 576 = 1.25, far outside the tolerance.
        WriteClip(mFolder.NativePath(name), {.mWidth = 720,
                                             .mHeight = 576,
                                             .mRateFrames = 25,
                                             .mPaint = Solid(kClipGreen),
                                             .mPixelWidth = 64,
                                             .mPixelHeight = 45,
                                             .mIsShapeOnlyInStream = true,
                                             .mEncoder = encoder});
    }
    ShowFolder();

    for (const auto& [name, encoder] : files) {
        SCOPED_TRACE(name);
        const auto& thumbnail = GetCell(vyrcore::ToUTF16(name)).GetRequestedFrame();
        ASSERT_TRUE(thumbnail);
        const KRB::ParamRect bounds = thumbnail->GetBounds();
        EXPECT_NEAR(static_cast<double>(bounds.Width()) / bounds.Height(), kWide, kTolerance);

        RestOn(vyrcore::ToUTF16(name));
        ASSERT_TRUE(HoverPlayer());
        PlayerThumbnailView& player = *FindAll<PlayerThumbnailView>(*mView).at(1);
        const vyrui::RectF frame = player.UI_GetFrameF();
        // The strip with the controls lies within the player's frame, so it is taken off before
        // the shape is compared.
        const float pictureHeight = frame.height - vyrmediaui::ThumbnailTransportControlView::GetControlHeight();
        EXPECT_NEAR(frame.width / pictureHeight, kWide, kTolerance);
        // Far from the black around a picture that doesn't fill it; MPEG-4 Part 2 at its usual quality is that far off.
        constexpr int kEncodersTolerance = 40;
        // Close to the corner, where a bar would show if the picture didn't fill the view.
        EXPECT_TRUE(IsNear(PixelAt(Spot(player, {2, 2})), {kClipGreen.red, kClipGreen.green, kClipGreen.blue},
                           kEncodersTolerance))
            << "the picture fills the player";
    }
}

TEST_F(GridClipsTest, AnAnimatedPictureLastsAsLongAsItsPicturesAndScrubsThroughThem)
{
    // Its header says neither how long it lasts nor how many pictures it holds.
    WriteClip(mFolder.NativePath("moving.png"), {.mWidth = 160,
                                                 .mHeight = 100,
                                                 .mRateFrames = 10,
                                                 .mFrameCount = 30,
                                                 .mPaint = InTurn({kClipRed, kClipGreen, kClipBlue}, 10),
                                                 .mEncoder = "apng",
                                                 .mFormat = "apng"});
    ShowFolder();
    EXPECT_EQ(GetCell(u"moving.png").GetDurationText(), u"3:00");
    ASSERT_TRUE(Shows(u"moving.png", kClipRed));

    // 30 pictures at 10 a second last 3 s, with a new colour every second. Half the width is 1.5
    // s, green; 0.9 is 2.7 s, blue; and 0.1 is 0.3 s, red, which also takes the player backwards.
    RestOn(u"moving.png", 0.5f);
    ASSERT_TRUE(HoverPlayer());
    EXPECT_EQ(HoverPlayer()->GetDuration(), TickTime::FromSeconds(3));
    EXPECT_TRUE(ComesToShow(u"moving.png", kClipGreen));
    Hover(OnPicture(u"moving.png", 0.9f));
    EXPECT_TRUE(ComesToShow(u"moving.png", kClipBlue));
    Hover(OnPicture(u"moving.png", 0.1f));
    EXPECT_TRUE(ComesToShow(u"moving.png", kClipRed));
}

TEST_F(GridClipsTest, TheHoverPlayerWaitsForThePointerToRestOnAMovingPicture)
{
    WriteStill(mFolder.NativePath("still.png"));
    WriteSound(mFolder.NativePath("sound.wav"));
    ShowFolder();

    // Resting on one clip doesn't count towards the next. By the check below, 498 ms have passed
    // in all, but just 249 of them on "a.mp4".
    Hover(OnPicture(u"b.mp4"));
    AdvanceClock(kHoverDelay - 1ms);
    Hover(OnPicture(u"a.mp4", 0.2f));
    AdvanceClock(kHoverDelay - 1ms);
    // A move within the same picture doesn't start the wait again: one more millisecond, 250 since
    // the pointer came to this clip, brings the player.
    Hover(OnPicture(u"a.mp4", 0.5f));
    Finish();
    EXPECT_FALSE(HoverPlayer());
    AdvanceClock(1ms);
    Finish();
    ASSERT_TRUE(HoverPlayer());
    // The player starts from where the pointer is now, half of 4 s, and not from 0.8 s, where it
    // entered. The tolerance is half a frame.
    EXPECT_NEAR(HoverPlayer()->GetCurrentTime().GetSeconds(), 2, 0.05);

    // A still has nothing to scrub and a sound no picture to show, so neither gets a hover player.
    // The sound does get a player when it is selected.
    for (const auto* name : {u"still.png", u"sound.wav"}) {
        RestOn(name);
        EXPECT_FALSE(HoverPlayer());
    }
    SelectWithPlayer(u"sound.wav");
    EXPECT_TRUE(SelectionPlayer());
}

TEST_F(GridClipsTest, EachSettingKeepsAwayThePlayersThatItShould)
{
    const struct
    {
        std::function<void()> setUp;
        bool hover, selection;
    } cases[] = {
        {[&] { SetEnableHoverScrub(false); }, false, true},
        {[&] { mView->SetScrubPlayerSuppressed(true); }, true, false},
        {[&] { mManager->SetMediaBrowserConfiguration({.mAllowHoverScrub = false}); }, false, false},
        {[&] { mView->UpdateIconViewType(MediaBrowserIconViewType_Square); }, false, false},
        {[&] { SetRequestMBPlayerOwnerSharedFxn(nullptr); }, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Undoes what an earlier case may have left behind, before the next one is set up. Nothing
        // here puts the function that creates players back, so the case that removes it has to
        // stay the last.
        SetEnableHoverScrub(true);
        ShowFolder();
        mView->UpdateIconViewType(MediaBrowserIconViewType_Standard);
        c.setUp();
        RestOn(u"a.mp4");
        EXPECT_EQ(HoverPlayer() != nullptr, c.hover);
        SelectWithPlayer(u"a.mp4");
        // The click must select the cell in every case, whether or not a player follows.
        EXPECT_THAT(SelectedIndices(), ElementsAre(0));
        EXPECT_EQ(SelectionPlayer() != nullptr, c.selection);
    }
}

TEST_F(GridClipsTest, WhateverMovesTheCellsEndsBothPlayers)
{
    // The extra cells give the grid something to scroll, without which the wheel and the swipe
    // would move nothing.
    for (int number = 0; number < 20; ++number)
        mFolder.MakeFolder("folder" + std::to_string(number));

    const std::function<void()> causes[] = {
        [&] { Wheel(OnPicture(u"b.mp4"), -1); }, [&] { Swipe(OnPicture(u"b.mp4"), 10); },
        [&] { ResizeWindow(700, 500); },         [&] { mView->OnZoomIn(); },
        [&] { mView->UI_Hide(true); },           [&] { mView->ClearContent(); },
        [&] { mView->SetSelection({}); },
    };
    for (const auto& cause : causes) {
        SCOPED_TRACE(&cause - causes);
        ShowFolder();
        // The two players are brought up on different clips, the selection's first, since resting
        // on the other cell leaves the selection alone. That way both run when the cause strikes.
        SelectWithPlayer(u"a.mp4");
        RestOn(u"b.mp4");
        ASSERT_TRUE(SelectionPlayer() && HoverPlayer());

        // The checks follow without a `Finish`: a player that lingered would cover a cell that has
        // moved away beneath it.
        cause();
        EXPECT_FALSE(SelectionPlayer());
        EXPECT_FALSE(HoverPlayer());
    }
}

TEST_F(GridClipsTest, TheScrubTimeStaysWithinTheClipWhateverThePlayersWidth)
{
    // Set before the folder is shown, so that the grid works with it from the start.
    mConfiguration.mAllowDrag = false;
    ShowFolder();
    RestOn(u"a.mp4");
    // Holds a reference of its own, so the player can be asked for its time whatever the view does
    // with it meanwhile.
    const boost::intrusive_ptr player = HoverPlayer();

    // The press goes on to scrub, since it may not drag.
    Press(OnPicture(u"a.mp4"));
    MoveTo(OnPicture(u"a.mp4", 0.6f));
    // Three widths along, far beyond the right edge. Taken as it is, that would be 12 s in a clip
    // of four, so the time must stop at the duration.
    MoveTo(OnPicture(u"a.mp4", 3));
    EXPECT_EQ(player->GetCurrentTime(), player->GetDuration());
    // With no width, the pointer's share of it can't be worked out by division. The time must then
    // be zero.
    player->GetView()->UI_SetLocalRectF({0, 0, 0, 50});
    MoveTo(OnPicture(u"a.mp4"));
    EXPECT_EQ(player->GetCurrentTime(), vyrmediatypes::kTime_Zero);
    Release();
}

// The selection player

TEST_F(GridClipsTest, AClickOnThePreviewSelectsItsCellAndPlaysFromItsFrame)
{
    ShowFolder();
    RestOn(u"a.mp4", 0.75f);
    Click(OnPicture(u"a.mp4", 0.75f));
    // The pointer moves on before the player for the selection has come up. That player must start
    // from the clicked frame at 3 s, and not at the 0.4 s that now lie under the pointer.
    Hover(OnPicture(u"a.mp4", 0.1f));
    Finish();
    AdvanceClock(vyrui::ui::GetDoubleClickTime());
    Finish();

    EXPECT_THAT(SelectedIndices(), ElementsAre(0));
    EXPECT_FALSE(HoverPlayer());
    ASSERT_TRUE(SelectionPlayer());
    EXPECT_NEAR(SelectionPlayer()->GetCurrentTime().GetSeconds(), 3, 0.05);
    EXPECT_TRUE(ComesToShow(u"a.mp4", kClipBlue));

    PressKey(KeyboardCode::Space);
    EXPECT_EQ(SelectionPlayer()->GetState(), PlayerState::Playing);
    // The first click on a playing picture stops it, and the cell stays selected.
    Click(OnPicture(u"a.mp4"));
    EXPECT_EQ(SelectionPlayer()->GetState(), PlayerState::Stopped);

    Hover(OnLabel(1));
    EXPECT_EQ(SelectionPlayerView().GetControlViewState(), vyrmediaui::PlayerControlViewState::Dimmed);
    SelectWithPlayer(u"b.mp4");
    ASSERT_TRUE(SelectionPlayer());
    EXPECT_EQ(SelectionPlayer()->GetCurrentTime(), vyrmediatypes::kTime_Zero) << "that preview was of another clip";

    // Selecting by key ends the player and starts none for the new cell. The keyboard focus must
    // be with the grid, so that the next key moves the selection on.
    PressKey(KeyboardCode::Left);
    EXPECT_THAT(SelectedIndices(), ElementsAre(0));
    EXPECT_FALSE(SelectionPlayer());
    EXPECT_TRUE(GetGrid().UI_HasKeyboardFocus());
}

TEST_F(GridClipsTest, AClickOnTheStripBelowThePreviewSelectsItsCell)
{
    ShowFolder();
    RestOn(u"b.mp4");
    // The second strip belongs to the hover player, in the same order as the player views.
    const auto& strip = *FindAll<vyrmediaui::ThumbnailTransportControlView>(*mView).at(1);
    Click({strip, {50, 2}});
    Finish();
    EXPECT_THAT(SelectedIndices(), ElementsAre(1));
    EXPECT_TRUE(SelectionPlayer());
}

TEST_F(GridClipsTest, ADoubleClickOpensTheClipOnceWhicheverPlayersItMeets)
{
    const auto click = [&](float dx) { Click(OnPicture(u"a.mp4").Moved(dx, 0)); };
    // The second click may meet the hover player, the selection player that has replaced it, or
    // one that has been there for long. It may land 20 to the side and still count, and in the
    // fourth case a third click follows, which must not open the clip again.
    const std::function<void()> doubleClicks[] = {
        [&] { RestOn(u"a.mp4"), click(0), ClickAgain(); },
        [&] { RestOn(u"a.mp4"), click(0), Finish(), ClickAgain(); },
        [&] { click(0), Finish(), click(20); },
        [&] { click(0), Finish(), click(20), ClickAgain(); },
        [&] { SelectWithPlayer(u"a.mp4"), click(0), ClickAgain(); },
    };
    for (const OpenItemMode mode : {OpenItemMode::Everything, OpenItemMode::Containers}) {
        mConfiguration.mOpenItemMode = mode;
        ShowFolder();
        for (const auto& doubleClick : doubleClicks) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << static_cast<int>(mode) << ", " << &doubleClick - doubleClicks);
            // Selecting the other cell ends the players of the case before, so that each case
            // starts from the same state.
            Click(OnLabel(1));
            mMenuHandler->mCommands.clear();
            mDoubleClickedPaths.clear();

            doubleClick();
            Finish();
            // The mode decides where the double click goes, to the menu handler as a command or to
            // the host as a path. The counts show that it takes one way, once, and not the other.
            EXPECT_EQ(mMenuHandler->mCommands.size(), mode == OpenItemMode::Everything ? 1u : 0u);
            EXPECT_EQ(mDoubleClickedPaths.size(), mode == OpenItemMode::Containers ? 1u : 0u);
        }
    }
}

TEST_F(GridClipsTest, ThePlayersPassOnDragsAndContextMenus)
{
    ShowFolder();
    const std::function<void()> bringPlayers[] = {[&] { RestOn(u"b.mp4"); }, [&] { SelectWithPlayer(u"b.mp4"); }};
    for (const auto& bringPlayer : bringPlayers) {
        SCOPED_TRACE(&bringPlayer - bringPlayers);
        // Moves the selection to the other clip first. The menu over the hover player must then
        // select "b.mp4" by itself, or it would import the wrong clip.
        Click(OnLabel(0));
        bringPlayer();
        PickFromMenu([&] { RightClick(OnPicture(u"b.mp4")); }, u"Import");
        EXPECT_THAT(GetPaths(mMenuHandler->mLastItems), ElementsAre(mFolder.Path("b.mp4")));
        EXPECT_EQ(mSelectionCounts.back(), 1u);

        Click(OnLabel(0));
        bringPlayer();
        ASSERT_TRUE(HoverPlayer() || SelectionPlayer());
        Press(OnPicture(u"b.mp4"));
        // A hand that trembles isn't dragging: two units of movement start nothing, and the third
        // starts the drag.
        EXPECT_FALSE(CatchDrag([&] { MoveTo(OnPicture(u"b.mp4").Moved(0, 2)); }));
        const auto drag = CatchDrag([&] { MoveTo(OnPicture(u"b.mp4").Moved(0, 3)); });
        Release();
        ASSERT_TRUE(drag);
        EXPECT_THAT(drag->mFilePaths, ElementsAre(mFolder.Path("b.mp4")));

        Click(OnLabel(0));
        bringPlayer();
        Press(OnPicture(u"b.mp4"));
        // One large move that ends outside the picture. The drag still has to start, and from the
        // player where the button went down, although the pointer is no longer over it.
        EXPECT_TRUE(CatchDrag([&] { MoveTo(OnPicture(u"b.mp4").Moved(0, 150)); })) << "a flick out of the picture";
        Release();
    }
}

TEST_F(GridClipsTest, TheTransportBarTakesThePlaceOfTheLabelsWhileThePlayerIsThere)
{
    mConfiguration.mShowThumbnailTransportBar = true;
    ShowFolder();
    // Taken with the labels in place, to check at the end that they come back exactly as they
    // were.
    const Picture before = TakePicture(GetGrid());
    const auto& bar = Find<vyrmediaui::PlayerTransportBar>(*mView);

    SelectWithPlayer(u"b.mp4");
    ASSERT_TRUE(bar.UI_IsShown());
    EXPECT_EQ(bar.GetPlayerOwner(), SelectionPlayer());
    // The bar lines up with the left and bottom edges of the selected cell, where the labels stand
    // otherwise.
    EXPECT_EQ(bar.UI_GetFrameF().x, GetRect(1).x);
    EXPECT_EQ(bar.UI_GetFrameF().Bottom(), GetRect(1).Bottom());

    PressKey(KeyboardCode::Escape);
    EXPECT_FALSE(bar.UI_IsShown());
    EXPECT_TRUE(TakePicture(GetGrid()) == before);
}

// Clips that change, and views that go

TEST_F(GridClipsTest, AClipWhoseMarksChangeIsRenderedOnceMoreAndHandsThemOn)
{
    // One item for all purposes, so that both the view and its player listen to the same clip.
    const auto item = HSK::ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("a.mp4"));
    const auto clip = HSK::ProjectItemUtils::GetMasterClip(item);
    // The other clip gets no item, so the announcements counted below can come only from "a.mp4".
    ScriptFolder([item](const auto& path, bool) { return path.ends_with(u"a.mp4") ? item : nullptr; });
    ShowFolder();
    SelectWithPlayer(u"a.mp4");

    const TickTime in = TickTime::FromSeconds(1);
    // Changed twice, because a listener that was lost or added with the first change would show in
    // the second count as none or two.
    for (const double out : {2, 3}) {
        mMessages.Clear();
        clip->SetInOutPoints(in, TickTime::FromSeconds(out));
        Finish();
        EXPECT_EQ(mMessages.Count<MediaBrowserClipsDurationUpdated>(), 1u);
    }

    ItemList items;
    TranscodeSettings settings;
    mView->GetSelected(items, settings);
    EXPECT_EQ(settings.at(mFolder.Path("a.mp4")).mInPoint, in);
    EXPECT_EQ(settings.at(mFolder.Path("a.mp4")).mFrameRate, vyrmediatypes::FrameRate(10, 1));
    mView->OnImportFromBrowser();
    EXPECT_EQ(mMenuHandler->mLastItems.at(0).mOutPoint, TickTime::FromSeconds(3));

    // A sanitizer would report a listener that had stayed behind.
    ClosePanel();
    // Differs from the last out point, 3 s, so there is a change to report although the view has
    // gone.
    clip->SetInOutPoints(in, in);
    Finish();
}

TEST_F(GridClipsTest, NeitherTheViewNorItsPlayerHearsOfAClipThatItHasLetGo)
{
    const auto item = HSK::ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("a.mp4"));
    ScriptFolder([item](const auto& path, bool) { return path.ends_with(u"a.mp4") ? item : nullptr; });
    ShowFolder();
    SelectWithPlayer(u"a.mp4");

    // A cell without a picture asks for no frame, so the clip is not watched anew.
    mProvider.SetThumbnails([](const auto&) { return nullptr; });
    // Showing no files first makes the view drop its cells and its player. Opening the folder
    // again then brings back a cell for the same clip but nothing that listens to it.
    OpenFiles({});
    Open(mFolder.Path());
    Finish();
    mMessages.Clear();
    HSK::ProjectItemUtils::GetMasterClip(item)->SetInOutPoints(TickTime::FromSeconds(1), TickTime::FromSeconds(2));
    Finish();
    EXPECT_EQ(mMessages.Count<MediaBrowserClipsDurationUpdated>(), 0u);
}

TEST_F(GridClipsTest, AClipThatComesLateStartsNoPlayerInAHiddenView)
{
    Gate gate;
    ScriptFolder([wait = gate.GetWaiter()](const auto& path, bool) {
        wait();
        return HSK::ProjectItemFactory::CreateProjectItemForFile(path);
    });
    // Without a thumbnail no cell asks for its clip, so the first request to reach the gate is the
    // one made by the click.
    mProvider.SetThumbnails([](const auto&) { return nullptr; });
    ShowGrid();
    Open(mFolder.Path());
    Click(OnPicture(u"a.mp4"));
    // The request has to be under way before the view is hidden; otherwise the answer wouldn't be
    // the late one that this test is about.
    ASSERT_TRUE(gate.WaitForArrivals(1));

    mView->UI_Hide(true);
    gate.Open();
    Finish();
    EXPECT_FALSE(SelectionPlayer());
}

TEST_F(GridClipsTest, AClipThatComesLateFindsTheCellOrTheViewGone)
{
    Gate gate;
    ScriptFolder([wait = gate.GetWaiter()](const auto& path, bool) {
        wait();
        return HSK::ProjectItemFactory::CreateProjectItemForFile(path);
    });
    mProvider.SetThumbnails([](const auto&) { return nullptr; });

    ShowGrid();
    Open(mFolder.Path());
    Click(OnPicture(u"a.mp4"));
    ASSERT_TRUE(gate.WaitForArrivals(1));
    // A weak pointer doesn't keep the grid, so it tells whether something else still does. It is
    // read while the request stands at the gate, the one moment when a request that owned the grid
    // would show.
    const vyrui::ui::WeakNodePtr firstGrid(&GetGrid());
    // Kept beyond the release of `mManager`, since its request is still waiting. It is shut down
    // at the end, once the gate has been opened and the answer has had its chance to arrive.
    const auto firstManager = mManager;
    mManager->WithdrawHandlers();
    CloseWindow();
    mView.reset();
    mManager.reset();
    EXPECT_FALSE(firstGrid.Get()) << "the request doesn't keep the grid alive";

    ShowGrid();
    Open(mFolder.Path());
    Click(OnPicture(u"a.mp4"));
    // Moves the selection to "b.mp4" while the clip for the click is still awaited, so its answer
    // finds another cell selected.
    PressKey(KeyboardCode::Right);
    Hover(OnPicture(u"a.mp4", 0.2f));
    AdvanceClock(kHoverDelay);
    // The delay has passed over "a.mp4", so its hover player has been asked for before the pointer
    // leaves. The clock then stands still, and "b.mp4" can't get a player of its own.
    Hover(OnPicture(u"b.mp4"));

    gate.Open();
    Finish();
    EXPECT_FALSE(SelectionPlayer());
    EXPECT_FALSE(HoverPlayer());
    firstManager->Shutdown();
}

} // namespace
} // namespace support
