/*
 * Sends synthetic mouse, key, gesture, timer and drag events through a window to a view that logs
 * the operations it receives as strings, and compares that log with an expected list. The fixture
 * focuses the view and then empties the log, so a test starts from nothing. Drawing takes a second
 * path: a test hands Paint a function, the view runs it over a black ground, and the picture is
 * checked by single pixels or by counting colours. Marquees, labels, frames and outlines are
 * tested that way, while marquee state and integer rounding need no window.
 */
#include "support/Window.h"
#include "views/IconViewMarquee.h"
#include "views/IntGeometry.h"
#include "views/LabelText.h"
#include "views/MediaBrowserIconViewBase.h"

#include <PXZ/VideoFrames.h>
#include <vyrcore/Error.h>
#include <vyrmediabrowser/FrameDrawing.h>
#include <vyrui/Theme.h>

#include <cstring>

namespace {

using namespace std::chrono_literals;
using namespace support;
using namespace testing;
using namespace vyrmediabrowser;
using namespace vyrui::pintrix;
using namespace vyrui::ui;
using KRB::ParamPoint;
using KRB::ParamRect;
using vyrcore::utility::MakeRef;

constexpr ColorRGBA kRed{255, 0, 0};
constexpr ColorRGBA kBlue{0, 0, 255};

/// Writes down the operations that it is called with.
class LoggingView final : public IconViewBase
{
public:
    // Leaves the log empty, so each expectation covers just what happened since the previous call.
    std::vector<std::string> Take() { return std::exchange(mLog, {}); }

    // While this is off, moves leave no entry, and expected logs can ignore those that accompany a
    // press or a click.
    bool mLogsMoves = false;
    std::function<void()> mMoved;
    std::function<void(Pintrix*)> mPaint;
    // Points to a counter owned by the test, which must outlive the view because the destructor
    // writes to it.
    int* mDestructions = nullptr;

    ~LoggingView() override
    {
        if (mDestructions)
            ++*mDestructions;
    }

private:
    // The constant true lets a handler log an event and report it as handled in one expression.
    bool Log(std::string text)
    {
        mLog.push_back(std::move(text));
        return true;
    }
    bool Log(const std::string& name, ParamPoint point, Modifiers modifiers = {})
    {
        return Log(name + " " + std::to_string(point.x) + "," + std::to_string(point.y) +
                   (modifiers.Has(Modifier::Extend) ? " shift" : ""));
    }

    void Paint(Pintrix* context) override
    {
        // The black ground comes first, so tests can count kBlack to find the pixels that a
        // painter left alone.
        context->GetSurface()->FillRect(kBlack, UI_GetLocalRectF());
        if (mPaint)
            mPaint(context);
    }
    void SetFocus() override { Log("focus"); }
    void KillFocus() override { Log("blur"); }
    void LeftButtonDown(ParamPoint point, Modifiers modifiers) override { Log("down", point, modifiers); }
    void LeftButtonUp(ParamPoint point, Modifiers modifiers) override { Log("up", point, modifiers); }
    void LeftButtonDoubleClick(ParamPoint point, Modifiers) override { Log("double", point); }
    void RightButtonDown(ParamPoint point, Modifiers) override { Log("right down", point); }
    void RightButtonUp(ParamPoint point, Modifiers) override { Log("right up", point); }
    void MouseMoved(ParamPoint point, Modifiers) override
    {
        if (mLogsMoves)
            Log("move", point);
        // Runs while the move is still being handled, which lets a test start a drag from inside
        // the event.
        if (mMoved)
            mMoved();
    }
    bool MouseWheel(ParamPoint point, Modifiers, int delta, WheelAxis, bool) override
    {
        return Log("wheel " + std::to_string(delta), point);
    }
    bool MagnifyGesture(float amount, Modifiers) override
    {
        // The amount becomes whole hundredths, cut toward zero: 0.25 is logged as 25.
        return Log("magnify " + std::to_string(int(amount * 100)));
    }
    // A gesture without a vertical part stops at the first operand, so it is neither logged nor
    // reported as handled.
    bool ScrollGesture(ParamPoint, ParamPoint amount) override { return amount.y != 0 && Log("scroll", amount); }
    bool KeyDown(char16_t character, std::uint16_t, bool) override
    {
        // Log returns true, so this returns false and leaves the key unhandled. One typed q is
        // expected to give both "key q" and "typed q".
        return !Log(std::string("key ") + char(character));
    }
    bool CharTyped(char16_t character, bool) override { return Log(std::string("typed ") + char(character)); }
    bool TimerNotify(int timerID) override { return Log("timer " + std::to_string(timerID)); }
    DropAction DragOver(const OS_ReceiveData&, Modifiers, ParamPoint point) override
    {
        Log("drag over", point);
        // Refusing the drop is what makes the drag test expect false from DragFilesOver and a
        // "drag leave" at the end.
        return DropAction::None;
    }
    void DragLeave(const OS_ReceiveData&) override { Log("drag leave"); }

    std::vector<std::string> mLog;
};

class IconViewBaseTest : public WindowTest
{
protected:
    IconViewBaseTest()
    {
        Place(*mRoot, mView, {50, 50, 100, 100});
        ShowInWindow(mRoot, 300, 300);
        mView->UI_GainKeyboardFocus(FocusReason::Program);
        // Drops the "focus" entry that the line above causes.
        mView->Take();
    }

    static void Place(UI_Container& parent, UI_NodePtr child, const vyrui::RectF& frame)
    {
        child->UI_SetLocalRectF(frame);
        child->UI_Show(true);
        parent.ChildPushBack(child);
    }

    Spot At(float x, float y) const { return {*mView, {x, y}}; }

    // Gives the view a painter for one picture. The painters capture their callers' locals by
    // reference, so the painter is removed before returning; a later repaint would otherwise use
    // variables that are gone.
    Picture Paint(std::function<void(Pintrix*)> paint)
    {
        mView->mPaint = std::move(paint);
        mView->UI_Invalidate();
        const Picture picture = TakePicture(*mView);
        mView->mPaint = {};
        return picture;
    }

    boost::intrusive_ptr<UI_SubView> mRoot = MakeRef<UI_SubView>();
    boost::intrusive_ptr<LoggingView> mView = MakeRef<LoggingView>();
};

TEST_F(IconViewBaseTest, EveryClickAfterTheFirstIsADoubleClickWithoutARelease)
{
    Press(At(10, 20));
    EXPECT_TRUE(mView->IsLeftButtonDown());
    // Extend on the release alone shows that each event carries its own modifiers: "down" has no
    // suffix and "up" ends in "shift".
    Release(Modifier::Extend);
    ClickAgain();
    ClickAgain();
    EXPECT_FALSE(mView->IsLeftButtonDown());
    RightClick(At(5, 6));
    EXPECT_THAT(mView->Take(), ElementsAre("down 10,20", "up 10,20 shift", "double 10,20", "double 10,20",
                                           "right down 5,6", "right up 5,6"));
}

TEST_F(IconViewBaseTest, MovesBeyondTheEdgeAreDeliveredOnlyWhileTheMouseIsCaptured)
{
    Press(At(10, 10));
    // Set after the press, so a move made on the way to the first point stays out of the log.
    mView->mLogsMoves = true;
    // The view is 100 wide, and a move to 100 is still delivered while one to 101 is not. Once the
    // mouse is captured, 130,-20 arrives too, still in the view's own coordinates.
    MoveTo(At(100, 100));
    MoveTo(At(101, 100));
    mView->CaptureMouse();
    MoveTo(At(130, -20));
    Release();
    EXPECT_THAT(mView->Take(), ElementsAre("down 10,10", "move 100,100", "move 130,-20", "up 130,-20"));
    EXPECT_EQ(mView->GetMouseUpPoint(), (ParamPoint{130, -20}));
}

TEST_F(IconViewBaseTest, ADragStartedByAMoveEndsThePressExactlyOnce)
{
    Press(At(10, 10));
    // The check of the button keeps a later move from starting a second drag. The drag needs the
    // event being handled, and GetOSEvent returns null once the move is over.
    mView->mMoved = [this] {
        if (!mView->IsLeftButtonDown())
            return;
        vyrui::datatransfer::OS_SendData(*mView->GetOSEvent()).DoDragAndDrop(IconViewBase::DropAction::CopyOrLink);
        mView->FinishDragAndDrop();
    };
    EXPECT_TRUE(CatchDrag([&] { MoveTo(At(20, 10)); }));
    EXPECT_THAT(mView->Take(), ElementsAre("down 10,10", "up 20,10"));
    EXPECT_EQ(mView->GetOSEvent(), nullptr);
}

TEST_F(IconViewBaseTest, FinishingADragWithTheMouseStillCapturedBreaksItsContract)
{
    mView->CaptureMouse();
    // Capturing has to start before the call, since the message goes to stderr as the error is
    // raised.
    internal::CaptureStderr();
    EXPECT_THROW(mView->FinishDragAndDrop(), vyrcore::Error);
    EXPECT_THAT(internal::GetCapturedStderr(),
                AllOf(HasSubstr("IsMouseCaptured() == false"), HasSubstr("MediaBrowserIconViewBase.cpp")));
}

TEST_F(IconViewBaseTest, OfAChildsEventsItTakesOnlyTheWheelAndAPressOnADisabledChild)
{
    const auto child = MakeRef<UI_SubView>();
    Place(*mView, child, {20, 20, 20, 20});
    // Takes the focus away from the view, which logs "blur" and makes the later "focus" visible as
    // a change.
    mRoot->UI_GainKeyboardFocus(FocusReason::Program);
    child->UI_SetDisabled(true);
    Click(*child);
    child->UI_SetDisabled(false);
    Click(*child);
    Pinch(*child, 0.5f);
    // The child's frame starts at 20,20 and is 20 wide and high, so its middle reaches the view as
    // 30,30. Neither click on the child leaves a "down", and the pinch leaves nothing.
    Wheel(*child, -1);
    EXPECT_THAT(mView->Take(), ElementsAre("blur", "focus", "wheel -1 30,30"));
}

TEST_F(IconViewBaseTest, GesturesKeysTimersAndDragsReachTheirOperations)
{
    Pinch(At(10, 10), 0.25f);
    // A pinch of 0 and the wheel turn of 0.25 below have no entry in the expected log.
    Pinch(At(10, 10), 0);
    Swipe(At(10, 10), 30);
    Wheel(At(10, 10), 0.25f);
    Type(u"q");
    mView->SetTimer(4, 250);
    AdvanceClock(250ms);
    // Returns true after the timer has already fired once, so a timer stays set until it is
    // removed.
    EXPECT_TRUE(mView->RemoveTimer(4));
    EXPECT_THAT(mView->Take(), ElementsAre("magnify 25", "scroll 0,30", "key q", "typed q", "timer 4"));

    mView->WantDragDropEvents(true);
    EXPECT_FALSE(DragFilesOver(At(7, 8), {u"/a.mov"}));
    EXPECT_FALSE(EndFileDrag(true));
    EXPECT_THAT(mView->Take(), ElementsAre("drag over 7,8", "drag leave"));
}

TEST_F(IconViewBaseTest, TheFocusBelongsToTheInnermostIconView)
{
    const auto inner = MakeRef<LoggingView>();
    Place(*mView, inner, {0, 0, 20, 20});
    // The outer view holds the focus from the fixture. Its empty log means that it hears neither
    // "blur" nor a new "focus" when a view inside it takes over.
    Click(*inner);
    EXPECT_THAT(inner->Take(), Contains("focus"));
    EXPECT_THAT(mView->Take(), IsEmpty());
}

TEST_F(IconViewBaseTest, AViewThatGoesWithItsParentIsDestroyedOnce)
{
    int destructions = 0;
    mView->mDestructions = &destructions;
    // With the test's two references gone, the window's tree is what still keeps the view, and
    // closing the window ends it. A count, unlike a flag, would also reveal a second destruction.
    mView.reset();
    mRoot.reset();
    CloseWindow();
    EXPECT_EQ(destructions, 1);
}

TEST(IconViewMarqueeTest, DragsOnceThePointerIsBeyondTheThreshold)
{
    IconViewMarquee marquee(2);
    EXPECT_FALSE(marquee.Update({50, 50}));
    marquee.Begin({10, 10});
    // Two pixels on either axis equal the threshold and do not start a drag; 10,7 is three pixels
    // away and does. After that 9,9 still counts as dragging, although it is near the start again.
    EXPECT_FALSE(marquee.Update({12, 8}));
    EXPECT_TRUE(marquee.Update({10, 7}));
    EXPECT_TRUE(marquee.Update({9, 9}));
    // Moves the start from 10,10 to 10,15 and leaves the end at 9,9. During the drag the rectangle
    // includes the far pixel, giving 11,16 as its right and bottom; Finish drops that extra pixel
    // and gives 10,15.
    marquee.Offset({0, 5});
    EXPECT_EQ(marquee.GetRect(), (ParamRect{9, 9, 11, 16}));
    marquee.Finish();
    EXPECT_FALSE(marquee.IsDragging());
    EXPECT_EQ(marquee.GetRect(), (ParamRect{9, 9, 10, 15}));
    marquee.Cancel();
    EXPECT_EQ(marquee.GetRect(), ParamRect());
}

TEST_F(IconViewBaseTest, AMarqueeHasNoBorderWhereItIsClipped)
{
    // A marquee from 10,10 to 19,19 covers 10 by 10 pixels: 36 of border around 8 by 8 inside.
    // Clipping at x = 15 leaves five columns, with 5 + 5 + 8 = 18 border pixels and 4 by 8 = 32
    // inside, and no new border along the cut. A marquee one pixel wide is all border.
    const struct
    {
        ParamPoint mEnd;
        ParamRect mClip;
        int mBorder;
        int mInside;
    } cases[] = {
        {{19, 19}, {0, 0, 100, 100}, 36, 64}, {{19, 19}, {0, 0, 15, 100}, 18, 32}, {{19, 19}, {12, 12, 16, 16}, 0, 16},
        {{19, 19}, {50, 50, 100, 100}, 0, 0}, {{10, 19}, {0, 0, 100, 100}, 10, 0},
    };
    const ColorRGBA fill = GetColor(ColorID::MarqueeFill);
    // A quarter of each channel is what the fill leaves over black at a quarter of full opacity.
    // The count below allows a difference of 2 for rounding.
    const ColorRGBA inside{std::uint8_t(fill.red / 4), std::uint8_t(fill.green / 4), std::uint8_t(fill.blue / 4)};
    for (const auto& expected : cases) {
        SCOPED_TRACE(PrintToString(expected.mClip));
        IconViewMarquee marquee(2);
        marquee.Begin({10, 10});
        marquee.Update(expected.mEnd);
        const Picture picture = Paint([&](Pintrix* context) { marquee.Draw(context, expected.mClip); });
        EXPECT_EQ(picture.Count(GetColor(ColorID::MarqueeBorder)), expected.mBorder);
        EXPECT_EQ(picture.Count(inside, 2), expected.mInside);
    }
}

TEST(IntGeometryTest, RoundsEachEdgeItsOwnWay)
{
    // Position and size give edges at -1.5, 1.5, 3.25 and 3.75. ToIntRect cuts each toward zero
    // and returns edges, while RoundToIntRect returns a size: Outward spans -2 to 4 and 1 to 4,
    // hence 6 by 3. Nearest takes halves upward, -1.5 to -1 and 1.5 to 2.
    const vyrui::RectF rect{-1.5f, 1.5f, 4.75f, 2.25f};
    EXPECT_EQ(ToIntRect(rect), (ParamRect{-1, 1, 3, 3}));
    EXPECT_EQ(RoundToIntRect(rect, Rounding::Outward), (vyrui::RectI{-2, 1, 6, 3}));
    EXPECT_EQ(RoundToIntRect(rect, Rounding::Inward), (vyrui::RectI{-1, 2, 4, 1}));
    EXPECT_EQ(RoundToIntRect(rect, Rounding::Nearest), (vyrui::RectI{-1, 2, 4, 2}));
}

TEST_F(IconViewBaseTest, LabelsAreAlignedInTheirRectangleAndWhiteOrBlackMeansTheThemesColour)
{
    const Font font = NewThemeFont(*NewOSSupplier());
    const auto label = [&](ColorRGBA color, TextAlignment horizontal, VerticalAlignment vertical) {
        return Paint([&](Pintrix* context) {
            DrawLabelText(context, font, {10, 20, 80, 60}, u"Clip", color, horizontal, vertical,
                          TextTruncation::Middle);
        });
    };
    const auto text = [&](ColorRGBA color, TextAlignment horizontal, vyrui::PointF origin) {
        return Paint([&](Pintrix* context) {
            context->GetSurface()->DrawString({color}, font, u"Clip", origin, horizontal, TextTruncation::None, 0);
        });
    };
    const ColorRGBA theme = GetColor(ColorID::LabelText);
    using enum TextAlignment;
    // The rectangle spans 10 to 90 and 20 to 80, and the origin is on the baseline. Top therefore
    // adds the ascent to 20, Bottom takes the descent from 80, and Middle shifts 50 by half their
    // difference: an ascent of 12 and a descent of 4 would give 54.
    EXPECT_TRUE(label(kWhite, Left, VerticalAlignment::Top) == text(theme, Left, {10, 20 + font.GetAscent()}));
    EXPECT_TRUE(label({0, 0, 0, 0.5f}, Right, VerticalAlignment::Bottom) ==
                text(theme, Right, {90, 80 - font.GetDescent()}));
    EXPECT_TRUE(label(kRed, Center, VerticalAlignment::Middle) ==
                text(kRed, Center, {50, 50 + (font.GetAscent() - font.GetDescent()) / 2}));
}

class FrameDrawingTest : public IconViewBaseTest
{
protected:
    /// Red over blue.
    static TXV::VideoFrameRef MakeFrame(int side = 40)
    {
        TXV::VideoFrameRef frame;
        PXZ::CreateVideoFrame(frame, TXV::kPixelFormat_BGRA_4444_8u, side, side,
                              vyrmediatypes::kPixelAspectRatio_Square);
        const auto pixels = frame.Require<TXV::IPixelAddress>()->GetPixelAddress();
        for (int row = 0; row < side; ++row) {
            // Rows are stored from the bottom up, so the first half in memory is the lower half of
            // the picture.
            const ColorRGBA color = row < side / 2 ? kBlue : kRed;
            const std::uint8_t bytes[] = {color.blue, color.green, color.red, 255};
            // GetRowBytes gives the distance between rows, which may be more than side * 4.
            for (int x = 0; x < side; ++x)
                std::memcpy(&pixels[row * frame.Require<TXV::IRowLayout>()->GetRowBytes() + x * 4L], bytes, 4);
        }
        return frame;
    }

    Picture Blit(const ParamRect& source, const ParamRect& destination, float opacity = 1)
    {
        return Paint(
            [&](Pintrix* context) { EXPECT_TRUE(BlitFrame(MakeFrame(), source, context, destination, opacity)); });
    }
};

TEST_F(FrameDrawingTest, AFrameIsUprightInItsOwnColoursAndFillsExactlyItsDestination)
{
    const Picture whole = Blit({0, 0, 40, 40}, {10, 20, 58, 52});
    EXPECT_PRED3(IsNear, whole.GetPixel(10, 20), kRed, 3);
    EXPECT_PRED3(IsNear, whole.GetPixel(57, 51), kBlue, 3);
    // The destination is given by its edges and covers 48 by 32 pixels, so 10000 - 1536 stay
    // black. The pixel 57,51 above is the last one inside.
    EXPECT_EQ(whole.Count(kBlack), 100 * 100 - 48 * 32);

    // Source rows count from the top, so 20 to 40 is the blue half. At half opacity over black it
    // becomes a blue of about 128.
    EXPECT_EQ(Blit({0, 20, 40, 40}, {0, 0, 10, 10}, 0.5f).Count({0, 0, 128}, 3), 100);
}

TEST_F(FrameDrawingTest, AnEmptyOrNegativeDestinationDrawsNothing)
{
    // No width, no height, and both edges reversed. BlitFrame still returns true for each of them.
    for (const ParamRect& destination : {ParamRect{10, 10, 10, 30}, {10, 10, 30, 10}, {30, 30, 10, 10}}) {
        const Picture picture = Paint([&](Pintrix* context) {
            EXPECT_NO_THROW(EXPECT_TRUE(BlitFrame(MakeFrame(), {0, 0, 40, 40}, context, destination, 1)));
        });
        EXPECT_EQ(picture.Count(kBlack), 100 * 100);
    }
}

TEST_F(FrameDrawingTest, AMissingFrameThrowsAndAMissingSupplierDoesNot)
{
    // Neither argument is set, so there is nothing to draw on. The frame is still required: an
    // empty one throws, and a real one returns true.
    Pintrix nowhere(nullptr, nullptr);
    EXPECT_THROW(BlitFrame({}, {0, 0, 40, 40}, &nowhere, {0, 0, 10, 10}, 1), KRB::NullInterfaceException);
    EXPECT_TRUE(BlitFrame(MakeFrame(), {0, 0, 40, 40}, &nowhere, {0, 0, 10, 10}, 1));
}

TEST_F(FrameDrawingTest, AnOutlineLiesInsideItsRectangle)
{
    const Picture picture = Paint([](Pintrix* context) {
        FrameRect(context, {10, 10, 20, 20}, kRed);
        FrameRect(context, {30, 30, 40, 31}, kBlue);
    });
    // A 10 by 10 outline has 100 - 64 = 36 pixels, with its last corner at 19,19. The blue
    // rectangle is one row high and gives 10 pixels.
    EXPECT_EQ(picture.Count(kRed), 36);
    EXPECT_EQ(picture.GetPixel(10, 10), kRed);
    EXPECT_EQ(picture.GetPixel(19, 19), kRed);
    EXPECT_EQ(picture.Count(kBlue), 10);
}

// Its registration also runs it on a screen with two device pixels to a logical one.
TEST_F(FrameDrawingTest, AFrameHasAPixelForEachOfTheScreens)
{
    // Even logical pixels are whole pixels of the device at a ratio of 1.5 too.
    constexpr int kLeft = 12;
    constexpr int kTop = 14;
    constexpr int kSide = 20;
    const double ratio = TakePicture(*mView).GetDevicePixelRatio();
    const auto onDevice = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    // Making the frame as large as its destination in device pixels gives each frame pixel one
    // screen pixel, so the halves can be counted exactly. At a ratio of 1.5 the side is 30, and
    // each colour has 450 pixels.
    const int side = onDevice(kSide);
    ResizeWindow(150, 150); // The view reaches the window's far corner.
    const Picture picture =
        Paint([&](Pintrix* context) {
            BlitFrame(MakeFrame(side), {0, 0, side, side}, context, {kLeft, kTop, kLeft + kSide, kTop + kSide}, 1);
            FrameRect(context, {70, 70, 80, 80}, kWhite);
        }).GetDevicePixels();
    EXPECT_EQ(picture.Count(kRed), side * side / 2);
    EXPECT_EQ(picture.Count(kBlue), side * side / 2);
    EXPECT_EQ(picture.GetPixel(onDevice(kLeft), onDevice(kTop)), kRed);
    EXPECT_EQ(picture.GetPixel(onDevice(70), onDevice(70)), kWhite);
    // The right and bottom edges are exclusive, so the outline's last device pixel is one before
    // 80 scaled: 119 at a ratio of 1.5.
    EXPECT_EQ(picture.GetPixel(onDevice(80) - 1, onDevice(80) - 1), kWhite);
}

} // namespace
