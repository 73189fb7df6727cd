/*
 * Tests small parts of the shell one by one, without a whole panel: an icon button, the separator,
 * the container for a provider's own view, and the totals bar. Input and events are driven by the
 * window fixture, and results are read from recorded messages, a shared text log or the controls
 * themselves. Messages and replies arrive through the event loop, so a test lets events run before
 * it looks at a result that depends on them. Managers are shut down explicitly where a fixture or
 * a test keeps one to the end.
 */
#include "shell/MediaBrowserCustomUIContainer.h"
#include "shell/MediaBrowserImageResources.h"
#include "shell/MediaBrowserSeparatorView.h"
#include "shell/bars/MediaBrowserNavigationView.h"
#include "shell/bars/MediaBrowserSelectionInfoView.h"
#include "shell/bars/TotalInfoCalcRequest.h"

#include "support/ScriptedProvider.h"
#include "support/Support.h"
#include "support/Window.h"

#include <PVD/CustomUIView.h>
#include <PVD/Replies.h>
#include <vyrcore/MainThread.h>
#include <vyrui/controls/Button.h>

#include <thread>

namespace support {
namespace {

using namespace vyrmediabrowser;
using namespace vyrui::ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vyrcore::utility::MakeRef;
using vyrui::RectF;

using IconsTest = WindowTest;

TEST_F(IconsTest, EachIconFitsItsControlAndHasAPictureOfItsOwn)
{
    // Each size is the room in the control, an upper limit for the picture and not its exact size.
    const std::pair<const char*, vyrui::SizeF> icons[] = {
        {"ListView_26x12", {21, 18}}, {"IconView_Wi", {21, 18}},      {"ZoomIn_Wi", {25, 16}},
        {"ZoomOut_Wi", {25, 16}},     {"ArrowPrevious_Sm", {20, 20}}, {"ArrowNext_Sm", {20, 20}},
        {"ViewTri_Sm", {28, 20}},     {"ViewOnTri_Sm", {28, 20}},     {"FilterTri_Sm", {28, 20}},
        {"FilterOnTri_Sm", {28, 20}}, {"Settings_Lg", {20, 20}},      {"DriveButton_Sm", {16, 16}},
    };
    const auto button = MakeRef<vyrui::controls::UI_PictureButton>();
    button->SetImageSupplyFunction(MediaBrowserImageResources::GetInstance().MakeImageSupplyFunction());
    ShowInWindow(button, 30, 30);

    // The list starts with the button before any name is set, so an icon that leaves the button
    // looking as it did then is counted twice and fails.
    std::vector<Picture> pictures{TakePicture(*button)};
    for (const auto& [name, room] : icons) {
        SCOPED_TRACE(name);
        button->SetImageBaseName(name);
        ProcessEvents();
        EXPECT_LE(button->GetImage().GetWidth(), room.width);
        EXPECT_LE(button->GetImage().GetHeight(), room.height);
        pictures.push_back(TakePicture(*button));
        // The picture just added counts itself, so 1 means that no earlier one is equal to it.
        EXPECT_EQ(std::ranges::count(pictures, pictures.back()), 1);
    }
}

// The separator sits at x = 200 inside a parent view, which leaves room on both sides of it for a
// drag.
class SeparatorTest : public WindowTest
{
protected:
    SeparatorTest()
    {
        const auto panel = MakeRef<UI_SubView>();
        mSeparator->UI_SetLocalRectF({200, 0, 6, 300});
        mSeparator->UI_Show(true);
        panel->ChildPushBack(mSeparator);
        ShowInWindow(panel);
    }

    // Relative to the separator, which is 6 wide: 40 lies to the right of it, and -25 to the left,
    // at 175 in the panel.
    Spot At(float x) const { return {*mSeparator, {x, 50}}; }

    std::vector<float> GetDeltas() const
    {
        std::vector<float> deltas;
        for (const auto& moved : mMessages.Get<MediaBrowserListViewSeparatorMoved>())
            deltas.push_back(moved.mDelta);
        return deltas;
    }

    // Must stay above the recorder, whose initializer asks it for its station.
    const boost::intrusive_ptr<MediaBrowserSeparatorView> mSeparator = MakeRef<MediaBrowserSeparatorView>();
    MessageRecorder mMessages{mSeparator->GetStationID()};
};

// The deltas are positions measured from the separator's left edge. Steps between the moves would
// give 37 and -65, and distances from the press 37 and -28. The hover after the release must add
// no third value.
TEST_F(SeparatorTest, ADragReportsWhereThePointerIsAndKeepsTheCursor)
{
    Press(At(3));
    MoveTo(At(40));
    MoveTo(At(-25));
    // Checked while the button is still down and the pointer is outside the separator, where only
    // the drag can keep this cursor.
    EXPECT_EQ(UI_NodeManager::Get().GetResourceManager().GetDisplayedCursor(), Cursor::ResizeColumn);
    Release();
    Hover(At(2));
    EXPECT_THAT(GetDeltas(), ElementsAre(40, -25));
}

TEST_F(SeparatorTest, TheRightButtonTakesTheFocusButDoesNotDrag)
{
    Press(At(3), {}, MouseButton::Right);
    MoveTo(At(40));
    EXPECT_TRUE(mSeparator->UI_HasKeyboardFocus());
    EXPECT_THAT(GetDeltas(), IsEmpty());
}

using Log = std::vector<UTF16String>;

// Writes each call it gets into a log that it doesn't own, so the log must outlive the view.
class LoggingView final : public PVD::CustomUIView
{
public:
    LoggingView(UTF16String name, Log& log)
        : mName(std::move(name))
        , mLog(log)
    {}

    void OnInstalled() override { mLog.push_back(mName + u" installed"); }
    void OnRemoving() override { mLog.push_back(mName + u" removed"); }
    float GetPreferredWidth() const override { return 180; }
    void SetPath(const UTF16String& path, const TypeErasedValue&) override { mLog.push_back(mName + u" at " + path); }

private:
    UTF16String mName;
    Log& mLog;
};

class CustomUIContainerTest : public WindowTest
{
protected:
    CustomUIContainerTest()
    {
        for (const auto* path : {u"/card/1", u"/card/2"})
            mCard.SetItems(path, {});
        mDisc.SetItems(u"/disc", {});
        mPlain.SetItems(u"/plain", {});
        for (ScriptedProvider* provider : {&mCard, &mDisc}) {
            // `provider` is captured by value, since the loop variable moves on before the view is
            // made. The log lines then start with the provider's own name.
            provider->SetCustomView([this, provider](const UTF16String&, const TypeErasedValue&) {
                return MakeRef<LoggingView>(provider->GetIdentification(), mLog);
            });
        }
        ShowInWindow(mContainer, 180, 400);
    }

    // The window goes first, then the manager is shut down while the container and the recorder
    // still exist as members.
    ~CustomUIContainerTest() override
    {
        CloseWindow();
        mManager->Shutdown();
    }

    // The recorder listens before the path is opened, so that the reply can't be missed. The
    // container is updated only once the content has arrived.
    void Open(const UTF16String& path)
    {
        const MessageRecorder replies(mManager->GetStationID());
        mManager->OpenPath(path, {});
        replies.WaitFor<PVD::GetContentMessage>();
        mContainer->UpdateForCurrentPath();
    }

    // Empties the log as well, so each expectation covers just what happened since the last call.
    Log TakeLog() { return std::exchange(mLog, {}); }
    std::size_t CountInstallations() const { return mMessages.Count<MediaBrowserCustomUIViewInstalledMessage>(); }

    // Declared first and so destroyed last, after the container and the providers whose views
    // write into it.
    Log mLog;
    ScriptedProvider mCard{ScriptedProvider::Describe(u"card")};
    ScriptedProvider mDisc{ScriptedProvider::Describe(u"disc")};
    ScriptedProvider mPlain{ScriptedProvider::Describe(u"plain")};
    const ContentManagerPtr mManager = MediaBrowserContentManager::Create(nullptr, {}, {}, false, false);
    const boost::intrusive_ptr<MediaBrowserCustomUIContainer> mContainer =
        MakeRef<MediaBrowserCustomUIContainer>(mManager);
    MessageRecorder mMessages{mManager->GetStationID()};
};

TEST_F(CustomUIContainerTest, OneViewFollowsTheFoldersOfItsProvider)
{
    Open(u"/card/1");
    // Neither repeated update may make a second view or pass the path on again: the log still has
    // one line.
    mContainer->UpdateForCurrentPath();
    mContainer->UpdateForProvider(u"card");
    EXPECT_THAT(TakeLog(), ElementsAre(u"card installed"));
    EXPECT_EQ(mContainer->GetCustomViewWidth(), 180);

    Open(u"/card/2");
    // This folder is no longer the open one, so its change must not reach the view. A change in
    // the open folder, below, passes the path again.
    ScriptedProvider::AnnounceChange(u"/card/1");
    ProcessEvents();
    EXPECT_THAT(TakeLog(), ElementsAre(u"card at /card/2"));

    ScriptedProvider::AnnounceChange(u"/card/2");
    ProcessEvents();
    EXPECT_THAT(TakeLog(), ElementsAre(u"card at /card/2"));
    EXPECT_EQ(CountInstallations(), 1u);
}

TEST_F(CustomUIContainerTest, AnotherProvidersViewReplacesItAndFillsTheContainer)
{
    Open(u"/card/1");
    Open(u"/disc");
    // The old view is told of its removal before the new one is installed.
    EXPECT_THAT(TakeLog(), ElementsAre(u"card installed", u"card removed", u"disc installed"));
    EXPECT_EQ(CountInstallations(), 2u);

    ASSERT_EQ(mContainer->GetChildren().size(), 1u);
    const UI_Node& view = *mContainer->GetChildren().front();
    EXPECT_TRUE(view.UI_IsViewVisible());
    EXPECT_EQ(view.UI_GetFrameF(), (RectF{0, 0, 180, 400}));
    ResizeWindow(200, 300);
    EXPECT_EQ(view.UI_GetFrameF(), (RectF{0, 0, 200, 300}));
}

TEST_F(CustomUIContainerTest, TheViewGoesWhereThereIsNone)
{
    // Replaces the fixture's function, so this provider is asked for a view but gives none, unlike
    // the plain one, which has no function at all.
    mDisc.SetCustomView([](const UTF16String&, const TypeErasedValue&) { return nullptr; });
    // Doesn't go through Open, which would wait for a content reply: here the path is opened with
    // the request turned off.
    const auto close = [&] {
        mManager->OpenPath(u"/card/1", {}, {.mRequest = false});
        mContainer->UpdateForCurrentPath();
    };
    const Action cases[] = {[&] { Open(u"/plain"); }, [&] { Open(u"/disc"); }, close};
    for (const Action& leave : cases) {
        // The installations are counted afresh in each round, so the expected count stays 1.
        mMessages.Clear();
        Open(u"/card/1");
        leave();
        EXPECT_THAT(TakeLog(), ElementsAre(u"card installed", u"card removed"));
        EXPECT_THAT(mContainer->GetChildren(), IsEmpty());
        EXPECT_EQ(mContainer->GetCustomViewWidth(), 0);
        EXPECT_EQ(CountInstallations(), 1u);
    }
}

using BarPartsTest = WindowTest;

TEST_F(BarPartsTest, AManagerThatATotalsRequestReleasesLastIsDestroyedOnTheUserInterfaceThread)
{
    // Stays empty if the callback is never released, which fails the check just as a wrong thread
    // does.
    std::optional<bool> endedOnMainThread;
    auto manager = MediaBrowserContentManager::Create(nullptr, {}, {}, true, true);
    // The callback owns a witness whose deleter runs when the last copy goes, even though its
    // pointer is null. It thus records the thread on which the manager lets go of its callback.
    manager->SetClearContentCallback(vyrcore::MakeCallback<void()>(
        [witness =
             std::shared_ptr<void>(nullptr, [&](void*) { endedOnMainThread = vyrcore::threads::IsMainThread(); })] {}));

    const KRB::UniqueStation station;
    // The manager is moved into the request and the request into the thread, so no reference stays
    // behind in the test. The lambda is mutable so that it can drop the request itself, on the
    // worker thread.
    std::thread([request = KRB::Make<TotalInfoCalcRequest>(station.GetID(), std::move(manager), 1)]() mutable {
        request->Process();
        request = nullptr;
    }).join();
    // The join ensures that the request is gone by now; this runs what it left for the main
    // thread.
    Settle();
    EXPECT_EQ(endedOnMainThread, true);
}

TEST_F(BarPartsTest, ANarrowBarStillShowsAllThreeTotalsWhole)
{
    const auto bar = MakeRef<MediaBrowserSelectionInfoView>();
    bar->CreateTextLines();
    bar->UI_SetLocalRectF({0, 0, 400, 41});
    for (const auto& text : bar->GetChildren()) {
        // A text narrower than its recommended width would be cut off.
        EXPECT_GE(text->UI_GetFrameF().width, text->UI_GetRecommendedSize().width);
        EXPECT_LE(text->UI_GetFrameF().Right(), 400);
        EXPECT_LE(text->UI_GetFrameF().Bottom(), 41);
    }
}

TEST_F(BarPartsTest, TotalsAreCalculatedAgainForAMeasurementThatOvertookThemAndOtherwiseRest)
{
    ScriptedProvider card(ScriptedProvider::Describe(u"card"));
    card.SetItems(u"/card", ScriptedProvider::Files(u"/card", {u"a.mov", u"b.mov"}));
    // A manager that measures nothing itself: the sizes stay unknown.
    const auto manager = MediaBrowserContentManager::Create(nullptr, {}, {}, true, false);
    {
        const MessageRecorder replies(manager->GetStationID());
        manager->OpenPath(u"/card", {});
        replies.WaitFor<PVD::GetContentMessage>();
    }
    const auto bar = MakeRef<MediaBrowserSelectionInfoView>();
    bar->CreateTextLines();
    const auto& count = Find<vyrui::controls::UI_StaticText>(*bar);
    manager->GetSavedChecked() = {{u"/card/a.mov", u"a.mov"}};

    bar->StartTotalCalculation(manager);
    // Arrives before the events of the first calculation have run, so it must be remembered
    // without starting a timer.
    bar->OnItemMeasured();
    EXPECT_FALSE(IsAnyTimerRunning()) << "a calculation is left to answer";
    Settle();
    EXPECT_EQ(count.GetValue(), u"1 of 2 items checked");

    // The bar isn't told of this change, so it can show 2 only by calculating again once the clock
    // has moved on.
    manager->GetSavedChecked().emplace_back(u"/card/b.mov", u"b.mov");
    AdvanceClock(std::chrono::seconds(1));
    Settle();
    EXPECT_EQ(count.GetValue(), u"2 of 2 items checked");
    // Nothing was measured during the second calculation, so no third one is due.
    EXPECT_FALSE(IsAnyTimerRunning());
    manager->Shutdown();
}

} // namespace
} // namespace support
