/*
 * Checks how the host chooses among providers for a path and how requests to them behave. Scripted
 * providers claim chosen paths with a given suitability and can hold their answers, which lets a
 * test decide when, from which thread and whether a reply comes. Replies travel as messages to the
 * fixture's station and are seen once events are handled, so several tests look at the state both
 * before and after Settle.
 */
#include "ProviderTest.h"
#include "support/ScriptedProvider.h"

#include <thread>

namespace PVD {
namespace {

using namespace testing;
using support::ScriptedProvider;
using enum ScriptedProvider::Read;
using ProviderHostTest = ProviderTest;

/// As small as a provider can be. It serves folders that hold "DCIM", and can read none of them.
class BrokenCardProvider final : public Provider
{
public:
    BrokenCardProvider()
        : Provider({.mIdentification = u"card"})
    {}

    Suitability CanProvideFor(const UTF16String& path, const TypeErasedValue&, const DirectoryContents& contents,
                              const AbortFunction&) const override
    {
        // Tested before the contents, so that a path ending in "trap" throws while the host is
        // still ranking, and not during a read.
        if (path.ends_with(u"trap"))
            throw std::runtime_error("a trap");
        return contents.HasFolder(u"DCIM") ? Suitability::Preferred : Suitability::None;
    }

    void ReadContent(const ContentQuery&, ContentReply) override { throw std::runtime_error("a bad card"); }
};

TEST_F(ProviderHostTest, RanksTheProvidersOfAPath)
{
    ScriptedProvider alternative(ScriptedProvider::Describe(u"alternative"));
    ScriptedProvider equal(ScriptedProvider::Describe(u"equal"));
    ScriptedProvider preferred(ScriptedProvider::Describe(u"preferred"));
    alternative.SetItems(mFolder.Path(), {}, Suitability::Alternative);
    equal.SetItems(mFolder.Path(), {}, Suitability::General);
    preferred.SetItems(mFolder.Path(), {}, Suitability::Preferred);
    alternative.SetItems(kKTServerListPath, {}, Suitability::Alternative);

    // Suitability decides the order, not the order of construction. The provider named "equal"
    // ties with the directory provider and comes after it.
    EXPECT_THAT(ProvidersOf(mFolder.Path()),
                ElementsAre(preferred.GetWrapper(), Directory(), equal.GetWrapper(), alternative.GetWrapper()));
    EXPECT_THAT(ProvidersOf(kKTServerListPath), ElementsAre(alternative.GetWrapper()));
    EXPECT_THAT(ProvidersOf(u"unknown://place"), IsEmpty());

    EXPECT_EQ(DefaultContentOf(mFolder.Path()).mProvider, preferred.GetWrapper());
    EXPECT_EQ(DefaultContentOf(mFolder.Path(), u"equal").mProvider, equal.GetWrapper());
    // An unknown identification falls back to the best provider of the path, while a path that
    // nobody serves is a failure.
    EXPECT_EQ(DefaultContentOf(mFolder.Path(), u"absent").mProvider, preferred.GetWrapper());
    EXPECT_TRUE(KRB::Failed(DefaultContentOf(u"unknown://place").mResult));
    // Identifications must be unique, and "equal" is still in use by the provider above.
    EXPECT_THROW(ScriptedProvider(ScriptedProvider::Describe(u"equal")), std::exception);
}

TEST_F(ProviderHostTest, AProjectFileIsAContainerExceptInMediaOnlyViews)
{
    ProviderDescription description = ScriptedProvider::Describe();
    description.mIsProjectBased = true;
    ScriptedProvider projects(description);
    const UTF16String project = mFolder.WriteFile("cut.kzp");
    projects.SetItems(project, {});
    projects.SetItems(mFolder.MakeFolder(".both"), {});
    mFolder.WriteFile("clip.mov");

    EXPECT_TRUE(ProviderHost::HasProvider(project, {}, false));
    // With the last argument true, the project file no longer counts as a container.
    EXPECT_FALSE(ProviderHost::HasProvider(project, {}, true));
    EXPECT_TRUE(ProviderHost::HasProjectBasedProvider(project, {}));
    EXPECT_FALSE(ProviderHost::HasProjectBasedProvider(mFolder.Path(), {}));

    // The panel opens a container by selecting its row in the tree.
    EXPECT_TRUE(CanHaveContent(mFolder.Path()));
    // The project file gets into the tree beside the folders, whereas clip.mov has no provider and
    // .both is hidden.
    EXPECT_THAT(Keys(DefaultContentOf(mFolder.Path()).mItems), ElementsAre(u"cut.kzp"));
    EXPECT_THAT(*DefaultContentOf(mFolder.Path(), ProviderHost::sBestProvider, true).mItems, IsEmpty());
    // The project provider is asked for by name and does serve this folder, but a media-only view
    // passes it over and takes the directory provider.
    EXPECT_EQ(DefaultContentOf(mFolder.Path(".both"), description.mIdentification, true).mProvider, Directory());
}

TEST_F(ProviderHostTest, ASmallProviderLeavesTheTreeToTheDirectoryProviderAndItsExceptionsFailOnlyItself)
{
    ProviderWrapper* card = ProviderHost::RegisterProvider(std::make_shared<BrokenCardProvider>());
    mFolder.MakeFolder("DCIM");

    EXPECT_THAT(ProvidersOf(mFolder.Path()), ElementsAre(card, Directory()));
    // An exception while ranking counts as "can't provide", so the other provider is still found.
    EXPECT_THAT(ProvidersOf(mFolder.MakeFolder(".trap")), ElementsAre(Directory()));
    // The card provider's own read would throw, so this listing shows that the tree's rows come
    // from the directory provider. The .trap folder is missing because it is hidden.
    EXPECT_THAT(Keys(DefaultContentOf(mFolder.Path(), u"card").mItems), ElementsAre(u"DCIM"));

    card->RequestContent(mFolder.Path(), {}, {kNameField}, mStation);
    const auto reply = NextReply<GetContentMessage>();
    EXPECT_TRUE(KRB::Failed(reply.mResult));
    // Even a failed reply carries a list, an empty one, so it can be read without a null check.
    EXPECT_THAT(*reply.mItems, IsEmpty());

    ProviderHost::WithdrawProvider(card);
    EXPECT_THAT(ProvidersOf(mFolder.Path()), ElementsAre(Directory()));
}

TEST_F(ProviderHostTest, UnansweredRequestsBlockNothingAndAReplyComesOnceFromAnyThread)
{
    ScriptedProvider provider;
    provider.SetItems(u"/card", ScriptedProvider::Files(u"/card", {u"a.mov"}));
    // The hundred requests stay unanswered, and yet the listing of another provider must come
    // through.
    provider.Hold(Content);
    for (int request = 0; request < 100; ++request)
        provider.GetWrapper()->RequestContent(u"/card", {}, {kNameField}, mStation);
    mFolder.WriteFile("b.mov");
    EXPECT_THAT(Keys(ContentOf(mFolder.Path())), ElementsAre(u"b.mov"));

    const auto held = provider.TakeHeld(Content);
    {
        // Both threads answer the same request, and leaving the block joins them, so Fail below
        // comes definitely after the first answer.
        const std::jthread first(held.Release);
        const std::jthread second(held.Release);
    }
    held.Fail();
    // Although the answers have been given, nothing arrives until this thread handles its events.
    EXPECT_EQ(mReplies.Count<GetContentMessage>(), 0u);
    support::Settle();

    const auto replies = mReplies.Get<GetContentMessage>();
    // The first answer wins: the second Release and the later Fail leave no trace, and the other
    // 99 requests remain silent.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].mResult, KRB::kSuccess);
    EXPECT_EQ(replies[0].mPath, u"/card");
    EXPECT_EQ(replies[0].mProvider, provider.GetWrapper());
    EXPECT_THAT(replies[0].mFields, ElementsAre(kNameField));
    EXPECT_THAT(Keys(replies[0].mItems), ElementsAre(u"a.mov"));
}

TEST_F(ProviderHostTest, ARequestReportsToTheCallbacksOfItsStartAndIsSilentOnceAborted)
{
    ScriptedProvider provider;
    provider.Hold(Content);
    std::vector<UTF16String> reports;
    // Each call replaces the callbacks on the same wrapper and then starts a request. The panel
    // name serves as the path too, which is how the held replies are told apart below.
    const auto request = [&](const UTF16String& panel) {
        ProviderWrapper* wrapper = provider.GetWrapper();
        wrapper->SetGetContentProgressCallback(
            [&reports, panel](const UTF16String& text, double) { reports.push_back(panel + text); });
        wrapper->SetGetContentUnavailableCallback(
            [&reports, panel](const UTF16String& text) { reports.push_back(panel + text); });
        return wrapper->RequestContent(panel, {}, {kNameField}, mStation);
    };
    const auto firstRequest = request(u"first");
    const auto secondRequest = request(u"second");
    const auto first = provider.TakeHeld(Content, u"first");
    const auto second = provider.TakeHeld(Content, u"second");

    // By now the wrapper holds the second panel's callbacks, yet this report must still reach the
    // first.
    first.ReportProgress(u" reads", 0.5);
    second.ReportUnavailable(u" is stuck");
    // The two reports that follow on the first request must be dropped.
    firstRequest->Abort();
    first.ReportProgress(u" still reads", 0.6);
    first.ReportUnavailable(u" is stuck");
    EXPECT_TRUE(first.IsAborted());
    EXPECT_THAT(reports, ElementsAre(u"first reads", u"second is stuck"));

    // The second is aborted with its reply already on the way.
    first.Release();
    second.Release();
    // The reply has been released but not yet delivered, since no events were handled in between;
    // aborting must still hold it back.
    secondRequest->Abort();
    support::Settle();
    EXPECT_THAT(mReplies.GetTypeIDs(), IsEmpty());
}

TEST_F(ProviderHostTest, RequestDataIsReleasedOnTheUserInterfaceThread)
{
    ScriptedProvider provider;
    provider.Hold(Thumbnail);
    // Being optional, it tells data that was never released (no value) from data released on the
    // wrong thread (false).
    std::optional<bool> diedOnMainThread;
    provider.GetWrapper()->RequestThumbnail({new ProviderThumbnailRequestData(u"/card", u"a.mov", {}, 0, 0),
                                             [&](const ProviderThumbnailRequestData* data) {
                                                 diedOnMainThread = vyrcore::threads::IsMainThread();
                                                 delete data;
                                             }},
                                            mStation);

    // The held reply is moved into the thread and destroyed there unanswered, which makes the
    // worker drop its hold on the request data. The deletion must nevertheless wait for the main
    // thread, which gets its chance in Settle.
    std::thread([](ScriptedProvider::HeldReply) {}, provider.TakeHeld(Thumbnail)).join();
    support::Settle();
    EXPECT_EQ(diedOnMainThread, true);
}

TEST_F(ProviderHostTest, DirectoryContentsListsAtTheFirstQuestionAndOnlyThen)
{
    // The object exists before the first file does and still finds it, so construction lists
    // nothing. The second file stays unseen because the first listing is kept.
    const DirectoryContents contents(mFolder.Path());
    mFolder.WriteFile("first");
    EXPECT_EQ(contents.GetEntries().size(), 1u);
    mFolder.WriteFile("second");
    EXPECT_EQ(contents.GetEntries().size(), 1u);
}

} // namespace
} // namespace PVD
