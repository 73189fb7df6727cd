/*
 * Follows thumbnail requests from a path or a master clip to the completion message, using clips
 * written to a temporary folder as well as hand-made clips, tracks and renderers. For a path, the
 * requestor asks the manager for a project item, which a test can script through MakeItemsWith;
 * from the item come the clip, the duration and, where possible, a rendered frame. The Request
 * helper sends one request, settles and expects exactly one completion. Tests that replace the
 * registered renderer factory put the former one back, and those that need a request to stay in
 * progress hold the making of its item at a gate.
 */
#include "ContentFixture.h"

#include "model/ThumbnailRequest.h"
#include "support/TestClips.h"

#include <KRB/WeakReference.h>
#include <PXZ/VideoFrames.h>
#include <QRW/FrameRenderer.h>

namespace vyrmediabrowser {
namespace {

using support::Settle;
using vyrmediatypes::kTime_Invalid;
using Completed = ThumbnailRequestCompleted;

struct Sequence final : KRB::Implements<Sequence, HSK::ISequence>
{
    // 1800 frames at 30000/1001 frames per second last 60.06 seconds. In drop-frame notation that
    // is 00;01;00;02, since the numbers ;00 and ;01 are skipped at the start of the first minute.
    TickTime GetDuration() const override { return GetFrameRate().GetFrameDuration() * 1800; }
    HSK::FrameRate GetFrameRate() const override { return {30'000, 1001}; }
};

/// It doesn't answer for `QRW::IFrameSource`.
struct TrackWithoutFrames final : KRB::Implements<TrackWithoutFrames, HSK::IVideoClip>
{
    TickTime GetDuration() const override { return {}; }
    HSK::FrameRate GetFrameRate() const override { return vyrmediatypes::kFrameRate_Video30; }
    vyrmediatypes::PixelAspectRatio GetPixelAspectRatio() const override { return {}; }
};

/// A clip of one second that a host has made: a sequence, unless the test gives it media.
struct HostClip final : KRB::Implements<HostClip, HSK::IMasterClip>
{
    using ContentType = HSK::ContentType;

    ContentType GetContentType() const override { return mMedia ? ContentType::Media : ContentType::Sequence; }
    KRB::InterfaceRef<HSK::ISequence> GetSequence() const override { return KRB::Make<Sequence>(); }
    KRB::InterfaceRef<HSK::IMedia> GetMedia() const override { return mMedia; }
    KRB::InterfaceRef<HSK::IMedia> GetProxyMedia() const override { return nullptr; }
    // The same track answers for whichever media type is asked, and it is null unless a test sets
    // it.
    KRB::InterfaceRef<HSK::IClip> GetClip(HSK::MediaType) const override { return mTrack; }
    // Differs on purpose from the length of the sequence, so a test can tell which of the two was
    // reported.
    TickTime GetDuration(HSK::MediaType) const override { return TickTime::FromSeconds(1); }
    std::optional<vyrmediatypes::TimeDisplay> GetTimeDisplay() const override { return {}; }
    TickTime GetInPoint() const override { return kTime_Invalid; }
    TickTime GetOutPoint() const override { return kTime_Invalid; }
    void SetInOutPoints(TickTime, TickTime) override {}
    ImmutableString GetStationID() const override { return {}; }

    KRB::InterfaceRef<HSK::IMedia> mMedia;
    KRB::InterfaceRef<HSK::IClip> mTrack;
};

/// A host's renderer, which answers within the call and remembers its client only weakly.
struct PromptRenderer final : KRB::Implements<PromptRenderer, QRW::IFrameRenderer>
{
    void SetOutputRect(const KRB::ParamRect& rect, vyrmediatypes::PixelAspectRatio) override
    {
        // RenderFrame takes the size of its picture from here, so the output rectangle has to be
        // set before rendering.
        mSize = KRB::SizeOf(rect);
    }
    void SetQuality(vyrmediatypes::RenderQuality) override {}
    void SetAccuracy(Accuracy) override {}
    void SetRenderClient(KRB::InterfaceRef<QRW::IRenderFrameClient> client) override
    {
        // Holding no strong reference means that the caller must keep the client alive for as long
        // as it expects answers.
        mClient = client.Require<KRB::IWeakReferenceCapable>()->GetWeakReference();
        EXPECT_EQ(mClient.Lock().Query<QRW::IRenderFrameClient>(), client);
    }
    KRB::Result RenderFrame(TickTime, HSK::FrameRate, const KRB::InterfaceRef<QRW::IFrameSource>&,
                            const std::vector<TXV::PixelFormat>& formats, const KRB::InterfaceRef<TXV::IAbort>&,
                            TXV::VideoFrameRef& frame) override
    {
        // The frame is returned from the call itself, in the first of the requested formats; an
        // empty list of formats would throw here.
        return PXZ::CreateVideoFrame(frame, formats.at(0), mSize.width, mSize.height, {});
    }

    KRB::ParamDimension mSize;
    KRB::WeakReference mClient;
};

class ThumbnailRequestorTest : public ContentFixture
{
protected:
    ThumbnailRequestorTest()
    {
        // Listening starts before any request is sent, so no completion can be missed.
        mMessages.ListenTo(mRequestor.GetStationID());
        Serve(u"/a", {});
        // Paths become real project items by default. A test that calls MakeItemsWith again
        // replaces this for its later requests.
        MakeItemsWith(HSK::ProjectItemFactory::CreateProjectItemForFile);
        Open(u"/a");
    }

    void MakeItemsWith(std::function<HSK::ProjectItemRef(const UTF16String&)> make)
    {
        mProvider.SetProjectItems([make](const UTF16String& path, bool) { return make(path); });
    }

    UTF16String Clip(std::string_view name, const support::ClipRecipe& recipe = {})
    {
        support::WriteClip(mFolder.NativePath(name), recipe);
        return mFolder.Path(name);
    }

    // A template, so that it serves both for a path and for a master clip. Asking twice for the
    // same path also proves that the first request freed it: a path still marked as busy would
    // bring no second message, and the count would be 0.
    template <class Subject>
    Completed Request(const Subject& subject)
    {
        // Older messages are cleared so that the count of one belongs to this request alone.
        mMessages.Clear();
        mRequestor.RequestThumbnail(subject);
        Settle();
        EXPECT_EQ(mMessages.Count<Completed>(), 1u);
        // If no message came, at(0) throws and ends the test instead of reading past the end.
        return mMessages.Get<Completed>().at(0);
    }

    // True for a completion that found out nothing: no frame, no clip, and an invalid duration
    // with a zero frame rate.
    static bool IsBlank(const Completed& result)
    {
        return !result.mFrame && !result.mMasterClip && !result.mMasterClipCreated &&
               result.mDuration.GetTime() == kTime_Invalid &&
               result.mDuration.GetFrameRate() == vyrmediatypes::kFrameRate_Zero;
    }

    // Built from mManager, which belongs to the base class and therefore already exists.
    ThumbnailRequestor mRequestor{mManager->MakeProjectItemRequestFunction()};
};

TEST(FitThumbnailRectTest, KeepsTheShapeAndNeverEnlarges)
{
    // The scaled side is cut to whole pixels: 1080 * 600 / 1920 is 337.5 and gives 337. It never
    // falls below one: 1 * 600 / 5000 is 0.12 and still gives 1. A frame of 400 by 300 already
    // fits and stays as it is.
    const std::pair<KRB::ParamRect, KRB::ParamRect> cases[] = {
        {{0, 0, 1920, 1080}, {0, 0, 600, 337}}, {{0, 0, 1080, 1920}, {0, 0, 337, 600}},
        {{0, 0, 400, 300}, {0, 0, 400, 300}},   {{0, 0, 601, 601}, {0, 0, 600, 600}},
        {{0, 0, 1, 5000}, {0, 0, 1, 600}},      {{0, 0, 5000, 1}, {0, 0, 600, 1}},
    };
    for (const auto& [frame, fitted] : cases)
        EXPECT_EQ(FitThumbnailRect(frame, {600, 600}), fitted);
}

TEST_F(ThumbnailRequestorTest, AVideoGivesItsPictureInSquarePixelsByPathOrByClip)
{
    // Pixels twice as wide as high make this 800 by 200 in square pixels, which fits into 600 by
    // 600 as 600 by 150.
    const auto path = Clip("wide.mov", {.mWidth = 400, .mHeight = 200, .mPixelWidth = 2});
    // The message must carry the normalized path, not the spelling with "/./" that was asked for.
    const Completed byPath = Request(mFolder.Path() + u"/./wide.mov");
    EXPECT_EQ(byPath.mPath, path);
    EXPECT_EQ(byPath.mFrame->GetBounds(), (KRB::ParamRect{0, 0, 600, 150}));
    EXPECT_EQ(byPath.mDuration.GetString(), u"00:00:00:05");
    ASSERT_TRUE(byPath.mMasterClipCreated);

    // Releasing twice in a row has to be harmless, and the next request must still get its
    // picture.
    ReleaseThumbExtractExecutor();
    ReleaseThumbExtractExecutor();
    const Completed byClip = Request(byPath.mMasterClip);
    EXPECT_EQ(byClip.mPath, path);
    EXPECT_TRUE(byClip.mFrame);
}

TEST_F(ThumbnailRequestorTest, WhatHasNoPictureGivesAsMuchAsIsKnown)
{
    EXPECT_TRUE(IsBlank(Request(mFolder.WriteFile("broken.mov", "not a clip"))));

    MakeItemsWith([](const UTF16String& path) {
        if (path == u"/sequence")
            return HSK::ProjectItemFactory::CreateClipProjectItem(KRB::Make<HostClip>());
        auto item = MakeSoundItem(path, 2);
        // The marked item has a sound clip like the other one, yet its completion must be blank:
        // the mark alone keeps the clip from being used.
        item.Require<HSK::IProperties>()->SetValue(HSK::kProjectItemMarkedForNotImportPropertyKey, path == u"/marked",
                                                   HSK::Persistence::Session);
        return item;
    });
    EXPECT_TRUE(IsBlank(Request(u"/marked")));

    const Completed sound = Request(u"/sound");
    EXPECT_TRUE(!sound.mFrame && sound.mMasterClipCreated);
    EXPECT_EQ(sound.mDuration.GetTime(), TickTime::FromSeconds(2));

    const Completed sequence = Request(u"/sequence");
    // The sequence item does have a master clip, but the completion leaves it out and tells just
    // the duration, taken from the sequence and not from the clip's one second.
    EXPECT_TRUE(!sequence.mFrame && !sequence.mMasterClip);
    EXPECT_EQ(sequence.mDuration.GetString(), u"00;01;00;02");
}

TEST_F(ThumbnailRequestorTest, AFailedRenderCompletesWithTheDurationAndFreesThePath)
{
    const auto path = Clip("clip.mov");
    ReleaseThumbExtractExecutor();
    // RegisterClass hands back the factory it replaces. It is kept and registered again below, so
    // that later requests find a renderer.
    const auto factory = KRB::RegisterClass(QRW::kFrameRendererClassID, {});
    const Completed withoutRenderer = Request(path);
    KRB::RegisterClass(QRW::kFrameRendererClassID, factory);

    // The file is gone before the second request, whose picture can no longer be read, yet the
    // duration is still expected. That this request completes at all shows that the failure before
    // it freed the path.
    mFolder.Remove("clip.mov");
    for (const Completed& result : {withoutRenderer, Request(path)}) {
        EXPECT_FALSE(result.mFrame);
        EXPECT_EQ(result.mDuration.GetString(), u"00:00:00:05");
    }
}

TEST_F(ThumbnailRequestorTest, AVideoWithoutAFrameSourceCompletesWithItsDurationAndFreesThePath)
{
    const auto path = Clip("clip.mov");
    const auto clip = KRB::Make<HostClip>();
    // Media probed from the real file makes the clip count as media, so the request goes on to its
    // video track and fails there for want of a frame source.
    clip->mMedia = HSK::CreateMasterClip(QRW::ProbeMediaFile(path).value())->GetMedia();
    clip->mTrack = KRB::Make<TrackWithoutFrames>();
    MakeItemsWith([clip](const UTF16String&) { return HSK::ProjectItemFactory::CreateClipProjectItem(clip); });

    // The list is evaluated from left to right: once by clip, then twice by path. The last request
    // completes only if the one before it freed the path.
    for (const Completed& result : {Request(HSK::MasterClipRef(clip)), Request(path), Request(path)}) {
        EXPECT_FALSE(result.mFrame);
        EXPECT_EQ(result.mDuration.GetString(), u"00:00:01:00");
    }
}

TEST_F(ThumbnailRequestorTest, AHostsRendererMayAnswerAtOnceAndHoldItsClientWeakly)
{
    const auto renderer = KRB::Make<PromptRenderer>();
    // The executor is released on both sides of the request, before the test's renderer is
    // registered and after the former factory is back.
    ReleaseThumbExtractExecutor();
    const auto factory = KRB::RegisterClass(QRW::kFrameRendererClassID, [renderer] { return renderer; });
    const Completed result = Request(Clip("clip.mov"));
    KRB::RegisterClass(QRW::kFrameRendererClassID, factory);
    ReleaseThumbExtractExecutor();

    EXPECT_EQ(result.mFrame->GetBounds(), (KRB::ParamRect{0, 0, 64, 36}));
    // Nothing may keep the client alive once the request is done and the executor released.
    EXPECT_FALSE(renderer->mClient.Lock());
}

TEST_F(ThumbnailRequestorTest, APathIsWorkedOnOnceAtATimeAndAnAbortedRequestIsNeverHeardOf)
{
    support::Gate gate;
    const auto path = Clip("clip.mov");
    MakeItemsWith([wait = gate.GetWaiter()](const UTF16String& file) {
        wait();
        return HSK::ProjectItemFactory::CreateProjectItemForFile(file);
    });
    mRequestor.RequestThumbnail(path);
    ASSERT_TRUE(gate.WaitForArrivals(1));
    mRequestor.AbortAllRequest();

    // The abort has freed the path, so the first of these starts afresh. The second finds the path
    // already being worked on, and the empty path gives no completion.
    mRequestor.RequestThumbnail(path);
    mRequestor.RequestThumbnail(path);
    mRequestor.RequestThumbnail(UTF16String());
    // The second arrival comes while the aborted request is still held at the gate, so new work
    // does not wait for the old to end.
    ASSERT_TRUE(gate.WaitForArrivals(2));
    gate.Open();
    Settle();
    // One message for four requests: the aborted, the repeated and the empty one stay silent.
    ASSERT_EQ(mMessages.Count<Completed>(), 1u);
    EXPECT_TRUE(mMessages.Get<Completed>().front().mFrame);
}

TEST_F(ThumbnailRequestorTest, ARefreshThatAbortsTheSearchForTheClipFreesThePath)
{
    support::Gate gate;
    MakeItemsWith([wait = gate.GetWaiter()](const UTF16String& path) {
        wait();
        return MakeSoundItem(path);
    });
    mRequestor.RequestThumbnail(u"/sound");
    ASSERT_TRUE(gate.WaitForArrivals(1));
    // The forced refresh aborts the search while it is held at the gate. Unlike AbortAllRequest,
    // this must still bring a completion, though a blank one.
    Open(u"/a", {.mForce = true});
    gate.Open();

    EXPECT_TRUE(IsBlank(mMessages.WaitFor<Completed>()));
    // The gate is open by now, so the same path can be searched again without delay, provided that
    // the aborted search has freed it.
    EXPECT_TRUE(Request(u"/sound").mMasterClipCreated);
}

} // namespace
} // namespace vyrmediabrowser
