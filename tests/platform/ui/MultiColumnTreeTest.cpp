/*
 * Drives a multi-column tree in a window with simulated clicks, drags, wheel turns and keys, and
 * checks what it selects, sorts, opens, scrolls and reports. The fixture's callbacks tie rows to
 * names, note where a row's first cell was last drawn and record which rows lost the selection.
 * On() turns a name into a spot to click from that drawn cell, so a row must be added and shown
 * before a test can aim at it. The last tests cover callbacks that remove rows or the tree itself,
 * and the cost of 100,000 rows.
 */
#include "support/Window.h"

#include <vyrui/controls/Checkbox.h>
#include <vyrui/controls/MultiColumnTree.h>

#include <map>

namespace {

using namespace support;
using namespace vyrui;
using namespace vyrui::controls;
using testing::ElementsAre;
using testing::IsEmpty;
using vyrcore::utility::MakeRef;

using Names = std::vector<std::string>;

constexpr int kRowHeight = 20;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

class Header : public UI_MultiColumnTreeHeaderRow
{
public:
    using UI_MultiColumnTreeHeaderRow::UI_MultiColumnTreeHeaderRow;

private:
    void SetColumnResizeCursor() override
    {
        ui::UI_NodeManager::Get().GetResourceManager().DisplayCursor(ui::Cursor::ResizeColumn);
    }
};

/// Holds the tree, and notes the keys that the tree leaves to it.
class Parent : public ui::UI_SubView
{
public:
    bool UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event) override
    {
        if (event.GetType() == ui::KeyboardEventType::KeyDown)
            mKeys.push_back(event.GetKeyboardCode());
        return true;
    }

    std::vector<KeyboardCode> mKeys;
};

/// Column 0 shows a row's name, and column 1 its length.
class TreeTest : public WindowTest
{
protected:
    // The callbacks look rows up with at(), which throws for a row that is not in mNames, so rows
    // have to come from Add() before the tree sorts or draws them.
    TreeTest()
    {
        mTree->SetSupportMultipleSelections(true);
        mTree->SetWantsKeyboardFocus(true);
        mTree->SetRowsSelectionChangedCallback([this](const TreeRows& lost) { mLosses.push_back(NamesOf(lost)); });
        mTree->SetCellSortDataFunction([this](const TreeRowPtr& row, unsigned position) {
            ++mKeysFetched;
            const auto& name = mNames.at(row);
            // The header may have moved the columns, so the position on screen is translated to
            // the column shown there. Without a header every position gives the name.
            const bool isName = !mTree->GetHeaderRow() || mTree->GetHeaderRow()->GetColumnAt(position) == 0;
            return isName ? vyrcore::ToUTF16(name) : vyrcore::ToDecimalString(std::ssize(name));
        });
        mTree->SetDrawCellOfRowCallback([this](auto*, const TreeRowPtr& row, unsigned position, const RectF& cell) {
            if (position == 0)
                mDrawnCells[mNames.at(row)] = cell;
        });
    }

    void Show()
    {
        mTree->UI_SetLocalRectF({0, 0, kWidth, kHeight});
        mTree->UI_Show(true);
        mParent->ChildPushBack(mTree);
        mParent->UI_Show(true);
        ShowInWindow(mParent, kWidth, kHeight);
    }

    // Adding a name again points mRows at the new row, while mNames keeps both. The maps also hold
    // on to rows that the tree has removed, so tests can still ask about those.
    TreeRowPtr Add(const std::string& name, const TreeRowPtr& parent = nullptr)
    {
        const auto row = mTree->CreateAndAppendRow(parent, RowState::Closed);
        mNames[row] = name;
        return mRows[name] = row;
    }

    void ShowRows(const Names& names)
    {
        for (const auto& name : names)
            Add(name);
        Show();
    }

    static Names Numbers(int count)
    {
        Names names;
        for (int number = 0; number < count; ++number)
            names.push_back(std::to_string(number));
        return names;
    }

    Header& AddHeader()
    {
        const auto header = MakeRef<Header>(*mTree);
        mTree->SetNumberOfColumns(2);
        mTree->SetHeaderRow(header);
        header->SetColumnWidth(0, 150);
        header->SetColumnWidth(1, 100);
        return *header;
    }

    /// Where the row was last drawn, `x` from the start of its first cell.
    Spot On(const std::string& name, float x = 40)
    {
        // Painting must catch up first, or the cell would be from before the latest change. A row
        // that has left the screen keeps its old cell here, and one never drawn makes at() throw.
        ProcessEvents();
        const RectF cell = mDrawnCells.at(name);
        // Cells are counted from the header's lower edge, or from 1 below the top when there is no
        // header. Without one, a cell at y 40 gives 1 + 40 + 10 = 51, the middle of its row.
        const float top = mTree->GetHeaderRow() ? mTree->GetHeaderRow()->UI_GetFrameF().Bottom() : 1;
        return {*mTree, {cell.x + x, top + cell.y + cell.height / 2}};
    }

    Names NamesOf(const TreeRows& rows) const
    {
        Names names;
        for (const auto& row : rows)
            names.push_back(mNames.at(row));
        return names;
    }
    Names Selected() const { return NamesOf(mTree->GetSelectedRows()); }
    Names Opened() const { return NamesOf(mTree->GetOpenedRows()); }

    boost::intrusive_ptr<Parent> mParent = MakeRef<Parent>();
    boost::intrusive_ptr<UI_MultiColumnTree> mTree = MakeRef<UI_MultiColumnTree>(1, kRowHeight);
    std::map<TreeRowPtr, std::string> mNames;
    std::map<std::string, TreeRowPtr> mRows;
    std::map<std::string, RectF> mDrawnCells;
    // One entry for each call of the selection callback, empty when the change took no row away.
    std::vector<Names> mLosses;
    std::size_t mKeysFetched = 0;
};

TEST_F(TreeTest, ClicksSelectInOrderAndReportTheRowsThatLostTheSelection)
{
    ShowRows({"a", "b", "c", "d", "e"});
    Click(On("d"));
    // Extends upwards from d, so c comes before b: the order follows the way from the first row,
    // not the order on screen.
    Click(On("b"), Modifier::Extend);
    EXPECT_THAT(Selected(), ElementsAre("d", "c", "b"));
    EXPECT_EQ(PixelAt(On("c", 200)), ui::GetColor(ui::ColorID::SelectedRow));

    Click(On("c"), Modifier::Toggle);
    Click(On("a"), Modifier::Toggle);
    EXPECT_THAT(Selected(), ElementsAre("d", "b", "a"));

    Click(On("b"));
    // The second click changes nothing and so adds no entry to mLosses.
    Click(On("b"));
    // Row e has its middle 90 below the first row's top, and the five rows end at 100, so 100
    // further down is empty space and clears the selection.
    Click(On("e").Moved(0, 100));
    EXPECT_THAT(mLosses, ElementsAre(Names{}, Names{}, Names{"c"}, Names{}, Names{"d", "a"}, Names{"b"}));
}

TEST_F(TreeTest, SelectModeTogglesAndSingleSelectionNeverGrows)
{
    ShowRows({"a", "b", "c"});
    mTree->SetSupportDeselectAllOnEmptyTreeClick(false);
    mTree->SetInSelectMode(true);
    for (const auto* name : {"c", "a", "b", "a"})
        Click(On(name));
    Click(On("c").Moved(0, 100));
    EXPECT_THAT(Selected(), ElementsAre("c", "b"));

    mTree->SetInSelectMode(false);
    mTree->SetSupportMultipleSelections(false);
    // With single selection only the end is checked: Down has moved on to b without keeping a, and
    // SelectAllRows() leaves that alone.
    Click(On("a"), Modifier::Extend);
    Click(On("a"), Modifier::Toggle);
    PressKey(KeyboardCode::Down, Modifier::Extend);
    mTree->SelectAllRows();
    EXPECT_THAT(Selected(), ElementsAre("b"));
}

TEST_F(TreeTest, APressOnASelectedRowLeavesTheSelectionForADrag)
{
    std::vector<Names> drags;
    mTree->SetSelectedRowsBeingDraggedCallback([&](auto&) {
        drags.push_back(Selected());
        return true;
    });
    ShowRows({"a", "b", "c"});
    mTree->SelectAllRows();

    // The callback must still see all three rows, so the press that begins the drag may not reduce
    // the selection to b.
    Drag(On("b"), On("b", 120));
    EXPECT_THAT(drags, ElementsAre(Names{"a", "b", "c"}));
    EXPECT_EQ(mTree->CountSelectedRows(), 3u);

    // Moving by 2, from 40 to 42, is too little for a drag, so this counts as a click and selects
    // b alone.
    Drag(On("b"), On("b", 42));
    EXPECT_EQ(drags.size(), 1u);
    EXPECT_THAT(Selected(), ElementsAre("b"));
}

TEST_F(TreeTest, KeysMoveTheSelectionAndKeepItOnScreen)
{
    ShowRows(Numbers(100));
    Click(On("1"));
    PressKey(KeyboardCode::Down, Modifier::Extend);
    PressKey(KeyboardCode::Down, Modifier::Extend);
    PressKey(KeyboardCode::Up, Modifier::Extend);
    EXPECT_THAT(Selected(), ElementsAre("1", "2"));

    // A page moves 14 rows, from 2 to 16 and from 99 to 85. Down on the last row and Up on the
    // first stay where they are.
    const std::pair<KeyboardCode, std::string> steps[] = {{KeyboardCode::PageDown, "16"}, {KeyboardCode::End, "99"},
                                                          {KeyboardCode::Down, "99"},     {KeyboardCode::PageUp, "85"},
                                                          {KeyboardCode::Home, "0"},      {KeyboardCode::Up, "0"}};
    for (const auto& [key, name] : steps) {
        PressKey(key);
        EXPECT_THAT(Selected(), ElementsAre(name));
        EXPECT_EQ(PixelAt(On(name)), ui::GetColor(ui::ColorID::SelectedRow)) << name;
    }

    const std::vector others{KeyboardCode::Left, KeyboardCode::Right, KeyboardCode::Return, KeyboardCode::Escape};
    for (const auto key : others)
        PressKey(key);
    // This also shows that the tree kept the earlier keys to itself, even Down and Up at the ends,
    // where nothing could move.
    EXPECT_EQ(mParent->mKeys, others);
}

TEST_F(TreeTest, TheHeaderSortsResizesAndMovesColumns)
{
    auto& header = AddHeader();
    ShowRows({"bb", "C", "aa", "d"});
    const auto title = [&](float x) { return Spot(header, {x, 10}); };

    mTree->SortTree();
    EXPECT_THAT(Opened(), ElementsAre("aa", "bb", "C", "d"));
    Click(title(50));
    EXPECT_THAT(Opened(), ElementsAre("d", "C", "bb", "aa"));
    EXPECT_FALSE(header.IsSortDirectionAscending());
    // Both clicks count. The first sorts by length ascending, giving d, C, bb, aa, and the second
    // turns the lengths round but keeps ties in order, giving bb, aa, d, C.
    DoubleClick(title(200));
    EXPECT_THAT(Opened(), ElementsAre("bb", "aa", "d", "C")) << "longest first, and ties as they were";
    EXPECT_THAT(Selected(), IsEmpty());

    Hover(title(150));
    EXPECT_EQ(ui::UI_NodeManager::Get().GetResourceManager().GetDisplayedCursor(), ui::Cursor::ResizeColumn);
    Drag(title(150), title(180));
    EXPECT_EQ(header.GetColumnWidth(0), 180);

    Drag(title(230), title(10));
    EXPECT_EQ(header.GetColumnAt(0), 1u);
    EXPECT_EQ(header.GetIndexOfColumn(0), 1u);
    EXPECT_EQ(mDrawnCells.at("d").Right(), 100);

    header.SetStringSortingCallback(vyrcore::MakeCallback<bool(const UTF16String&, const UTF16String&)>(std::less()));
    // The names now lie from 100 to 280. A newly chosen column starts ascending, and std::less
    // compares code units, so C comes before aa.
    Click(title(200));
    EXPECT_THAT(Opened(), ElementsAre("C", "aa", "bb", "d"));

    // Whoever gave the comparison may take it back while it compares, and it still finishes the sort.
    const auto takenBack = [&](const UTF16String& a, const UTF16String& b) {
        header.SetStringSortingCallback(nullptr);
        return a < b;
    };
    header.SetStringSortingCallback(vyrcore::MakeCallback<bool(const UTF16String&, const UTF16String&)>(takenBack));
    Click(title(200));
    EXPECT_THAT(Opened(), ElementsAre("d", "bb", "aa", "C"));

    auto& next = AddHeader();
    ProcessEvents();
    Click(Spot(next, {50, 10}));
    EXPECT_THAT(Opened(), ElementsAre("d", "C", "bb", "aa")) << "a new header starts afresh";
}

TEST_F(TreeTest, TrianglesAndDoubleClicksOpenAndCloseRows)
{
    Names changes;
    mTree->SetAllowChildren(true);
    mTree->SetRowOpenStateChangedCallback(
        [&](const TreeRowPtr& row, bool open) { changes.push_back((open ? "+" : "-") + mNames.at(row)); });
    Add("child", Add("parent"));
    // The row claims a child without having one, so it can be opened although no row appears below
    // it.
    mTree->SetRowHasCustomChild(Add("unread"), true);
    ShowRows({"leaf"});

    Click(On("parent", -8));
    EXPECT_THAT(Opened(), ElementsAre("parent", "child", "unread", "leaf"));
    EXPECT_GT(mDrawnCells.at("child").x, mDrawnCells.at("parent").x);
    EXPECT_THAT(Selected(), IsEmpty());
    DoubleClick(On("unread"));
    DoubleClick(On("leaf"));

    Click(On("child"));
    mTree->OpenRow(mRows["parent"]);
    mTree->CloseRow(mRows["parent"]);
    EXPECT_THAT(changes, ElementsAre("+parent", "+unread", "-parent"));
    EXPECT_THAT(Selected(), ElementsAre("child"));
    // A row under a closed parent stays selected but has no index, and Down goes on from it to the
    // row after the parent.
    EXPECT_EQ(mTree->GetRowIndex(mRows["child"]), std::nullopt);
    PressKey(KeyboardCode::Down);
    EXPECT_THAT(Selected(), ElementsAre("unread"));
}

TEST_F(TreeTest, CellViewsFollowTheirRowsAndExistOnlyOnScreen)
{
    mTree->SetRowVisibilityChangedCallback([&](const TreeRowPtr& row) {
        if (auto* cellView = row->GetCellView(0)) {
            const auto box = MakeRef<UI_Checkbox>();
            box->UI_SetLocalRectF({0, 3, 14, 14});
            box->UI_SetNodeID(mNames.at(row));
            box->UI_Show(true);
            cellView->ChildPushBack(box);
        }
    });
    ShowRows(Numbers(1000));
    EXPECT_EQ(FindAll<UI_Checkbox>(*mTree).size(), 15u);

    Wheel(On("3"), -10);
    EXPECT_FALSE(mTree->IsRowVisible(mRows["3"]));
    EXPECT_FALSE(mRows["3"]->HasCellViews());

    mTree->ScrollRowIntoView(mRows["500"]);
    // 7 across, in the middle of the row, is the centre of the box, which takes the click for
    // itself. The 40 across used for 496 misses the box and selects the row.
    Click(On("495", 7));
    EXPECT_TRUE(dynamic_cast<UI_Checkbox&>(FindByID(*mTree, "495")).GetValue());
    EXPECT_THAT(Selected(), IsEmpty());
    Click(On("496"));
    EXPECT_THAT(Selected(), ElementsAre("496"));
    // A view that starts part way down a row can touch one row more than the 15 that fit.
    EXPECT_LE(FindAll<UI_Checkbox>(*mTree).size(), 16u);
}

TEST_F(TreeTest, ChangesKeepTheScrollPositionUntilAllRowsGo)
{
    mTree->SetColumnWidth(0, 2 * kWidth);
    for (const auto& name : Numbers(100))
        Add(name);
    mTree->ScrollRowIntoView(mRows["99"]);
    Show();
    Click(On("99"));
    EXPECT_THAT(Selected(), ElementsAre("99")) << "the horizontal scroll bar must not cover it";
    Click(Spot(*mTree, {kWidth - 40, kHeight - 5}));
    EXPECT_LT(mDrawnCells.at("99").x, -100);

    const RectF before = mDrawnCells.at("95");
    // Row 95 lies above both row changes, and widening the column only adds to its right, so its
    // cell may not move.
    Add("more");
    mTree->RemoveRow(mRows["98"]);
    mTree->SetColumnWidth(0, 3 * kWidth);
    ProcessEvents();
    EXPECT_EQ(mDrawnCells.at("95").x, before.x);
    EXPECT_EQ(mDrawnCells.at("95").y, before.y);

    mTree->RemoveAllRows();
    for (const auto& name : Numbers(100))
        Add(name);
    ProcessEvents();
    EXPECT_TRUE(mTree->IsRowVisible(mRows["0"]));
}

TEST_F(TreeTest, CallbacksMayRemoveRowsOrDropTheTree)
{
    mTree->SetAllowChildren(true);
    Add("child", Add("a"));
    ShowRows({"b", "c"});
    // Opening is the first effect of the double click and removes the row, so the double-click
    // callback must not follow. The child goes with its parent.
    mTree->SetRowOpenStateChangedCallback([&](const TreeRowPtr& row, bool) { mTree->RemoveRow(row); });
    mTree->SetRowDoubleClickedCallback([](auto&) { ADD_FAILURE() << "the row has gone"; });
    DoubleClick(On("a"));
    EXPECT_THAT(Opened(), ElementsAre("b", "c"));
    EXPECT_THAT(mLosses, ElementsAre(Names{}));

    mTree->SelectRow(mRows["child"], SelectionChange::Replace);
    EXPECT_EQ(mTree->CreateAndAppendRow(mRows["a"], RowState::Open), nullptr);
    EXPECT_THAT(Selected(), IsEmpty());

    const ui::WeakNodePtr weak(mTree.get());
    // The exchange moves the fixture's reference into a temporary, so the last one goes at the end
    // of this statement, while the tree is still calling back.
    mTree->SetRowsSelectionChangedCallback([&](auto&) { std::exchange(mTree, nullptr)->UI_RemoveFromParent(); });
    Click(On("c"));
    EXPECT_EQ(weak.Get(), nullptr);
    EXPECT_EQ(mRows["c"]->GetCellRect(0), RectF());
}

// A pass over the rows for each row would outlast the test's time limit.
TEST_F(TreeTest, AHundredThousandRowsAreSortedSelectedAndRemovedOneByOne)
{
    constexpr int kCount = 100'000;
    ShowRows(Numbers(kCount));
    mTree->SortTree();
    // The whole sort fetches one key for each row, not one for each comparison.
    EXPECT_EQ(mKeysFetched, kCount);
    EXPECT_EQ(mTree->GetRow(2), mRows["10"]);

    const auto rows = mTree->GetOpenedRows();
    for (const auto& row : rows) {
        mTree->SelectRow(row, SelectionChange::Add, Notification::Suppress);
        ASSERT_EQ(mTree->GetRow(*mTree->GetRowIndex(row)), row);
    }
    // The rows were selected in order, so asking from position 99,999 on gives just the last.
    EXPECT_EQ(mTree->GetSelectedRows(kCount - 1), TreeRows{rows.back()});

    for (const auto& row : rows)
        mTree->RemoveRow(row);
    ProcessEvents();
    EXPECT_EQ(mTree->CountRows() + mTree->CountSelectedRows(), 0u);
    EXPECT_LT(mDrawnCells.size(), 50u);
}

} // namespace
