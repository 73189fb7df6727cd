// A user and a host that do anything, in any order, to two panels, and hardly ever wait for them.
//
//     RANDOM_USE_SEED=7 RANDOM_USE_STEPS=10000 build/asan/bin/random_use_tests
//
// Each step is printed before it is checked, so the last lines before a failure or a sanitizer's report name the
// seed and the way there. The workers run as they please: a seed need not take the same way twice.

#include "robustness/Playground.h"
#include "robustness/WatchedPanel.h"
#include "views/thumbnails/ThumbnailIconView.h"

#include <PVD/ProviderHost.h>
#include <vyrmediabrowser/Hooks.h>
#include <vyrui/controls/Slider.h>

#include <numeric>

namespace robustness {
namespace {

using namespace std::chrono_literals;
using namespace support;
using namespace vyrmediabrowser;
using namespace vyrui::controls;
using vyrcore::MakeCallback;
using vyrcore::ToUTF8;
using vyrui::PointF;
using vyrui::ui::UI_Node;

constexpr unsigned kDefaultSeed = 1;
constexpr unsigned kDefaultStepCount = 1500;

// A variable that is set but does not start with a number makes std::stoul throw, so a mistyped
// seed does not pass for the default.
unsigned FromEnvironment(const char* variable, unsigned fallback)
{
    const char* value = std::getenv(variable);
    return value ? static_cast<unsigned>(std::stoul(value)) : fallback;
}

/// Gives each child an equal column.
class SideBySide final : public vyrui::ui::UI_SubView
{
public:
    // Two children in 1400 pixels get 700 each. Widths are rounded down to whole pixels, and what
    // is left over stays empty at the right. The loop runs over a copy of the list, so a child may
    // change the list while it is being resized.
    void UI_SizeChanged(const vyrui::RectF& rect) override
    {
        const float width = std::floor(rect.width / static_cast<float>(GetChildren().size()));
        for (float left = 0; const auto& child : std::vector(GetChildren())) {
            child->UI_SetLocalRectF({left, 0, width, rect.height});
            left += width;
        }
    }
};

// Drives two panels in one window with steps drawn by lot. mSide says which panel the current step
// is for, and the other one is still checked after each step.
class RandomUseTest : public PanelTest
{
protected:
    RandomUseTest();
    ~RandomUseTest() override;

    void TakeStep(unsigned number);
    void Rest();
    void CloseAndExpectNothingLeft();

private:
    struct Step
    {
        int mWeight;
        void (RandomUseTest::*mTake)();
    };

    // Ends with std::endl rather than a plain line break: the flush gets the line out even if the
    // very next call brings the process down.
    template <class... Parts>
    void Say(const Parts&... parts) const
    {
        ((std::cout << "seed " << mSeed << ", step " << mStepNumber << ", panel " << mSide << ": ") << ... << parts)
            << std::endl;
    }

    // The reference ends with the next Reopen on this side, which Meanwhile can bring about in the
    // midst of any input. Ask for it again after an input instead of keeping it.
    WatchedPanel& Watched() { return *mPanels[mSide]; }
    /// Held, as a host holds a panel that it calls.
    PanelPtr Panel() { return Watched().Get(); }
    void Configure();
    void InstallCallbacks(MediaBrowserView& panel);
    void KeepToThePlayground();

    // Input
    void Attend(const Action& input);
    void Meanwhile();
    void UseDialog(UI_Node& dialog);
    Spot PickSpot();
    Spot PickSpotIn(const UI_Node& node);
    Spot PickSpotOnItem();
    UI_Node& PickNode(UI_Node& root);
    Modifiers PickModifiers();

    // The steps
    void ClickSomewhere();
    void ClickCheckBox();
    void DoubleClickSomewhere();
    void RightClickSomewhere();
    void DragSomewhere();
    void HoverSomewhere();
    void Scroll();
    void PressSomeKey();
    void Search();
    void LetTimePass();
    void Navigate();
    void SwitchView();
    void RunCommand();
    void ChangeChecks();
    void ChangeSetting();
    void Resize();
    void ChangeDisk();
    void Reopen();
    void LetWorkFinish();

    // The order of these members matters: the seed starts the dice, and the playground already
    // draws from the dice while it is being constructed.
    const unsigned mSeed = FromEnvironment("RANDOM_USE_SEED", kDefaultSeed);
    Dice mDice{mSeed};
    Playground mPlayground{mDice};
    const boost::intrusive_ptr<SideBySide> mRoot = vyrcore::utility::MakeRef<SideBySide>();
    std::array<std::unique_ptr<WatchedPanel>, 2> mPanels;
    // Weak, so that the list does not itself keep a manager alive. At the end each of them must
    // have expired.
    std::vector<boost::weak_ptr<MediaBrowserContentManager>> mManagers; ///< Of every panel that there has been.
    int mSide = 0;
    unsigned mStepNumber = 0;
};

RandomUseTest::RandomUseTest()
{
    // Asks for project items from within the drag, as a host does when it takes over what is being
    // dragged. The function is shared beyond this fixture, so the destructor clears it.
    SetSelectionDragSharedFxn(MakeCallback<SelectionDragFxn>(
        [](auto& sendData, ContentViewDragData& items, const ProjectItemRequestFunction& request, const auto*) {
            sendData.SetFilePaths(items.GetPaths());
            request(
                items.GetPaths(), [](const auto&) {}, GetProjectItem_Intent_General);
        }));
    // A command from the menu calls back into the host, which may reopen or move the panel before
    // the command has returned.
    mMenuHandler->mOnCommand = [this](const ProjectItemRequestFunction& request) {
        request(
            GetPaths(mMenuHandler->mLastItems), [](const auto&) {}, GetProjectItem_Intent_General);
        Meanwhile();
    };

    mRoot->UI_Show(true);
    ShowInWindow(mRoot, 1400, 420);
    // Reopen works on mSide, so the loop counts with the member itself. It leaves -1 behind, which
    // is why the side is set again below. Panel 1 is added first and so starts out in the left
    // column.
    for (mSide = 1; mSide >= 0; --mSide)
        Reopen();
    mSide = 0;
}

// Also runs when the test stopped early at a failure, with panels still open and replies still
// held back. The playground is still there at this point, as members are destroyed only after this
// body.
RandomUseTest::~RandomUseTest()
{
    CloseWindow();
    mPlayground.AnswerEverything();
    SetSelectionDragSharedFxn(nullptr);
}

void RandomUseTest::TakeStep(unsigned number)
{
    using Self = RandomUseTest;
    // The weights are shares of their sum, 241 at present, so a click comes up in about one step
    // out of five. Adding or reordering entries changes what a given seed does.
    static constexpr Step kSteps[] = {
        {50, &Self::ClickSomewhere},
        {8, &Self::ClickCheckBox},
        {12, &Self::DoubleClickSomewhere},
        {8, &Self::RightClickSomewhere},
        {16, &Self::DragSomewhere},
        {16, &Self::HoverSomewhere},
        {8, &Self::Scroll},
        {28, &Self::PressSomeKey},
        {8, &Self::Search},
        {8, &Self::LetTimePass},
        {16, &Self::Navigate},
        {12, &Self::SwitchView},
        {12, &Self::RunCommand},
        {5, &Self::ChangeChecks},
        {8, &Self::ChangeSetting},
        {3, &Self::Resize},
        {12, &Self::ChangeDisk},
        {1, &Self::Reopen},
        {8, &Self::LetWorkFinish},
        {2, &Self::Rest},
    };
    const int total =
        std::transform_reduce(std::begin(kSteps), std::end(kSteps), 0, std::plus(), std::mem_fn(&Step::mWeight));
    const Step* step = kSteps;
    // Walks along the table until the lot falls within an entry. A lot of 60 passes the first two
    // entries, leaving 10 and then 2, which is below 12, so the step is a double-click. A lot is
    // smaller than the total, so the walk ends inside the table.
    for (int lot = mDice.Below(total); lot >= step->mWeight; ++step)
        lot -= step->mWeight;

    // Set before the step runs, because Say prints it.
    mStepNumber = number;
    if (mDice.OneIn(12))
        mSide = 1 - mSide;
    (this->*step->mTake)();
    // Both panels are checked, since a change on disk or in the favourites reaches the one that
    // was not being used too.
    for (const auto& panel : mPanels)
        panel->CheckAlways();
    KeepToThePlayground();
}

/// The tree leads to all of the machine, where there is no saying how long a folder takes.
void RandomUseTest::KeepToThePlayground()
{
    // Paths that do not begin with a slash, the empty one included, are left alone.
    for (const auto& watched : mPanels) {
        const UTF16String path = watched->Get()->GetCurrentDirPath();
        if (path.starts_with(u'/') && !mPlayground.Contains(path)) {
            Say("come back from ", ToUTF8(path));
            // A command may have removed the root from the favourites, so it is put back before
            // the panel is sent there.
            PVD::ProviderHost::ModifyFavorites({mPlayground.GetRoot()}, PVD::ProviderHost::FavoritesChange::Replace);
            watched->Get()->OpenContainerNameListAndSelectPath({{{}, mPlayground.GetRoot()}}, {}, true, false);
        }
    }
}

// Brings both panels to a standstill and compares them with the disk. It is a step like the others
// and also the end of the test, so it can make no assumption about the state that it finds.
void RandomUseTest::Rest()
{
    Say("rest in ", ToUTF8(Panel()->GetCurrentDirPath()), "; the other is in ",
        ToUTF8(mPanels[1 - mSide]->Get()->GetCurrentDirPath()));
    mPlayground.AnswerEverything();
    // A watch goes with its folder, not with the name: nobody hears when another folder has taken that later.
    const bool refresh = mPlayground.HaveFoldersChanged();
    // Whether to refresh was asked once, ahead of the loop, because asking clears the flag and the
    // second panel would otherwise miss it. The panels are made visible first, as a setting may
    // have hidden either of them.
    for (const auto& watched : mPanels) {
        watched->Get()->OnVisibilityChanged(true);
        if (refresh)
            watched->Get()->OnRefresh();
    }
    SettlePanel();
    for (const auto& watched : mPanels) {
        // Settling alone may come too early for news of a change on disk, so this waits until the
        // panel agrees. One that is outside the playground is let off.
        RunUntil(
            [&] { return !mPlayground.Contains(watched->Get()->GetCurrentDirPath()) || watched->AgreesWithDisk(); });
    }
    SettlePanel();
    for (const auto& watched : mPanels)
        watched->CheckAtRest();
}

// Lets go of the panels first and then settles, so that work still under way can finish and drop
// what it holds. A manager that lives on after that is being kept by something.
void RandomUseTest::CloseAndExpectNothingLeft()
{
    mRoot->DeleteChildren();
    mPanels = {};
    CloseWindow();
    Settle();
    EXPECT_TRUE(std::ranges::all_of(mManagers, [](const auto& manager) { return manager.expired(); }));
    EXPECT_FALSE(IsAnyTimerRunning());
}

// Panels

void RandomUseTest::Configure()
{
    using Configuration = MediaBrowserConfiguration;
    // Starts again from the defaults, so that changes do not pile up from one panel to the next.
    mConfiguration = {};
    for (const auto flag :
         {&Configuration::mShowImportAndOpenMenuEntries, &Configuration::mAllowEditColumns,
          &Configuration::mAllowMultipleSelection, &Configuration::mAllowMarqueeSelection, &Configuration::mAllowDrag,
          &Configuration::mSaveRecentDirectories, &Configuration::mIsMediaOnlyView, &Configuration::mShowServerList,
          &Configuration::mAllowHoverScrub, &Configuration::mShowIngestOption, &Configuration::mShowCloudSyncList,
          &Configuration::mShowNumberedSequence, &Configuration::mShowThumbnailTransportBar,
          &Configuration::mAllowFolderSelection, &Configuration::mShowLibraryItemsInVolumeList,
          &Configuration::mRestoreSavedContainer, &Configuration::mShowLibrariesList,
          &Configuration::mShowLocalCapsulesList, &Configuration::mLargeThumbnailMode}) {
        // Turns the default round instead of setting a value, so most switches usually keep their
        // default and each panel differs from it in a few.
        if (mDice.OneIn(4))
            mConfiguration.*flag = !(mConfiguration.*flag);
    }
    // A marquee goes by its own switch alone.
    mConfiguration.mAllowMarqueeSelection &= mConfiguration.mAllowMultipleSelection;
    mConfiguration.mOpenItemMode =
        mDice.Pick({OpenItemMode::Everything, OpenItemMode::Containers, OpenItemMode::FoldersOnly});
    // The empty ID is listed twice, so half of the panels have no default provider.
    mConfiguration.mDefaultProviderID =
        mDice.Pick({UTF16String(), UTF16String(), PVD::kDirectoryProviderID, mPlayground.GetCardProviderID()});
    mConfiguration.mDefaultIconViewType =
        mDice.Pick({MediaBrowserIconViewType_Standard, MediaBrowserIconViewType_Square});
    if (mDice.OneIn(4))
        mConfiguration.mImportableFileType = QRW::ImportableFileType::MediaOnly;
    if (mDice.OneIn(4))
        mConfiguration.mAdditionalFileExtension = u"txt";
    // Belongs to the fixture rather than the configuration, and has to be settled before Reopen
    // makes the panel.
    mCheckBoxMode = mDice.Flip();
    mSelectionInfoMode = mDice.Flip();
}

/// A host brings its own menus up to date whenever it hears from the panel.
void RandomUseTest::InstallCallbacks(MediaBrowserView& panel)
{
    // The panel keeps this callback, so the callback holds it only weakly: a strong pointer would
    // keep the panel alive for good. The answers are thrown away. What matters is that the panel
    // can be asked in the middle of its own notification.
    const auto ask = [weak = vyrui::ui::WeakNodePtr(&panel)](const auto&...) {
        if (auto* alive = weak.Get()) {
            ItemList items;
            TranscodeSettings settings;
            bool enabled = false;
            bool checked = false;
            UTF16String text;
            alive->GetSelectedInOrderOfSelection(items, settings);
            alive->GetChecked(items, settings);
            alive->OnImportFromBrowserStatus(enabled, checked, text);
            alive->OnSelectedDirectoryStatus(enabled, checked, text);
            alive->GetExactOpenHeight();
        }
    };
    panel.SetMediaItemSelectedCallback(MakeCallback<MediaBrowserContentManager::ItemSelectedSignature>(ask));
    panel.SetMediaBrowserNotifyViewRowChangedCallback(MakeCallback<void(bool)>(ask));
    // Through Meanwhile this can close and replace the very panel that is calling.
    panel.SetMediaItemDoubleClickedCallback(
        MakeCallback<MediaBrowserContentManager::ItemDoubleClickedSignature>([this](const auto&...) { Meanwhile(); }));
    panel.SetKeyboardEventCallback(MakeCallback<MediaBrowserView::KeyboardEventSignature>([this](const auto&...) {
        if (mDice.OneIn(4))
            Meanwhile();
        return false;
    }));
}

// Closes the panel on the current side, if there is one, and opens another with a new
// configuration. Since Meanwhile calls it too, the old panel may still be at work further up the
// call stack.
void RandomUseTest::Reopen()
{
    if (mPanels[mSide])
        Panel()->UI_RemoveFromParent();
    mPanels[mSide].reset();
    // Has to come before MakePanel, which the new panel is built with.
    Configure();
    Say("open a new panel; check boxes ", mCheckBoxMode, ", selection information ", mSelectionInfoMode);
    mPanels[mSide] = std::make_unique<WatchedPanel>([this] { return MakePanel(); }, mCheckBoxMode);
    mManagers.emplace_back(Watched().GetManager());
    InstallCallbacks(*Panel());
    // Added at the end, so the new panel takes the right column and the other moves to the left.
    // mSide is therefore an index into mPanels, not a place in the window.
    mRoot->ChildPushBack(Panel());
    // The root has not changed its size, so it is told by hand to give its children their columns.
    mRoot->UI_SizeChanged(mRoot->UI_GetLocalRectF());
    Panel()->UI_Show(true);
    // A panel that does not restore its last container is sent to the root. One that does is left
    // where it came up half of the time, so that the restored place gets used too.
    if (!mConfiguration.mRestoreSavedContainer || mDice.Flip())
        Panel()->SelectItemByPath(mPlayground.GetRoot(), /*collapseOthers=*/false);
}

// Input

/// Gives one piece of input, and sees through whatever menu, dialog or drag it brings about.
void RandomUseTest::Attend(const Action& input)
{
    // The index just past the end means no choice: with four entries, 0 to 3 pick one and 4 closes
    // the menu. Meanwhile comes first, so the panel may be gone or elsewhere by the time the
    // choice is made.
    const auto choose = [this](const std::vector<MenuItem>& items) {
        Meanwhile();
        const int index = mDice.Below(items.size() + 1);
        Say("  in the menu, pick ", index < std::ssize(items) ? ToUTF8(items[index].mText) : "nothing");
        return index;
    };
    // Nested so that a menu may lead to a dialog and either may come with a drag. The place to
    // drop is drawn before the input is given, whether or not a drag follows, so each input uses
    // up those two draws.
    CatchDrag([&] { DriveDialog([&] { DriveMenu(input, choose); }, [this](UI_Node& dialog) { UseDialog(dialog); }); },
              PickSpotIn(*mRoot));
}

/// What may happen while a menu is open, a button is held, or the host has been called.
void RandomUseTest::Meanwhile()
{
    // Nothing happens in 11 cases out of 16. None of the others goes through Attend, so this does
    // not open further menus or dialogs of its own.
    switch (mDice.Below(16)) {
    case 0:
        Reopen();
        break;
    case 1:
        Navigate();
        break;
    case 2:
        SwitchView();
        break;
    case 3:
        Say("  refresh");
        Panel()->OnRefresh();
        break;
    case 4:
        Say("  let work finish");
        Settle();
        break;
    default:
        break;
    }
}

void RandomUseTest::UseDialog(UI_Node& dialog)
{
    // Keeps the dialog alive through the clicks, one of which may well close it. Its visibility is
    // asked again before each click for the same reason.
    const boost::intrusive_ptr<UI_Node> held(&dialog);
    Meanwhile();
    for (int clicks = mDice.Below(8); clicks > 0 && dialog.UI_IsViewVisible(); --clicks) {
        const Spot spot = PickSpotIn(PickNode(dialog));
        Say("  in the dialog, click");
        // Unlike in Attend, an entry is picked here whenever a menu opens, as the range stops at
        // the last one.
        DriveMenu([&] { Click(spot); }, [this](const auto& items) { return mDice.Below(items.size()); });
    }
    // Half of the time a dialog that is still open is answered with Return, so that confirming it
    // does not hang on hitting a button by chance.
    if (dialog.UI_IsViewVisible() && mDice.Flip())
        DriveMenu([this] { PressKey(KeyboardCode::Return); }, [](const auto&) { return 0; });
}

// Falls back to the root when no node in it is visible, so there is something to aim at in any
// case.
UI_Node& RandomUseTest::PickNode(UI_Node& root)
{
    auto nodes = FindNodes(root, [](UI_Node& node) { return node.UI_IsViewVisible(); });
    return nodes.empty() ? root : *mDice.Pick(nodes);
}

// A width of 80.5 gives whole positions from 0 to 79. A node without any extent gives 0, so the
// spot may lie on the edge of an empty node.
Spot RandomUseTest::PickSpotIn(const UI_Node& node)
{
    const vyrui::RectF rect = node.UI_GetLocalRectF();
    const auto below = [this](float limit) {
        return static_cast<float>(mDice.Below(std::max(0, static_cast<int>(limit))));
    };
    return {node, {below(rect.width), below(rect.height)}};
}

/// Rows and cells start at the top, and there may be few of them.
Spot RandomUseTest::PickSpotOnItem()
{
    // Dividing the height by 1, 2 or 3 draws the spots towards the top: a y of 240 becomes 240,
    // 120 or 80.
    const auto& view = FindActiveView(*Panel());
    const PointF point = view.UI_GlobalToLocal(PickSpotIn(view).GetGlobalPosition());
    return {view, {point.x, std::floor(point.y / static_cast<float>(mDice.Between(1, 3)))}};
}

Spot RandomUseTest::PickSpot()
{
    // Half of the spots are on the content, two in ten on a row of the tree, and the rest on any
    // visible node. A tree without a usable row falls through to the last kind.
    const int lot = mDice.Below(10);
    if (lot < 5)
        return PickSpotOnItem();
    if (auto& tree = FindDirectoryTree(*Panel()); lot < 7) {
        auto rows = tree.GetOpenedRows();
        // Rows that are scrolled out of sight or have no cell view offer no place to click.
        std::erase_if(rows, [&](const auto& row) { return !tree.IsRowVisible(row) || !row->GetCellView(0); });
        if (!rows.empty())
            return (mDice.OneIn(3) ? SpotOfTriangle : SpotOfRow)(tree, mDice.Pick(rows));
    }
    return PickSpotIn(PickNode(*Panel()));
}

Modifiers RandomUseTest::PickModifiers()
{
    if (!mDice.OneIn(3))
        return {};
    return mDice.Pick<Modifiers>(
        {Modifier::Extend, Modifier::Toggle, Modifier::Extend | Modifier::Toggle, Modifier::Alt});
}

std::string Describe(Spot spot)
{
    return testing::PrintToString(spot.GetGlobalPosition());
}

std::string Describe(Modifiers held)
{
    return std::string(held.Has(Modifier::Extend) ? " with Shift" : "") +
           (held.Has(Modifier::Toggle) ? " with Control" : "") + (held.Has(Modifier::Alt) ? " with Alt" : "");
}

void RandomUseTest::ClickSomewhere()
{
    const Spot spot = PickSpot();
    const Modifiers held = PickModifiers();
    Say("click ", Describe(spot), Describe(held));
    // The spot and the modifiers are drawn and printed beforehand, so the log is complete even if
    // the click does not return.
    Attend([&] { Click(spot, held, mDice.OneIn(30) ? MouseButton::Middle : MouseButton::Left); });
}

/// A cell's check box is too small to be hit often by chance, and is no node.
void RandomUseTest::ClickCheckBox()
{
    constexpr int kStride = 8;
    const auto& grid = Watched().GetGrid();
    if (!grid.UI_IsViewVisible() || grid.GetItems().empty())
        return ClickSomewhere();
    const ThumbnailCellPtr cell = mDice.Pick(grid.GetItems());
    const vyrui::RectF rect = grid.UI_GetLocalRectF();
    // Probes the grid every 8 pixels until a point falls in the check box of the chosen cell. A
    // cell that is scrolled out of sight, or a panel without check boxes, yields no hit and ends
    // in an ordinary click.
    for (float y = 0; y < rect.height; y += kStride) {
        for (float x = 0; x < rect.width; x += kStride) {
            if (cell->IsInCheckBox({static_cast<int>(x), static_cast<int>(y)})) {
                const Spot spot(grid, {x, y});
                Say("click the check box at ", Describe(spot));
                return Attend([&] { Click(spot); });
            }
        }
    }
    ClickSomewhere();
}

void RandomUseTest::DoubleClickSomewhere()
{
    const Spot spot = PickSpot();
    Say("double-click ", Describe(spot));
    // Each click is seen through on its own, because the first may already open something or
    // replace the panel. The second then lands on whatever is there by that time.
    Attend([&] { Click(spot); });
    Attend([&] {
        MoveTo(spot);
        ClickAgain();
    });
}

void RandomUseTest::RightClickSomewhere()
{
    const Spot spot = PickSpot();
    Say("right-click ", Describe(spot));
    Attend([&] { RightClick(spot); });
}

void RandomUseTest::DragSomewhere()
{
    const Spot from = PickSpot();
    const Modifiers held = PickModifiers();
    Say("press ", Describe(from), Describe(held));
    Attend([&] { Press(from, held); });
    for (int moves = mDice.Between(1, 3); moves > 0; --moves) {
        const auto offset = [this] { return static_cast<float>(mDice.Between(-180, 180)); };
        const PointF way{offset(), offset()};
        Say("  move by ", testing::PrintToString(way));
        // Each move is measured from where the button went down, not from the last position. After
        // (100, 0) and (0, 50) the pointer is at (0, 50) from the start.
        Attend([&] { MoveTo(from.Moved(way.x, way.y), held); });
        if (mDice.OneIn(4))
            Meanwhile();
        if (mDice.OneIn(4))
            Attend([this] { AdvanceClock(100ms); });
        // A key in mid-drag, Escape among them, with the button still down.
        if (mDice.OneIn(10))
            PressSomeKey();
    }
    // Reached however the moves went, so no step leaves the button pressed for the next one.
    Attend([&] { Release(held); });
}

void RandomUseTest::HoverSomewhere()
{
    constexpr auto kLongEnoughForAPlayer = 600ms;
    const Spot spot = PickSpot();
    Say("hover at ", Describe(spot));
    Hover(spot);
    AdvanceClock(kLongEnoughForAPlayer);
    // Half of the time whatever the hover has started is left unfinished, and the moves below come
    // in on top of it.
    if (mDice.Flip())
        Settle();
    for (int moves = mDice.Below(3); moves > 0; --moves)
        Hover(spot.Moved(static_cast<float>(mDice.Between(-40, 40)), 0));
    if (mDice.OneIn(8))
        ToolTipAt(spot);
    if (mDice.OneIn(8))
        LeaveWindow();
}

void RandomUseTest::Scroll()
{
    const Spot spot = PickSpot();
    // One amount serves three gestures on different scales: 6 is a swipe of 180, a pinch of 0.6 or
    // 6 turns of the wheel. Zero is possible and must do no harm.
    const int amount = mDice.Between(-6, 6);
    Say("scroll or pinch by ", amount, " at ", Describe(spot));
    switch (mDice.Below(4)) {
    case 0:
        Swipe(spot, 30 * amount);
        break;
    case 1:
        Pinch(spot, static_cast<float>(amount) / 10);
        break;
    default:
        Wheel(spot, static_cast<float>(amount), PickModifiers());
        break;
    }
}

void RandomUseTest::PressSomeKey()
{
    using enum KeyboardCode;
    // The arrows are listed twice and make up 8 of the 20 entries. Other stands for a character
    // key, which is drawn only once it is needed.
    const KeyboardCode code =
        mDice.Pick({Left,   Right,    Up,     Down,  Left,   Right, Up,  Down,      Home,   End,
                    PageUp, PageDown, Return, Enter, Escape, Space, Tab, Backspace, Delete, Other});
    const Modifiers held = PickModifiers();
    Say("press key ", static_cast<int>(code), Describe(held));
    if (code == Other)
        Attend([&] { PressKey(mDice.Pick({'A', 'J', 'K', 'L', 'I', 'O', '+', '-'}), held); });
    else
        Attend([&] { PressKey(code, held); });
}

void RandomUseTest::Search()
{
    // Four of the nine are empty, so that a search is often cleared again and the panels do not
    // stay filtered down to a few items.
    const UTF16String text = mDice.Pick({u"a", u".m", u"take 1", u"<b>", u"\U0001F3AC", u"", u"", u"", u""});
    Say("search for \"", ToUTF8(text), '"');
    Panel()->OnSearch();
    // Typing makes sense only if the box is visible and has the focus. Otherwise, and half of the
    // time anyway, the text is set directly, as a host would do it.
    if (!Find<UI_SearchBox>(*Panel()).UI_HasKeyboardFocus() || !Find<UI_SearchBox>(*Panel()).UI_IsViewVisible() ||
        mDice.Flip())
        return Panel()->SetSearchEditText(text);
    // Selects and deletes the text of an earlier search, which the typing would otherwise add to.
    PressKey('A', Modifier::Toggle);
    PressKey(KeyboardCode::Backspace);
    Type(text);
}

void RandomUseTest::LetTimePass()
{
    const auto time = mDice.Pick({20ms, 20ms, 300ms, 300ms, 1000ms, 4000ms});
    Say("wait ", time.count(), " ms");
    AdvanceClock(time);
}

void RandomUseTest::LetWorkFinish()
{
    Say("let work finish");
    SettlePanel();
}

// The host

void RandomUseTest::Navigate()
{
    // The target may be missing, or be removed while the panel is on its way there.
    const UTF16String path = mDice.OneIn(3) ? mPlayground.PickFile() : mPlayground.PickFolder();
    const std::string name = testing::PrintToString(ToUTF8(path));
    switch (mDice.Below(10)) {
    case 0:
        Say("go back");
        Panel()->OpenPreviousContainerFromHistory();
        break;
    case 1:
        Say("go home");
        Panel()->OnNavigateToHome();
        break;
    case 2:
        Say("select and open ", name);
        Panel()->SelectAndOpenItem(path, nullptr);
        break;
    default:
        Say("go to ", name);
        Panel()->SelectItemByPath(path, /*collapseOthers=*/mDice.OneIn(4));
        break;
    }
}

void RandomUseTest::SwitchView()
{
    const auto view = mDice.Pick({MediaBrowserViewType_List, MediaBrowserViewType_Thumbnail});
    const auto layout = mDice.Pick({MediaBrowserIconViewType_Standard, MediaBrowserIconViewType_Square});
    Say("switch to view ", view, ", layout ", layout);
    // Which items are selected or checked is a matter of the content, not of the view, so both
    // must come through the switch unchanged, also when the new view is the same as the old.
    const auto selected = Watched().GetSelected();
    const auto checked = Watched().GetChecked();
    Panel()->OnViewSwitched(view, layout);
    EXPECT_EQ(Watched().GetSelected(), selected);
    if (Watched().HasCheckBoxes()) {
        EXPECT_EQ(Watched().GetChecked(), checked);
    }
}

void RandomUseTest::RunCommand()
{
    using View = MediaBrowserView;
    const std::pair<const char*, std::function<void(View&)>> commands[] = {
        {"select all", &View::OnSelectAll},
        {"deselect all", &View::OnDeselectAll},
        {"edit columns", &View::OnEditColumns},
        {"import", &View::OnImportFromBrowser},
        {"open in the source monitor", &View::OnOpenInSourceMonitor},
        {"open the selected folder", &View::OnSelectedDirectory},
        {"refresh", &View::OnRefresh},
        {"focus the tree", &View::OnSelectDirectoryList},
        {"focus the content", &View::OnSelectMediaView},
        {"remember the folder", &View::OnNewRecentDirectory},
        {"forget the recent folders", &View::OnClearRecentDirectories},
        {"add a favourite", [](View& panel) { panel.OnModifyFavorites(PVD::kMenuItemID_AddToFavorites); }},
        {"remove a favourite", [](View& panel) { panel.OnModifyFavorites(PVD::kMenuItemID_RemoveFromFavorites); }},
        {"choose the card's provider",
         [this](View& panel) { panel.OnProviderChoice(mPlayground.GetCardProviderID()); }},
        {"choose the directory provider", [](View& panel) { panel.OnProviderChoice(PVD::kDirectoryProviderID); }},
        {"mark the selected clips",
         [](View& panel) {
             // Sets a range that ends at half a second, and goes by the paths of the clips
             // selected at that moment.
             for (const auto& path : panel.GetPathsOfSelectedClips())
                 panel.UpdateInOutPointForItemSelected(path, {}, TickTime(TickTime::kTicksPerSecond / 2));
         }},
    };
    const auto command = mDice.Pick(commands);
    Say(command.first);
    // Commands go through Attend like input does, because some of them may open a dialog.
    Attend([&] { command.second(*Panel()); });
}

void RandomUseTest::ChangeChecks()
{
    // Done whether or not the panel has check boxes, since a host may call these in either case.
    switch (mDice.Below(3)) {
    case 0:
        Say("check all");
        Panel()->OnCheckAllButtonClicked(nullptr);
        break;
    case 1:
        Say("uncheck all");
        Panel()->OnUnCheckAllButtonClicked(nullptr);
        break;
    default:
        Say("check the selected");
        Panel()->SetSelectedItemsCheck();
        break;
    }
}

void RandomUseTest::ChangeSetting()
{
    constexpr unsigned kZoomSteps = 100;
    constexpr unsigned kEveryPart = VisibleView_Default | VisibleView_ZoomButtons;
    // Held for the whole step, as the settings below capture it by reference.
    const PanelPtr panel = Panel();
    const bool on = mDice.Flip();
    const auto direction = on ? MediaBrowserSortDirection_Ascending : MediaBrowserSortDirection_Descending;
    const std::pair<const char*, Action> settings[] = {
        {"select mode", [&] { panel->SetInSelectMode(on); }},
        {"numbering", [&] { panel->ChangeShowNumberedSequenceMBConfiguration(on); }},
        {"visibility", [&] { panel->OnVisibilityChanged(on); }},
        {"hover scrub", [&] { panel->OnEnableHoverScrub(); }},
        {"stills as a sequence", [&] { panel->OnImportStillAsSequence(); }},
        {"search in folders", [&] { panel->SetSearchStringAppliesToDirectories(on); }},
        {"zoom", [&] { panel->OnZoomThumbnail(kZoomControlID, on ? 0 : mDice.Below(kZoomSteps), kZoomSteps); }},
        {"tree width", [&] { panel->SetDirectoryWidth(static_cast<float>(mDice.Between(0, 400))); }},
        {"parts", [&] { panel->SetVisibleViews(mDice.OneIn(4) ? mDice.Below(kEveryPart) : kEveryPart); }},
        {"sorting",
         [&] {
             panel->SetThumbnailSortingStatus(!mDice.OneIn(4));
             // The added one brings MediaBrowserSortType_None itself into the range.
             panel->SetCurrentSortType(static_cast<MediaBrowserSortType>(mDice.Below(MediaBrowserSortType_None + 1)));
             panel->SetIconSortDirection(direction);
             panel->SetListSortDirection(direction);
             panel->MediaBrowserDoSort();
         }},
    };
    const auto setting = mDice.Pick(settings);
    Say("set ", setting.first, ": ", on);
    // None of these settings is meant to touch the selection, so it is compared before and after.
    // With no items in the container there is nothing to compare.
    const auto selected = Watched().GetSelected();
    setting.second();
    // A panel that comes back into sight reads its container again.
    if (Watched().GetManager()->GetItemCount() > 0) {
        EXPECT_EQ(Watched().GetSelected(), selected);
    }
}

void RandomUseTest::Resize()
{
    const auto resize = [this](int width, int height) {
        Say("resize to ", width, " x ", height);
        ResizeWindow(width, height);
    };
    if (mDice.OneIn(3)) {
        // Drawn ahead of the call, because C++ leaves open which argument of a call is evaluated
        // first. With both draws in one call, a seed could give different sizes with different
        // compilers.
        const int width = mDice.Between(1, 600);
        resize(width, mDice.Between(1, 150));
        ClickSomewhere();
    }
    // Whatever came before, the step ends with a window of at least 800 x 200, so that the
    // following steps have something to hit.
    const int width = mDice.Between(800, 1600);
    resize(width, mDice.Between(200, 500));
}

void RandomUseTest::ChangeDisk()
{
    switch (mDice.Below(4)) {
    case 0:
        Say(mPlayground.ChangeFolder());
        break;
    case 1:
        Say(mPlayground.ChangeCard());
        break;
    default:
        // Half of the time a file changes in the folder that the panel is showing, where it must
        // be noticed. If the panel is outside, the playground picks one of its own folders.
        Say(mPlayground.ChangeFile(Panel()->GetCurrentDirPath()));
        break;
    }
}

TEST_F(RandomUseTest, ThePanelsStayInStepWithTheirContent)
{
    const unsigned stepCount = FromEnvironment("RANDOM_USE_STEPS", kDefaultStepCount);
    for (unsigned step = 1; step <= stepCount; ++step) {
        TakeStep(step);
        // Stops at the first failure, so that the last lines printed lead up to it. The destructor
        // then does the clearing away.
        if (HasFailure())
            return;
    }
    // The panels are brought to rest and compared with the disk while they still exist, and only
    // then closed.
    Rest();
    CloseAndExpectNothingLeft();
}

} // namespace
} // namespace robustness
