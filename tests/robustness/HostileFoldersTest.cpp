// Whatever is wrong with a folder or its provider, the user can still go elsewhere, and quit.

#include "robustness/HostileFixture.h"
#include "robustness/Traps.h"
#include "support/ScriptedProvider.h"

#include <PVD/ProviderHost.h>
#include <vyrcore/Executor.h>

#include <filesystem>
#include <thread>

namespace robustness {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace support;
using namespace vyrmediabrowser;
using namespace testing;
using Read = ScriptedProvider::Read;

// Adds a way to move about that returns as soon as the panel names the folder as its current one.
// Tests need it where the folder's reading hangs or its content never stops changing.
class HostileFoldersTest : public HostileTest
{
protected:
    /// Unlike `Open`, it doesn't wait for the workers.
    void GoTo(const UTF16String& folder)
    {
        ASSERT_TRUE(mPanel->SelectItemByPath(folder, /*collapseOthers=*/false));
        ASSERT_TRUE(ProcessEventsUntil([&] { return mPanel->GetCurrentDirPath() == folder; }));
    }
};

TEST_F(HostileFoldersTest, UnreadableFoldersAndFiles)
{
    const UTF16String shoot = MakeGoodFolder("shoot");
    const UTF16String locked = MakeGoodFolder("shoot/locked");
    const UTF16String namesOnly = MakeGoodFolder("shoot/names only");
    mFolder.WriteFile("shoot/private.mov", MakeMedia("mov"));
    // Permission bits don't hold back a superuser, so the rest of the test runs as an ordinary
    // user. The folders and files are made first, while nothing is locked.
    const OrdinaryUser user({mFolder.NativePath(), Profile().NativePath()});
    fs::permissions(mFolder.NativePath("shoot/locked"), fs::perms::none);
    // Read without execute lets a folder's names be listed, but nothing in it be opened.
    fs::permissions(mFolder.NativePath("shoot/names only"), fs::perms::owner_read);
    fs::permissions(mFolder.NativePath("shoot/private.mov"), fs::perms::none);

    ShowPanel();
    Open(shoot);
    ExpectGoodClips();
    // The two good clips, the two subfolders and private.mov: what can't be read is still listed.
    EXPECT_THAT(ShownNames(), SizeIs(5));
    // The only red clip here is private.mov, so red on screen would mean that its content had been
    // read.
    EXPECT_FALSE(Shows(kClipRed));

    Open(namesOnly);
    EXPECT_THAT(ShownNames(), SizeIs(2));
    EXPECT_FALSE(Shows(kClipGreen));

    Open(locked);
    AdvanceClock(100ms);
    EXPECT_THAT(ShownNames(), IsEmpty());
    EXPECT_THAT(GetShownTexts(*mPanel), Contains(u"You don't have permission to read this folder."));

    // The panel still has the locked folder open, so the refresh must replace the message with the
    // clips.
    for (const auto* name : {"shoot/locked", "shoot/names only"})
        fs::permissions(mFolder.NativePath(name), fs::perms::owner_all);
    mPanel->OnRefresh();
    ExpectGoodClips();
    EXPECT_THAT(GetShownTexts(*mPanel), Not(Contains(u"You don't have permission to read this folder.")));
    // Closed here because user is a local and ends before the fixture is torn down; the panel is
    // thus gone before the rights change back.
    ClosePanel();
}

TEST_F(HostileFoldersTest, AFolderTwoHundredDeepIsReachedAndRemembered)
{
    constexpr int kDepth = 200;
    std::string name = "deep";
    // Levels 1 to 199 below "deep" make 200 folders in all.
    for (int level = 1; level < kDepth; ++level)
        name += "/level " + std::to_string(level);
    const UTF16String deepest = MakeGoodFolder(name);

    ShowPanel();
    Open(deepest);
    ExpectGoodClips();
    mPanel->OnNewRecentDirectory();
    ReopenPanel();
    WaitForContainer(deepest);
    ExpectGoodClips();
    EXPECT_THAT(ReadMenu([this] { Click(Popup(u"Recent directories")); }), SizeIs(Gt(kDepth)));

    // The top folder gets its clips before the removal, so they can be seen once the panel has
    // fallen back past 199 lost levels.
    const UTF16String top = MakeGoodFolder("deep");
    mFolder.Remove("deep/level 1");
    WaitForContainer(top);
    ExpectGoodClips();
}

TEST_F(HostileFoldersTest, WhenAFolderGoesWhileOpenOrBeingReadThePanelFallsBackOnWhatIsLeft)
{
    // Enough that the reading is still going on when the test has heard of its start.
    constexpr int kCrowdSize = 2000;
    const auto rename = [](const fs::path& folder) { fs::rename(folder, folder.native() + " renamed"); };
    const struct
    {
        const char* mName;
        // Appended as text to the path of the case's own folder, hence the leading slash.
        const char* mVictim;
        std::function<void(const fs::path&)> mDo;
    } cases[] = {
        {"deleted", "/day/card", [](const fs::path& folder) { fs::remove_all(folder); }},
        {"renamed", "/day/card", rename},
        {"parent deleted", "/day", [](const fs::path& folder) { fs::remove_all(folder); }},
        {"parent renamed", "/day", rename},
    };

    for (const bool beingRead : {false, true}) {
        for (const auto& [name, victim, act] : cases) {
            const std::string top = name + std::string(beingRead ? " while being read" : " while open");
            SCOPED_TRACE(top);
            // Both this folder and its "day" hold the good clips, because either can be where the
            // panel ends up: "day" when the card goes, this one when "day" itself goes.
            MakeGoodFolder(top);
            const UTF16String card = mFolder.MakeFolder(top + "/day/card");
            for (int take = 0; take < (beingRead ? kCrowdSize : 1); ++take)
                mFolder.WriteFile(top + "/day/card/" + std::to_string(take) + ".mov");
            const UTF16String day = MakeGoodFolder(top + "/day");
            ShowPanel();
            Open(day);

            const fs::path folder = mFolder.NativePath(top + victim);
            if (beingRead) {
                // Set before the card is selected, so that the start of its reading can't be
                // missed.
                const FileTrap reading(vyrcore::ToUTF8(card), FileTrap::Deed::Read);
                // Declared after the trap, so it is joined before the trap is destroyed, also when
                // the assertion below leaves the test early.
                const std::jthread vandal([&, &act = act] {
                    if (reading.Wait())
                        act(folder);
                });
                mPanel->SelectItemByPath(card, /*collapseOthers=*/false);
                ASSERT_TRUE(ProcessEventsUntil([&] { return !fs::exists(folder); }));
            } else {
                Open(card);
                act(folder);
            }
            // For "/day/card" the parent is "day", and for "/day" it is the case's top folder. A
            // renamed folder is not to be followed to its new name.
            WaitForContainer(vyrcore::ToUTF16(folder.parent_path().native()));
            ExpectGoodClips();
            const UTF16String gone = vyrcore::ToUTF16(folder.filename().native());
            // Whole names are compared, so after a rename "card" must vanish while "card renamed"
            // may stay.
            EXPECT_TRUE(ProcessEventsUntil([&] { return std::ranges::count(ShownNames(), gone) == 0; }));
        }
    }
}

TEST_F(HostileFoldersTest, AFolderThatChangesAThousandTimesASecondStaysUsableAndEndsUpRight)
{
    const UTF16String busy = MakeGoodFolder("busy");
    const UTF16String calm = MakeGoodFolder("calm");
    const std::string clip = MakeMedia("mov");
    std::atomic<int> changes = 0;
    std::jthread churn([&](const std::stop_token& stop) {
        Dice dice(1);
        // The due time moves on by 1 ms whatever a turn costs. After a turn of 5 ms the next few
        // don't sleep, which makes up for the delay. The count is of turns, including those that
        // find nothing to change.
        for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested(); due += 1ms, ++changes) {
            std::this_thread::sleep_until(due);
            const std::string file = dice.Pick({"busy/a.mov", "busy/b.mov", "busy/c.mov"});
            switch (dice.Below(4)) {
            case 0:
                mFolder.Remove(file);
                break;
            case 1:
                mFolder.MakeFolder("busy/folder");
                break;
            case 2:
                mFolder.Remove("busy/folder");
                break;
            default:
                mFolder.WriteFile(file, clip);
                break;
            }
        }
    });

    ShowPanel();
    GoTo(busy);
    // The folder never rests, and yet what is new in it comes to be shown.
    for (const auto* name : {"news 1.mov", "news 2.mov"}) {
        mFolder.WriteFile(std::string("busy/") + name);
        ASSERT_TRUE(ProcessEventsUntil([&] { return std::ranges::count(ShownNames(), vyrcore::ToUTF16(name)) == 1; }));
        ExpectGoodClips();
    }
    // Shows that the churn really went on meanwhile; the counter is atomic because the other
    // thread writes it.
    EXPECT_GE(changes, 500);
    GoTo(calm);
    ExpectGoodClips();
    GoTo(busy);

    // Assigning an empty jthread asks the old one to stop and joins it, so nothing can be written
    // again after the removals below.
    churn = {};
    mFolder.Remove("busy/folder");
    for (const auto* name : {"busy/a.mov", "busy/b.mov", "busy/c.mov", "busy/news 1.mov", "busy/news 2.mov"})
        mFolder.Remove(name);
    const Names left{vyrcore::ToUTF16(kFirstClip), vyrcore::ToUTF16(kLastClip)};
    EXPECT_TRUE(ProcessEventsUntil([&] { return ShownNames() == left; }));
    ExpectGoodClips();
}

TEST_F(HostileFoldersTest, AProviderThatNeverAnswersHoldsNobodyUp)
{
    const UTF16String good = MakeGoodFolder("good");
    const UTF16String card = mFolder.MakeFolder("card");
    for (const Read read : {Read::Content, Read::Containers, Read::HasContainers, Read::Thumbnail}) {
        SCOPED_TRACE(static_cast<int>(read));
        // A new provider for each kind of read, so that nothing held in one round reaches the
        // next.
        ScriptedProvider provider;
        provider.SetItems(card, ScriptedProvider::Files(card, {u"a.mov", u"b/"}));
        // Must come before the panel opens the card, or the first request could be answered.
        provider.Hold(read);
        ShowPanel();
        Open(card);
        mPanel->OnSelectedDirectory();
        AdvanceClock(4s);
        SettlePanel();
        // Without this the rest could pass with no read held at all.
        EXPECT_THAT(provider.GetRequests(read), Not(IsEmpty()));

        Open(good);
        ExpectGoodClips();
        EXPECT_THAT(GetShownTexts(*mPanel), Not(Contains(u"Reading...")));

        Open(card);
        // A weak pointer doesn't keep the panel alive. Finding it empty after closing proves that
        // no unanswered read still owns the panel.
        const vyrui::ui::WeakNodePtr panel(mPanel.get());
        ClosePanel();
        EXPECT_EQ(panel.Get(), nullptr);
        // The late answers now come with the panel gone, and Settle lets them arrive while the
        // provider still exists.
        provider.ReleaseAll(read);
        Settle();
    }
}

/// As on a dead network drive, each read keeps its thread.
class HangingProvider final : public PVD::Provider
{
public:
    HangingProvider(UTF16String folder, Gate::Waiter hang)
        : Provider({.mIdentification = u"hanging", .mListsContainers = true})
        , mFolder(std::move(folder))
        , mHang(std::move(hang))
    {}

private:
    PVD::Suitability CanProvideFor(const UTF16String& path, const TypeErasedValue&, const PVD::DirectoryContents&,
                                   const PVD::AbortFunction&) const override
    {
        // Only the exact folder is claimed; every other path, its subfolders included, is left to
        // other providers.
        return path == mFolder ? PVD::Suitability::Preferred : PVD::Suitability::None;
    }
    // Blocks the calling thread in the waiter, and the reply is dropped unused even when that
    // returns.
    void ReadContent(const PVD::ContentQuery&, PVD::ContentReply) override { mHang(); }
    void ReadContainers(const PVD::ContentQuery&, PVD::ContentReply) override { mHang(); }

    const UTF16String mFolder;
    const Gate::Waiter mHang;
};

TEST_F(HostileFoldersTest, ReadsThatHangHoldNobodyUpHoweverOftenTheUserTries)
{
    const UTF16String good = MakeGoodFolder("good");
    const UTF16String dead = mFolder.MakeFolder("dead");
    Gate gate;
    const auto* provider =
        PVD::ProviderHost::RegisterProvider(std::make_shared<HangingProvider>(dead, gate.GetWaiter()));

    ShowPanel();
    GoTo(dead);
    // One more than the threads of an I/O executor. With 8 threads, 9 reads must arrive, which a
    // panel that lost one of those 8 to each hung read could not manage.
    const int tries = vyrcore::threads::CreateIOBoundExecutor()->GetThreadCount() + 1;
    // Each turn waits for its own read to arrive before the next refresh, so that refreshes can't
    // merge into one. A recorded failure also ends the loop.
    while (gate.GetArrivals() < tries && !HasFailure()) {
        const int arrivals = gate.GetArrivals();
        mPanel->OnRefresh();
        RunUntil([&] { return gate.GetArrivals() > arrivals; });
    }
    GoTo(good);
    ExpectGoodClips();

    // Back to the dead folder, so that the panel is closed with a hanging one open.
    GoTo(dead);
    const vyrui::ui::WeakNodePtr panel(mPanel.get());
    ClosePanel();
    EXPECT_EQ(panel.Get(), nullptr);
    // The host outlives the test, and would go on offering this provider to later ones.
    PVD::ProviderHost::WithdrawProvider(provider);
}

} // namespace
} // namespace robustness
