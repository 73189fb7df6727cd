/*
 * Runs the list view against a scripted provider, and in places a real folder, and checks what the
 * user and the host would notice. ShowFiles builds a new view and opens items in it; tests then
 * click at spots computed from the tree's own geometry or call the view's commands. Results are
 * read back as rows, selections, saved settings, recorded messages or pixels. Configuration and
 * stored column settings have to be in place before a view is shown. OpenFiles on an existing view
 * serves as a refresh, and switching the view off and on tests what the manager saves in between.
 */
#include "views/ContentViewFixture.h"

#include "views/list/EditMediaBrowserColumnsDialog.h"
#include "views/list/ListColumns.h"
#include "views/list/MediaBrowserListView.h"

#include <PVD/ProviderHost.h>

#include <limits>

namespace {

using namespace support;
using namespace vyrmediabrowser;
using namespace vyrui;
using testing::ElementsAre;
using testing::IsEmpty;
using vyrcore::utility::MakeRef;

using Columns = std::vector<ColumnWidthRecord>;
using Command = RecordingMenuHandler::Command;
using Texts = std::vector<UTF16String>;

// Adds the list's geometry and message readers to the shared fixture. The view is replaced by each
// ShowList, so rows and spots must be obtained again after it.
class ListViewTest : public ContentViewTest
{
protected:
    static constexpr bool kWithCheckBoxes = true;

    void ShowList(bool checkBoxMode = false)
    {
        // The manager and the view are given the same mode, as both take part in checking items.
        ShowView(MakeRef<MediaBrowserListView>(HSK::ProjectRef(), CreateManager(checkBoxMode), checkBoxMode));
    }

    void ShowFiles(const Texts& names, bool checkBoxMode = false)
    {
        ShowList(checkBoxMode);
        OpenFiles(names);
    }

    MediaBrowserMultiColumnTree& Tree() { return Find<MediaBrowserMultiColumnTree>(*mView); }
    Spot Title(float x) { return {*Tree().GetHeaderRow(), {x, 10}}; }

    /// `x` from the start of the row's first cell, while the list is not scrolled.
    Spot Row(std::size_t index, float x = 120)
    {
        const RectF cell = Tree().GetRow(index)->GetCellRect(0);
        const RectF header = Tree().GetHeaderRow()->UI_GetFrameF();
        // Cell positions count from below the header, so its height is added, and half the cell's
        // height aims at the middle of the row. The default x of 120 lies within a first column of
        // 170, well past the check box at 7.
        return {Tree(), {header.x + cell.x + x, header.Bottom() + cell.y + cell.height / 2}};
    }
    Spot CheckBox(std::size_t index) { return Row(index, 7); }

    /// The items' keys from the top down. It leaves them all selected.
    Texts RowOrder()
    {
        // SelectedInOrder follows the order in which items were selected. Starting from no
        // selection lets that order become the order of the rows.
        mView->OnDeselectAll();
        mView->OnSelectAll();
        return SelectedInOrder();
    }

    std::vector<bool> TakeCheckMessages()
    {
        std::vector<bool> states;
        for (const auto& message : mMessages.Get<MediaBrowserCheckStatusChanged>())
            states.push_back(message.mAnyChecked);
        // Clear names no message type, so unread messages of other kinds go as well. Read those
        // first when a test needs both.
        mMessages.Clear();
        return states;
    }

    Texts TakeOpenedContainers()
    {
        Texts paths;
        for (const auto& message : mMessages.Get<MediaBrowserOpenItemCommand>())
            paths.push_back(message.mPath);
        mMessages.Clear();
        return paths;
    }

    ColumnSettings CloseAndReadSettings()
    {
        // Closing comes first, so the settings read below include whatever the panel saves as it
        // goes. Show the list again before using mView.
        ClosePanel();
        ColumnSettings settings;
        LoadColumnSettings(settings);
        return settings;
    }

    // Takes one of the view's status methods as a member pointer and expects it to return true.
    // The result is the enabled flag; the checked state and the text are ignored.
    bool IsEnabled(bool (MediaBrowserViewBase::*status)(bool&, bool&, UTF16String&))
    {
        bool enabled = false;
        bool checked = false;
        UTF16String text;
        EXPECT_TRUE((*mView.*status)(enabled, checked, text));
        return enabled;
    }
};

// Columns

TEST_F(ListViewTest, ShowsARealFolderAndSortsItByTheClickedColumn)
{
    const TemporaryFolder folder;
    folder.WriteFileOfSize("b.mov", 30);
    folder.WriteFileOfSize("C.mov", 100);
    folder.WriteFileOfSize("a.mov", 200);
    ShowList();
    Open(folder.Path());
    // Opening a folder without check boxes selects the first row.
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"a.mov"));
    EXPECT_THAT(RowOrder(), ElementsAre(u"a.mov", u"b.mov", u"C.mov"));

    // With columns 170 wide, 250 falls in the second one, the size. As texts, 100 sorts before 200
    // and 200 before 30.
    Click(Title(250));
    EXPECT_THAT(RowOrder(), ElementsAre(u"C.mov", u"a.mov", u"b.mov")) << "sizes sort by their texts";

    // Comparing lengths before contents puts the texts in numeric order: 30, 100, 200. The second
    // click on the same title also reverses the direction, so 200 comes first.
    mView->SetStringListSortCallback(vyrcore::MakeCallback<bool(const UTF16String&, const UTF16String&)>(
        [](auto& a, auto& b) { return std::pair(a.size(), a) < std::pair(b.size(), b); }));
    Click(Title(250));
    EXPECT_THAT(RowOrder(), ElementsAre(u"a.mov", u"C.mov", u"b.mov"));
    EXPECT_EQ(mManager->GetListSortDirection(), MediaBrowserSortDirection_Descending);

    // The sort column, direction and callback outlast the pause: the new file of 150 lands between
    // 200 and 100.
    SetViewActive(false);
    SetViewActive(true);
    folder.WriteFileOfSize("d.mov", 150);
    Open(folder.Path());
    EXPECT_THAT(RowOrder(), ElementsAre(u"a.mov", u"d.mov", u"C.mov", u"b.mov"));
}

TEST_F(ListViewTest, ColumnsAreKeptForTheProviderThatTheyWereBuiltFor)
{
    const TemporaryFolder folder;
    ShowFiles({u"a.mov"});
    // Pulling the border at 170 to 200 widens the name column by 30. The second column now covers
    // 200 to 370, so the drag from 280 takes the size column to the front.
    Drag(Title(170), Title(200));
    Drag(Title(280), Title(10));

    SetViewActive(false);
    // The folder opens while the view is inactive, so no columns are built for the directory
    // provider, and closing must not save the scripted provider's columns under its name.
    Open(folder.Path());
    const auto settings = CloseAndReadSettings();
    EXPECT_FALSE(settings.contains(PVD::kDirectoryProviderID));
    EXPECT_EQ(
        settings.at(u"scripted"),
        (Columns{{PVD::kSizeField, 170}, {PVD::kNameField, 200}, {PVD::kModifiedField, 170}, {PVD::kTypeField, 170}}));

    ShowFiles({u"a.mov"});
    // The name column is second after the restore and keeps its width of 200.
    EXPECT_EQ(Tree().GetRow(0)->GetCellRect(1).width, 200);
    Open(folder.Path());
    EXPECT_EQ(CloseAndReadSettings().at(PVD::kDirectoryProviderID).at(0), (ColumnWidthRecord{PVD::kNameField, 170}));
}

TEST_F(ListViewTest, DamagedColumnSettingsAreMended)
{
    mConfiguration.mColumnSettingsFilePath = Profile().Path("columns");
    // The first entry for a field wins and the later type column is dropped, as is the unknown
    // field. Widths of -5 and 0 become 170, while 1e30 is finite and positive and is kept.
    const Columns damaged{
        {PVD::kTypeField, -5}, {u"gone", 80}, {PVD::kNameField, 1e30f}, {PVD::kTypeField, 90}, {PVD::kSizeField, 0}};
    SaveColumnSettings({{u"scripted", damaged}}, mConfiguration.mColumnSettingsFilePath);

    ShowFiles({u"a.mov"});
    // The list asks the provider just for fields that have a column, and the modified date has
    // none here.
    EXPECT_THAT(mProvider.GetRequests(ScriptedProvider::Read::Content).back().mFields,
                testing::Not(testing::Contains(PVD::kModifiedField)));
    // The usual settings stay empty because the configured path replaces them for both loading and
    // saving.
    EXPECT_THAT(CloseAndReadSettings(), IsEmpty());
    ColumnSettings settings;
    LoadColumnSettings(settings, mConfiguration.mColumnSettingsFilePath);
    EXPECT_EQ(settings.at(u"scripted"),
              (Columns{{PVD::kTypeField, 170}, {PVD::kNameField, 1e30f}, {PVD::kSizeField, 170}}));

    // These widths go straight to GetProviderColumns, without a settings file between. Neither
    // value is finite, so both give 170.
    for (const float width : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(GetProviderColumns({{u"p", {{u"f", width}}}}, u"p", {u"f"}, {}), (Columns{{u"f", 170}}));
}

TEST_F(ListViewTest, EditedColumnsTakeEffectOnlyWhenConfirmed)
{
    SaveColumnSettings({{u"scripted", {{PVD::kNameField, 90}, {PVD::kSizeField, 60}}}});
    ShowFiles({u"a.mov"});
    // Opens the dialog, moves a column down and leaves by the given button. No row is picked
    // first, so the dialog must start with the first one selected.
    const auto moveFirstDown = [&](std::string_view button) {
        return DriveDialog([&] { mView->OnEditColumns(); },
                           [&](ui::UI_Node& dialog) {
                               Click(FindByID(dialog, "movedown"));
                               Click(FindByID(dialog, button));
                           });
    };

    ASSERT_TRUE(moveFirstDown("cancelButton"));
    // The one update is from ShowFiles. Confirming makes the list read its content again, which
    // arrives later and so has to be awaited.
    EXPECT_EQ(mContentUpdates, 1);
    ASSERT_TRUE(moveFirstDown("okButton"));
    ASSERT_TRUE(ProcessEventsUntil([&] { return mContentUpdates == 2; }));
    EXPECT_TRUE(mView->HasContent());
    // Each width moves with its column: 60 stays with the size and 90 with the name.
    EXPECT_EQ(CloseAndReadSettings().at(u"scripted"), (Columns{{PVD::kSizeField, 60}, {PVD::kNameField, 90}}));
}

TEST_F(ListViewTest, TheDialogIsOfferedLabelledFieldsOnly)
{
    auto description = ScriptedProvider::Describe(u"camera");
    // The part of a label after the equals sign is what the dialog shows. The field with an empty
    // label is left out, while the one marked false is offered but not visible.
    description.mColumns = {{u"take", u"$$$/Take=Take"}, {u"bare", u""}, {u"reel", u"$$$/Reel=Reel", false}};
    const ScriptedProvider camera(description);

    auto record = MakeProviderColumnsRecord({}, *camera.GetWrapper());
    EXPECT_THAT(record.mColumns,
                ElementsAre(ColumnRecord{u"take", u"Take", 170, true}, ColumnRecord{u"reel", u"Reel", 170, false}));
    // Now neither column is visible, and a provider without visible columns gets no entry in the
    // settings.
    record.mColumns[0].mVisible = false;
    EXPECT_THAT(ToColumnSettings({record}), IsEmpty());
}

TEST_F(ListViewTest, AColumnWithoutALabelIsCalledByItsPosition)
{
    const auto pictureOfTitles = [&](const UTF16String& secondLabel) {
        auto description = ScriptedProvider::Describe(u"camera");
        description.mColumns = {{u"take", u"$$$/Take=Take"}, {u"reel", secondLabel}};
        ScriptedProvider camera(description);
        camera.SetItems(u"/camera", {});
        ShowList();
        Open(u"/camera");
        const Picture picture = TakePicture(*Tree().GetHeaderRow());
        // Closes the panel while the local provider it reads from still exists.
        ClosePanel();
        return picture;
    };
    EXPECT_TRUE(pictureOfTitles(u"") == pictureOfTitles(u"$$$/Reel=Column #2"));
    // Shows that the pictures do differ by a single digit, without which the comparison above
    // would prove little.
    EXPECT_FALSE(pictureOfTitles(u"") == pictureOfTitles(u"$$$/Reel=Column #1"));
}

TEST(ListColumnsTest, ACellShowsTextsAndSizesOtherThanZero)
{
    using Size = PVD::Provider::ByteSize_t;
    // The 7 is a plain number, neither a text nor a size, so its cell stays blank. The length of 4
    // keeps the zero character inside the path, where a plain literal would end.
    const PVD::ItemFields item{{u"text", TypeErasedValue(UTF16String(u"x"))},
                               {u"size", TypeErasedValue(Size{512})},
                               {u"zero", TypeErasedValue(Size{0})},
                               {u"number", TypeErasedValue(7)},
                               {PVD::kPathField, TypeErasedValue(UTF16String(u"/a\0b", 4))}};
    EXPECT_EQ(GetCellText(item, u"text"), u"x");
    EXPECT_EQ(GetCellText(item, u"size"), u"512 bytes");
    for (const auto& field : Texts{u"zero", u"number", u"missing", PVD::kPathField})
        EXPECT_EQ(GetCellText(item, field), u"");
}

// Rows and selection

TEST_F(ListViewTest, ARefreshKeepsTheRowsOfTheItemsThatStay)
{
    ShowFiles({u"a.mov", u"b.mov", u"c.mov", u"d.mov"});
    // The unknown item is passed over, leaving the order d, a, b. After the refresh a is gone and
    // d, b remain in that order, reported to the host once as 2.
    mView->SetSelection(Items({u"d.mov", u"nothing.mov", u"a.mov", u"b.mov"}));
    mSelectionCounts.clear();

    OpenFiles({u"b.mov", u"bb.mov", u"d.mov"});
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"d.mov", u"b.mov"));
    EXPECT_THAT(mSelectionCounts, ElementsAre(2));
    EXPECT_THAT(RowOrder(), ElementsAre(u"b.mov", u"bb.mov", u"d.mov"));

    const int height = mView->GetExactOpenHeight();
    ResizeWindow(800, height);
    // Had the wheel moved the list by a row, the click would select the item below instead.
    Wheel(Row(0), -1);
    Click(Row(0).Moved(0, -10));
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"b.mov")) << "at that height nothing scrolls";

    mView->ClearContent();
    EXPECT_FALSE(mView->HasContent());
    EXPECT_EQ(mSelectionCounts.back(), 0u);
}

TEST_F(ListViewTest, ItemsThatShareAPathKeepTheirOwnRowsThroughARefresh)
{
    auto items = ScriptedProvider::Files(kCard, {u"a.mov", u"b.mov"});
    // Two keys now lead to one path, so a row matched by path alone could be either of them.
    items.emplace(u"a.mov again", items.at(u"a.mov"));
    mProvider.SetItems(kCard, items);
    ShowList();
    Open(kCard);
    mView->SetSelection(Items({u"a.mov again"}));
    const auto rows = Tree().GetOpenedRows();

    Open(kCard);
    // The rows compare equal to those from before the refresh, so they are kept and not built
    // anew.
    EXPECT_EQ(Tree().GetOpenedRows(), rows);
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"a.mov again"));
}

TEST_F(ListViewTest, AHostThatGoesElsewhereOnASelectionLeavesNoRowsBehind)
{
    ShowList();
    mProvider.SetItems(u"/other", ScriptedProvider::Files(u"/other", {u"z.mov"}));
    // Opening content selects its first row, which calls this while the list is still taking in
    // the card's items. It replaces the fixture's callback, so mSelectionCounts gets nothing here.
    mView->SetMediaSelectionChangedCallback([&](unsigned) { mManager->OpenPath(u"/other", {}); });
    mProvider.Hold(ScriptedProvider::Read::Content);
    mProvider.SetItems(kCard, ScriptedProvider::Files(kCard, {u"a.mov"}));
    mManager->OpenPath(kCard, {});
    // Lets through the card's read alone. The one for the other folder stays held, so any row
    // counted below would be left over from the card.
    mProvider.TakeHeld(ScriptedProvider::Read::Content, kCard).Release();
    ASSERT_TRUE(ProcessEventsUntil([&] { return mContentUpdates > 0; }));
    EXPECT_EQ(Tree().CountRows(), 0u);
}

TEST_F(ListViewTest, TheHostHearsOfSelectedFilesAndTheirNumber)
{
    mConfiguration.mAllowFolderSelection = false;
    ShowFiles({u"a.mov", u"b/", u"c.mov", u"d.mov"});
    Click(Row(1));
    // Extends from the folder at row 1 down to row 3. The folder does not count, which leaves two
    // files.
    Click(Row(3), Modifier::Extend);
    EXPECT_THAT(mView->GetPathsOfSelectedClips(), ElementsAre(PathOf(u"c.mov"), PathOf(u"d.mov")));
    Click(Row(2), Modifier::Toggle);
    PressKey(KeyboardCode::Escape);
    EXPECT_FALSE(IsEnabled(&MediaBrowserViewBase::OnDeselectAllStatus));
    mView->OnSelectAll();
    EXPECT_FALSE(IsEnabled(&MediaBrowserViewBase::OnSelectAllStatus));
    mView->SetSelection(Items({u"d.mov", u"b", u"a.mov"}));

    // In order: opening, the folder, the extension, the toggle, Escape and Select All. The last
    // three come from SetSelection, which reports item by item: d gives 1, the folder adds
    // nothing, and a makes 2.
    EXPECT_THAT(mSelectionCounts, ElementsAre(1, 0, 2, 1, 0, 3, 1, 1, 2));
    EXPECT_THAT(mReportedPaths, ElementsAre(PathOf(u"a.mov"), u"", PathOf(u"d.mov")));
}

TEST_F(ListViewTest, SelectedMediaFilesAreNumberedInTheOrderOfSelection)
{
    mConfiguration.mShowNumberedSequence = true;
    ShowFiles({u"a.mov", u"b/", u"c.mov"});
    EXPECT_FALSE(mView->IsAnyItemSelected());
    // Cuts out the 14 by 14 pixels at the start of a row, centred on its height, where the number
    // is drawn.
    const auto box = [&](std::size_t index) {
        const auto picture = TakePicture(Tree());
        const PointF left = Tree().UI_GlobalToLocal(Row(index, 0).GetGlobalPosition());
        std::vector<pintrix::ColorRGBA> pixels;
        for (int y = -7; y < 7; ++y) {
            for (int x = 0; x < 14; ++x)
                pixels.push_back(picture.GetPixel(static_cast<int>(left.x) + x, static_cast<int>(left.y) + y));
        }
        return pixels;
    };
    // The focus colour within the box serves as the sign that a number is there.
    const auto hasNumber = testing::Contains(ui::GetColor(ui::ColorID::Focus));

    Click(Row(0));
    // A single selected item gets no number. With three rows selected, the two files get one and
    // the folder between them does not.
    EXPECT_THAT(box(0), testing::Not(hasNumber));
    Click(Row(2), Modifier::Extend);
    const auto first = box(0);
    const auto second = box(2);
    EXPECT_THAT(first, hasNumber);
    EXPECT_THAT(box(1), testing::Not(hasNumber));
    EXPECT_TRUE(first != second);

    // In this mode a plain click toggles a row. The first click takes a.mov out and the second
    // adds it at the end, so the two numbers change places.
    mView->SetInSelectMode(true);
    Click(Row(0));
    Click(Row(0));
    EXPECT_TRUE(box(2) == first);
    EXPECT_TRUE(box(0) == second);
}

// Check boxes

TEST_F(ListViewTest, ACheckBoxSetsTheWholeSelectionWhenItsRowIsInIt)
{
    ShowFiles({u"a.mov", u"b.mov", u"c.mov", u"d.mov"}, kWithCheckBoxes);
    EXPECT_THAT(TakeCheckMessages(), ElementsAre(false));

    Click(Row(2));
    Click(Row(0), Modifier::Toggle);
    // Row 0 is in the selection, so c.mov is ticked along with it. One message covers both, and
    // the selection keeps its order.
    Click(CheckBox(0));
    EXPECT_THAT(Keys(Checked()), ElementsAre(u"a.mov", u"c.mov"));
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"c.mov", u"a.mov"));
    EXPECT_THAT(TakeCheckMessages(), ElementsAre(true));

    // Reverses the sort by name, so d.mov is now at the top, and then brings another column to the
    // front. Row 0 is outside the selection this time, so its tick concerns d.mov alone.
    Click(Title(50));
    Drag(Title(250), Title(10));
    Click(CheckBox(0));
    EXPECT_THAT(Keys(mManager->GetSavedChecked()), ElementsAre(u"d.mov", u"c.mov", u"a.mov"));
    // Down goes on from d.mov, so clicking its box has also made it the current row.
    PressKey(KeyboardCode::Down);
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"c.mov"));
}

TEST_F(ListViewTest, ChecksAreSetByThePanelAndSurviveARefresh)
{
    ShowFiles({u"a.mov", u"b.mov", u"c.mov"}, kWithCheckBoxes);
    // Pending events are handled first, so the controls have caught up with the checks before
    // their values are counted.
    const auto countTicks = [&] {
        ProcessEvents();
        return std::ranges::count(FindAll<controls::UI_Checkbox>(*mView), true, &controls::UI_Checkbox::GetValue);
    };
    mMessages.Clear();

    mView->CheckAll();
    EXPECT_EQ(countTicks(), 3);
    // The key matches a row but the path does not, so nothing is ticked and the earlier ticks go.
    mView->SetChecked({{u"/elsewhere/a.mov", u"a.mov"}});
    EXPECT_EQ(countTicks(), 0);
    mView->SetChecked(Items({u"b.mov", u"nothing.mov"}));
    EXPECT_EQ(countTicks(), 1);
    mView->UnCheckAll(false);
    mView->UnCheckAll(true);
    mView->SetSelection(Items({u"c.mov", u"a.mov"}));
    mView->SetSelectedItemsCheck();
    // Six calls change the checks or ask for it, yet three messages come: a caller cannot expect
    // one for each call.
    EXPECT_THAT(TakeCheckMessages(), ElementsAre(true, false, true));

    // Of the two checked items a.mov has gone, so its check goes with it, and the new 0.mov starts
    // without one.
    OpenFiles({u"0.mov", u"b.mov", u"c.mov"});
    EXPECT_THAT(Keys(Checked()), ElementsAre(u"c.mov"));
    EXPECT_EQ(countTicks(), 1);

    Click(Row(1));
    SetViewActive(false);
    EXPECT_THAT(Keys(mManager->GetSavedSelection()), ElementsAre(u"b.mov"));
    // The content changes to an empty folder while the view is inactive. Coming back must not
    // revive the old rows or their boxes.
    Open(Profile().MakeFolder("empty"));
    SetViewActive(true);
    EXPECT_THAT(FindAll<controls::UI_Checkbox>(*mView), IsEmpty());
}

TEST_F(ListViewTest, ARefreshWithCheckBoxesBringsBackNothingThatWasDeselected)
{
    const Texts names{u"a.mov", u"b.mov", u"c.mov"};
    ShowFiles(names, kWithCheckBoxes);
    // With check boxes, opening a folder selects nothing, unlike in the plain list.
    EXPECT_THAT(SelectedInOrder(), IsEmpty());
    EXPECT_EQ(mSelectionCounts.back(), 0u);

    // Each pass saves a different selection and brings it back. The refresh must then find b.mov
    // alone, not a.mov from the earlier pass.
    for (const auto& name : {names[0], names[1]}) {
        mView->SetSelection(Items({name}));
        SetViewActive(false);
        SetViewActive(true);
    }
    OpenFiles(names);
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"b.mov"));

    PressKey(KeyboardCode::Escape);
    // The saved selection still dates from before Escape; restoring it here would bring b.mov
    // back.
    OpenFiles(names);
    EXPECT_THAT(SelectedInOrder(), IsEmpty());
    EXPECT_EQ(mSelectionCounts.back(), 0u);
}

TEST_F(ListViewTest, ARefreshWithCheckBoxesKeepsTheSelectionAsTheUserLeftIt)
{
    const Texts names{u"a.mov", u"b.mov", u"c.mov"};
    ShowFiles(names, kWithCheckBoxes);
    Click(Row(0));
    Click(Row(1), Modifier::Toggle);
    // Saves a.mov and b.mov together, so the changes made below differ from what was saved.
    SetViewActive(false);
    SetViewActive(true);

    Click(Row(1), Modifier::Toggle);
    // Takes the current selection and not the saved pair: first without b.mov, later with c.mov
    // added.
    OpenFiles(names);
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"a.mov"));
    EXPECT_EQ(mSelectionCounts.back(), 1u);

    Click(Row(2), Modifier::Toggle);
    OpenFiles(names);
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"a.mov", u"c.mov"));
    EXPECT_EQ(mSelectionCounts.back(), 2u);
}

// Commands

TEST_F(ListViewTest, WhatOpensDependsOnTheOpenItemMode)
{
    const Texts file{PathOf(u"a.mov")};
    const Texts folder{PathOf(u"b")};
    const Command openFile{kMenuItemID_OpenInSourceMonitor, file};
    const struct
    {
        OpenItemMode mMode;
        Texts mContainers;
        std::vector<Command> mCommands;
        // Everything opens each item twice, by double click and by key. In the other two modes the
        // folder opens once; a double-clicked file reaches the host under Containers and nothing
        // at all under FoldersOnly.
        Texts mDoubleClicked;
    } cases[] = {{OpenItemMode::Everything, {folder[0], folder[0]}, {openFile, openFile}, {}},
                 {OpenItemMode::Containers, folder, {}, file},
                 {OpenItemMode::FoldersOnly, folder, {}, {}}};

    for (const auto& [mode, containers, commands, doubleClicked] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        mConfiguration.mOpenItemMode = mode;
        ShowFiles({u"a.mov", u"b/"});
        DoubleClick(Row(0));
        PressKey(KeyboardCode::Return);
        DoubleClick(Row(1));
        PressKey(KeyboardCode::Enter);
        // Enter with Extend opens nothing, and neither does Return with both items selected: the
        // four entries expected for Everything are used up by the steps before.
        PressKey(KeyboardCode::Enter, Modifier::Extend);
        mView->OnSelectAll();
        PressKey(KeyboardCode::Return);

        EXPECT_EQ(TakeOpenedContainers(), containers);
        // Taking the records out empties them, so the next mode starts with none of this one's.
        EXPECT_EQ(std::exchange(mMenuHandler->mCommands, {}), commands);
        EXPECT_EQ(std::exchange(mDoubleClickedPaths, {}), doubleClicked);
    }
}

TEST_F(ListViewTest, MenusWorkOnTheSelectedItems)
{
    ShowFiles({u"a.mov", u"b/", u"c.mov"});
    EXPECT_FALSE(IsEnabled(&MediaBrowserViewBase::OnSelectedDirectoryStatus));
    Click(Row(2), Modifier::Toggle);
    // A right click on a selected row keeps the whole selection, so Import gets both files. On row
    // 1, which is not selected, it makes that row the selection.
    PickFromMenu([&] { RightClick(Row(2)); }, u"Import");
    mView->OnMenuEntry31004();
    PickFromMenu([&] { RightClick(Row(1)); }, u"Open");
    const Texts files{PathOf(u"a.mov"), PathOf(u"c.mov")};
    EXPECT_THAT(mMenuHandler->mCommands,
                ElementsAre(Command{kMenuItemID_Import, files}, Command{kMenuItemID_31004, files},
                            Command{kMenuItemID_OpenInSourceMonitor, {PathOf(u"b")}}));
    // No menu appears below the rows, and the click there leaves the folder selected for the
    // commands that follow.
    EXPECT_THAT(ReadMenu([&] { RightClick(Row(2).Moved(0, 100)); }), IsEmpty());

    EXPECT_TRUE(IsEnabled(&MediaBrowserViewBase::OnImportFromBrowserStatus));
    EXPECT_TRUE(IsEnabled(&MediaBrowserViewBase::OnSelectedDirectoryStatus));
    mView->OnSelectedDirectory();
    EXPECT_THAT(TakeOpenedContainers(), ElementsAre(PathOf(u"b")));
    ExpectFavoritesCommandsToReach(PathOf(u"b"));
}

TEST_F(ListViewTest, TheSelectionIsDraggedOutWhenThatIsAllowed)
{
    // Stands in for the host's part of a drag by putting the selected paths into the data that is
    // sent.
    SetSelectionDragSharedFxn(vyrcore::MakeCallback<SelectionDragFxn>(
        [](auto& sendData, auto& dragData, auto, auto*) { sendData.SetFilePaths(dragData.GetPaths()); }));
    const auto dragTwoRows = [&] {
        ShowFiles({u"a.mov", u"b.mov", u"c.mov"});
        Click(Row(2), Modifier::Toggle);
        // Row 0 is selected from the opening and row 2 was added. The press on row 0 must not drop
        // row 2, or just one path would be dragged.
        return CatchDrag([&] { Drag(Row(0), Row(0, 300)); });
    };

    const auto drag = dragTwoRows();
    ASSERT_TRUE(drag);
    EXPECT_THAT(drag->mFilePaths, ElementsAre(PathOf(u"a.mov"), PathOf(u"c.mov")));
    EXPECT_THAT(SelectedInOrder(), ElementsAre(u"a.mov", u"c.mov"));

    mConfiguration.mAllowDrag = false;
    EXPECT_FALSE(dragTwoRows());
}

TEST_F(ListViewTest, ThePanelMayBeClosedFromWithinAClick)
{
    ShowFiles({u"a.mov", u"b.mov"}, kWithCheckBoxes);
    const auto parent = MakeRef<ui::UI_SubView>();
    parent->UI_Show(true);
    ShowInWindow(parent);
    parent->ChildPushBack(mView);
    ProcessEvents();
    // Watches the view without keeping it alive, so a null result shows that it was really
    // destroyed.
    const ui::WeakNodePtr view(mView.get());
    mView->SetMediaSelectionChangedCallback([&](unsigned) {
        mManager->WithdrawHandlers();
        // Emptying mView first leaves a temporary reference that lasts until the statement ends,
        // so the view still exists while it is being removed.
        std::exchange(mView, nullptr)->UI_RemoveFromParent();
    });

    // The click on the box also changes the selection, which is what calls the callback and closes
    // the panel in the middle of the event.
    Click(CheckBox(1));
    EXPECT_EQ(view.Get(), nullptr);
    EXPECT_THAT(parent->GetChildren(), IsEmpty());
}

// Looks

TEST_F(ListViewTest, AThumbnailIsShownWhenItArrives)
{
    mProvider.Hold(ScriptedProvider::Read::Thumbnail);
    ShowFiles({u"a.mov", u"b/"});
    const auto background = ui::GetColor(ui::ColorID::ContentBackground);
    // Taken while the thumbnails are held back, so any loss of background afterwards is due to
    // their arrival.
    const auto before = TakePicture(Tree());

    mProvider.ReleaseAll(ScriptedProvider::Read::Thumbnail);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !!mManager->GetCachedThumbnail(u"b"); }));
    EXPECT_LT(TakePicture(Tree()).Count(background), before.Count(background));
    EXPECT_EQ(mProvider.GetRequests(ScriptedProvider::Read::Thumbnail).at(0).mSize, (KRB::ParamDimension{24, 16}));
}

TEST_F(ListViewTest, TheCardProviderIsAskedForLargerThumbnails)
{
    ScriptedProvider card(ScriptedProvider::Describe(PVD::kP2ProviderID));
    card.SetItems(u"/p2", ScriptedProvider::Files(u"/p2", {u"a.mxf"}));
    ShowList();
    Open(u"/p2");
    ASSERT_TRUE(ProcessEventsUntil([&] { return !!mManager->GetCachedThumbnail(u"a.mxf"); }));
    EXPECT_EQ(card.GetRequests(ScriptedProvider::Read::Thumbnail).at(0).mSize, (KRB::ParamDimension{48, 32}));
    // The provider is local and goes before the fixture does, so the panel that uses it is closed
    // here.
    ClosePanel();
}

TEST_F(ListViewTest, TheRowHeightFollowsTheProvidersThumbnails)
{
    // Without thumbnails a row is 12 high, or 17 when it needs room for a number; thumbnails of 16
    // make it 23.
    const std::tuple<unsigned, bool, float> cases[] = {{0, false, 12}, {0, true, 17}, {16, false, 23}};
    for (const auto& [thumbnailHeight, numbered, rowHeight] : cases) {
        mProvider.SetMaximumThumbnailHeight(thumbnailHeight);
        mConfiguration.mShowNumberedSequence = numbered;
        ShowFiles({u"a.mov"});
        EXPECT_EQ(Tree().GetRow(0)->GetCellRect(0).height, rowHeight);
    }
}

TEST_F(ListViewTest, TheTreeControlShowsAndReportsItsFocus)
{
    ShowFiles({u"a.mov", u"b.mov"});
    std::vector<bool> reports;
    const auto callback = vyrcore::MakeCallback<void(bool)>([&](bool has) { reports.push_back(has); });
    Tree().AddFocusChangedCallback(callback);
    PressKey(KeyboardCode::Down, Modifier::Toggle);
    // Four columns of 170 end at 680, so 750 is clear of any text and shows the row's own colour.
    // Down with Toggle leaves row 0 selected and row 1 not.
    EXPECT_EQ(PixelAt(Row(0, 750)), ui::GetColor(ui::ColorID::SelectedRow));
    EXPECT_EQ(PixelAt(Row(1, 750)), ui::GetColor(ui::ColorID::ContentBackground));
    EXPECT_EQ(PixelAt({Tree(), {0, 300}}), ui::GetColor(ui::ColorID::Divider));

    // Moves the focus from the tree to the view around it, which changes the row's colour and is
    // reported as false. SelectMediaView gives it back and adds the true.
    mView->UI_GainKeyboardFocus(ui::FocusReason::Program);
    ProcessEvents();
    EXPECT_EQ(PixelAt(Row(0, 750)), ui::GetColor(ui::ColorID::SelectedRowWithoutFocus));
    mView->SelectMediaView();
    EXPECT_THAT(reports, ElementsAre(false, true));
    // The callback refers to the local list of reports and is shared with the tree, so it is
    // emptied before the test ends.
    callback->clear();

    // The list does not accept the files, yet the cursor shows that a drop is allowed until the
    // drag ends.
    EXPECT_FALSE(DragFilesOver(Row(0), {u"/x.mov"}));
    EXPECT_EQ(ui::UI_NodeManager::Get().GetResourceManager().GetDisplayedCursor(), ui::Cursor::DropAllowed);
    EXPECT_FALSE(EndFileDrag(true));
    EXPECT_EQ(ui::UI_NodeManager::Get().GetResourceManager().GetDisplayedCursor(), ui::Cursor::Default);
}

TEST_F(ListViewTest, BlanksAroundACellsTextAreNotDrawn)
{
    SaveColumnSettings({{u"scripted", {{PVD::kNameField, 170}}}});
    // Empty frames keep thumbnails out of the pictures, which must differ by nothing but the name.
    mProvider.SetThumbnails([](auto&) { return TXV::VideoFrameRef(); });
    ShowList();
    const auto pictureOf = [&](const UTF16String& name) {
        OpenFiles({name});
        return TakePicture(Tree());
    };
    EXPECT_TRUE(pictureOf(u" \t a\t") == pictureOf(u"a"));
    // A name made of blanks must not match a visible one, so equal pictures above do mean equal
    // text.
    EXPECT_FALSE(pictureOf(u" \t") == pictureOf(u"a"));
}

// A pass over the rows or the selection for each row would outlast the test's time limit.
TEST_F(ListViewTest, AHundredThousandItemsAreSelectedCheckedAndRefreshed)
{
    constexpr unsigned kCount = 100'000;
    Texts names;
    for (unsigned number = 0; number < kCount; ++number)
        names.push_back(vyrcore::ToDecimalString(number) + u".mov");
    // Both options add work for each selected item: folders have to be left out of the count and
    // files have to be numbered.
    mConfiguration.mAllowFolderSelection = false;
    mConfiguration.mShowNumberedSequence = true;
    ShowFiles(names, kWithCheckBoxes);

    mView->SetSelection(Items(names));
    EXPECT_EQ(mSelectionCounts.back(), kCount);
    // The row belongs to the selection, so one click checks every item in it.
    Click(CheckBox(3));
    EXPECT_EQ(mManager->GetSavedChecked().size(), kCount);
    // Box controls exist for a small number of rows, not for all the items.
    EXPECT_LT(FindAll<controls::UI_Checkbox>(*mView).size(), 50u);

    // Half of the items go in one refresh, and the checks of the other 50,000 must remain.
    names.resize(kCount / 2);
    OpenFiles(names);
    EXPECT_EQ(Checked().size(), kCount / 2);
}

} // namespace
