/*
 * Drives controls in a real window with simulated mouse and keyboard input, and checks their
 * values, notices, menus and pictures. Add puts a control under mRoot and, where the control can
 * report changes, makes each report raise mChanges; tests compare that count with what the user
 * did. Menus block the code that opens them, so tests pass the opening click or key as an action
 * to helpers that deal with the menu. The last tests build a dialog from a layout script and read
 * its frames, or the error that refuses it.
 */
#include "support/Printers.h"
#include "support/Window.h"

#include <vyrcore/Error.h>
#include <vyrui/Theme.h>
#include <vyrui/controls/Checkbox.h>
#include <vyrui/controls/ProgressBar.h>
#include <vyrui/controls/SearchBox.h>
#include <vyrui/controls/Slider.h>
#include <vyrvindl/Vindl.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <gmock/gmock.h>

#include <sstream>

namespace support {
namespace {

using namespace std::chrono_literals;
using namespace vyrui;
using namespace vyrui::controls;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using vyrcore::utility::MakeRef;

class ControlsTest : public WindowTest
{
protected:
    ControlsTest() { ShowInWindow(mRoot, 400, 300); }

    /// Only the window holds it.
    template <class Control, class... Arguments>
    Control& Add(const RectF& frame, Arguments... arguments)
    {
        const auto control = MakeRef<Control>(arguments...);
        control->UI_SetLocalRectF(frame);
        control->UI_Show(true);
        // Nodes that have no such function, such as DrawnBox, are left out at compile time. A test
        // that calls NotifyWhenChanged again replaces this counter, while
        // NotifyWhenChangedInteractively leaves it in place.
        if constexpr (requires { control->NotifyWhenChanged([] {}); })
            control->NotifyWhenChanged([this] { ++mChanges; });
        mRoot->ChildPushBack(control);
        ProcessEvents();
        // The local reference ends here, so the result is valid only as long as the control stays
        // in the tree or something else holds it.
        return *control;
    }

    UI_Popup& AddPopup(std::initializer_list<UTF16String> items)
    {
        auto& popup = Add<UI_Popup>({10, 10, 150, 20});
        for (const UTF16String& item : items)
            popup.AddItem(item);
        return popup;
    }

    Action ClickOn(Spot spot)
    {
        // Nothing is clicked yet. The spot is copied, as the action runs after this call has
        // returned.
        return [this, spot] { Click(spot); };
    }

    Picture Look(const ui::UI_Node& node)
    {
        // Lets pending layout and state changes take effect before the picture is taken.
        ProcessEvents();
        return TakePicture(node);
    }

    const boost::intrusive_ptr<ui::UI_SubView> mRoot = MakeRef<ui::UI_SubView>();
    int mChanges = 0;
};

TEST_F(ControlsTest, SettersDoNotNotify)
{
    Add<UI_TextButton>({0, 0, 80, 20}).SetValue(true);
    Add<UI_Checkbox>({0, 30, 80, 20}).SetValue(true);
    AddPopup({u"a", u"b"}).SetValue(1);
    Add<UI_Slider>({0, 60, 100, 12}).SetValue(40);
    Add<UI_SearchBox>({0, 90, 100, 20}).SetValue(u"text");
    auto& bar = Add<UI_ScrollBar>({200, 0, 12, 200}, Orientation::Vertical);
    bar.SetRange({0, 1000});
    bar.SetValue({500, 700});
    // The value {500, 700} now lies wholly outside the range. It has to stay as set, and without a
    // notice.
    bar.SetRange({0, 300});
    auto& list = Add<UI_ListBox>({220, 0, 100, 100});
    list.AppendItem(MakeRef<UI_ListBoxItem>(ItemCheckbox::With));
    // A list item's checkbox reports through a function of its own, which Add does not connect.
    list.GetItem(0)->SetRequestCheckboxNotify([this] { ++mChanges; });
    list.GetItem(0)->SetCheckboxState(CheckboxState::Checked);
    list.SelectItem(0);
    list.RemoveItem(0);
    // A notice that was put off until the next round of events would still be counted.
    ProcessEvents();

    EXPECT_EQ(mChanges, 0);
    EXPECT_EQ(bar.GetValue(), (ScrollSpan{500, 700}));
}

TEST_F(ControlsTest, OnlyAButtonThatIsNotSpringLoadedChangesItsValue)
{
    auto& button = Add<UI_PictureButton>({10, 10, 21, 18});
    Click(button);
    EXPECT_FALSE(button.GetValue());

    button.SetSpringLoaded(false);
    // The click has given the button the focus, so the key reaches it.
    PressKey(KeyboardCode::Space);
    EXPECT_TRUE(button.GetValue());

    button.UI_SetDisabled(true);
    Click(button);
    // One notice is from the click that left the value alone and one from Space. The disabled
    // button adds none.
    EXPECT_EQ(mChanges, 2);
}

TEST_F(ControlsTest, EachStateOfAPictureButtonLooksDifferent)
{
    auto& button = Add<UI_PictureButton>({10, 10, 21, 18});
    const auto image = button.UI_GetDrawSupplier()->NewImageFromSVG(
        R"(<svg width="9" height="8"><rect width="9" height="8" fill="red"/></svg>)");
    button.SetImageSupplyFunction([&](utility::PictureSupplyMessage& message) { message.mImage = image; });
    button.SetDisplayBorderAlways(false);
    button.SetChangeFocusOnClick(false);
    // Holds the focus, so that the button's first looks are without it.
    Add<UI_Checkbox>({50, 10, 14, 14}).UI_GainKeyboardFocus(ui::FocusReason::Program);

    std::vector<Picture> looks{Look(button)};
    EXPECT_EQ(looks.front().Count({255, 0, 0}), 9 * 8) << "The picture is blurred or clipped.";
    // Compares with all earlier looks, not just the last, so two states that are far apart in the
    // list cannot share a picture.
    const auto expectNewLook = [&](const char* state) {
        const Picture look = Look(button);
        EXPECT_EQ(std::ranges::count(looks, look), 0) << state;
        looks.push_back(look);
    };

    Hover(button);
    expectNewLook("hovered");
    Press(button);
    expectNewLook("pressed");
    Release();
    // The pointer has to leave, or the looks that follow would be mixed with the hovered one.
    Hover(*mRoot);
    button.SetDownState(true);
    expectNewLook("on");
    button.SetDownState(false);
    // Tab goes on from the checkbox, the last control, round to the button.
    PressKey(KeyboardCode::Tab);
    expectNewLook("focused");
    button.UI_SetDisabled(true);
    expectNewLook("disabled");
}

TEST_F(ControlsTest, TabReachesPictureControlsAndTheirToolTipsNameThem)
{
    auto& first = Add<UI_PictureButton>({10, 10, 21, 18});
    first.UI_SetToolTip(u"Zoom In");
    Add<UI_StaticText>({40, 10, 20, 20});
    Add<UI_PicturePopup>({70, 10, 28, 20}).UI_SetToolTip(u"Types");
    // Asks Qt's accessibility interface, as a screen reader does. Neither control is given a text,
    // so the name has to come from its tooltip.
    const auto getFocusedName = [] {
        return QAccessible::queryAccessibleInterface(QApplication::focusObject())->text(QAccessible::Name);
    };

    Click(first);
    EXPECT_EQ(getFocusedName().toStdString(), "Zoom In");
    // The static text between the two does not take the focus and is passed over.
    PressKey(KeyboardCode::Tab);
    EXPECT_EQ(getFocusedName().toStdString(), "Types");
}

TEST_F(ControlsTest, ACheckBoxTogglesAndLooksLikeOneThatAViewDraws)
{
    // Draws a checked box through the static function, in a node of the same size as the real
    // control, so that whole pictures can be compared.
    struct DrawnBox : ui::UI_Node
    {
        void UI_Draw(pintrix::Pintrix* context) override
        {
            UI_Checkbox::Draw(context, {.mLayoutRect = UI_GetLocalRectF(), .mChecked = true});
        }
    };
    auto& drawn = Add<DrawnBox>({10, 10, 40, 20});
    auto& box = Add<UI_Checkbox>({10, 40, 40, 20});
    // The click below may bring the focus, and the drawn box has no focus mark to match it.
    box.SetSuppressFocusDrawing(true);
    // Unchecked and checked must differ here, or the equality further down would prove nothing.
    EXPECT_NE(Look(box), Look(drawn));

    // Near the right end of a frame 40 wide, so the whole frame has to react and not just the
    // mark.
    Click({box, {35, 10}});
    Hover(*mRoot);
    EXPECT_TRUE(box.GetValue());
    EXPECT_EQ(Look(box), Look(drawn));

    // The box is checked, so the click unchecks it and the handler checks it again during the
    // notice. The picture has to follow the final value.
    box.NotifyWhenChanged([&] { box.SetValue(true); });
    Click(box);
    Hover(*mRoot);
    EXPECT_EQ(Look(box), Look(drawn)) << "The handler overruled the click.";
}

TEST_F(ControlsTest, APopupOffersItsItemsAsPlainText)
{
    // Tags would show as bold in rich text, and & would mark a shortcut letter in a menu. The
    // empty text becomes a separator but keeps its index, so "off" is 2 and "last" is 3.
    auto& popup = AddPopup({u"<b>R&D</b>", u"", u"off", u"last"});
    popup.DisableItem(2, true);
    popup.SetValue(3);
    EXPECT_THAT(ReadMenu(ClickOn(popup)), ElementsAre(MenuItem{u"<b>R&D</b>"}, MenuItem{}, MenuItem{u"off", false},
                                                      MenuItem{u"last", true, true}));

    // A separator, a disabled item and the item that is already chosen.
    for (const int withoutEffect : {1, 2, 3})
        PickFromMenu(ClickOn(popup), withoutEffect);
    EXPECT_EQ(mChanges, 0);

    PickFromMenu([&] { PressKey(KeyboardCode::Down); }, 0);
    EXPECT_EQ(popup.GetValueString(), u"<b>R&D</b>");
    // From here on, choosing the current item counts as a change too, which makes the second
    // notice.
    popup.SetAlwaysNotify(true);
    PickFromMenu(ClickOn(popup), 0);
    EXPECT_EQ(mChanges, 2);
}

TEST_F(ControlsTest, ManualCheckMarksDoNotFollowTheValue)
{
    auto& popup = AddPopup({u"a", u"b", u"c"});
    popup.SetItemCheckStyle(ItemCheckStyle::Manual);
    // This mark is wiped by UncheckAllItems, so the one set afterwards on item 2 is left. The
    // value 1 adds none.
    popup.CheckItem(0, true);
    popup.UncheckAllItems();
    popup.CheckItem(2, true);
    popup.SetValue(1);
    EXPECT_THAT(ReadMenu(ClickOn(popup)), ElementsAre(MenuItem{u"a"}, MenuItem{u"b"}, MenuItem{u"c", true, true}));
}

TEST_F(ControlsTest, APopupMayBeRebuiltByItsHandlerOrWhileItsMenuIsOpen)
{
    auto& popup = AddPopup({u"a", u"b"});
    // Takes the text by value, so that it does not depend on the items deleted before it is used.
    const auto rebuild = [&](UTF16String item) {
        popup.DeleteAllItems();
        popup.AddItem(std::move(item));
    };
    popup.NotifyWhenChanged([&] { rebuild(u"after " + popup.GetValueString()); });
    PickFromMenu(ClickOn(popup), u"b");
    EXPECT_EQ(popup.GetItemText(0), u"after b");

    // The user clicks what the menu still shows, which is no longer there.
    popup.NotifyWhenChanged([&](const UI_ControlChangedMessage&) { ++mChanges; });
    // A plain click leaves the menu open, so the items can be replaced beneath it.
    Click(popup);
    rebuild(u"other");
    PressKey(KeyboardCode::Down);
    PressKey(KeyboardCode::Return);
    // The old item and "other" both have index 0, so an index alone would wrongly pass the choice
    // on to the new item.
    EXPECT_EQ(mChanges, 0);
    PickFromMenu(ClickOn(popup), u"other");
    EXPECT_EQ(mChanges, 1);
}

TEST_F(ControlsTest, AHandlerMayDropItsControl)
{
    const RectF frame{10, 10, 150, 20};
    const auto dropOnChange = [](UI_ControlView& control) {
        // Takes away the window's reference in the middle of the control's own notice. The control
        // has to get through the rest of its event handling regardless.
        control.NotifyWhenChanged([](const auto& message) { message.GetControl()->UI_RemoveFromParent(); });
        return Spot(control);
    };

    Click(dropOnChange(Add<UI_TextButton>(frame)));
    Click(dropOnChange(Add<UI_Checkbox>(frame)));
    Click(dropOnChange(Add<UI_Slider>(frame)));
    PickFromMenu(ClickOn(dropOnChange(AddPopup({u"a"}))), 0);
    Click(dropOnChange(Add<UI_SearchBox>(frame)));
    // A search box gives this notice at Return, not at a click.
    PressKey(KeyboardCode::Return);
    auto& list = Add<UI_ListBox>(frame);
    list.AppendItem(MakeRef<UI_ListBoxItem>());
    Click(dropOnChange(list));

    EXPECT_THAT(mRoot->GetChildren(), IsEmpty());
}

TEST_F(ControlsTest, ASliderReportsEachStepOfADragAndItsEnd)
{
    auto& slider = Add<UI_Slider>({10, 10, 100, 12});
    // A thumb of 10 in a width of 100 leaves 90 pixels of travel, so 30 pixels are worth 30 * 87 /
    // 90 = 29 exactly.
    slider.SetExtent(0, 87);
    slider.SetThumbSize(10, 12);
    std::vector<std::pair<double, InteractiveChange>> steps;
    slider.NotifyWhenChangedInteractively(
        [&](const auto& message) { steps.emplace_back(slider.GetValue(), message.GetChangeMessage()); });

    Press({slider, {4, 6}});
    MoveTo({slider, {34, 6}});
    // Far beyond the right end, so the value stops at 87.
    MoveTo({slider, {200, 6}});
    Release();

    using enum InteractiveChange;
    EXPECT_THAT(steps, ElementsAre(std::pair(29., Changing), std::pair(87., Changing), std::pair(87., Finished)));
    // The steps go to the interactive function, and the whole drag makes a single plain notice.
    EXPECT_EQ(mChanges, 1);

    Click({slider, {34, 6}});
    EXPECT_EQ(slider.GetValue(), 29) << "the thumb comes to a press beside it";
    // At 29 the thumb covers 30 to 40, so a press at 38 catches it without moving it. The 30
    // pixels to 68 then add another 29.
    Press({slider, {38, 6}});
    EXPECT_EQ(slider.GetValue(), 29) << "and stays under one on its edge";
    MoveTo({slider, {68, 6}});
    Release();
    EXPECT_EQ(slider.GetValue(), 58);
}

TEST_F(ControlsTest, AScrollBarPagesExactlyThroughContentOfAnyHeight)
{
    // A float cannot hold this number and would round it to 60,000,000, so exact results need
    // double precision throughout.
    constexpr double kHeight = 60'000'001;
    auto& bar = Add<UI_ScrollBar>({0, 0, UI_ScrollBar::GetDefaultSize(), 300}, Orientation::Vertical);
    bar.SetRange({0, kHeight});
    bar.SetValue({0, 301});

    // Nearly the whole length of the bar, which has to bring the last 301 units into view with no
    // remainder.
    Drag({bar, {6, 5}}, {bar, {6, 299}});
    EXPECT_EQ(bar.GetValue(), (ScrollSpan{kHeight - 301, kHeight}));
    // The middle of the bar lies above the thumb, so the view goes back by exactly its own span of
    // 301.
    Click(bar);
    EXPECT_EQ(bar.GetValue(), (ScrollSpan{kHeight - 602, kHeight - 301}));
}

TEST_F(ControlsTest, AProgressBarMovesOnlyWhileItsValueIsUnknownAndItCanBeSeen)
{
    auto& bar = Add<UI_ProgressBar>({0, 0, 200, 20});
    bar.SetValueUnknown();
    const Picture first = Look(bar);
    AdvanceClock(500ms);
    EXPECT_NE(Look(bar), first);

    // Hides the bar through its parent. The animation has to notice that as well, or its timer
    // would run on unseen.
    mRoot->UI_Show(false);
    EXPECT_FALSE(IsAnyTimerRunning());
    mRoot->UI_Show(true);
    EXPECT_TRUE(IsAnyTimerRunning());

    bar.SetProgress(50, 100);
    EXPECT_FALSE(IsAnyTimerRunning());
    // Half of 200 is 100, so 95 lies within the filled part and 105 beyond it.
    EXPECT_EQ(Look(bar).GetPixel(95, 10), ui::GetColor(ui::ColorID::Focus));
    EXPECT_NE(Look(bar).GetPixel(105, 10), ui::GetColor(ui::ColorID::Focus));
}

TEST_F(ControlsTest, ATextFitsItsRecommendedSize)
{
    auto& roomy = Add<UI_StaticText>({0, 0, 400, 20});
    auto& tight = Add<UI_StaticText>({0, 30, 400, 20});
    roomy.SetValue(u"<b>12 of 345</b> items & more");
    tight.SetValue(roomy.GetValue());
    // Comes after SetValue, as the recommended width depends on the text.
    tight.UI_SetLocalRectF({0, 30, tight.UI_GetRecommendedSize().width, 20});

    const auto countInk = [&](const ui::UI_Node& text) {
        return Look(text).Count(ui::GetColor(ui::ColorID::LabelText), 100);
    };
    // Without any ink in the roomy text, the comparison below would hold for two blank pictures.
    EXPECT_GT(countInk(roomy), 0);
    EXPECT_EQ(countInk(tight), countInk(roomy));
}

TEST_F(ControlsTest, ASearchBoxReportsEachEditAndItsClearButton)
{
    auto& box = Add<UI_SearchBox>({10, 10, 200, 20});
    std::vector<UTF16String> texts;
    box.NotifyWhenChangedInteractively([&] { texts.push_back(box.GetValue()); });

    Click(box);
    Type(u"ac");
    // Moves between "a" and "c", so that the "b" is inserted. The move itself is not an edit and
    // is not reported.
    PressKey(KeyboardCode::Left);
    Type(u"b");
    // Close to the right end of a box 200 wide, where the clear button is. The "d" typed next
    // shows that the focus stays in the text.
    Click({box, {191, 10}});
    Type(u"d");

    EXPECT_THAT(texts, ElementsAre(u"a", u"ac", u"abc", u"", u"d"));
    // Edits reach the interactive function alone; the plain notice is left for a finished search.
    EXPECT_EQ(mChanges, 0);
}

TEST_F(ControlsTest, ReturnRemembersASearchAndTheHistoryOffersIt)
{
    auto& box = Add<UI_SearchBox>({10, 10, 200, 20});
    box.SetSearchHistory(boost::make_shared<SearchHistory>());
    const Action openHistory = ClickOn({box, {10, 10}});
    EXPECT_THAT(ReadMenu(openHistory), IsEmpty());

    Click(box);
    // After "sea" and "sky" the newer one is first. The empty search is not remembered, and the
    // repeated "sea" moves to the front instead of being listed twice.
    for (const auto* search : {u"sea", u"sky", u"", u"sea"}) {
        box.SetValue(search);
        PressKey(KeyboardCode::Return);
    }
    EXPECT_THAT(ReadMenu(openHistory), ElementsAre(MenuItem{u"sea"}, MenuItem{u"sky"}));

    auto& popup = *box.GetPopup();
    // The popup's value is an index, so the handler looks up the item's text and puts it in the
    // box. The box's own notice has to find it there.
    popup.NotifyWhenChangedInteractively([&](const auto& message) {
        EXPECT_EQ(message.GetChangeMessage(), InteractiveChange::Finished);
        box.SetValue(popup.GetPopupList()->GetItem(popup.GetValue())->GetItemLabel()->GetValue());
    });
    UTF16String reported;
    box.NotifyWhenChanged([&] { reported = box.GetValue(); });
    PickFromMenu([&] { PressKey(KeyboardCode::Down); }, u"sky");
    EXPECT_EQ(reported, u"sky");
}

// Leaves out view setup and handlers, so that the script alone decides what the dialog holds.
class BareDialog final : public vyrvindl::UI_Vindl
{
public:
    static void Run(ui::UI_Node& parent, const std::string& layout)
    {
        std::istringstream script(layout);
        // The dialog is a temporary that is gone after this statement, so a test has to inspect it
        // while the call is still running.
        BareDialog("Bare", parent).ParseVindlScript(script);
    }

private:
    using UI_Vindl::UI_Vindl;

    void InitializeView() override {}
    void InstallDialogHandlers() override {}
};

TEST_F(ControlsTest, ALayoutPlacesItsControls)
{
    // The title is what follows the equals sign. Its // is inside a string and belongs to the
    // text, while the one after the brace starts a comment.
    const std::string layout = R"(
        vyr_dialog(identifier: "Bare", name: "$$$/Test/Title=A // title") {  // A comment.
            vyr_listbox(identifier: "wide", minWidth: 300, minHeight: 50);
            row(spaceBefore: 100) {
                vyr_listbox(identifier: "tall", minWidth: 40, minHeight: 120);
                vyr_button(identifier: "short");
                vyr_button(identifier: "filling", vertical: fill);
            }
        })";
    EXPECT_TRUE(DriveDialog([&] { BareDialog::Run(*mRoot, layout); },
                            [](ui::UI_Node& dialog) {
                                const auto frame = [&](auto id) { return FindByID(dialog, id).UI_GetFrameF(); };
                                EXPECT_EQ(QApplication::activeModalWidget()->windowTitle().toStdString(), "A // title");
                                EXPECT_GT(dialog.UI_GetFrameF().width, frame("wide").Right());
                                // The extra space comes on top of the ordinary gap between rows,
                                // hence more than 100.
                                EXPECT_GT(frame("tall").y, frame("wide").Bottom() + 100);
                                EXPECT_GT(frame("short").x, frame("tall").Right());
                                // The tall list gives the row its height of 120. A button keeps
                                // its own height unless it asks to fill.
                                EXPECT_LT(frame("short").height, 120);
                                EXPECT_EQ(frame("filling").height, 120);
                            }));
}

TEST_F(ControlsTest, AFaultyLayoutIsRefusedWithItsReason)
{
    // Each layout has one fault and is paired with words that the error has to contain, so a
    // refusal for another reason fails the test.
    const std::pair<std::string, std::string> cases[] = {
        {"", "a word"},
        {"vyr_dialog(identifier: \"Bare\") {\n row {", "line 2"},
        {R"(vyr_dialog(identifier: "Bare);)", "'\"'"},
        {R"(vyr_dialog(identifier: "Bare"); row;)", "the end"},
        {R"(vyr_dialog(identifier: "Other");)", "not the dialog Bare"},
        {R"(vyr_dialog(identifier: "Bare") { vyr_dial; })", "vyr_dial"},
        {R"(vyr_dialog(identifier: "Bare") { row(minWidth: 2x); })", "minWidth"},
    };
    for (const auto& [layout, reason] : cases) {
        // The inner parentheses keep the comma of the capture list from splitting the macro's
        // arguments. The structured binding is captured through an initializer because not every
        // compiler accepts it by name.
        EXPECT_THAT(([&, &layout = layout] { BareDialog::Run(*mRoot, layout); }),
                    ::testing::ThrowsMessage<vyrcore::Error>(HasSubstr(reason)));
    }
}

} // namespace
} // namespace support
