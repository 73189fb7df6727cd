/*
 * Renders small clips and stills that the tests write themselves, then checks the answers, the
 * pixels and how often work is repeated. A Source names the file and a Client receives the one
 * answer, which arrives later and possibly on another thread. Start only queues a render, so what
 * its client holds is read after Settle; Render does both. The remaining tests work on frames and
 * rectangles directly, through CopyRect, painted artwork and the fitting of pictures.
 */
#include "support/FramePixels.h"

#include <PXZ/VideoFrames.h>
#include <QRW/FrameRenderer.h>

#include <malloc.h>

#include <filesystem>
#include <thread>

namespace {

using namespace support;
using namespace vyrmediatypes;
using PXZ::VideoFrameManipulators::CopyRect;
using QRW::IFrameRenderer;
using testing::Pointwise;

class Source final : public KRB::Implements<Source, QRW::IFrameSource>
{
public:
    explicit Source(KRB::UTF16String path)
        : mFile{.mPath = std::move(path)}
    {}
    KRB::ParamRect GetFrameRect() const override { return {}; }
    const QRW::MediaFileInfo& GetMediaFile() const override { return mFile; }

private:
    QRW::MediaFileInfo mFile;
};

class Client final : public KRB::Implements<Client, QRW::IRenderFrameClient, TXV::IAbort>
{
public:
    void OnFrameRendered(const TXV::VideoFrameRef& frame) override
    {
        // The frame is stored before Hear runs mOnAnswer, so a callback that blocks or looks at
        // the client finds it in place.
        mFrame = frame;
        Hear("rendered");
    }
    void OnRenderCancelled() override { Hear("cancelled"); }
    void OnRenderFailed() override { Hear("failed"); }
    bool IsAborted() const override { return mIsAborted; }

    // Runs inside the answer, on the thread that delivers it. A callback that blocks therefore
    // holds that thread.
    std::function<void()> mOnAnswer;
    // A plain bool that the renderer may read from another thread, so set it before the render
    // starts.
    bool mIsAborted = false;
    std::string mHeard;
    TXV::VideoFrameRef mFrame;

private:
    void Hear(const char* answer)
    {
        // Answers are appended, so a second one would give "renderedrendered" and fail an exact
        // comparison.
        mHeard += answer;
        if (mOnAnswer)
            mOnAnswer();
    }
};

TXV::VideoFrameRef Blank(std::uint32_t width, std::uint32_t height)
{
    TXV::VideoFrameRef frame;
    PXZ::CreateVideoFrame(frame, TXV::kPixelFormat_BGRA_4444_8u, width, height, kPixelAspectRatio_Square);
    return frame;
}

TXV::VideoFrameRef Scaled(const TXV::VideoFrameRef& source, std::uint32_t width, std::uint32_t height)
{
    const auto scaled = Blank(width, height);
    EXPECT_EQ(CopyRect(source, source->GetBounds(), scaled, scaled->GetBounds(), RenderQuality::Best), KRB::kSuccess);
    return scaled;
}

class FrameTest : public testing::Test
{
protected:
    // Sets the size and client on the shared renderer and queues one render. A later Start
    // overwrites both while earlier renders may still wait, so each render has to keep what it was
    // started with.
    KRB::InterfaceRef<Client> Start(std::string_view name, KRB::ParamDimension size = {64, 36}, double seconds = 0,
                                    KRB::InterfaceRef<Client> client = KRB::Make<Client>()) const
    {
        mRenderer->SetOutputRect(KRB::RectOf(size), kPixelAspectRatio_Square);
        mRenderer->SetRenderClient(client);
        TXV::VideoFrameRef frame;
        // The result is pending even for a file that cannot be decoded; failure is told to the
        // client. The local frame is not looked at.
        EXPECT_EQ(mRenderer->RenderFrame(TickTime::FromSeconds(seconds), kFrameRate_Video30,
                                         KRB::Make<Source>(mFolder.Path(name)), {TXV::kPixelFormat_BGRA_4444_8u},
                                         client, frame),
                  QRW::kResult_RenderPending);
        return client;
    }

    TXV::VideoFrameRef Render(std::string_view name, KRB::ParamDimension size = {64, 36}, double seconds = 0) const
    {
        const auto client = Start(name, size, seconds);
        Settle();
        // Null if the render failed or was cancelled.
        return client->mFrame;
    }

    // Declared before the renderer, so the folder is destroyed after the fixture's reference to
    // it.
    TemporaryFolder mFolder;
    KRB::InterfaceRef<IFrameRenderer> mRenderer =
        KRB::CreateClassInstanceRef(QRW::kFrameRendererClassID).Require<IFrameRenderer>();
};

TEST_F(FrameTest, EachRenderKeepsTheSettingsAndClientOfItsCall)
{
    WriteClip(mFolder.NativePath("a.mp4"), {.mFrameCount = 20, .mPaint = InTurn(kFourColors, 5)});
    WriteStill(mFolder.NativePath("thin.png"), 1, 5000);
    mFolder.WriteFile("bad.mp4", "no clip");
    const auto aborted = KRB::Make<Client>();
    aborted->mIsAborted = true;

    const auto exact = Start("a.mp4", {40, 20}, 0.55);
    // Changed while the first render may still be waiting. That one must stay exact and show
    // yellow at 0.55 s, while the next shows blue, from the key frame before.
    mRenderer->SetAccuracy(IFrameRenderer::Accuracy::KeyFrameBefore);
    const auto key = Start("a.mp4", {33, 17}, 0.55);
    // Fitted to a height of 600, a picture of 1 by 5000 is 0.12 pixels wide, yet it must still
    // show.
    const auto thin = Start("thin.png", {1, 600});
    const auto bad = Start("bad.mp4");
    Start("a.mp4", {8, 8}, 0, aborted);
    Settle();

    EXPECT_EQ(exact->mHeard, "rendered");
    EXPECT_EQ(exact->mFrame->GetBounds(), (KRB::ParamRect{0, 0, 40, 20}));
    EXPECT_THAT(ColorAt(exact->mFrame), LooksLike(kClipYellow));
    EXPECT_EQ(key->mFrame->GetBounds(), (KRB::ParamRect{0, 0, 33, 17}));
    EXPECT_THAT(ColorAt(key->mFrame), LooksLike(kClipBlue));
    EXPECT_THAT(ColorAt(thin->mFrame), LooksLike(kClipRed));
    EXPECT_EQ(bad->mHeard, "failed");
    EXPECT_EQ(aborted->mHeard, "cancelled");
}

TEST_F(FrameTest, TheNewestRenderStartsFirst)
{
    WriteClip(mFolder.NativePath("a.mp4"));
    const auto startWith = [&](std::function<void()> onAnswer) {
        const auto client = KRB::Make<Client>();
        client->mOnAnswer = std::move(onAnswer);
        Start("a.mp4", {64, 36}, 0, client);
    };

    // Every thread of the pool is held, and then one is let go.
    Gate one;
    Gate others;
    const int otherThreads = static_cast<int>(std::thread::hardware_concurrency()) - 1;
    startWith(one.GetWaiter());
    for (int i = 0; i < otherThreads; ++i)
        startWith(others.GetWaiter());
    // Without this wait a thread that is still free could take a numbered render at once, and the
    // order would be left to chance.
    ASSERT_TRUE(one.WaitForArrivals(1) && others.WaitForArrivals(otherThreads));

    std::vector<int> order;
    for (const int number : {1, 2, 3}) {
        // Only the thread let go by the first gate gets here until all three are noted, so the
        // vector needs no lock. The third answer frees the other threads; opening them sooner
        // would let several append at once.
        startWith([&, number] {
            order.push_back(number);
            if (order.size() == 3)
                others.Open();
        });
    }
    one.Open();
    // The callbacks refer to locals of this test, so they must have finished before it returns.
    Settle();
    EXPECT_THAT(order, testing::ElementsAre(3, 2, 1));
}

TEST_F(FrameTest, AFileIsDecodedAgainOnlyOnceItHasChanged)
{
    const std::filesystem::path path = mFolder.NativePath("a.bmp");
    WriteStill(path);
    const auto before = QRW::GetDecodedRenderCount();
    Render("a.bmp");
    EXPECT_THAT(ColorAt(Render("a.bmp")), LooksLike(kClipRed));
    // The counter is not tied to this renderer, so only its growth is compared: two renders, one
    // decode.
    EXPECT_EQ(QRW::GetDecodedRenderCount(), before + 1);

    const auto written = last_write_time(path);
    WriteStill(path, 64, 36, Solid(kClipBlue));
    // Two writes in quick succession may get the same time stamp. Moving it on by a second makes
    // the change visible.
    last_write_time(path, written + std::chrono::seconds(1));
    EXPECT_THAT(ColorAt(Render("a.bmp")), LooksLike(kClipBlue));
}

TEST_F(FrameTest, FramesThatAreHeldButNotDrawnArePackedAndComeBack)
{
    constexpr ClipColor kGlass{0, 0, 200, 128};
    WriteClip(mFolder.NativePath("a.mp4"), {.mPaint = kFourQuarters});
    WriteStill(mFolder.NativePath("glass.png"), 64, 36, Quarters(kGlass, kClipRed, kClipGreen, kClipGreen));
    const auto opaque = Render("a.mp4", {599, 337});
    const auto glass = Render("glass.png", {37, 21});
    const auto glassBefore = QuartersOf(glass);
    // Large blocks are mapped outside the heap and counted in hblkhd alone, so both figures are
    // needed.
    const auto bytesInUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const std::size_t before = bytesInUse();

    // Unpacked, these are 200 MB.
    mRenderer->SetQuality(RenderQuality::Draft);
    std::vector<KRB::InterfaceRef<Client>> held;
    // Each height differs, so no two renders can share a frame. At four bytes a pixel they take
    // 4.0 to 4.2 MB each, and the clients in the vector keep them alive.
    for (std::uint32_t i = 0; i < 50; ++i)
        held.push_back(Start("a.mp4", {1000, 1000 + i}));
    Settle();

    EXPECT_LT(bytesInUse(), before + 120'000'000);
    EXPECT_THAT(QuartersOf(opaque), Pointwise(LookAlike(), kFourColors));
    EXPECT_THAT(QuartersOf(Scaled(opaque, 182, 102)), Pointwise(LookAlike(), kFourColors));
    // The last row and column of a frame with odd sides must come back opaque too.
    EXPECT_EQ(ColorAt(opaque, 0.999, 0.999).alpha, 255);
    // Compared exactly, unlike the opaque frame: one with transparency must come back unchanged.
    EXPECT_EQ(QuartersOf(glass), glassBefore);
}

TEST_F(FrameTest, CopyRectScalesAPartIntoAPart)
{
    WriteStill(mFolder.NativePath("a.png"), 64, 36, kFourQuarters);
    const auto source = Render("a.png");
    const auto target = Blank(50, 50);
    const KRB::ParamRect bottomLeft{0, 25, 25, 50};

    EXPECT_EQ(CopyRect(source, {32, 0, 64, 18}, target, bottomLeft, RenderQuality::Best), KRB::kSuccess);
    // The green top right quarter of the source lands in the bottom left of the target, and the
    // rest stays transparent.
    EXPECT_THAT(QuartersOf(Scaled(target, 20, 20)),
                Pointwise(LookAlike(), {ClipColor{0, 0, 0, 0}, {0, 0, 0, 0}, kClipGreen, {0, 0, 0, 0}}));

    // What was cached of the frame goes with its old content.
    CopyRect(source, {0, 18, 32, 36}, target, bottomLeft, RenderQuality::Best);
    // The same size as the copy made above, so a cached one left over would still show green.
    EXPECT_THAT(ColorAt(Scaled(target, 20, 20), 0.25, 0.75), LooksLike(kClipBlue));
    EXPECT_EQ(ColorAt(Scaled(source, 1, 1)).alpha, 255);

    // One column too many, and below a target that starts at -1: such rectangles are refused, not
    // clipped.
    EXPECT_TRUE(KRB::Failed(CopyRect(source, {0, 0, 65, 36}, target, bottomLeft, RenderQuality::Best)));
    EXPECT_TRUE(KRB::Failed(CopyRect(source, {0, 0, 64, 36}, target, {-1, 0, 9, 9}, RenderQuality::Best)));
    EXPECT_TRUE(KRB::Failed(CopyRect({}, {0, 0, 1, 1}, target, bottomLeft, RenderQuality::Best)));
    EXPECT_FALSE(Blank(0, 10));
    EXPECT_FALSE(Blank(60'000, 60'000));
}

TEST_F(FrameTest, ArtworkIsPaintedOnceForEachSizeAndTheCacheIsBounded)
{
    std::vector<int> painted;
    const auto artwork = PXZ::CreateArtworkFrame(16, 16, [&](int width, int height) {
        painted.push_back(width);
        std::vector<std::uint8_t> pixels(4UL * static_cast<unsigned>(width * height));
        // Fills the upper half, alpha included. At 40 by 40 that is 3200 of 6400 bytes, or rows 0
        // to 19, so 0.49 of the height falls in row 19 and 0.5 in row 20.
        std::fill(pixels.begin(), pixels.begin() + std::ssize(pixels) / 2, 255);
        return pixels;
    });

    EXPECT_EQ(ColorAt(Scaled(artwork, 40, 40), 0.5, 0.49).alpha, 255);
    EXPECT_EQ(ColorAt(Scaled(artwork, 40, 40), 0.5, 0.5).alpha, 0);
    EXPECT_THAT(painted, testing::ElementsAre(40));

    // Five paintings of about 16 MB push the small one out. Were it still cached, the last width
    // painted would be 2004, not 40.
    for (std::uint32_t width = 2000; width < 2005; ++width)
        Scaled(artwork, width, 2000);
    Scaled(artwork, 40, 40);
    EXPECT_EQ(painted.back(), 40);
}

TEST(VideoRectTest, PicturesAreFittedByTheirShapeInSquarePixels)
{
    using KRB::ParamRect;
    EXPECT_EQ(TXV::AdjustPixelAspectRectToSquarePixelRect({0, 0, 1440, 1080}, {4, 3}), (ParamRect{0, 0, 1920, 1080}));
    // 1440 by 1080 at 4:3 has the shape 16:9, so it becomes 160 by 90 and is centred: 10 + (160 -
    // 90) / 2 = 45.
    EXPECT_EQ(TXV::AdaptVideoRectToPAR({4, 3}, {0, 0, 1440, 1080}, {10, 10, 170, 170}), (ParamRect{10, 45, 170, 135}));
    // An empty ratio counts as square. The width is 45, and the left edge of 57.5 is rounded down
    // to 57.
    EXPECT_EQ(TXV::AdaptVideoRectToPAR({}, {0, 0, 100, 200}, {0, 0, 160, 90}), (ParamRect{57, 0, 102, 90}));
    // The width would be 0.018 and is raised to one pixel.
    EXPECT_EQ(TXV::AdaptVideoRectToPAR({}, {0, 0, 1, 5000}, {0, 0, 161, 90}), (ParamRect{80, 0, 81, 90}));
}

} // namespace
