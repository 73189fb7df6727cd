/*
 * Tests how mouse, drag and keyboard input finds its way through a tree of nodes. Probe nodes
 * write down what reaches them and hand it to functions set by the test, whose result says whether
 * the event was taken or goes on to the parent. A capture begun at a press receives the pointer's
 * events in place of the nodes, until the release or an interruption ends it. Many tests hide,
 * remove or replace things from inside a handler, since that is where the order of steps matters.
 */
#include "Probe.h"

#include <vyrui/Menu.h>

namespace {

using namespace support;
using namespace testing;
using namespace vyrui;
using namespace vyrui::datatransfer;
using namespace vyrui::ui;
using vyrcore::utility::MakeRef;

/// Writes down what it is given, and ends at the release.
class LoggingCapture final : public InputCapture
{
public:
    LoggingCapture(UI_Node* node, const MouseEvent& press, std::vector<std::string>& log)
        : InputCapture(node, press)
        , mLog(log)
    {}

private:
    // Reached by a release, and also when a menu or a drag takes over. Closing the window leads to
    // Abandon instead.
    void End() override { mLog.push_back("end"); }
    void Abandon() override { mLog.push_back("abandon"); }
    bool OnCapturedMouseEvent(const MouseEvent& event) override
    {
        mLog.push_back(Probe::Describe(event));
        // The release is logged first, so "end" follows it in the log.
        if (event.GetAction() == PointerAction::Release)
            UI_NodeManager::Get().EndInputCapture();
        return true;
    }

    // Belongs to the test and has to outlive the capture.
    std::vector<std::string>& mLog;
};

/// Runs a function at each captured event of one kind.
class CaptureThatActs final : public InputCapture
{
public:
    CaptureThatActs(UI_Node* node, const MouseEvent& press, PointerAction action, std::function<void()> act)
        : InputCapture(node, press)
        , mAction(action)
        , mAct(std::move(act))
    {}

private:
    bool OnCapturedMouseEvent(const MouseEvent& event) override
    {
        // Events of other kinds are taken without any effect, so the test decides at which one the
        // function runs.
        if (event.GetAction() == mAction)
            mAct();
        return true;
    }

    PointerAction mAction;
    std::function<void()> mAct;
};

class PointerTest : public ProbeTest
{
protected:
    /// A press on the child starts a capture, and then calls `afterwards`.
    void CaptureOnPress(std::function<void()> afterwards)
    {
        // Copies `afterwards`, since the handler stays with the child after this call has
        // returned.
        mChild->mMouse = [this, afterwards](UI_Node*, const MouseEvent& event) {
            if (event.GetAction() == PointerAction::Press) {
                UI_NodeManager::Get().BeginInputCapture(MakeRef<LoggingCapture>(mChild.get(), event, mCaptured));
                // The capture is already in place, so what runs here can hide the node or open a
                // menu under it.
                afterwards();
            }
            return true;
        };
    }

    // Lies at 100,50 in the root, so 10,20 in the child is 110,70 in the root.
    Probe::Ptr mChild = mRoot->Add({100, 50, 100, 100});
    std::vector<std::string> mCaptured;
};

TEST_F(PointerTest, AnUnhandledEventGoesUpInEachAncestorsOwnCoordinates)
{
    UI_Node* seenTarget = nullptr;
    // Stores the target and returns true. The target remains the child even though the coordinates
    // are now the root's.
    mRoot->mMouse = [&](UI_Node* target, const MouseEvent&) { return seenTarget = target, true; };
    Click({*mChild, {10, 20}});
    EXPECT_THAT(mChild->TakeClicks(), ElementsAre("press 10,20 x1", "release 10,20 x1"));
    EXPECT_THAT(mRoot->TakeClicks(), ElementsAre("press 110,70 x1", "release 110,70 x1"));
    EXPECT_EQ(seenTarget, mChild.get());

    mChild->mMouse = [](UI_Node*, const MouseEvent&) { return true; };
    Click(*mChild);
    EXPECT_THAT(mRoot->TakeClicks(), IsEmpty());
}

TEST_F(PointerTest, ACustomFunctionComesBeforeTheNodeAndADisabledNodeIsPassedOver)
{
    mChild->UI_AddCustomMouseEventFunction([](UI_Node*, const MouseEvent& event, bool& handled) {
        // Claims the release and nothing else, so the press still reaches the node and is the one
        // event it logs.
        handled = event.GetAction() == PointerAction::Release;
    });
    Click({*mChild, {1, 1}});
    EXPECT_THAT(mChild->TakeClicks(), ElementsAre("press 1,1 x1"));

    mRoot->TakeClicks();
    mChild->UI_SetDisabled(true);
    Press({*mChild, {1, 1}});
    EXPECT_THAT(mChild->TakeClicks(), IsEmpty());
    // The disabled child is skipped and the root gets the press in its own coordinates, 1 + 100
    // and 1 + 50.
    EXPECT_THAT(mRoot->TakeClicks(), ElementsAre("press 101,51 x1"));
}

TEST_F(PointerTest, QuickClicksInOnePlaceAreCounted)
{
    DoubleClick({*mChild, {1, 1}});
    // The third quick click in one place counts as x3. The Click after it starts again at x1.
    ClickAgain();
    Click({*mChild, {1, 1}});
    EXPECT_THAT(mChild->TakeClicks(), ElementsAre("press 1,1 x1", "release 1,1 x1", "press 1,1 x2", "release 1,1 x2",
                                                  "press 1,1 x3", "release 1,1 x3", "press 1,1 x1", "release 1,1 x1"));
    MoveTo({*mChild, {60, 60}});
    // Just as quick, but in a new place, so the count starts over.
    ClickAgain();
    EXPECT_THAT(mChild->TakeClicks(), ElementsAre("press 60,60 x1", "release 60,60 x1"));
}

TEST_F(PointerTest, ACaptureGetsMovesAndTheReleaseThoughItsNodeIsHiddenAndThePointerLeavesTheWindow)
{
    CaptureOnPress([this] { mChild->UI_Hide(true); });
    Press({*mChild, {10, 10}});
    MoveTo({*mChild, {30, 10}});
    // This is -50 in the root, outside its left edge. The capture still gets it in the child's
    // coordinates.
    MoveTo({*mChild, {-150, 10}});
    Release();
    EXPECT_THAT(mCaptured, ElementsAre("move 30,10", "move -150,10", "release -150,10 x1", "end"));
    EXPECT_THAT(mRoot->TakeClicks(), IsEmpty());

    // With the capture over, a press and its release go to the nodes again.
    Click({*mRoot, {5, 5}});
    EXPECT_THAT(mRoot->TakeClicks(), SizeIs(2));
}

TEST_F(PointerTest, ANodeMayGoWhileItsContextMenuIsOpen)
{
    UI_Menu menu;
    menu.AppendItem(u"Import", 1);
    unsigned chosen = kMenuDismissed;
    mChild->mMouse = [&](auto*, const auto& event) {
        // Does not return until the menu is closed, so the child is removed while its own handler
        // is still running.
        if (event.GetButton() == MouseButton::Right)
            chosen = UI_DoContextMenu(menu, *mChild, {});
        return true;
    };
    DriveMenu([&] { RightClick(*mChild); },
              [&](const auto&) {
                  mChild->UI_RemoveFromParent();
                  // Lets the removal take full effect before the choice is made. The 0 returned is
                  // the item's position in the menu, and its number is 1.
                  ProcessEvents();
                  return 0;
              });
    EXPECT_EQ(chosen, 1U);
}

TEST_F(PointerTest, AMenuOrADragCancelsTheCaptureAndSwallowsTheRelease)
{
    UI_Menu menu;
    menu.AppendItem(u"Import", 1);
    CaptureOnPress([&] { UI_DoContextMenu(menu, *mChild, {}); });
    EXPECT_THAT(ReadMenu([&] { Click({*mChild, {1, 1}}); }), SizeIs(1));

    CaptureOnPress([] { OS_SendData(OS_Event()).DoDragAndDrop(DropAction::Copy); });
    EXPECT_TRUE(CatchDrag([&] { Click({*mChild, {2, 2}}); }));

    // One end for the menu and one for the drag. Click sends a release each time, but neither the
    // capture nor a node sees it.
    EXPECT_THAT(mCaptured, ElementsAre("end", "end"));
    EXPECT_THAT(mChild->TakeClicks(), ElementsAre("press 1,1 x1", "press 2,2 x1"));
    EXPECT_THAT(mRoot->TakeClicks(), IsEmpty());
}

TEST_F(PointerTest, ClosingTheWindowAbandonsItsCaptureWithoutFinishingThePress)
{
    CaptureOnPress([] {});
    Press(*mChild);
    CloseWindow();
    // No "end" and no release, so a half-done press is not mistaken for a finished one.
    EXPECT_THAT(mCaptured, ElementsAre("abandon"));
    EXPECT_THAT(mChild->TakeClicks(), ElementsAre("press 50,50 x1"));
}

TEST_F(PointerTest, ANodeClosedFromACapturedMoveOrReleaseGoesOnceTheEventHasBeenHandled)
{
    for (const PointerAction action : {PointerAction::Move, PointerAction::Release}) {
        SCOPED_TRACE(action == PointerAction::Move ? "a move" : "the release");
        auto other = mRoot->Add({250, 50, 100, 100});
        bool isGone = false;
        // Stays empty if the handler does not run, and an empty optional is not equal to false, so
        // that case fails too.
        std::optional<bool> wasGoneInTheHandler;
        other->mDestroyed = [&] { isGone = true; };
        const auto close = [&] {
            // The exchange hands over the test's reference, which ends with this statement, as
            // does the parent's. The node then lives on only if something defers its destruction.
            // This may run once per round, as `other` is null afterwards.
            std::exchange(other, nullptr)->UI_RemoveFromParent();
            wasGoneInTheHandler = isGone;
        };
        mChild->mMouse = [&](UI_Node*, const MouseEvent& event) {
            if (event.GetAction() == PointerAction::Press)
                UI_NodeManager::Get().BeginInputCapture(MakeRef<CaptureThatActs>(mChild.get(), event, action, close));
            return true;
        };

        Press(*mChild);
        if (action == PointerAction::Move)
            MoveTo({*mChild, {30, 10}});
        Release();
        EXPECT_EQ(wasGoneInTheHandler, false) << "the node was destroyed under the capture's handler";
        EXPECT_TRUE(isGone);
    }
}

TEST_F(PointerTest, AFineWheelTurnsInWholeNotches)
{
    std::vector<int> deltas;
    mRoot->mMouse = [&](UI_Node*, const MouseEvent& event) {
        if (event.GetAction() == PointerAction::Wheel)
            deltas.push_back(event.GetWheelDelta());
        return true;
    };
    // Parts add up until they make a whole notch: 0.5 + 0.5 gives 1. Turning back drops the 0.75
    // left over, since otherwise the second -0.5 would reach just -0.25 and not a full -1. Events
    // that complete no notch still arrive, with a delta of 0.
    for (const float notches : {0.5f, 0.5f, 0.75f, -0.5f, -0.5f, -2.0f})
        Wheel(*mChild, notches);
    EXPECT_THAT(deltas, ElementsAre(0, 1, 0, 0, -1, -2));
}

TEST_F(PointerTest, ANodeIsLeftOnlyWhenThePointerIsOverNoneOfItsChildren)
{
    const auto inner = mChild->Add({0, 0, 20, 20});
    std::vector<bool> overWhenLeft;
    mChild->mMouse = [&](UI_Node*, const MouseEvent& event) {
        // Records the state during the event itself, when the node must already count as left.
        if (event.GetAction() == PointerAction::Leave)
            overWhenLeft.push_back(mChild->UI_IsMouseOver());
        return false;
    };
    Hover(*mChild);
    // Moving onto the inner node is still within the child, so no Leave is expected.
    Hover(*inner);
    EXPECT_TRUE(mChild->UI_IsMouseOver());
    EXPECT_THAT(overWhenLeft, IsEmpty());
    LeaveWindow();
    EXPECT_THAT(overWhenLeft, ElementsAre(false));
    // The function refers to a local vector and the child outlives this body, so it is removed
    // before a later event can call it.
    mChild->mMouse = {};
}

TEST_F(PointerTest, AHandlerThatThrowsDoesNotStopTheWindow)
{
    mChild->mMouse = [](UI_Node*, const MouseEvent& event) {
        return event.GetAction() == PointerAction::Press ? throw std::runtime_error("A test's handler threw.") : true;
    };
    Click(*mChild);
    // The release is logged as well, so the exception at the press did not stop the events that
    // follow.
    EXPECT_THAT(mChild->TakeClicks(), SizeIs(2));
}

TEST_F(PointerTest, ToolTipsAndMenuTextsArePlain)
{
    // Tags could be read as rich text, & as the mark of a shortcut letter and %1 as a placeholder.
    const UTF16String name = u"<b>R&D</b> %1.mov";
    mChild->UI_SetToolTip(name);
    EXPECT_EQ(ToolTipAt(*mChild), name);
    EXPECT_EQ(ToolTipAt({*mRoot, {5, 5}}), u"");

    UI_Menu menu;
    menu.AppendItem(name, 7);
    menu.AppendItem({}, 0);
    menu.AppendItem(u"Off", 8, false);
    unsigned chosen = 0;
    const auto open = [&] { chosen = UI_DoContextMenu(menu, *mChild, {5, 5}); };

    PickFromMenu(open, name);
    EXPECT_EQ(chosen, 7u);
    EXPECT_THAT(ReadMenu(open), ElementsAre(MenuItem{name}, MenuItem{}, MenuItem{u"Off", false}));
    // ReadMenu closes the menu without a choice, which replaces the 7 from before.
    EXPECT_EQ(chosen, kMenuDismissed);
}

/// Takes drops on its right half.
class DropTarget final : public UI_SubView
{
public:
    std::optional<OS_ReceiveData> mDropped;
    int mLeaves = 0;

private:
    bool UI_WantsDragDropEvents() const override { return true; }
    bool UI_HandleDragOver(PointF point, const OS_ReceiveData&, DropAction& action) override
    {
        action = DropAction::Copy;
        // The target is 100 wide, so this refuses the left half.
        return point.x >= 50;
    }
    void UI_HandleDragLeave(const OS_ReceiveData&) override { ++mLeaves; }
    bool UI_HandleDrop(PointF, const OS_ReceiveData& data, DropAction& action) override
    {
        // The point needs no check here, as a place refused by UI_HandleDragOver does not get its
        // drop.
        action = DropAction::Copy;
        mDropped = data;
        return true;
    }
};

TEST_F(PointerTest, ADragCarriesItsPayloadAndAnyFileNameToATargetThatRefusedItsEntry)
{
    const auto target = MakeRef<DropTarget>();
    target->UI_SetLocalRectF({250, 0, 100, 100});
    target->UI_Show(true);
    mRoot->ChildPushBack(target);

    // Characters that have a meaning in URLs or lists of files, and a byte that is not valid
    // UTF-8. They must come back unchanged, with %20 not turned into a space.
    const std::vector paths{vyrcore::ToUTF16("/clips/a b#1%20\n\xFF.mov"), UTF16String(u"/clips/é.mov")};
    OS_SendData data(OS_Event{});
    data.SetPayload(42);
    data.SetFilePaths(paths);
    // Starts as true, so the first check cannot pass on the initial value.
    bool dropped = true;
    const auto start = [&] { dropped = data.DoDragAndDrop(DropAction::CopyOrLink); };

    CatchDrag(start, Spot(*target, {10, 10}));
    EXPECT_FALSE(dropped);
    EXPECT_EQ(target->mLeaves, 1);

    // The right half accepts. The same data is sent a second time, so the refused drag must not
    // have used it up.
    CatchDrag(start, Spot(*target, {60, 10}));
    EXPECT_TRUE(dropped);
    ASSERT_TRUE(target->mDropped);
    // Throws if the payload comes back as any type but int.
    EXPECT_EQ(std::any_cast<int>(target->mDropped->GetPayload()), 42);
    EXPECT_EQ(target->mDropped->GetFilePaths(), paths);
}

class KeyboardTest : public ProbeTest
{
protected:
    Probe::Ptr AddFocusable(Probe& parent)
    {
        const auto node = parent.Add({0, 0, 50, 50});
        node->SetWantsKeyboardFocus(true);
        return node;
    }

    /// Writes `name` down for each key that goes down, and takes only `taken`.
    auto Listen(std::string name, KeyboardCode taken = KeyboardCode::Other)
    {
        return [this, name, taken](const KeyboardEvent& event) {
            // Counts a key once, as its release calls this function too.
            if (event.GetType() == KeyboardEventType::KeyDown)
                mHeard.push_back(name);
            // Returning true stops the event here; otherwise it goes on to the next listener.
            return event.CompareShortcut(taken);
        };
    }

    std::vector<std::string> mHeard;
};

TEST_F(KeyboardTest, KeysGoToTheFiltersThenTheFocusThenUp)
{
    const auto filter = mRoot->Add({});
    const auto focused = AddFocusable(*mRoot);
    UI_NodeManager::Get().AddKeyboardEventFilterNode(filter.get());
    filter->mPreKey = Listen("filter", KeyboardCode::Escape);
    focused->mKey = Listen("focus", KeyboardCode::Left);
    mRoot->mKey = Listen("root");
    focused->UI_GainKeyboardFocus(FocusReason::Program);

    PressKey(KeyboardCode::Escape);
    // The exchange empties the list, so each check sees just the key before it.
    EXPECT_THAT(std::exchange(mHeard, {}), ElementsAre("filter"));
    PressKey(KeyboardCode::Left);
    EXPECT_THAT(std::exchange(mHeard, {}), ElementsAre("filter", "focus"));
    UI_NodeManager::Get().RemoveKeyboardEventFilterNode(filter.get());
    // With a modifier the key no longer matches plain Left, so the focused node hears it but lets
    // it go up to the root.
    PressKey(KeyboardCode::Left, Modifier::Extend);
    EXPECT_THAT(mHeard, ElementsAre("focus", "root"));
}

TEST_F(KeyboardTest, TabFollowsTheOrderOfTheNodesNotOfTheirWidgets)
{
    const auto first = AddFocusable(*mRoot);
    const auto lateGroup = Probe::Make();
    mRoot->ChildPushBack(lateGroup);
    const auto second = AddFocusable(*lateGroup);
    AddFocusable(*mRoot)->UI_SetDisabled(true);
    const auto third = AddFocusable(*mRoot);
    // The group has its place between the first and third nodes from the start, but is shown after
    // both exist. An order taken from when things were shown would put its node last.
    lateGroup->UI_Show(true);

    first->UI_GainKeyboardFocus(FocusReason::Program);
    // The disabled node is skipped, and Tab goes from the last node round to the first.
    for (const auto& expected : {second, third, first}) {
        PressKey(KeyboardCode::Tab);
        EXPECT_EQ(UI_GetKeyboardFocusLeafNode(), expected.get());
    }
    PressKey(KeyboardCode::Tab, Modifier::Extend);
    EXPECT_EQ(UI_GetKeyboardFocusLeafNode(), third.get());
}

TEST_F(KeyboardTest, ANodeMayTakeTheFocusWhileHiddenAndBeforeItsWindowOpens)
{
    const auto root = Probe::Make();
    // Another candidate that comes earlier, so the late node cannot get the focus just by being
    // first.
    AddFocusable(*root);
    const auto late = AddFocusable(*root);
    late->mKey = Listen("late");
    late->UI_Hide(true);
    late->UI_GainKeyboardFocus(FocusReason::Program);

    ShowInWindow(root);
    EXPECT_TRUE(late->UI_HasKeyboardFocus());
    late->UI_Show(true);
    PressKey(KeyboardCode::Return);
    EXPECT_THAT(mHeard, ElementsAre("late"));
}

TEST_F(KeyboardTest, TheFocusOutlastsAMenuAndFallsToAnAncestorWhenItsNodeIsHidden)
{
    const auto view = AddFocusable(*mRoot);
    const auto inner = AddFocusable(*view);
    // A focusable neighbor, moved aside so that it does not cover the inner node. The focus must
    // fall to the ancestor and not to this one.
    AddFocusable(*mRoot)->UI_SetLocalRectF({100, 0, 50, 50});
    Click(*inner);
    EXPECT_TRUE(view->UI_HasKeyboardFocus());
    // The default scope includes descendants, while NodeItself leaves them out. The focus is on
    // the inner node.
    EXPECT_FALSE(view->UI_HasKeyboardFocus(FocusScope::NodeItself));

    UI_Menu menu;
    menu.AppendItem(u"Import", 1);
    UI_Node* focusWhileOpen = nullptr;
    ReadMenu([&] {
        // Queued before the menu opens and run by the menu's own event loop, so it sees the focus
        // while the menu is up.
        vyrcore::threads::AsyncCallFromMainThread([&] { focusWhileOpen = UI_GetKeyboardFocusLeafNode(); });
        UI_DoContextMenu(menu, *view, {});
    });
    EXPECT_EQ(focusWhileOpen, inner.get());

    view->mKey = Listen("view");
    inner->UI_Hide(true);
    PressKey(KeyboardCode::Return);
    EXPECT_TRUE(view->UI_HasKeyboardFocus(FocusScope::NodeItself));
    EXPECT_THAT(mHeard, ElementsAre("view"));
}

} // namespace
