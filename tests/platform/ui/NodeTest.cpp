/*
 * Checks how user interface nodes live, are laid out, hear events, keep timers and paint. Most
 * tests hang probes, whose handlers can be set from outside, under mRoot, act on them, and then
 * process events or advance a controlled clock before looking at the result. The drawing tests run
 * their own code inside a paint of mRoot, take a picture and compare its pixels. Two tests stand
 * outside the fixtures, for timers on the real clock and for turning SVG into pixels on another
 * thread.
 */
#include "Probe.h"

#include <vyrcore/Time.h>
#include <vyrui/Images.h>
#include <vyrui/Theme.h>
#include <vyrui/Timer.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace support;
using namespace testing;
using namespace vyrui;
using namespace vyrui::pintrix;
using namespace vyrui::ui;

constexpr ColorRGBA kRed{255, 0, 0};
constexpr ColorRGBA kGreen{0, 255, 0};
constexpr ColorRGBA kBlue{0, 0, 255};

using NodeTest = ProbeTest;

TEST_F(NodeTest, HasAWidgetOnlyFromItsFirstShowingUntilItLeavesItsParent)
{
    const auto group = Probe::Make();
    const auto child = group->Add({0, 0, 10, 10});
    mRoot->ChildPushBack(group);
    EXPECT_FALSE(child->HasWidget());
    group->UI_Show(true);
    EXPECT_TRUE(child->HasWidget());
    group->UI_RemoveFromParent();
    EXPECT_FALSE(child->HasWidget());
}

TEST_F(NodeTest, HearsOfItsSizeAtOnceEvenWhileHidden)
{
    const auto node = Probe::Make();
    node->UI_SetLocalRectF({5, 6, 70, 80});
    // Only moves the node, so no second size is noted. The noted rectangle starts at 0, 0 wherever
    // the node lies.
    node->UI_SetLocalRectF({9, 9, 70, 80});
    EXPECT_THAT(node->mSizes, ElementsAre(RectF{0, 0, 70, 80}));
}

TEST_F(NodeTest, FollowsTheEdgesThatItIsBoundTo)
{
    const auto bar = mRoot->Add({10, 270, 380, 20});
    bar->UI_SetLayoutBinding({.mLeft = true, .mRight = true, .mBottom = true});
    ResizeWindow(500, 350);
    // The margins of 10 at the left, right and bottom stay: 500 - 20 = 480 wide, and 350 - 10 - 20
    // = 320 down. The top is not bound, so the height remains 20.
    EXPECT_EQ(bar->UI_GetFrameF(), (RectF{10, 320, 480, 20}));
}

TEST_F(NodeTest, LaterChildrenLieInFrontWhicheverIsShownFirst)
{
    const auto back = Probe::Make();
    back->UI_SetLocalRectF({0, 0, 50, 50});
    back->Fill(kRed);
    mRoot->ChildPushBack(back);
    const auto front = mRoot->Add({20, 20, 50, 50});
    front->Fill(kBlue);
    back->UI_Show(true);
    EXPECT_EQ(PixelAt({*mRoot, {10, 10}}), kRed);
    EXPECT_EQ(PixelAt({*mRoot, {30, 30}}), kBlue);
}

TEST_F(NodeTest, DescendantsHearThatAnAncestorIsHidden)
{
    const auto group = mRoot->Add({0, 0, 50, 50});
    const auto child = group->Add({0, 0, 10, 10});
    child->mVisibilityChanges = 0;
    group->UI_Hide(true);
    EXPECT_EQ(child->mVisibilityChanges, 1);
    // Hiding the group leaves the child's own flag alone; only the question about its parents gets
    // a new answer.
    EXPECT_TRUE(child->UI_IsShown());
    EXPECT_FALSE(child->UI_AreAllParentsVisible());
}

TEST_F(NodeTest, DiesOnTheUserInterfaceThreadWhoeverDropsIt)
{
    auto node = Probe::Make();
    std::optional<bool> diedOnMainThread;
    node->mDestroyed = [&] { diedOnMainThread = vyrcore::threads::IsMainThread(); };
    const WeakNodePtr weak(node.get());

    // The capture takes the test's only strong reference to the other thread, where reset() drops
    // it. The node is still not destroyed after join(); that waits until the main thread processes
    // events.
    std::thread([last = std::move(node)]() mutable { last.reset(); }).join();
    EXPECT_EQ(diedOnMainThread, std::nullopt);
    ProcessEvents();
    EXPECT_EQ(diedOnMainThread, true);
    EXPECT_EQ(weak.Get(), nullptr);
}

TEST_F(NodeTest, MayDropItselfInItsOwnHandlers)
{
    int destroyed = 0;
    const auto add = [&](float x) {
        // The parent is left as the only owner. The handlers capture the bare pointer, since a
        // counted one inside the node's own handler would keep the node alive.
        Probe* node = mRoot->Add({x, 0, 50, 50}).get();
        node->mDestroyed = [&] { ++destroyed; };
        return node;
    };
    Probe* clicked = add(0);
    clicked->mMouse = [clicked](UI_Node*, const MouseEvent& event) {
        if (event.GetAction() == PointerAction::Press)
            clicked->UI_RemoveFromParent();
        return false;
    };
    Probe* typed = add(50);
    typed->mKey = [typed](const auto&) { return typed->UI_RemoveFromParent(), false; };
    Probe* timed = add(100);
    timed->mTimer = [timed](int) { timed->UI_RemoveFromParent(); };
    timed->UI_InstallTimer(0.1f, 1);
    Probe* painted = add(150);
    painted->mDraw = [painted](auto*) { painted->UI_RemoveFromParent(); };

    Click(*clicked);
    typed->UI_GainKeyboardFocus(FocusReason::Program);
    Type(u"x");
    AdvanceClock(1s);
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(IsAnyTimerRunning());
    EXPECT_EQ(UI_GetKeyboardFocusLeafNode(), nullptr);
}

TEST_F(NodeTest, ClosesWithItsWholeSubtreeEvenWhereADescendantIsStillHeld)
{
    auto group = mRoot->Add({0, 0, 100, 100});
    // Held elsewhere, as by a completion that has yet to come.
    const auto child = group->Add({0, 0, 50, 50});
    // Stays valid as a bare pointer because child, which the test still holds, owns it.
    Probe* grandchild = child->Add({0, 0, 10, 10}).get();
    int ticks = 0;
    grandchild->mTimer = [&](int) { ++ticks; };
    grandchild->UI_InstallTimer(0.1f, 1);
    grandchild->UI_GainKeyboardFocus(FocusReason::Program);
    const WeakNodePtr weak(grandchild);

    group->UI_RemoveFromParent();
    group.reset();
    // A node added under a closed one is closed too, and the timer and focus asked for from here
    // on must come to nothing.
    const auto late = child->Add({0, 0, 5, 5});
    late->UI_InstallTimer(0.1f, 1);
    grandchild->UI_GainKeyboardFocus(FocusReason::Program);
    AdvanceClock(1s);
    EXPECT_TRUE(grandchild->UI_IsClosed() && late->UI_IsClosed());
    // The grandchild still exists, yet a weak pointer to a closed node gives null.
    EXPECT_EQ(weak.Get(), nullptr);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(IsAnyTimerRunning());
    EXPECT_EQ(UI_GetKeyboardFocusLeafNode(), nullptr);
    EXPECT_FALSE(grandchild->UI_IsViewVisible());
}

TEST_F(NodeTest, TimersRepeatInTheOrderOfTheirTimesUntilRemoved)
{
    std::vector<int> ticks;
    mRoot->mTimer = [&](int id) { ticks.push_back(id); };
    mRoot->UI_InstallTimer(0.2f, 1);
    mRoot->UI_InstallTimer(0.25f, 2);
    AdvanceClock(199ms);
    EXPECT_THAT(ticks, IsEmpty());
    // Brings the clock to 600 ms. Timer 1 is due at 200, 400 and 600, and timer 2 at 250 and 500,
    // hence 1, 2, 1, 2, 1.
    AdvanceClock(401ms);
    EXPECT_THAT(ticks, ElementsAre(1, 2, 1, 2, 1));

    EXPECT_TRUE(mRoot->UI_RemoveTimer(1));
    EXPECT_FALSE(mRoot->UI_RemoveTimer(1));
    mRoot->UI_RemoveTimer(2);
    EXPECT_FALSE(IsAnyTimerRunning());
}

TEST(EventLoopTest, RunsTimersOnTheRealClock)
{
    if (vyrcore::utility::HighPrecisionTime::IsFrozen())
        GTEST_SKIP() << "An earlier test of this process has stopped the clock.";
    int ticks = 0;
    Timer timer;
    timer.Start(2ms, [&] {
        // Stops the timer from inside its own callback, after which the count must stay at 3.
        if (++ticks == 3)
            timer.Stop();
    });
    EXPECT_TRUE(RunUntil([&] { return !timer.IsRunning(); }));
    EXPECT_EQ(ticks, 3);
}

class DrawingTest : public ProbeTest
{
protected:
    // Runs the given code inside a paint of mRoot, over black, and returns the picture of it.
    Picture Draw(const std::function<void(const SupplierInterface&, SurfaceInterface&)>& draw)
    {
        mRoot->mDraw = [&](Pintrix* context) {
            context->GetSurface()->FillRect(kBlack, mRoot->UI_GetLocalRectF());
            draw(*context->GetSupplier(), *context->GetSurface());
        };
        mRoot->UI_Invalidate();
        const Picture picture = TakePicture(*mRoot);
        // The handler refers to this call's argument, so it must be gone before the call returns.
        mRoot->mDraw = {};
        return picture;
    }

    Picture DrawText(UTF16View text, TextAlignment alignment = TextAlignment::Left, float room = 150)
    {
        return Draw([&](const auto& supplier, auto& surface) {
            surface.DrawString({kWhite}, NewThemeFont(supplier), text, {200, 50}, alignment, TextTruncation::Middle,
                               room);
        });
    }

    /// The columns from the first to the last that hold anything but black.
    static std::pair<int, int> GetInkedColumns(const Picture& picture)
    {
        // An all-black picture gives its width and -1, a first column beyond the last. As x only
        // rises, the latest column with ink is always the last so far.
        std::pair columns(picture.GetWidth(), -1);
        for (int x = 0; x < picture.GetWidth(); ++x) {
            for (int y = 0; y < picture.GetHeight(); ++y) {
                if (picture.GetPixel(x, y) != kBlack)
                    columns = {std::min(columns.first, x), x};
            }
        }
        return columns;
    }
};

TEST_F(DrawingTest, ManyRequestsCostOnePaintAndAnIdleWindowNone)
{
    mRoot->mPaints = 0;
    for (int i = 0; i < 1000; ++i)
        mRoot->UI_UpdateNow();
    ProcessEvents();
    AdvanceClock(10s);
    EXPECT_EQ(mRoot->mPaints, 1);
}

TEST_F(DrawingTest, APaintMayPlaceAndShowAChildWithoutPaintingForEver)
{
    const auto child = Probe::Make();
    child->Fill(kGreen);
    mRoot->ChildPushBack(child);
    mRoot->mDraw = [&](auto*) {
        child->UI_SetLocalRectF({10, 10, 20, 20});
        child->UI_Show(true);
    };
    mRoot->UI_Invalidate();
    EXPECT_EQ(PixelAt({*mRoot, {15, 15}}), kGreen);

    mRoot->mPaints = 0;
    ProcessEvents();
    EXPECT_EQ(mRoot->mPaints, 0);
    // The handler refers to the local child, and mRoot outlives this test body.
    mRoot->mDraw = {};
}

TEST_F(DrawingTest, WhatFollowsTheBaseDrawingLiesOverTheChildrenAndIsDrawnOnce)
{
    mRoot->Add({0, 0, 50, 50})->Fill(kRed);
    mRoot->mDraw = [this](Pintrix* context) {
        context->GetSurface()->FillRect(kBlack, mRoot->UI_GetLocalRectF());
        // The base drawing paints the children, so the blue that follows lies over them.
        mRoot->UI_Node::UI_Draw(context);
        context->GetSurface()->FillRect({0, 0, 255, 0.5f}, {25, 0, 50, 50});
    };
    mRoot->UI_Invalidate();
    EXPECT_EQ(PixelAt({*mRoot, {10, 10}}), kRed);
    // Half blue over red gives 128, 0, 128. Drawn twice, it would leave only about 64 of the red.
    EXPECT_TRUE(IsNear(PixelAt({*mRoot, {30, 10}}), {128, 0, 128}, 2));
    EXPECT_TRUE(IsNear(PixelAt({*mRoot, {60, 10}}), {0, 0, 128}, 2));
}

TEST_F(DrawingTest, TextIsAlignedToItsOriginAndCutToItsRoom)
{
    const int width = int(NewThemeFont(*NewOSSupplier()).GetTextWidth(u"MMMMMM"));
    const std::pair<TextAlignment, int> starts[] = {
        {TextAlignment::Left, 200}, {TextAlignment::Center, 200 - width / 2}, {TextAlignment::Right, 200 - width}};
    for (const auto& [alignment, start] : starts) {
        const auto [first, last] = GetInkedColumns(DrawText(u"MMMMMM", alignment));
        EXPECT_NEAR(first, start, 2);
        EXPECT_NEAR(last, start + width, 3);
    }
    // The text starts at 200 and has room for 150, so no ink may lie beyond 350. Ink past 330
    // shows that the room is used.
    EXPECT_THAT(GetInkedColumns(DrawText(UTF16String(100, u'M'))).second, AllOf(Gt(330), Le(350)));

    const float exactRoom = NewThemeFont(*NewOSSupplier()).GetTextWidth(u"00:01:02:03");
    // Text that fits its room exactly must not be cut.
    EXPECT_TRUE(DrawText(u"00:01:02:03", TextAlignment::Left, exactRoom) == DrawText(u"00:01:02:03"));
}

TEST_F(DrawingTest, StrayBytesAndLineBreaksInANameAreDrawnAsStandIns)
{
    EXPECT_TRUE(DrawText(vyrcore::ToUTF16("a\xFF.mov")) == DrawText(u"a\uFFFD.mov"));
    EXPECT_TRUE(DrawText(u"a\nb\tc") == DrawText(u"a b c"));
}

TEST_F(DrawingTest, AnImageWithANegativeRowStepIsReadUpwards)
{
    // Two rows of each, so that the first and the last row keep their colours when the image is scaled to the device.
    const std::uint8_t blueThenRed[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const Picture picture = Draw([&](const auto& supplier, auto& surface) {
        // Starts at byte 12, the last row in memory, and steps back 4 bytes a row, so the red rows
        // come out on top.
        surface.DrawImage(supplier.WrapImage(1, 4, -4, PixelLayout::PremultipliedBGRA, blueThenRed + 12), {5, 5}, 1);
    });
    EXPECT_EQ(picture.GetPixel(5, 5), kRed);
    EXPECT_EQ(picture.GetPixel(5, 8), kBlue);
}

TEST_F(DrawingTest, RectanglesThatMeetShareNoPixelOfTheDevice)
{
    // At a ratio of 1.5 the edge at 11 lies half way across a pixel of the device.
    const Picture picture = Draw([](const auto&, auto& surface) {
        surface.FillRect(kRed, {0, 0, 11, 10});
        surface.FillRect(kBlue, {11, 0, 9, 10});
    });
    const auto onDevice = [&](int logical) { return int(std::lround(logical * picture.GetDevicePixelRatio())); };
    const Picture& device = picture.GetDevicePixels();
    // At 1.5 the edge falls on 16.5. A pixel blended there would match neither colour, and the sum
    // would fall short of 30 * 15 = 450.
    EXPECT_EQ(device.Count(kRed) + device.Count(kBlue), onDevice(20) * onDevice(10));
}

TEST_F(DrawingTest, ArcsTurnClockwiseFromTheRight)
{
    const Picture picture = Draw([](const auto& supplier, auto& surface) {
        Path corner = supplier.NewPath();
        corner.MoveTo({0, 0});
        corner.LineTo({0, 40});
        // Runs from 0, 40 over the upper left to 40, 0, so closing the path leaves just the corner
        // outside the circle. Turned the other way, it would fill 20, 60.
        corner.AddArc({40, 40}, 40, 180, 90);
        corner.Close();
        surface.FillPath(supplier.NewBrush(kRed), corner);
    });
    EXPECT_EQ(picture.GetPixel(3, 3), kRed);
    EXPECT_EQ(picture.GetPixel(20, 20), kBlack);
    EXPECT_EQ(picture.GetPixel(20, 60), kBlack);
}

TEST_F(DrawingTest, AnOutlineIsARingInsideItsRectangleWithRoundCorners)
{
    const Picture picture = Draw([](const auto& supplier, auto& surface) {
        Pintrix context(&supplier, &surface);
        DrawOutline(&context, {10, 10, 40, 40}, kRed, 5, 2);
    });
    // Columns 10 and 11 are the ring, 2 wide. The middle of pixel 10, 10 is about 6.4 away from
    // 15, 15 and so outside a corner of radius 5.
    EXPECT_THAT((std::array{picture.GetPixel(9, 30), picture.GetPixel(10, 30), picture.GetPixel(11, 30),
                            picture.GetPixel(12, 30), picture.GetPixel(10, 10)}),
                ElementsAre(kBlack, kRed, kRed, kBlack, kBlack));
}

constexpr std::string_view kRedOverBlue = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">
    <rect width="8" height="2" fill="#f00"/><rect y="2" width="8" height="2" fill="#00f"/></svg>)";

TEST_F(DrawingTest, AProviderSuppliesAModulesArtworkByName)
{
    static constexpr vyrcore::utility::Resource kModule[] = {{"Flag.svg", kRedOverBlue}};
    utility::PintrixImageResourceCache cache;
    const utility::ImageProvider provider(boost::make_shared<utility::OS_ResourceManager>(kModule), cache);
    EXPECT_FALSE(provider.GetThemeImage("Missing"));

    utility::PictureSupplyMessage message{"Flag"};
    provider.ProvideImage(message);
    const Picture picture = Draw([&](const auto&, auto& surface) { surface.DrawImage(message.mImage, {10, 10}, 1); });
    // The red half is 8 by 2. Pixel 17, 13 is the image's last, 7 across and 3 down from 10, 10.
    EXPECT_EQ(picture.Count(kRed), 16);
    EXPECT_EQ(picture.GetPixel(17, 13), kBlue);
}

TEST(RasterizeSVGTest, FitsAndCentresTheDocumentOnAnyThread)
{
    std::vector<std::uint8_t> pixels;
    std::thread([&] { pixels = RasterizeSVG(kRedOverBlue, 4, 4); }).join();
    // Takes the first pixel of a row, which is 4 pixels of 4 bytes long.
    const auto row = [&](std::size_t y) { return std::vector(&pixels.at(y * 16), &pixels.at(y * 16 + 4)); };
    // The 8 by 4 document shrinks by half to 4 by 2, which leaves one empty row above and one
    // below.
    EXPECT_THAT(row(0), Each(0));
    EXPECT_THAT(row(1), ElementsAre(0, 0, 255, 255));
    EXPECT_THAT(row(2), ElementsAre(255, 0, 0, 255));
}

} // namespace
