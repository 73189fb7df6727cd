/*
 * Works the modal column editor with simulated clicks and keys and checks what it writes back into
 * the provider records. Strings such as "ABc" stand for columns in that order, the capitals being
 * shown, so a test can state its start and its outcome in a few letters. `Edit` runs the dialog
 * and notes its root for the control lookups, which belong inside the callback it is given.
 * Outcomes are read from `mRecords` afterwards.
 */
#include "views/list/EditMediaBrowserColumnsDialog.h"

#include "support/Printers.h"
#include "support/Window.h"

namespace support {
namespace {

using namespace vyrmediabrowser;
using namespace vyrui::controls;
using vyrui::RectF;
using vyrui::ui::UI_Node;

/// A column for each letter, which is shown when it is a capital.
std::vector<ColumnRecord> Columns(std::string_view letters)
{
    std::vector<ColumnRecord> columns;
    for (const char letter : letters) {
        // The label is a capital either way, so "b" and "B" give the same column and differ only
        // in being shown. For "b" that is `field B`, `B`, 66 (the code of the capital) and false.
        const UTF16String label(1, static_cast<char16_t>(std::toupper(letter)));
        columns.push_back({u"field " + label, label, static_cast<float>(label.front()), std::isupper(letter) != 0});
    }
    return columns;
}

class EditColumnsDialogTest : public WindowTest
{
protected:
    EditColumnsDialogTest() { ShowInWindow(mParent); }

    /// What `Run` answers after the user has done `edit`.
    bool Edit(const UTF16String& currentProvider, const Action& edit)
    {
        bool confirmed = false;
        const auto run = [&] {
            confirmed = EditMediaBrowserColumnsDialog::Run(mParent.get(), mRecords, currentProvider);
        };
        EXPECT_TRUE(DriveDialog(run, [&](UI_Node& dialog) {
            // Has to come before `edit`, since `Control`, `List` and `Popup` dereference this
            // pointer. It isn't reset when the dialog has gone.
            mDialog = &dialog;
            edit();
        }));
        return confirmed;
    }

    UI_Node& Control(std::string_view id) const { return FindByID(*mDialog, id); }
    UI_ListBox& List() const { return Find<UI_ListBox>(*mDialog); }
    UI_Popup& Popup() const { return Find<UI_Popup>(*mDialog); }

    // The middle of the row: with rows 20 high, row 2 is hit at y = 50. The first item's height
    // stands for all, so the list must not be empty.
    Spot InRow(int row, float x) const { return {List(), {x, (row + 0.5f) * List().GetItem(0)->GetHeight()}}; }
    void ClickRow(int row, Modifiers modifiers = {}) { Click(InRow(row, 150), modifiers); }
    // At x = 11 a click toggles whether the column is shown; at 150, as in `ClickRow`, it changes
    // the selection.
    void ClickCheckBox(int row) { Click(InRow(row, 11)); }
    void ChooseProvider(UTF16View name)
    {
        PickFromMenu([&] { Click(Popup()); }, name);
    }

    const std::vector<ColumnRecord>& ColumnsOf(UTF16View provider) const
    {
        // The result of the search is dereferenced unchecked, so `provider` must be an id in
        // `mRecords`.
        return std::ranges::find(mRecords, provider, &ProviderColumnsRecord::mProviderId)->mColumns;
    }

    const vyrui::ui::UI_NodePtr mParent = vyrcore::utility::MakeRef<vyrui::ui::UI_SubView>();
    // Sorted neither by id nor by name, so that a menu left in the order of the records would be
    // noticed.
    std::vector<ProviderColumnsRecord> mRecords{
        {u"z", u"Zeta", Columns("ABc")}, {u"a", u"alpha", Columns("De")}, {u"b", u"Beta", Columns("F")}};
    UI_Node* mDialog = nullptr;
};

TEST_F(EditColumnsDialogTest, ShowsNothingWithoutRecordsOrParent)
{
    std::vector<ProviderColumnsRecord> none;
    EXPECT_FALSE(DriveDialog(
        [&] {
            EXPECT_FALSE(EditMediaBrowserColumnsDialog::Run(mParent.get(), none, u"a"));
            EXPECT_FALSE(EditMediaBrowserColumnsDialog::Run(nullptr, mRecords, u"a"));
        },
        [](UI_Node&) {}));
}

TEST_F(EditColumnsDialogTest, ListsTheProvidersByNameAndStartsAtTheCurrentOne)
{
    Edit(u"z", [&] {
        // Capitals sort before small letters, which puts "alpha" last.
        EXPECT_EQ(ReadMenu([&] { Click(Popup()); }),
                  (std::vector<MenuItem>{{u"Beta"}, {u"Zeta", true, true}, {u"alpha"}}));
        EXPECT_EQ(List().Size(), 3);
    });
    // Ids are matched by case: "Z" finds no provider, and the dialog starts at the first in the
    // menu.
    Edit(u"Z", [&] { EXPECT_EQ(Popup().GetValueString(), u"Beta"); });
}

TEST_F(EditColumnsDialogTest, OnlyOKAndReturnConfirm)
{
    // With the focus on Cancel, Return must press that button and not confirm as it does
    // otherwise.
    const auto returnOnCancel = [&] {
        Control("cancelButton").UI_GainKeyboardFocus(vyrui::ui::FocusReason::Keyboard);
        PressKey(KeyboardCode::Return);
    };
    const std::pair<Action, bool> cases[] = {
        {[&] { Click(Control("okButton")); }, true},
        {[&] { PressKey(KeyboardCode::Return); }, true},
        {[&] { Click(Control("cancelButton")); }, false},
        {[&] { PressKey(KeyboardCode::Escape); }, false},
        {returnOnCancel, false},
        {[&] { CloseWindow(); }, false},
    };
    for (const auto& [close, confirms] : cases) {
        // Made anew for each case, since a confirmed one has changed them.
        mRecords = {{u"z", u"Zeta", Columns("ABc")}};
        const bool confirmed = Edit(u"z", [&, &close = close] {
            ClickCheckBox(0);
            ClickCheckBox(2);
            close();
        });
        EXPECT_EQ(confirmed, confirms);
        EXPECT_EQ(ColumnsOf(u"z"), Columns(confirms ? "aBC" : "ABc"));
    }
}

TEST_F(EditColumnsDialogTest, TheSelectedRowMovesAndWrapsAround)
{
    const struct
    {
        const char* mBefore;
        // Toggled on top of the first row, which starts out selected. {2, 0} adds the third row
        // and drops the first, so that "c" alone moves: up gives "AcB", and down wraps it to the
        // top, "cAB".
        std::vector<int> mToggledRows;
        std::vector<const char*> mButtons;
        const char* mAfter;
    } cases[] = {
        {"ABc", {}, {"movedown"}, "BAc"},       {"ABc", {}, {"movedown", "movedown"}, "BcA"},
        {"ABc", {}, {"moveup"}, "BcA"},         {"ABc", {2, 0}, {"moveup"}, "AcB"},
        {"ABc", {2, 0}, {"movedown"}, "cAB"},   {"ABc", {1}, {"movedown"}, "ABc"}, // Two are selected.
        {"ABc", {0}, {"movedown"}, "BAc"},                                         // The last selected row stays so.
        {"A", {}, {"movedown", "moveup"}, "A"},
    };
    for (const auto& move : cases) {
        mRecords = {{u"z", u"Zeta", Columns(move.mBefore)}};
        Edit(u"z", [&] {
            for (const int row : move.mToggledRows)
                ClickRow(row, Modifier::Toggle);
            for (const char* button : move.mButtons)
                Click(Control(button));
            Click(Control("okButton"));
        });
        // `move` refers into the array, so the difference of the pointers is the index of the
        // case.
        EXPECT_EQ(ColumnsOf(u"z"), Columns(move.mAfter)) << "case " << &move - cases;
    }
}

TEST_F(EditColumnsDialogTest, EditsSurviveASwitchOfProviderUnlessNoColumnIsLeft)
{
    EXPECT_TRUE(Edit(u"z", [&] {
        Click(Control("movedown"));
        ChooseProvider(u"alpha");
        // Hides "D", the one column of alpha that was shown. With none left, OK is disabled and
        // Return must not close the dialog either.
        ClickCheckBox(0);
        EXPECT_TRUE(Control("okButton").UI_IsDisabled());
        PressKey(KeyboardCode::Return);

        ChooseProvider(u"Zeta");
        // The move made "BAc" of Zeta before the switch, so the first row is now "B", and hiding
        // it gives "bAc".
        ClickCheckBox(0);
        Click(Control("okButton"));
    }));
    EXPECT_EQ(ColumnsOf(u"z"), Columns("bAc"));
    EXPECT_EQ(ColumnsOf(u"a"), Columns("De"));
}

TEST_F(EditColumnsDialogTest, ALargerDialogHasALargerList)
{
    Edit(u"z", [&] {
        std::map<std::string_view, RectF> expected;
        for (const auto* id : {"okButton", "cancelButton", "moveup", "movedown"})
            (expected[id] = Control(id).UI_GetFrameF()).x += 30;
        expected["providersPopup"] = Popup().UI_GetFrameF();
        const RectF list = List().UI_GetFrameF();
        // The height counts from 391 and not from `list.height`, so the list has to end up exactly
        // 431 high.
        expected["columnsList"] = {list.x, list.y, list.width + 30, 391 + 40};

        ResizeDialog(30, 40);
        for (const auto& [id, frame] : expected)
            EXPECT_EQ(Control(id).UI_GetFrameF(), frame) << id;
    });
}

} // namespace
} // namespace support
