/*
 * Checks how the manager answers requests for project items: which intents share a cached item,
 * how a failure is retried and remembered, what a new hover preview aborts, and which clip is
 * conformed. The provider of the fixture logs each question it gets, so a request that adds
 * nothing to the log was served from the cache. A few paths have scripted behavior, such as
 * waiting, throwing or giving no item. Tests take the log only after the requests have settled,
 * and taking it empties it.
 */
#include "ContentFixture.h"

#include <HSK/Conform.h>

#include <mutex>

namespace vyrmediabrowser {
namespace {

using support::Settle;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kGeneral = GetProjectItem_Intent_General;
constexpr auto kPreview = GetProjectItem_Intent_HoverPreview;
constexpr auto kScrub = GetProjectItem_Intent_HoverScrub;

class ProjectItemTest : public ContentFixture
{
protected:
    ProjectItemTest()
    {
        mProvider.SetProjectItems([this](const UTF16String& path, bool forPreview) -> HSK::ProjectItemRef {
            {
                // Workers can ask at the same time. The lock ends before the wait below, as
                // otherwise one slow path would stop the others from being logged.
                const std::lock_guard lock(mMutex);
                mAsked.push_back(path + (forPreview ? u"?" : u"!"));
            }
            if (path == u"/slow")
                mGate.Wait();
            if (path == u"/throws")
                throw std::runtime_error("expected by the test");
            const bool found = path != u"/none" && !(path == u"/no preview" && forPreview);
            return found ? MakeSoundItem(path) : nullptr;
        });
        // The folder is empty, so nothing but the requests of a test adds to the log.
        Serve(u"/a", {});
        Open(u"/a");
    }

    ~ProjectItemTest() override
    {
        // Opening comes first, as a worker still at the gate would never finish. The provider
        // function uses members of the fixture, so it has to be done before they go.
        mGate.Open();
        Settle();
    }

    HSK::ProjectItems Request(const Texts& paths, GetProjectItem_Intent intent = kGeneral)
    {
        std::optional<HSK::ProjectItems> result;
        mManager->RequestProjectItems(
            paths, [&](HSK::ProjectItems items) { result = std::move(items); }, intent);
        Settle();
        // Throws if the callback never ran, so a missing answer cannot pass for an empty one.
        return result.value();
    }

    static Texts PathsOf(const HSK::ProjectItems& items)
    {
        Texts paths;
        for (const auto& item : items)
            paths.push_back(HSK::MasterClipUtils::GetMediaFilePath(HSK::ProjectItemUtils::GetMasterClip(item)));
        return paths;
    }

    /// The paths that the provider was asked about, with "?" when for a preview and "!" when not.
    Texts TakeAsked() { return std::exchange(mAsked, {}); }

    support::Gate mGate;
    std::mutex mMutex;
    Texts mAsked;
};

TEST_F(ProjectItemTest, ScrubItemsServeEveryIntentButPreviewItemsDoNotServeScrub)
{
    const auto preview = Request({u"/x"});
    EXPECT_EQ(Request({u"/x"}, kPreview), preview);
    const auto scrub = Request({u"/x"}, kScrub);
    EXPECT_NE(scrub, preview);
    EXPECT_NE(Request({u"/x"}, GetProjectItem_Intent_Uncached), scrub);
    EXPECT_EQ(Request({u"/x"}), scrub);
    // Five requests led to three questions: one for a preview, one for the scrub and one for the
    // uncached request. The last request got the scrub item.
    EXPECT_THAT(TakeAsked(), ElementsAre(u"/x?", u"/x!", u"/x!"));

    Open(u"/a", {.mForce = true});
    EXPECT_NE(Request({u"/x"}), scrub);
}

TEST_F(ProjectItemTest, SeveralPathsGetAllTheirItemsAndEachKeepsItsOwn)
{
    Request({u"/a"});
    EXPECT_THAT(PathsOf(Request({u"/a", u"/b"})), ElementsAre(u"/a", u"/b"));
    // As "/b" was missing, both paths were asked about, "/a" for the second time.
    EXPECT_THAT(TakeAsked(), ElementsAre(u"/a?", u"/a?", u"/b?"));

    Request({u"/c"}, kScrub);
    EXPECT_THAT(PathsOf(Request({u"/b"})), ElementsAre(u"/b"));
    // All three are cached by now, "/c" from a scrub, so no question is added.
    EXPECT_THAT(PathsOf(Request({u"/b", u"/c", u"/a"})), ElementsAre(u"/b", u"/c", u"/a"));
    EXPECT_THAT(TakeAsked(), ElementsAre(u"/c!"));

    // A path without an item is left out of the result and leaves no gap.
    EXPECT_THAT(PathsOf(Request({u"/none", u"/d"})), ElementsAre(u"/d"));
    EXPECT_THAT(Request({u"/none"}), IsEmpty());
}

TEST_F(ProjectItemTest, AFailureIsTriedTheOtherWayOnceAndThenRemembered)
{
    EXPECT_THAT(PathsOf(Request({u"/no preview"})), ElementsAre(u"/no preview"));
    for (const Texts& paths : {Texts{u"/none"}, Texts{u"/throws"}, Texts{}}) {
        EXPECT_THAT(Request(paths), IsEmpty());
        EXPECT_THAT(Request(paths), IsEmpty());
    }
    // No second request adds a question, and an empty list asks nothing. A provider that gives no
    // item is asked the other way too, but one that throws is not.
    EXPECT_THAT(TakeAsked(), ElementsAre(u"/no preview?", u"/no preview!", u"/none?", u"/none!", u"/throws?"));
}

TEST_F(ProjectItemTest, ANewHoverPreviewAbortsOnlyTheOneBeforeIt)
{
    std::atomic<int> previews = 0, others = 0;
    mManager->RequestProjectItems(
        {u"/slow"}, [&](const auto&) { ++previews; }, kPreview);
    mManager->RequestProjectItems(
        {u"/slow", u"/x"}, [&](const auto&) { ++others; }, GetProjectItem_Intent_Uncached);
    mManager->RequestProjectItems(
        {u"/slow", u"/none"}, [&](const auto&) { ++others; }, kGeneral);
    // All three requests have to be in flight before the next preview comes, and each stops at its
    // slow path.
    ASSERT_TRUE(mGate.WaitForArrivals(3));
    mManager->RequestProjectItems(
        {u"/y"}, [&](const auto&) { ++others; }, kPreview);
    mGate.Open();
    Settle();
    EXPECT_EQ(previews, 0);
    // The uncached request, the general one and the new preview all finish.
    EXPECT_EQ(others, 3);

    TakeAsked();
    Request({u"/slow"});
    EXPECT_THAT(TakeAsked(), ElementsAre(u"/slow?")) << "nothing of an aborted request is cached";
}

TEST_F(ProjectItemTest, OnlyTheClipBeingScrubbedIsConformed)
{
    const auto scrub = [this](const UTF16String& path) {
        return HSK::ProjectItemUtils::GetMasterClip(Request({path}, kScrub).at(0));
    };
    using QRW::ConformUtils::IsConformWanted;
    const auto a = scrub(u"/a"), b = scrub(u"/b");
    // Neither a general request nor a scrub request without a callback takes the conforming away
    // from "/b".
    Request({u"/a"});
    mManager->RequestProjectItems({u"/a"}, {}, kScrub);
    Settle();
    EXPECT_TRUE(!IsConformWanted(a) && IsConformWanted(b));

    // The item comes from the cache this time, and the conforming still moves back to it.
    scrub(u"/a");
    EXPECT_TRUE(IsConformWanted(a) && !IsConformWanted(b));
}

} // namespace
} // namespace vyrmediabrowser
