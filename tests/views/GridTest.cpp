/*
 * Drives the thumbnail view as a user and a host would, with clicks, keys, drags, gestures and
 * commands, and checks what it selects, shows, scrolls to and reports. A test shows a grid, opens
 * files in it and then reads the outcome from the grid, the manager and the recorded messages and
 * callbacks. Settings in the configuration are written before ShowGrid, which creates the manager
 * and the view anew. Expected indices follow the sorted names and, at the default size, rows of
 * four.
 */
#include "views/GridFixture.h"

#include "model/Properties.h"
#include "views/thumbnails/ThumbnailCellDrawing.h"
#include "views/thumbnails/ThumbnailMessages.h"

#include <PXZ/VideoFrames.h>

#include <cmath>
#include <span>

namespace support {
namespace {

using namespace std::chrono_literals;
using namespace vyrmediabrowser;
using testing::ElementsAre;
using testing::IsEmpty;
using vyrui::controls::UI_ScrollBar;
using Command = RecordingMenuHandler::Command;

// Selecting with the pointer

TEST_F(GridTest, ClicksSelectAsTheirModifiersSay)
{
    ShowGrid();
    OpenNumbered(8);

    Click(OnPicture(3));
    // The range runs from the anchor 3 back to 1, and its cells join in that direction, which
    // gives the order 3, 2, 1.
    Click(OnPicture(1), Modifier::Extend);
    EXPECT_THAT(SelectedIndices(), ElementsAre(3, 2, 1));
    Click(OnPicture(6), Modifier::Toggle);
    Click(OnPicture(2), Modifier::Toggle);
    EXPECT_THAT(SelectedIndices(), ElementsAre(3, 1, 6));
    // The cell toggled last, 2, is the anchor even though that click took it out. With both
    // modifiers the range 2 to 4 is added to the rest; 3 was selected already and moves to the
    // back with its range.
    Click(OnPicture(4), Modifier::Extend | Modifier::Toggle);
    EXPECT_THAT(SelectedIndices(), ElementsAre(1, 6, 2, 3, 4));

    Press(OnPicture(6));
    EXPECT_EQ(SelectedIndices().size(), 5u) << "the press may start a drag of them all";
    // Only a release without a drag in between narrows the selection to the pressed cell.
    Release();
    EXPECT_THAT(SelectedIndices(), ElementsAre(6));
    // Zero across is the left edge of the picture's area, where the cell's background colour can
    // be read.
    EXPECT_EQ(PixelAt(OnPicture(6, 0)), vyrui::ui::GetColor(vyrui::ui::ColorID::SelectedCellBackground));
    EXPECT_EQ(PixelAt(OnPicture(1, 0)), vyrui::ui::GetColor(vyrui::ui::ColorID::ContentBackground));

    // Eight cells fill two rows that end well above y 500, so this click hits empty space. With
    // Toggle held it must not clear the selection.
    Click({GetGrid(), {400, 500}}, Modifier::Toggle);
    EXPECT_THAT(SelectedIndices(), ElementsAre(6));
    // A plain click on the label of the only selected cell deselects it.
    Click(OnLabel(6));
    EXPECT_THAT(SelectedIndices(), IsEmpty());
}

TEST_F(GridTest, SelectModeTogglesAndSingleSelectionIgnoresModifiers)
{
    ShowGrid();
    OpenNumbered(4);
    mView->SetInSelectMode(true);
    // Cell 0 is clicked twice and drops out again, which leaves 2 and 3 in the order they were
    // picked. The click on empty space below clears nothing in this mode.
    for (const int index : {2, 0, 3, 0})
        Click(OnPicture(index));
    Click({GetGrid(), {400, 500}});
    EXPECT_THAT(SelectedIndices(), ElementsAre(2, 3));

    mConfiguration.mAllowMultipleSelection = false;
    ShowGrid();
    OpenNumbered(4);
    Click(OnPicture(0));
    // Extend has no effect here: the click moves the selection from 0 to 2 and the key moves it on
    // to 3. Selecting all then leaves it as it is.
    Click(OnPicture(2), Modifier::Extend);
    PressKey(KeyboardCode::Right, Modifier::Extend);
    mView->OnSelectAll();
    EXPECT_THAT(SelectedIndices(), ElementsAre(3));
}

TEST_F(GridTest, AShiftClickInAnotherFolderStartsFromItsFirstItem)
{
    ShowGrid();
    OpenNumbered(8);
    // This leaves the anchor at 7, past the end of the four files opened next. The range has to
    // start from 0 there and not from the old index.
    Click(OnPicture(7));
    OpenFiles({u"a.mov", u"b.mov", u"c.mov", u"d.mov"});
    Click(OnPicture(1), Modifier::Extend);
    EXPECT_THAT(SelectedIndices(), ElementsAre(0, 1));
}

TEST_F(GridTest, TheHostHearsOfOneSelectedFileAndOfTheCount)
{
    mConfiguration.mAllowFolderSelection = false;
    ShowGrid();
    OpenFiles({u"a.mov", u"b/", u"c.mov"});
    mReportedPaths.clear();
    mSelectionCounts.clear();

    // The counts follow these steps: 1 for a.mov, 0 for the folder, 1 with c.mov, 2 with a.mov
    // again, and 0 after Escape. Paths are reported more sparingly, with two entries for the five
    // counts.
    Click(OnPicture(0));
    Click(OnPicture(1));
    Click(OnPicture(2), Modifier::Toggle);
    Click(OnPicture(0), Modifier::Toggle);
    // The folder has no number and uses none up, so a.mov, picked after c.mov, is number 2. The
    // paths below come in the grid's order instead, a.mov first.
    EXPECT_EQ(GetGrid().GetSelectionNumber(1), -1);
    EXPECT_EQ(GetGrid().GetSelectionNumber(0), 2);
    EXPECT_THAT(mView->GetPathsOfSelectedClips(), ElementsAre(PathOf(u"a.mov"), PathOf(u"c.mov")));
    PressKey(KeyboardCode::Escape);

    EXPECT_THAT(mReportedPaths, ElementsAre(PathOf(u"a.mov"), u""));
    EXPECT_THAT(mSelectionCounts, ElementsAre(1, 0, 1, 2, 0));
    EXPECT_EQ(ToolTipAt(OnLabel(2)), u"c.mov");
}

TEST_F(GridTest, TheHostsCountIsRightHoweverACellCameToBeSelected)
{
    ShowGrid({.mCheckBoxes = true});
    OpenNumbered(4);

    // Each way ends with cell 1 as the only selected one. The fourth selects it and then reopens
    // the folder with one file more, so the count must also be right after a refresh. The files
    // stay at five for the last way, where "001.mov" is still index 1.
    const std::function<void()> ways[] = {
        [&] { ReadMenu([&] { RightClick(OnPicture(1)); }); }, [&] { Click(OnCheckBox(1)); },
        [&] { DoubleClick(OnPicture(1), Modifier::Extend); }, [&] { Click(OnPicture(1)), OpenNumbered(5); },
        [&] { mView->SetSelection(Items({Numbered(1)})); },
    };
    for (const auto& select : ways) {
        SCOPED_TRACE(&select - ways);
        // Starts each way from nothing, as cell 1 would otherwise still be selected from the way
        // before.
        mView->OnDeselectAll();
        select();
        EXPECT_THAT(SelectedIndices(), ElementsAre(1));
        EXPECT_EQ(mSelectionCounts.back(), 1u);
    }
}

TEST_F(GridTest, AMarqueeSelectsWhatItTouchesAndScrollsOnFromWhereTheViewIs)
{
    ShowGrid();
    OpenNumbered(200);
    // The press is on a label because a press on a picture drags files. From cell 1 to cell 10 the
    // marquee spans columns 1 and 2 of rows 0 to 2.
    Press(OnLabel(1));
    MoveTo(OnPicture(10));
    EXPECT_THAT(SelectedIndices(), ElementsAre(1, 2, 5, 6, 9, 10));
    // The marquee shrinks with the pointer: column 1 of rows 0 and 1 is left, and the cells it no
    // longer touches are deselected.
    MoveTo(OnPicture(5));
    Release();
    EXPECT_THAT(SelectedIndices(), ElementsAre(1, 5));

    const UI_ScrollBar& bar = Find<UI_ScrollBar>(*mView);
    Drag({bar, {5, 20}}, {bar, {5, 300}});
    const int dragged = GetScrollOffset();
    ASSERT_GT(dragged, 1000);

    // Looked up after the scroll, since another cell lies under this point now.
    const Grid::Index start = GetGrid().IndexAtPoint({50, 300});
    Press(OnLabel(start));
    // This is 100 pixels below the view. The pointer then rests, so further scrolling can come
    // only from the timer as the clock advances. The offset must grow by 300 from where the bar
    // was dragged to, not from an offset kept from before.
    MoveTo({GetGrid(), {100, 700}});
    const auto touched = SelectedIndices().size();
    AdvanceClock(400ms);
    Release();
    EXPECT_EQ(GetScrollOffset(), dragged + 300);
    EXPECT_EQ(SelectedIndices().front(), start);
    EXPECT_GT(SelectedIndices().size(), touched);
    EXPECT_FALSE(IsAnyTimerRunning());
}

TEST_F(GridTest, ADragHeldAtTheEdgeScrollsUntilItEnds)
{
    ShowGrid();
    OpenNumbered(200);
    // The drag ends once with a drop and once without. The second round starts at the offset the
    // first one left, so the position is read anew each time.
    for (const bool drop : {true, false}) {
        const int before = GetScrollOffset();
        // Five pixels above the bottom edge is near enough to scroll, even though the call returns
        // false for these files.
        EXPECT_FALSE(DragFilesOver({GetGrid(), {300, 595}}, {u"/elsewhere/x.mov"}));
        AdvanceClock(200ms);
        EXPECT_EQ(GetScrollOffset(), before + 100);
        EXPECT_FALSE(EndFileDrag(drop));
        EXPECT_FALSE(IsAnyTimerRunning());
    }
}

TEST_F(GridTest, MovingThreePixelsFromAPictureDragsTheSelection)
{
    // Copies the dragged paths into the data that is sent, which is where the test reads them
    // back.
    SetSelectionDragSharedFxn(vyrcore::MakeCallback<SelectionDragFxn>(
        [](auto& sendData, auto& dragData, auto, auto*) { sendData.SetFilePaths(dragData.GetPaths()); }));
    ShowGrid();
    OpenNumbered(4);
    Click(OnPicture(2));
    Click(OnPicture(0), Modifier::Toggle);

    // A plain press on a selected cell keeps the other one selected, so that both can be dragged.
    Press(OnPicture(2));
    // Two pixels on both axes are still too few; three on one axis start the drag. The paths come
    // in the grid's order, 0 before 2, while the selection keeps its own order of 2 before 0.
    EXPECT_FALSE(CatchDrag([&] { MoveTo(OnPicture(2).Moved(2, 2)); }));
    const auto drag = CatchDrag([&] { MoveTo(OnPicture(2).Moved(3, 0)); });
    ASSERT_TRUE(drag);
    EXPECT_THAT(drag->mFilePaths, ElementsAre(PathOf(Numbered(0)), PathOf(Numbered(2))));
    EXPECT_THAT(SelectedIndices(), ElementsAre(2, 0));

    Release();
    // Starts on empty space below the single row, so this is a marquee, and it replaces the old
    // selection with the one cell it touches.
    Drag({GetGrid(), {300, 400}}, OnPicture(1));
    EXPECT_THAT(SelectedIndices(), ElementsAre(1)) << "the drag left no press behind";
}

TEST_F(GridTest, TheContextMenuIsForTheSelectionOrElseTheCellUnderThePointer)
{
    ShowGrid();
    OpenFiles({u"a.mov", u"b.mov", u"c.mov"});
    Click(OnPicture(1));
    Click(OnPicture(0), Modifier::Toggle);

    // Cell 1 is part of the selection, so the command gets both files. Cell 2 is outside it, and
    // the next command gets that file alone.
    PickFromMenu([&] { RightClick(OnLabel(1)); }, u"Import");
    PickFromMenu([&] { RightClick(OnPicture(2)); }, u"Import");
    EXPECT_THAT(mMenuHandler->mCommands, ElementsAre(Command{kMenuItemID_Import, {PathOf(u"a.mov"), PathOf(u"b.mov")}},
                                                     Command{kMenuItemID_Import, {PathOf(u"c.mov")}}));
    EXPECT_THAT(ReadMenu([&] { RightClick({GetGrid(), {400, 500}}); }), IsEmpty());
}

// Keys and scrolling

TEST_F(GridTest, KeysMoveAndExtendTheSelection)
{
    using enum KeyboardCode;
    constexpr Modifier kShift = Modifier::Extend;
    ShowGrid();
    OpenNumbered(42);

    // Each step goes on from the one before. With 42 cells in rows of four, the last row holds
    // only 40 and 41. Down from 38 would reach 42, which does not exist, so it stays; with Extend
    // held it takes in everything up to 41. Extending from 6 down to 10 adds the cells between as
    // well. PageDown moves four rows, from 0 to 16 and 32, and then stops at 41.
    const struct
    {
        KeyboardCode key;
        Modifier modifier;
        std::vector<Grid::Index> selected;
    } steps[] = {
        {Down, {}, {0}},
        {Up, {}, {0}},
        {Left, {}, {0}},
        {Right, {}, {1}},
        {Down, {}, {5}},
        {Right, kShift, {5, 6}},
        {Down, kShift, {5, 6, 7, 8, 9, 10}},
        {Right, {}, {11}},
        {Left, kShift, {11, 10}},
        {Left, kShift, {11, 10, 9}},
        {Up, kShift, {11, 10, 9, 5, 6, 7, 8}},
        {Home, kShift, {11, 10, 9, 5, 6, 7, 8}},
        {End, {}, {41}},
        {Right, {}, {41}},
        {Up, {}, {37}},
        {Right, {}, {38}},
        {Down, {}, {38}},
        {Down, kShift, {38, 39, 40, 41}},
        {Home, {}, {0}},
        {PageDown, {}, {16}},
        {PageDown, {}, {32}},
        {PageDown, {}, {41}},
        {Right, Modifier::Toggle, {41}},
        {PageUp, {}, {21}},
        {Escape, {}, {}},
    };
    // The check of the selection is an ASSERT, because after one wrong step the later expectations
    // would mean nothing.
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << &step - steps);
        PressKey(step.key, step.modifier);
        ASSERT_EQ(SelectedIndices(), step.selected);
        // A move to a single cell must also bring all of it into the 600 pixels of the view.
        if (step.selected.size() == 1) {
            EXPECT_GE(GetRect(step.selected[0]).y, 0);
            EXPECT_LE(GetRect(step.selected[0]).Bottom(), 600);
        }
    }
}

TEST_F(GridTest, AnArrowKeyScrollsFromWhereTheUserLeftTheScrollBar)
{
    ShowGrid();
    OpenNumbered(200);
    Click(OnPicture(8));
    const UI_ScrollBar& bar = Find<UI_ScrollBar>(*mView);
    // Takes cell 8 far out of view while it stays the current one. The assertion below makes sure
    // of that, or the key would have nothing to scroll back.
    Drag({bar, {5, 20}}, {bar, {5, 300}});
    ASSERT_GT(GetScrollOffset(), 1000);

    // Moves on from 8 to 9 and scrolls up just until that row stands at the top of the view.
    PressKey(KeyboardCode::Right);
    EXPECT_EQ(GetRect(9).y, 0);
}

TEST_F(GridTest, TheScrollBarIsThereOnlyWhileTheCellsDoNotFit)
{
    // The bar takes away a column here, and the rows grow.
    ShowGrid({.mWidth = 1005});
    const UI_ScrollBar& bar = Find<UI_ScrollBar>(*mView);
    EXPECT_FALSE(bar.UI_IsShown());
    OpenNumbered(40);
    ASSERT_TRUE(bar.UI_IsShown());
    EXPECT_EQ(bar.UI_GetFrameF().Right(), 1005);
    EXPECT_EQ(GetScrollOffset(), 0) << "a folder opens at its top";

    // Read after the files are open, since the bar narrows the grid and so changes the height of
    // its cells. The wheel turn of 3 scrolls by one such height, and the swipe adds its 7 pixels
    // exactly.
    const int cellHeight = GetGrid().GetLayout().GetCellHeight();
    Wheel(OnPicture(0), -3);
    Swipe(OnPicture(5), 7);
    EXPECT_EQ(GetScrollOffset(), cellHeight + 7);
    // A swipe far past the end stops where the last row meets the bottom of the view.
    Swipe(OnPicture(5), 100'000);
    EXPECT_EQ(GetScrollOffset(), mView->GetExactOpenHeight() - 600);

    // At exactly the height the content needs, the bar must go and the offset must return to zero,
    // or the first rows would stay out of reach.
    ResizeWindow(1005, mView->GetExactOpenHeight());
    EXPECT_FALSE(bar.UI_IsShown());
    EXPECT_EQ(GetScrollOffset(), 0);
}

// Zoom

TEST_F(GridTest, ZoomingKeepsTheSelectedCellInPlaceAndIsRemembered)
{
    const auto requestedWidth = [&] { return GetGrid().GetLayout().GetRequestedCellWidth(); };
    ShowGrid();
    OpenNumbered(200);
    // Scrolls away from the top first, so that the grid has room to move when it holds the cell in
    // place.
    Swipe(OnPicture(0), 2000);
    const Grid::Index selected = GetGrid().IndexAtPoint({300, 200});
    Click(OnPicture(selected));
    const float top = GetRect(selected).y;
    mMessages.Clear();

    // One pinch of 0.3 is not enough to lose a column, and the second one is, so small pinches
    // have to add up.
    Pinch(OnPicture(selected), 0.3f);
    EXPECT_EQ(GetGrid().GetColumnCount(), 4);
    Pinch(OnPicture(selected), 0.3f);
    EXPECT_EQ(GetGrid().GetColumnCount(), 3);
    EXPECT_EQ(GetRect(selected).y, top);
    mView->OnZoomOut();
    EXPECT_EQ(GetGrid().GetColumnCount(), 4);

    // The first call puts the slider at its end, which stands for 600. The second comes from
    // another control and the third has a maximum of zero; neither may change the width.
    mView->OnZoomThumbnail(kZoomControlID, 87, 87);
    mView->OnZoomThumbnail(kZoomControlID + 1, 0, 87);
    mView->OnZoomThumbnail(kZoomControlID, 0, 0);
    // A layout without size must not overwrite the requested width.
    GetGrid().Layout({0, 0});
    EXPECT_EQ(requestedWidth(), 600);
    EXPECT_EQ(mMessages.Count<MediaBrowserThumbnailSizeChanged>(), 2u) << "the slider knows its own moves";
    mView->UpdateIconViewType(MediaBrowserIconViewType_Square);

    // The new view takes up the saved zoom. The slider is still at its end, but the same position
    // means 120 for square cells and 600 for standard ones.
    ShowGrid();
    OpenNumbered(20);
    EXPECT_EQ(mView->GetZoomSliderValue(87), 87u);
    EXPECT_EQ(requestedWidth(), 120);
    mView->UpdateIconViewType(MediaBrowserIconViewType_Standard);
    EXPECT_EQ(requestedWidth(), 600);
}

TEST_F(GridTest, EveryPositionOfTheSliderComesBackAsItWasSet)
{
    constexpr unsigned kMaximum = 87;
    ShowGrid();
    OpenNumbered(20);
    // Collects the positions that come back changed, so that one failure lists them all.
    std::vector<unsigned> slipped;
    for (unsigned position = 0; position <= kMaximum; ++position) {
        mView->OnZoomThumbnail(kZoomControlID, position, kMaximum);
        if (mView->GetZoomSliderValue(kMaximum) != position)
            slipped.push_back(position);
    }
    EXPECT_THAT(slipped, testing::IsEmpty());

    // The loop read the value from the view that had just been set. Closing the panel and showing
    // a new grid makes the value pass through the saved property as well.
    mView->OnZoomThumbnail(kZoomControlID, 2, kMaximum);
    ClosePanel();
    ShowGrid();
    EXPECT_EQ(mView->GetZoomSliderValue(kMaximum), 2u) << "from the saved scale";
}

TEST_F(GridTest, ASavedScaleThatGivesNoCellWidthCountsAsOne)
{
    // The requested width is 200 times the scale: 0.5 gives 100 and 5 gives 1000. A scale of 0.005
    // just makes one pixel and 0.004 does not, so that one counts as 1. At the other end 1e7 gives
    // two thousand million, which still fits an int, while 1e30 does not. NaN, infinity, zero and
    // negative values fall back to 200 too.
    const std::pair<float, int> cases[] = {{NAN, 200},    {INFINITY, 200},      {0, 200},    {-2, 200},
                                           {0.004f, 200}, {1e30f, 200},         {0.5f, 100}, {5, 1000},
                                           {0.005f, 1},   {1e7f, 2'000'000'000}};
    for (const auto& [scale, width] : cases) {
        // The property is written while no panel is open, so that the grid shown next starts from
        // it.
        ClosePanel();
        WriteProperty(RequireProperties(), kPropertyKey_ThumbnailScaleRatio, scale);
        ShowGrid();
        OpenNumbered(20);
        EXPECT_EQ(GetGrid().GetLayout().GetRequestedCellWidth(), width) << scale;
        EXPECT_LE(mView->GetZoomSliderValue(87), 87u);
        // No result is checked here: the steps only have to cope with widths as extreme as 1 and
        // two thousand million.
        mView->OnZoomOut();
        mView->OnZoomIn();
    }
}

// Content

TEST_F(GridTest, TheSelectionAndItsOrderSurviveSortsAndRefreshes)
{
    mConfiguration.mShowNumberedSequence = true;
    ShowGrid();
    OpenFiles({u"abc.mov", u"ABD.mov", u"B.mov", u"ab.mov"});
    EXPECT_THAT(Shown(), ElementsAre(u"ab.mov", u"abc.mov", u"ABD.mov", u"B.mov"));

    // Finds the badges by their colour. The reading with one selected cell is the baseline for the
    // one with two.
    const auto badgePixels = [&] {
        return TakePicture(GetGrid()).Count(vyrui::ui::GetColor(vyrui::ui::ColorID::Focus));
    };
    Click(OnPicture(u"B.mov"));
    const int withoutBadges = badgePixels();
    Click(OnPicture(u"abc.mov"), Modifier::Toggle);
    EXPECT_GT(badgePixels(), withoutBadges + 14 * 14) << "both cells have one";

    // The new direction alone moves nothing. MediaBrowserDoSort follows it only once the sorting
    // status has been turned on.
    mManager->SetListSortDirection(MediaBrowserSortDirection_Descending);
    mView->MediaBrowserDoSort();
    EXPECT_EQ(Shown().front(), u"ab.mov") << "sorting is off";
    mView->SetThumbnailSortingStatus(true);
    // The order is reversed and the selected cells move from 3 and 1 to 0 and 2, yet B.mov still
    // counts as selected first. The selection therefore follows the items and not their indices.
    mView->MediaBrowserDoSort();
    EXPECT_THAT(Shown(), ElementsAre(u"B.mov", u"ABD.mov", u"abc.mov", u"ab.mov"));
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"B.mov", u"abc.mov"));

    // After the sort type is set and the files are opened again, the names ascend once more. The
    // two selected files are found again although a.mov is new and others are gone.
    mManager->SetCurrentSortType(MediaBrowserSortType_ByName);
    OpenFiles({u"abc.mov", u"B.mov", u"a.mov"});
    EXPECT_THAT(Shown(), ElementsAre(u"a.mov", u"abc.mov", u"B.mov"));
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"B.mov", u"abc.mov"));

    OpenFiles({});
    EXPECT_FALSE(mView->HasContent());
}

TEST_F(GridTest, OnlyACellWithAProviderIconAsksForAFrameOfItsClip)
{
    // The provider's picture of "icon.mov" is as wide as an icon can be; that of "picture.mov" is one pixel wider.
    mProvider.SetThumbnails([](const PVD::ProviderThumbnailRequestData& request) {
        TXV::VideoFrameRef frame;
        PXZ::CreateVideoFrame(frame, TXV::kPixelFormat_BGRA_4444_8u, request.mItemKey == u"icon.mov" ? 128 : 129, 72,
                              vyrmediatypes::kPixelAspectRatio_Square);
        return frame;
    });
    ShowGrid();
    OpenFiles({u"icon.mov", u"picture.mov"});
    Finish();
    // Makes sure that the wider picture has arrived. Otherwise the list of requests below would
    // say nothing about a cell that has one.
    ASSERT_TRUE(GetCell(u"picture.mov").GetThumbnailFrame());

    Names asked;
    for (const auto& request : mMessages.Get<ThumbnailRequestedForPath>())
        asked.push_back(request.mPath);
    // Both matchers are needed: Each also passes on an empty list, and Contains alone would let a
    // request for picture.mov through.
    EXPECT_THAT(asked, testing::Contains(PathOf(u"icon.mov")));
    EXPECT_THAT(asked, testing::Each(PathOf(u"icon.mov")));
}

TEST_F(GridTest, AnItemWhosePathIsNotNormalKeepsItsSelectionAndItsCheck)
{
    const TemporaryFolder folder;
    folder.WriteFile("a.mov");
    // The items' folder ends in "/.", so their paths are spelled differently from the plain path
    // expected at the end.
    mProvider.SetItems(kCard, ScriptedProvider::Files(folder.Path() + u"/.", {u"a.mov"}));
    ShowGrid({.mCheckBoxes = true});
    Open(kCard);
    // A click on the box both selects the cell and checks it.
    Click(OnCheckBox(0));

    // Opening the same place again must match the item with its earlier self in spite of that
    // spelling.
    Open(kCard);
    EXPECT_THAT(mView->GetPathsOfSelectedClips(), ElementsAre(folder.Path("a.mov")));
    EXPECT_THAT(Keys(Checked()), ElementsAre(u"a.mov"));
}

TEST_F(GridTest, AnItemIsInsertedOnceWhereItAsksToStand)
{
    ShowGrid({.mHeight = 200});
    OpenNumbered(8);
    Grid& grid = GetGrid();
    // The first item asks for a place far past the end. The second and third are the same cell
    // with two places, of which the first counts. They are taken out by index, so this has to come
    // before the reset.
    const Grid::PlacedItems items{{grid.GetItemAt(0), 99}, {grid.GetItemAt(1), 1}, {grid.GetItemAt(1), 2}};
    // Holds the cells while the grid is emptied, so that the same ones can be added again.
    const auto cells = grid.GetItems();
    grid.Reset();
    for (const auto& cell : std::span(cells).subspan(2))
        grid.AddItem(cell);
    EXPECT_EQ(GetRect(5).Bottom(), 200) << "each comes into view";

    // Six cells are in the grid by now. Cell 1 goes in at 1, and cell 0, which asked for 99, ends
    // up last at 7.
    grid.InsertItems(items, {.mSelect = true});
    EXPECT_THAT(SelectedIndices(), ElementsAre(1, 7));
    // This cell is in the grid already, so adding it again must leave the count at 8.
    grid.AddItem(cells[2]);
    EXPECT_EQ(grid.GetItemCount(), 8);
    EXPECT_EQ(grid.GetIndexOf(cells[1]), 1);
    EXPECT_EQ(grid.GetIndexOf(cells[3]), 2);
    EXPECT_EQ(grid.GetIndexOf(cells[0]), 7);
}

TEST_F(GridTest, ACheckBoxChecksItsCellOrTheWholeSelection)
{
    ShowGrid({.mCheckBoxes = true});
    OpenFiles({u"a.mov", u"b.mov", u"c.mov", u"d.mov"});
    mMessages.Clear();

    Click(OnCheckBox(3));
    Click(OnPicture(0));
    Click(OnPicture(1), Modifier::Toggle);
    // Cell 1 belongs to the selection of 0 and 1, so one click checks both files and sends one
    // message. With the click on box 3 that makes two.
    Click(OnCheckBox(1));
    EXPECT_THAT(Keys(Checked()), ElementsAre(u"a.mov", u"b.mov", u"d.mov"));
    EXPECT_EQ(mManager->GetSavedChecked(), Checked());
    EXPECT_EQ(mMessages.Count<MediaBrowserCheckStatusChanged>(), 2u);

    // A press and a release on different boxes check neither, and the selection stays as well.
    Drag(OnCheckBox(2), OnCheckBox(3));
    EXPECT_EQ(Checked().size(), 3u) << "released over another box";
    EXPECT_THAT(SelectedIndices(), ElementsAre(0, 1)) << "and no marquee starts from an earlier click";

    // Checks follow the files: a.mov is gone and its check with it, while b.mov and d.mov keep
    // theirs.
    OpenFiles({u"0.mov", u"b.mov", u"c.mov", u"d.mov"});
    EXPECT_THAT(Keys(Checked()), ElementsAre(u"b.mov", u"d.mov"));
}

TEST_F(GridTest, ACheckBoxIsDrawnClearOfTheLineThatHoldsTheSize)
{
    ShowGrid({.mCheckBoxes = true});
    OpenFiles({u"a.mov"});
    // Waits for pending pictures, since one that arrived between the two images would change
    // pixels that have nothing to do with the check.
    Finish();
    const Picture unchecked = TakePicture(GetGrid());
    mView->CheckAll();
    const Picture checked = TakePicture(GetGrid());
    // Without a visible difference somewhere, the comparison below would pass even if no check was
    // drawn.
    ASSERT_FALSE(checked == unchecked);

    const KRB::ParamRect cell = GetGrid().GetIndexRect(0);
    // Covers the bottom strip of the cell, one text line and 5 pixels high, over its full width.
    for (int y = cell.bottom - 5 - static_cast<int>(GetCellLineHeight()); y < cell.bottom; ++y) {
        for (int x = cell.left; x < cell.right; ++x)
            ASSERT_EQ(checked.GetPixel(x, y), unchecked.GetPixel(x, y)) << x << ", " << y;
    }
}

TEST_F(GridTest, ChecksCanBeSetAndAreKeptForTheOtherView)
{
    ShowGrid({.mCheckBoxes = true});
    OpenFiles({u"a.mov", u"b.mov", u"c.mov"});
    const Picture unchecked = TakePicture(GetGrid());
    mMessages.Clear();

    mView->CheckAll();
    EXPECT_EQ(Checked().size(), 3u);
    // Replaces the three checks with the given items. The first pairs the path of a.mov with the
    // key of b.mov and so matches neither file.
    mView->SetChecked({{PathOf(u"a.mov"), u"b.mov"}, {PathOf(u"c.mov"), u"c.mov"}});
    EXPECT_THAT(Keys(Checked()), ElementsAre(u"c.mov")) << "the path and the key must both match";
    ProcessEvents();
    EXPECT_FALSE(TakePicture(GetGrid()) == unchecked);
    mView->SetSelectedItemsCheck();

    // CheckAll and SetSelectedItemsCheck account for the two messages, the second of which says
    // that nothing is checked. SetChecked sends none.
    const auto announced = mMessages.Get<MediaBrowserCheckStatusChanged>();
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_TRUE(announced[0].mAnyChecked);
    EXPECT_FALSE(announced[1].mAnyChecked);

    // The first round saves c.mov when the view becomes inactive. The second must replace it with
    // b.mov and not add to it.
    mView->SetSelection(Items({u"c.mov"}));
    SetViewActive(false);
    SetViewActive(true);
    mView->SetSelection(Items({u"b.mov"}));
    mView->SetChecked(Items({u"a.mov"}));
    SetViewActive(false);
    // A change from no provider keeps what was saved, whereas the change from one provider to
    // another further down drops the saved checks.
    mView->ProviderChanged(UTF16String(kNoProvider), u"other");
    EXPECT_EQ(mManager->GetSavedSelection(), Items({u"b.mov"}));
    EXPECT_EQ(mManager->GetSavedChecked(), Items({u"a.mov"}));
    mView->ProviderChanged(u"one", u"other");
    EXPECT_THAT(mManager->GetSavedChecked(), IsEmpty());
}

// Opening and commands

TEST_F(GridTest, ADoubleClickOrReturnOpensWhatTheModeAllows)
{
    // The numbers are totals over both items, one file and one folder. In the Everything mode each
    // is opened twice, though four gestures are made on it, so the other two must open nothing.
    const struct
    {
        OpenItemMode mode;
        std::size_t foldersOpened, filesOpened, filesReported;
    } cases[] = {
        {OpenItemMode::Everything, 2, 2, 0},
        {OpenItemMode::Containers, 1, 0, 1},
        {OpenItemMode::FoldersOnly, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        mConfiguration.mOpenItemMode = c.mode;
        ShowGrid();
        OpenFiles({u"a.mov", u"b/"});
        // The messages, commands and paths are recorded in the fixture and outlast a grid, so each
        // mode has to start from empty lists.
        mMessages.Clear();
        mMenuHandler->mCommands.clear();
        mDoubleClickedPaths.clear();

        for (const int index : {0, 1}) {
            DoubleClick(OnLabel(index));
            DoubleClick(OnPicture(index), Modifier::Toggle);
            DoubleClick(OnPicture(index));
            PressKey(KeyboardCode::Return);
        }
        mView->OnSelectAll();
        // Both items are selected at this point, and the totals leave no room for this key to open
        // anything further.
        PressKey(KeyboardCode::Enter);

        EXPECT_EQ(mMessages.Count<MediaBrowserOpenItemCommand>(), c.foldersOpened);
        EXPECT_EQ(mMenuHandler->mCommands.size(), c.filesOpened);
        EXPECT_EQ(mDoubleClickedPaths.size(), c.filesReported);
    }
}

TEST_F(GridTest, TheHostMayCloseThePanelAsItOpensAFile)
{
    ShowGrid();
    OpenFiles({u"a.mov"});
    const auto parent = ShowInAParent();
    // Does not keep the view alive, so the test can see whether the view is gone after the double
    // click.
    const vyrui::ui::WeakNodePtr view(mView.get());
    // The host closes the panel from within the command, while the view is still handling the
    // double click. The view must last until that is done and be destroyed afterwards, when no
    // owner is left.
    mMenuHandler->mOnCommand = [&](const auto&) { CloseView(); };

    DoubleClick(OnPicture(0));
    EXPECT_FALSE(view.Get());
    EXPECT_EQ(mMessages.Count<MediaBrowserNewRecentDirectoryMessage>(), 1u) << "the view saw the command through";
}

TEST_F(GridTest, TheHostMayCloseThePanelWhenItHearsOfAClick)
{
    using Signature = MediaBrowserContentManager::ItemSelectedSignature;
    const auto close = [this] { CloseView(); };
    // The two callbacks belong to different objects, the view and the manager, and either may be
    // the one that closes the panel during the click.
    const std::pair<const char*, Action> hosts[] = {
        {"the selection callback", [&] { mView->SetMediaSelectionChangedCallback([&](unsigned) { close(); }); }},
        {"the item-selected callback",
         [&] {
             mManager->SetMediaItemSelectedCallback(
                 vyrcore::MakeCallback<Signature>([&](const auto&, auto*) { close(); }));
         }},
    };
    // Kept as functions because a spot depends on the grid of the current round, which does not
    // exist yet.
    const std::pair<const char*, std::function<Spot()>> clicks[] = {
        {"on a picture", [&] { return OnPicture(0); }},
        {"on a check box", [&] { return OnCheckBox(0); }},
    };
    for (const auto& [hostName, listen] : hosts) {
        for (const auto& [clickName, spot] : clicks) {
            SCOPED_TRACE(std::string(hostName) + ", a click " + clickName);
            // Each pair needs a panel of its own, since the click destroys the one before.
            ShowGrid({.mCheckBoxes = true});
            OpenFiles({u"a.mov"});
            const auto parent = ShowInAParent();
            const vyrui::ui::WeakNodePtr view(mView.get());
            // Hooked up once the files are open, so that only the click can set it off. It also
            // needs the view and the manager of this round.
            listen();
            Click(spot());
            EXPECT_FALSE(view.Get());
        }
    }
}

TEST_F(GridTest, MenuCommandsActOnTheSelection)
{
    // Calls the status method through a pointer to member. The method must return true in any
    // case; whether the command is available comes back in the first argument.
    const auto isEnabled = [&](auto status) {
        bool enabled = false;
        bool checked = false;
        UTF16String text;
        EXPECT_TRUE((*mView.*status)(enabled, checked, text));
        return enabled;
    };
    ShowGrid();
    OpenFiles({u"a.mov", u"b.mov", u"c/"});
    EXPECT_FALSE(isEnabled(&MediaBrowserViewBase::OnImportFromBrowserStatus));
    EXPECT_FALSE(isEnabled(&MediaBrowserViewBase::OnDeselectAllStatus));

    Click(OnPicture(1));
    // One selected item is not enough for this command: a file leaves it disabled, and the folder
    // clicked further down enables it.
    EXPECT_FALSE(isEnabled(&MediaBrowserViewBase::OnSelectedDirectoryStatus));
    Click(OnPicture(0), Modifier::Toggle);
    EXPECT_TRUE(isEnabled(&MediaBrowserViewBase::OnImportFromBrowserStatus));
    mView->OnImportFromBrowser();
    mView->OnMenuEntry31004();
    // These commands pass the paths in the order of selection, b.mov first, unlike the context
    // menu, which gives them in the grid's order.
    const Names inOrder{PathOf(u"b.mov"), PathOf(u"a.mov")};
    EXPECT_THAT(mMenuHandler->mCommands,
                ElementsAre(Command{kMenuItemID_Import, inOrder}, Command{kMenuItemID_31004, inOrder}));
    EXPECT_EQ(mMessages.Count<MediaBrowserNewRecentDirectoryMessage>(), 2u);

    mView->OnSelectAll();
    // The cells selected before keep their places at the front, and the remaining one is added
    // behind them. With nothing left to select, the command turns itself off.
    EXPECT_THAT(SelectedIndices(), ElementsAre(1, 0, 2));
    EXPECT_FALSE(isEnabled(&MediaBrowserViewBase::OnSelectAllStatus));

    Click(OnPicture(2));
    EXPECT_TRUE(isEnabled(&MediaBrowserViewBase::OnSelectedDirectoryStatus));
    mView->OnSelectedDirectory();
    // The folder is opened by its path without the closing slash. Using at() makes the test fail
    // cleanly if no message was sent.
    EXPECT_EQ(mMessages.Get<MediaBrowserOpenItemCommand>().at(0).mPath, PathOf(u"c"));
    ExpectFavoritesCommandsToReach(PathOf(u"c"));
}

} // namespace
} // namespace support
