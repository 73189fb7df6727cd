/*
 * Tests the panel as a whole: its layout, the list and the thumbnails, zoom, commands, going to a
 * file, slow or unreadable containers, what is kept for the next start, and its end. Input goes in
 * as clicks, keys and calls that a host would make; results are read from the controls, from
 * recorded messages and from the commands that reach the menu handler. Time passes through
 * AdvanceClock, so delays are tested without waiting for them. Several tests run a table of cases
 * in one panel, where a case begins with what the one before it left, while those in which the
 * host closes the panel start a new one for each case.
 */
#include "shell/ShellFixture.h"

#include <vyrmediabrowser/Hooks.h>
#include <vyrmediabrowser/Preferences.h>
#include <vyrui/controls/ProgressBar.h>
#include <vyrui/controls/Slider.h>

#include <boost/algorithm/string/replace.hpp>

#include <cmath>
#include <cstdio>
#include <map>

namespace support {
namespace {

using namespace std::chrono_literals;
using namespace vyrmediabrowser;
using namespace vyrui::controls;
using namespace testing;
using vyrcore::MakeCallback;
using vyrui::RectF;

TEST_F(PanelTest, ShowsAFileOnTheRealDrivesAndFindsItsFolderAgainAtTheNextStart)
{
    mFolder.WriteFile("day 1/a.mov");
    mFolder.WriteFile("day 1/b.mov");
    ShowPanel(vyrcore::utility::MakeRef<MediaBrowserView>(nullptr, "", nullptr, false, false));
    // An empty path and one that doesn't exist are refused at once, unlike a folder whose drive is
    // merely not read yet.
    EXPECT_FALSE(mPanel->SelectItemByPath({}, /*collapseOthers=*/false));
    EXPECT_FALSE(mPanel->SelectItemByPath(mFolder.Path("missing"), /*collapseOthers=*/false));
    // The path of a file opens the folder around it and selects the file there.
    Open(mFolder.Path("day 1/b.mov"));
    EXPECT_THAT(SelectedNames(), ElementsAre(u"b.mov"));
    // The chain of containers runs from the inside out, so its front is the folder on show.
    EXPECT_EQ(mMessages.Get<MediaBrowserUpdateCurrentDirectoryMessage>().back().mContainers.front().mName, u"day 1");
    mPanel->OnSelectAll();
    EXPECT_EQ(mMessages.Get<MediaSelectionChangedMessage>().back().mSelectedCount, 2u);

    ReopenPanel();
    WaitForContainer(mFolder.Path("day 1"));
    EXPECT_THAT(ShownNames(), ElementsAre(u"a.mov", u"b.mov"));
}

// Layout

TEST_F(ShellTest, ThePartsShareThePanelAsTheMaskSays)
{
    mSelectionInfoMode = true;
    Start();
    int widthChanges = 0;
    // The flag is true for a change of rows and false for a change of width, so only the latter is
    // counted. Set after the start, it misses the first layout on purpose.
    mPanel->SetMediaBrowserNotifyViewRowChangedCallback(
        MakeCallback<void(bool)>([&](bool rowsChanged) { widthChanges += rowsChanged ? 0 : 1; }));
    constexpr unsigned kBars = VisibleView_NavigationBar | VisibleView_OptionBar;
    EXPECT_EQ(Tree().UI_GetParent()->UI_GetFrameF(), (RectF{4, 28, 200, 548}));

    // Hiding one of the two upper bars moves nothing, as they share a strip; without both, the
    // content rises by 25, from 28 to 3, and grows from 508 to 533. Without the tree it gains its
    // 203, from 793 to 996, and the slider moves left by the same 203, from 254 to 51.
    const struct
    {
        unsigned mMask;
        RectF mContent;
        float mSliderLeft;
    } cases[] = {
        {VisibleView_Default, {203, 28, 793, 508}, 254},
        {VisibleView_Default | VisibleView_ZoomButtons, {203, 28, 793, 508}, 279},
        {VisibleView_Default & ~VisibleView_NavigationBar, {203, 28, 793, 508}, 254},
        {VisibleView_Default & ~kBars, {203, 3, 793, 533}, 254},
        {VisibleView_Content, {0, 3, 996, 553}, 51},
    };
    for (const auto& [mask, content, sliderLeft] : cases) {
        SCOPED_TRACE(mask);
        mPanel->SetVisibleViews(mask);
        EXPECT_EQ(ActiveView().UI_GetFrameF(), content);
        EXPECT_EQ(Find<UI_Slider>(*mPanel).UI_GetFrameF().x, sliderLeft);
        EXPECT_EQ(Button(u"Back").UI_IsViewVisible(), (mask & VisibleView_NavigationBar) != 0);
        EXPECT_EQ(SearchBox().UI_IsViewVisible(), (mask & VisibleView_OptionBar) != 0);
        EXPECT_EQ(Tree().UI_IsViewVisible(), (mask & VisibleView_DirectoryTree) != 0);
        EXPECT_EQ(Button(u"List View").UI_IsViewVisible(), (mask & VisibleView_BottomBar) != 0);
        EXPECT_FALSE(Button(u"Check All").UI_IsViewVisible());
    }
    // The content is 793 wide under the first four masks and 996 under the last, which makes one
    // change.
    EXPECT_EQ(widthChanges, 1);
    // The taller of the tree and the active view decides, with 36 added for what surrounds them.
    EXPECT_EQ(mPanel->GetExactOpenHeight(),
              36 + std::max(static_cast<int>(Tree().GetFullOpenedRowsHeight()), ActiveView().GetExactOpenHeight()));
}

TEST_F(ShellTest, TheSeparatorLeavesRoomOnEitherSide)
{
    Start();
    // The drags build on one another from a width of 200: 100 more gives 300; 250 less would leave
    // 50 and 590 more would make 890, so both leave it at 300; 150 less gives 150. A drag that
    // goes too far is ignored, not cut to the limit.
    for (const auto& [distance, width] : {std::pair(100.f, 300.f), {-250, 300}, {590, 300}, {-150, 150}}) {
        // Found anew for each drag, because the separator moves with the width of the tree.
        const Spot separator(*mPanel, {mPanel->GetDirectoryWidth() + 3, 300});
        Press(separator);
        MoveTo(separator.Moved(distance, 0));
        Release();
        EXPECT_EQ(mPanel->GetDirectoryWidth(), width);
    }
}

TEST_F(ShellTest, TheSquareWhereTheTreesScrollBarsMeetReachesTheFrame)
{
    // Enough rows, with names long enough, to make both scroll bars appear; without both there is
    // no square between them.
    for (int number = 0; number < 40; ++number)
        mFolder.MakeFolder("a folder whose name is wider than the tree " + std::to_string(number));
    Start();
    ClickTriangle(DriveRow());
    const Picture picture = TakePicture(Tree());
    const int width = static_cast<int>(Tree().UI_GetLocalRectF().width);
    const int height = static_cast<int>(Tree().UI_GetLocalRectF().height);
    // Half as wide as a scroll bar.
    constexpr int kInnerHalf = 6;
    // Samples one point inside the square and one on the right edge at half height, as the colours
    // to compare with.
    const auto square = picture.GetPixel(width - 1 - kInnerHalf, height - 1 - kInnerHalf);
    const auto frame = picture.GetPixel(width - 1, height / 2);
    // If the two colours were the same, the comparison below would hold whatever was drawn, so the
    // test stops here.
    ASSERT_NE(square, frame);

    // The inner half of the square and the frame beside and below it, in pixels of the device: at a ratio of 1.5 the
    // edges of the square may lie half way across one.
    const Picture& device = picture.GetDevicePixels();
    // Edges are rounded to whole device pixels: at a ratio of 1.5, logical 7 becomes 10.5 and so
    // 11. Both loops and the test for the frame use it, so that they agree on where an edge lies.
    const auto onDevice = [&](int logical) { return int(std::lround(logical * picture.GetDevicePixelRatio())); };
    std::map<std::string, int> wrong; ///< Pixels by place and colour.
    for (int y = onDevice(height - 1 - kInnerHalf); y < onDevice(height); ++y) {
        for (int x = onDevice(width - 1 - kInnerHalf); x < onDevice(width); ++x) {
            const bool atFrame = x >= onDevice(width - 1) || y >= onDevice(height - 1);
            // Deviations are gathered by place and colour and reported once at the end, instead of
            // one failure for each pixel.
            if (const auto color = device.GetPixel(x, y); color != (atFrame ? frame : square)) {
                char name[32];
                std::snprintf(name, sizeof name, "%s #%02x%02x%02x", atFrame ? "frame" : "square", color.red,
                              color.green, color.blue);
                ++wrong[name];
            }
        }
    }
    EXPECT_THAT(wrong, IsEmpty()) << "in a tree of " << width << " x " << height;
}

// The two views

TEST_F(ShellTest, SwitchingViewsTakesTheSelectionInItsOrderAndTheChecksAlong)
{
    mCheckBoxMode = true;
    mConfiguration.mShowNumberedSequence = true;
    mConfiguration.mAllowFolderSelection = false;
    const auto card = Serve("card", {u"a.mov", u"b.mov", u"c.mov", u"d/"});
    Start();
    Open(card);
    SwitchTo(MediaBrowserViewType_List);
    EXPECT_TRUE(Button(u"Zoom In").UI_IsDisabled());
    Click(SpotOfListRow(1).Moved(40, 0));
    // Checks b.mov, the one row selected at this point. The clicks that follow change the
    // selection and must leave this check alone.
    mPanel->SetSelectedItemsCheck();
    Click(SpotOfListRow(2).Moved(40, 0));
    // The rows are picked in the order c, d, a. As folders can't be selected here, d drops out,
    // and c before a shows that the order is that of the clicks and not of the rows.
    for (const int row : {3, 0})
        Click(SpotOfListRow(row).Moved(40, 0), Modifier::Toggle);
    const auto checked = CheckedNames();
    EXPECT_THAT(checked, Contains(u"b.mov"));

    // The thumbnails come twice in a row, since switching to the view that is already active must
    // change nothing either.
    for (const auto view :
         {MediaBrowserViewType_Thumbnail, MediaBrowserViewType_Thumbnail, MediaBrowserViewType_List}) {
        SwitchTo(view);
        // The value 2 stands for neither of the two views, and the call has to leave the active
        // one as it is.
        mPanel->OnViewSwitched(static_cast<MediaBrowserViewType>(2), MediaBrowserIconViewType_Standard);
        EXPECT_EQ(mPanel->GetActiveViewIndex(), view);
        EXPECT_TRUE(ActiveView().UI_IsViewVisible());
        EXPECT_EQ(Button(u"List View").GetValue(), view == MediaBrowserViewType_List);
        EXPECT_EQ(Button(u"Thumbnail View").GetValue(), view == MediaBrowserViewType_Thumbnail);

        ItemList selection;
        TranscodeSettings settings;
        mPanel->GetSelectedInOrderOfSelection(selection, settings);
        EXPECT_THAT(selection, ElementsAre(Pair(_, u"c.mov"), Pair(_, u"a.mov")));
        EXPECT_EQ(CheckedNames(), checked);
    }
}

// The host destroys the panel from inside a selection notice, while a view is still handling the
// click or key. The hosts from the fixture differ in how they hear of the selection, and each is
// combined with each input.
TEST_F(ShellTest, TheHostMayCloseThePanelWhenItHearsOfTheViewsSelection)
{
    mCheckBoxMode = true;
    const auto card = Serve("card", {u"a.mov"});
    const auto hosts = HostsThatCloseOnASelection();
    // Returns an action to be run later, because the panel it works on doesn't exist yet when the
    // table is built.
    const auto pressInView = [&](KeyboardCode key) {
        return [this, key] {
            mPanel->OnSelectMediaView();
            PressKey(key);
        };
    };
    // As a host whose menu has Ctrl+A select everything.
    const Action selectAllByKey = [&] {
        mPanel->SetKeyboardEventCallback(
            MakeCallback<MediaBrowserView::KeyboardEventSignature>([&](auto*, const vyrui::ui::KeyboardEvent& event) {
                // Keys other than Ctrl+A's press are passed on by answering false. For the press
                // itself the panel may be gone once OnSelectAll returns, so the callback answers
                // without using it again.
                if (event.GetType() != vyrui::ui::KeyboardEventType::KeyDown || event.GetModKey() != Modifier::Toggle)
                    return false;
                mPanel->OnSelectAll();
                return true;
            }));
        mPanel->OnSelectMediaView();
        PressKey('A', Modifier::Toggle);
    };
    const struct
    {
        const char* mName;
        MediaBrowserViewType mView;
        Action mSelect;
    } inputs[] = {
        {"a click in the list", MediaBrowserViewType_List, [&] { Click(SpotOfListRow(0).Moved(40, 0)); }},
        {"an arrow in the list", MediaBrowserViewType_List, pressInView(KeyboardCode::Down)},
        {"an arrow among the thumbnails", MediaBrowserViewType_Thumbnail, pressInView(KeyboardCode::Right)},
        {"Ctrl+A in the list", MediaBrowserViewType_List, selectAllByKey},
        {"Ctrl+A among the thumbnails", MediaBrowserViewType_Thumbnail, selectAllByKey},
    };
    for (const auto& [hostName, hearing] : hosts) {
        for (const auto& [inputName, view, select] : inputs) {
            SCOPED_TRACE(std::string(hostName) + ", " + inputName);
            // The pass before this one ended with the panel closed, so each combination needs a
            // new one.
            Start();
            Open(card);
            SwitchTo(view);
            hearing(select);
            SettlePanel();
            EXPECT_FALSE(mPanel);
        }
    }
}

TEST_F(ShellTest, TheViewAndTheZoomAreAsTheyWereLeft)
{
    Start();
    Open(Serve("card", {u"a.mov"}));
    // Looks for the slider at each call, since reopening replaces the panel and its controls.
    const auto zoom = [&] { return Find<UI_Slider>(*mPanel).GetValue(); };
    const double atFirst = zoom();
    Click(Find<UI_Slider>(*mPanel));
    PressKey(KeyboardCode::End);
    const double largest = zoom();
    EXPECT_GT(largest, atFirst);
    // The Zoom Out button belongs to a part that the default mask leaves out, so it has to be
    // shown before it can be clicked.
    mPanel->SetVisibleViews(VisibleView_Default | VisibleView_ZoomButtons);
    Click(Button(u"Zoom Out"));
    const double left = zoom();
    EXPECT_THAT(left, AllOf(Lt(largest), Gt(atFirst)));
    SwitchTo(MediaBrowserViewType_List);

    ReopenPanel();
    EXPECT_EQ(mPanel->GetActiveViewIndex(), MediaBrowserViewType_List);
    // The zoom of the thumbnails must be kept even though the list was the active view when the
    // panel closed.
    EXPECT_EQ(zoom(), left);
}

TEST_F(ShellTest, WhatThePanelKeepsIsOnDiskWithinASecondOfEachChangeWhileItIsOpen)
{
    const UTF16String monday = mFolder.MakeFolder("monday");
    const UTF16String tuesday = mFolder.MakeFolder("tuesday");
    mFolder.WriteFile("monday/a.mov");
    const UTF16String card = mFolder.MakeFolder("card");
    // Offered as an alternative, this provider isn't the natural choice for the folder, so
    // choosing it below is an exception worth keeping.
    mProvider.SetItems(card, ScriptedProvider::Files(card, {u"a.mov"}), PVD::Suitability::Alternative);
    Start();
    SwitchTo(MediaBrowserViewType_List);
    const auto visit = [&](const UTF16String& folder) {
        Open(folder);
        mPanel->OnNewRecentDirectory();
    };
    visit(monday);
    // The edge of the first column, which is 170 wide.
    auto& header = *Find<UI_MultiColumnTree>(FindContentView(*mPanel, MediaBrowserViewType_List)).GetHeaderRow();
    // Dragging the edge from 170 to 230 makes the first column 230 wide, the number looked for in
    // the file of column settings.
    Drag(Spot(header, {170, 10}), Spot(header, {230, 10}));

    // What a process that is killed now, or loses its display, leaves for its next start. The recent folders keep
    // their paths with each separator followed by an X.
    const auto saved = [](const std::string& file, const UTF16String& folder) {
        std::string text = vyrcore::ToUTF8(folder);
        if (file == "Recent Directories")
            boost::replace_all(text, "/", "/X");
        return Profile().Holds(file) && Profile().ReadFile(file).find(text) != std::string::npos;
    };
    const auto firstColumnIsWider = [] {
        return Profile().Holds("SharedView Column Settings") &&
               Profile().ReadFile("SharedView Column Settings").find(R"(key="width" type="float" data="230")") !=
                   std::string::npos;
    };
    // Nothing is closed before this check, so the files can't owe their content to a write at the
    // panel's end.
    AdvanceClock(1s);
    EXPECT_TRUE(saved("Recent Directories", monday));
    EXPECT_TRUE(saved("Preferences", monday)) << "the last folder";
    EXPECT_TRUE(firstColumnIsWider());

    visit(tuesday);
    // Half a second after the second visit the file must still lack tuesday; the other half
    // completes the second and brings the write.
    AdvanceClock(500ms);
    EXPECT_FALSE(saved("Recent Directories", tuesday)) << "at most once a second";
    AdvanceClock(500ms);
    EXPECT_TRUE(saved("Recent Directories", tuesday));
    EXPECT_TRUE(saved("Preferences", tuesday));

    Open(card);
    // Picks the provider by hand, as from a menu. That choice goes to a file of its own, under the
    // same limit of a second.
    mPanel->OnProviderChoice(mProvider.GetIdentification());
    SettlePanel();
    AdvanceClock(1s);
    EXPECT_TRUE(saved("Media Browser Provider Exception", card)) << "the provider chosen for a folder";
}

TEST_F(ShellTest, TheSliderFollowsTheZoomOfTheThumbnailsWhicheverViewIsActive)
{
    Start();
    Open(Serve("card", {u"a.mov"}));
    const auto zoom = [&] { return Find<UI_Slider>(*mPanel).GetValue(); };
    Click(Find<UI_Slider>(*mPanel));
    // Home goes to the lowest value and two steps to the right make 2, a known value that the
    // default zoom can't be mistaken for.
    PressKey(KeyboardCode::Home);
    PressKey(KeyboardCode::Right);
    PressKey(KeyboardCode::Right);
    ASSERT_EQ(zoom(), 2);
    mPanel->OnRefresh();
    SettlePanel();
    EXPECT_EQ(zoom(), 2);

    SwitchTo(MediaBrowserViewType_List);
    constexpr unsigned kSliderMaximum = 87;
    // Asks for the middle, 43 of 87, while the list is active. The request isn't meant for the
    // thumbnails then, so the slider must stay at 2 and still be there after the switch back.
    mPanel->OnZoomThumbnail(kZoomControlID, kSliderMaximum / 2, kSliderMaximum);
    EXPECT_EQ(zoom(), 2);
    SwitchTo(MediaBrowserViewType_Thumbnail);
    EXPECT_EQ(zoom(), 2);
}

// Commands

TEST_F(ShellTest, CommandsGoWhereTheKeyboardFocusIs)
{
    const auto clip = mFolder.WriteFile("a.mov");
    Start();
    Open(clip);
    // One clip is selected in the content while its folder is selected in the tree, so the paths
    // that a command takes reveal which part it asked. The search box has nothing to offer, and
    // the commands then answer false and reach no handler.
    const struct
    {
        void (MediaBrowserView::*mFocus)();
        Names mTaken;
        bool mOpenStatusAnswers;
    } cases[] = {{&MediaBrowserView::OnSelectMediaView, {clip}, true},
                 {&MediaBrowserView::OnSelectDirectoryList, {mFolder.Path()}, false},
                 {&MediaBrowserView::OnSearch, {}, false}};
    for (const auto& [focus, taken, openStatusAnswers] : cases) {
        (*mPanel.*focus)();
        // Commands from the case before would otherwise be counted with those of this one.
        mMenuHandler->mCommands.clear();
        EXPECT_EQ(mPanel->OnImportFromBrowser(), !taken.empty());
        EXPECT_EQ(mPanel->OnOpenInSourceMonitor(), !taken.empty());
        if (taken.empty())
            EXPECT_THAT(mMenuHandler->mCommands, IsEmpty());
        else
            EXPECT_THAT(mMenuHandler->mCommands,
                        ElementsAre(Pair(kMenuItemID_Import, taken), Pair(kMenuItemID_OpenInSourceMonitor, taken)));

        bool enabled = false;
        bool checked = false;
        UTF16String text;
        // The status of Import is answered and enabled whatever has the focus, even where the
        // command itself finds nothing to take. That of the source monitor is answered for the
        // content alone, although the command works from the tree too.
        EXPECT_TRUE(mPanel->OnImportFromBrowserStatus(enabled, checked, text) && enabled);
        EXPECT_EQ(mPanel->OnOpenInSourceMonitorStatus(enabled, checked, text), openStatusAnswers);
        EXPECT_EQ(mPanel->GetPathsOfSelectedClips().size(), openStatusAnswers ? 1u : 0u);
    }
}

TEST_F(ShellTest, TheHostGetsUnwantedKeysAndSetsFavoritesAndPreferences)
{
    const auto a = mFolder.MakeFolder("a");
    Start();
    Open(mFolder.Path());
    int keys = 0;
    mPanel->SetKeyboardEventCallback(MakeCallback<MediaBrowserView::KeyboardEventSignature>([&](auto*, auto& event) {
        // Counts presses and leaves out releases, so one key can't count twice.
        keys += event.GetType() == vyrui::ui::KeyboardEventType::KeyDown ? 1 : 0;
        return true;
    }));
    mPanel->OnSelectDirectoryList();
    // Left means something to the tree, so the tree uses it up; Ctrl+K means nothing to the panel
    // and is the one key that the host gets.
    PressKey(KeyboardCode::Left);
    PressKey('K', Modifier::Toggle);
    EXPECT_EQ(keys, 1);

    for (const bool favorite : {true, false}) {
        mPanel->ModifyFolderFavoriteState(a, favorite);
        EXPECT_EQ(mPanel->IsFavoriteFolder(a), favorite);
        // Favorites are compared by their exact path: the same folder with a separator at its end
        // doesn't count as one.
        EXPECT_FALSE(mPanel->IsFavoriteFolder(a + u"/"));
    }

    mPanel->OnEnableHoverScrub();
    mPanel->OnImportStillAsSequence();
    ReopenPanel();
    // Both start out opposite to the first result expected, so a status call that returned true
    // without setting them would be noticed.
    bool enabled = false;
    bool checked = true;
    // The two commands are switches: scrubbing was on and is now off, stills as a sequence was off
    // and is now on. Both must have outlived the reopening.
    EXPECT_TRUE(mPanel->OnEnableHoverScrubStatus(enabled, checked) && enabled && !checked);
    EXPECT_TRUE(mPanel->OnImportStillAsSequenceStatus(enabled, checked) && checked);
}

TEST_F(ShellTest, RefreshReadsTheContentAndTheRowsAgain)
{
    Start();
    Open(Serve("", {u"a.mov"}));
    // Changed without a notice, so what appears below is the work of the refresh. The folder c has
    // to show in the content and as a row of the tree.
    Serve("", {u"b.mov", u"c/"});
    mPanel->OnRefresh();
    SettlePanel();
    EXPECT_THAT(ShownNames(), UnorderedElementsAre(u"b.mov", u"c"));
    EXPECT_EQ(DriveRow()->CountChildRows(), 1u);
}

TEST_F(ShellTest, TheCheckedListKeepsItsSelectionThroughARefreshAndAChangeOnDisk)
{
    mCheckBoxMode = true;
    for (const auto* name : {"day/a.mov", "day/b.mov", "day/c.mov"})
        mFolder.WriteFile(name);
    Start();
    Open(mFolder.Path("day"));
    SwitchTo(MediaBrowserViewType_List);

    // Handed to the fixture, which counts in it the files that its changes add. Rows 0 to 2 remain
    // those of a, b and c throughout, so this test doesn't need the count.
    int added = 0;
    const struct
    {
        const char* mName;
        Action mSelect;
        Names mSelected;
    } selections[] = {
        {"two rows",
         [&] {
             Click(SpotOfListRow(0).Moved(40, 0));
             PressKey(KeyboardCode::Down, Modifier::Extend);
         },
         {u"a.mov", u"b.mov"}},
        {"one row", [&] { Click(SpotOfListRow(2).Moved(40, 0)); }, {u"c.mov"}},
    };
    for (const auto& [refreshName, refresh] : WaysToReadAgain("day", added)) {
        for (const auto& [selectionName, select, selected] : selections) {
            SCOPED_TRACE(std::string(selectionName) + ", " + refreshName);
            select();
            SettlePanel();
            // Stops if the click or key didn't select as planned, since a selection kept
            // afterwards would then prove nothing.
            ASSERT_EQ(SelectedNames(), selected);
            refresh();
            SettlePanel();
            EXPECT_EQ(SelectedNames(), selected);
            // The host must have been told the same count as the view shows; a notice of zero left
            // over from the reading would show here.
            EXPECT_EQ(mMessages.Get<MediaSelectionChangedMessage>().back().mSelectedCount, selected.size());
        }
    }
}

TEST_F(ShellTest, TheCheckedListExtendsItsRangeFromWhereItBeganAfterARefreshAndAChangeOnDisk)
{
    mCheckBoxMode = true;
    for (int number = 1; number <= 6; ++number)
        mFolder.WriteFile("day/x" + std::to_string(number) + ".mov");
    Start();
    Open(mFolder.Path("day"));
    SwitchTo(MediaBrowserViewType_List);

    // The new files sort before the clips, so that each moves the clips' rows down by one.
    int added = 0;
    // Reads the count when it is called: x3 is at row 2 at first and at row 3 once a file has been
    // added.
    const auto clip = [&](int number) { return SpotOfListRow(number - 1 + added).Moved(40, 0); };
    // Both begin with x3 and x4 selected, where the range started at x3 and the keyboard stands at
    // x4. Shift+Down needs both points to reach x3 to x5; Shift+click on x6 needs the start to
    // give x3 to x6.
    const struct
    {
        const char* mName;
        Action mExtend;
        Names mSelected;
    } extensions[] = {
        {"Shift+Down", [&] { PressKey(KeyboardCode::Down, Modifier::Extend); }, {u"x3.mov", u"x4.mov", u"x5.mov"}},
        {"Shift+click", [&] { Click(clip(6), Modifier::Extend); }, {u"x3.mov", u"x4.mov", u"x5.mov", u"x6.mov"}},
    };
    for (const auto& [refreshName, refresh] : WaysToReadAgain("day", added)) {
        for (const auto& [extensionName, extend, selected] : extensions) {
            SCOPED_TRACE(std::string(extensionName) + " after " + refreshName);
            // Far enough from the last click not to make a double click of it.
            AdvanceClock(vyrui::ui::GetDoubleClickTime());
            Click(clip(3));
            PressKey(KeyboardCode::Down, Modifier::Extend);
            SettlePanel();
            ASSERT_THAT(SelectedNames(), UnorderedElementsAre(u"x3.mov", u"x4.mov"));
            // The rows may have moved by now. A start kept as a row number would point at x2 after
            // one added file, and the range would grow from the wrong clip.
            refresh();
            SettlePanel();
            ASSERT_THAT(SelectedNames(), UnorderedElementsAre(u"x3.mov", u"x4.mov"));
            extend();
            SettlePanel();
            EXPECT_THAT(SelectedNames(), UnorderedElementsAreArray(selected));
        }
    }
}

// Going to an item

TEST_F(ShellTest, AFileIsSelectedOnlyInItsOwnFolder)
{
    // Both files have the same name, so selecting by name alone would hit the wrong one in the
    // folder that is still on show.
    const auto here = mFolder.WriteFile("1/clip.mov");
    const auto there = mFolder.WriteFile("2/deep/clip.mov");
    Serve("2", {u"deep/"});
    Start();
    Open(mFolder.Path("1"));

    // The folder on show is read again while the file waits.
    mProvider.Hold(Read::Containers);
    ASSERT_TRUE(mPanel->SelectItemByPath(there, /*collapseOthers=*/false));
    // Brings fresh content with a clip.mov while the other one is being waited for. It must not be
    // taken for the file that was asked for.
    mPanel->OnRefresh();
    SettlePanel();
    EXPECT_THAT(SelectedNames(), IsEmpty());
    mProvider.ReleaseAll(Read::Containers);
    WaitForContainer(mFolder.Path("2/deep"));
    EXPECT_THAT(SelectedNames(), ElementsAre(u"clip.mov"));

    Open(mFolder.Path("1"));
    // The request was used up in the other folder, so returning here selects nothing.
    EXPECT_THAT(SelectedNames(), IsEmpty());
    ASSERT_TRUE(mPanel->SelectItemByPath(here, /*collapseOthers=*/false));
    EXPECT_THAT(SelectedNames(), ElementsAre(u"clip.mov")) << "at once, when its folder is on show";
}

TEST_F(ShellTest, AFileThatWaitsForItsFolderIsForgottenOnceAnotherFolderIsShown)
{
    const auto clip = mFolder.WriteFile("1/clip.mov");
    Serve("1", {u"clip.mov"});
    // Made on disk but not served by mProvider, so it can open while the content of the first
    // folder is held.
    const auto other = mFolder.MakeFolder("2");
    Start();

    mProvider.Hold(Read::Content);
    ASSERT_TRUE(mPanel->SelectItemByPath(clip, /*collapseOthers=*/false));
    SettlePanel();
    // Showing another folder ends the wait for the clip. The late content, and the later visit by
    // way of the tree, find no request left to fulfil.
    Open(other);
    mProvider.ReleaseAll(Read::Content);
    SettlePanel();

    ClickRow(DriveRow()->GetChildRows().at(0));
    WaitForContainer(mFolder.Path("1"));
    EXPECT_THAT(ShownNames(), ElementsAre(u"clip.mov"));
    EXPECT_THAT(SelectedNames(), IsEmpty());
}

// Stands in for the host's operation: the panel reports progress to its station and calls Finish.
// Finishes are counted, not just noted, so that a second one would be seen.
class Operation final : public KRB::Implements<Operation, KRB::IBatchOperation>
{
public:
    ImmutableString GetStationID() const override { return mStation; }
    void Finish() override { ++mFinishes; }

    KRB::UniqueStation mStation;
    int mFinishes = 0;
};

TEST_F(ShellTest, AContainerFileIsOpenedAsSoonAsTheTreeIsReadyAndItsProgressReported)
{
    const auto project = mFolder.WriteFile("work/cut.zolta");
    // Makes the file itself a container with one clip in it, so opening it shows what is inside
    // instead of selecting it in its folder.
    mProvider.SetItems(project, ScriptedProvider::Files(project, {u"scene.mov"}));
    mProvider.Hold(Read::Content);
    const auto operation = KRB::Make<Operation>();
    const MessageRecorder reports(operation->GetStationID());
    ShowPanel();
    // Called right after the panel is shown and before anything has settled, so the request has to
    // wait for the tree.
    mPanel->SelectAndOpenItem(project, operation);

    const auto reply = mProvider.TakeHeld(Read::Content, project);
    reply.ReportProgress(u"Unpacking", 0.25);
    AdvanceClock(3700ms);
    SettlePanel();
    // The operation hears of 0 first and then of the reported quarter, with nothing in between.
    EXPECT_THAT(reports.Get<KRB::UpdateOperationProgressMessage>(),
                ElementsAre(Field(&KRB::UpdateOperationProgressMessage::mProgress, 0),
                            Field(&KRB::UpdateOperationProgressMessage::mProgress, 0.25)));
    EXPECT_EQ(reports.WaitFor<KRB::UpdateOperationDescriptionMessage>().mDescription, u"Unpacking");
    // Progress alone doesn't end the operation; it finishes once, when the content has arrived.
    EXPECT_EQ(operation->mFinishes, 0);

    reply.Release();
    SettlePanel();
    EXPECT_EQ(operation->mFinishes, 1);
    EXPECT_EQ(Where(), u"Local Drives > Drive > work > cut.zolta");
    EXPECT_THAT(ShownNames(), ElementsAre(u"scene.mov"));
}

// Slow and unreadable containers

TEST_F(ShellTest, ASlowContainerShowsItsProgressAfterAWhile)
{
    const auto slow = Serve("slow", {u"a.mov"});
    mProvider.Hold(Read::Content);
    Start();
    Open(slow);
    const auto reply = mProvider.TakeHeld(Read::Content);
    const auto& bar = Find<UI_ProgressBar>(*mPanel);
    // Nothing may show yet after 3.4 seconds, and a text must after 4.4, so quick folders don't
    // make the panel flicker. The bar stays away until a fraction is known.
    AdvanceClock(3400ms);
    EXPECT_THAT(GetShownTexts(*mPanel), IsEmpty());
    AdvanceClock(1s);
    EXPECT_THAT(GetShownTexts(*mPanel), ElementsAre(u"Reading..."));
    EXPECT_FALSE(bar.UI_IsViewVisible());

    // Lies outside 0 to 100, so it can't be mistaken for a percentage that the bar shows.
    constexpr int kUnknown = -1;
    // 0.996 makes 99.6 and is rounded to 100, not cut to 99. A negative fraction and one that
    // isn't a number count as unknown, and a huge one stops at 100 instead of overflowing.
    for (const auto& [fraction, percent] :
         {std::pair(0.5, 50), {-0.25, kUnknown}, {0.996, 100}, {std::nan(""), kUnknown}, {1e300, 100}}) {
        reply.ReportProgress(u"Copying", fraction);
        AdvanceClock(200ms);
        EXPECT_EQ(bar.IsValueUnknown() ? kUnknown : bar.GetProgress(), percent) << fraction;
    }
    EXPECT_TRUE(bar.UI_IsViewVisible());
    EXPECT_THAT(GetShownTexts(*mPanel), ElementsAre(u"Copying"));

    reply.Release();
    SettlePanel();
    EXPECT_THAT(GetShownTexts(*mPanel), IsEmpty());
    EXPECT_FALSE(bar.UI_IsViewVisible());
}

TEST_F(ShellTest, RequestsInQuickSuccessionLeaveNoTimerRunning)
{
    const auto slow = Serve("slow", {});
    mProvider.Hold(Read::Content);
    Start();
    Open(slow);
    mProvider.TakeHeld(Read::Content).ReportProgress(u"Copying", 0.5);
    // Long enough for the progress to be on show, so its timers are in use when the two requests
    // that follow replace the slow one.
    AdvanceClock(4s);
    mPanel->OnRefresh();
    Open(mFolder.Path());
    // Long enough for the panel to have written the folder that it opened.
    AdvanceClock(1s);
    EXPECT_FALSE(IsAnyTimerRunning());
}

TEST_F(ShellTest, AFolderThatCannotBeReadSaysWhyUntilAnotherIsOpened)
{
    // Not a real favourite: the notice of a changed list would move the selection up to a folder that exists.
    mDrives->SetItems(PVD::kFavoritesListPath, ScriptedProvider::Files(mFolder.Path(), {u"gone/"}));
    Start();
    for (const auto view : {MediaBrowserViewType_Thumbnail, MediaBrowserViewType_List}) {
        SwitchTo(view);
        ClickRow(FavoritesRow()->GetChildRows().at(0));
        // Taken before the notice is due, to compare with the picture that has it: the text must
        // really be drawn, not just be present in a control.
        const auto blank = TakePicture(*mPanel);
        AdvanceClock(100ms);
        EXPECT_THAT(GetShownTexts(*mPanel), ElementsAre(u"This folder no longer exists."));
        EXPECT_NE(TakePicture(*mPanel), blank);

        // Opening a folder that can be read has to clear the notice, in both views in turn.
        ClickRow(DriveRow());
        AdvanceClock(100ms);
        EXPECT_THAT(GetShownTexts(*mPanel), IsEmpty());
    }
}

// The end

TEST_F(ShellTest, AContentManagerThatOutlivesThePanelKeepsNoneOfItsHandlers)
{
    // Follows the function that a host gets with a command. The host may keep it after the panel
    // has closed, and with it the content manager that fulfils it.
    const auto clip = mFolder.WriteFile("a.mov");
    Start();
    Open(clip);
    auto callback = MakeCallback<MediaBrowserContentManager::ItemSelectedSignature>([](auto&, auto*) {});
    mPanel->SetMediaItemSelectedCallback(callback);
    ProjectItemRequestFunction keepsTheManager;
    mMenuHandler->mOnCommand = [&](const auto& requestItems) { keepsTheManager = requestItems; };
    mPanel->OnSelectMediaView();
    ASSERT_TRUE(mPanel->OnImportFromBrowser());

    // Closes the panel directly after a refresh, so a read may still be under way when its
    // handlers go.
    mPanel->OnRefresh();
    ClosePanel();
    // The test's own reference is the last one: neither the closed panel nor the manager that is
    // kept alive holds the callback any longer.
    EXPECT_EQ(callback.use_count(), 1);
    // A change in the folder after the end must find no handler that leads back to the panel.
    ScriptedProvider::AnnounceChange(mFolder.Path());
    // Starts at 1 so that the 0 expected below can only have been written by the answer; a request
    // that was dropped would leave the 1.
    std::atomic<std::size_t> made = 1;
    keepsTheManager(
        {clip}, [&](const HSK::ProjectItems& items) { made = items.size(); }, GetProjectItem_Intent_General);
    Settle();
    EXPECT_EQ(made, 0u) << "the request is still answered";
}

} // namespace
} // namespace support
