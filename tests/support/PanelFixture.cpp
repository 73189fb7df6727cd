/*
 * Drives a whole media browser panel from a test: it finds controls in the view tree, turns rows
 * into spots to click, and looks after the panel's life. The constructor installs the hooks
 * through which the panel reaches its host, `ShowPanel` puts a panel in the window, and the
 * destructor undoes both. Actions that start work on other threads are followed by `SettlePanel`,
 * so that a test reads the panel only once replies have been handled and painted.
 */
#include "support/PanelFixture.h"

#include <KRB/Paths.h>
#include <vyrmediabrowser/Hooks.h>
#include <vyrmediaui/PlayerTransportBar.h>
#include <vyrui/controls/StaticText.h>

namespace support {
namespace {

using namespace vyrmediabrowser;
using namespace vyrui::controls;
using vyrcore::MakeCallback;

constexpr auto kTreeNodeID = "IngestDialog.MediaBrowser.DictionaryView";

std::vector<UTF16String> NamesOf(const ItemList& items)
{
    std::vector<UTF16String> names;
    names.reserve(items.size());
    for (const auto& [path, key] : items)
        names.push_back(KRB::PathUtils::GetFullFilePart(path));
    return names;
}

// The offset counts from the left edge of the row's first cell and may be negative, for what is
// drawn before the cell. Vertically it takes the middle: a cell 20 high gives 10.
Spot SpotInRow(UI_MultiColumnTree& tree, const TreeRowPtr& row, float offsetFromCell)
{
    const auto* cell = row->GetCellView(0);
    if (!cell || !tree.IsRowVisible(row))
        throw std::runtime_error("the row is not on screen");
    return {*cell, {offsetFromCell, cell->UI_GetLocalRectF().height / 2}};
}

} // namespace

UI_MultiColumnTree& FindDirectoryTree(MediaBrowserView& panel)
{
    return dynamic_cast<UI_MultiColumnTree&>(FindByID(panel, kTreeNodeID));
}

// Both content views are children of the panel whichever is active, so they are told apart by
// station and not by visibility.
MediaBrowserViewBase& FindContentView(MediaBrowserView& panel, MediaBrowserViewType type)
{
    const auto station = type == MediaBrowserViewType_List ? panel.GetMediaBrowserContentListViewStationID()
                                                           : panel.GetMediaBrowserContentThumbnailViewStationID();
    for (const auto& child : panel.GetChildren()) {
        if (auto* view = dynamic_cast<MediaBrowserViewBase*>(child.get()); view && view->GetStationID() == station)
            return *view;
    }
    throw std::runtime_error("no such content view");
}

MediaBrowserViewBase& FindActiveView(MediaBrowserView& panel)
{
    return FindContentView(panel, panel.GetActiveViewIndex());
}

// Texts are tried first, so a button showing the name wins over one that has it as a tool tip. The
// cast throws if the tool tip belongs to some other kind of control.
UI_Button& FindButton(MediaBrowserView& panel, vyrui::UTF16View name)
{
    for (auto* button : FindAll<UI_TextButton>(panel)) {
        if (button->GetText() == name)
            return *button;
    }
    return dynamic_cast<UI_Button&>(FindByToolTip(panel, name));
}

UI_Popup& FindPopup(MediaBrowserView& panel, vyrui::UTF16View toolTip)
{
    return dynamic_cast<UI_Popup&>(FindByToolTip(panel, toolTip));
}

std::vector<UTF16String> GetShownTexts(MediaBrowserView& panel)
{
    std::vector<UTF16String> texts;
    for (const auto* text : FindAll<UI_StaticText>(panel)) {
        if (text->UI_IsViewVisible())
            texts.push_back(text->GetValue());
    }
    return texts;
}

Spot SpotOfRow(UI_MultiColumnTree& tree, const TreeRowPtr& row)
{
    constexpr float kPastTheIcon = 28;
    return SpotInRow(tree, row, kPastTheIcon);
}

Spot SpotOfTriangle(UI_MultiColumnTree& tree, const TreeRowPtr& row)
{
    constexpr float kBeforeTheCell = -8;
    return SpotInRow(tree, row, kBeforeTheCell);
}

PanelTest::PanelTest()
{
    SetMenuEntryHandler(mMenuHandler);
    SetRequestMBPlayerOwnerSharedFxn(MakeCallback<RequestMBPlayerOwnerFxn>(&vyrmediaui::CreatePlayerOwner));
    SetPlayerTransportBarSharedFxn(MakeCallback<PlayerTransportBarFxn>(&vyrmediaui::CreateTransportBar));
}

// The hooks go last, since closing the panel and the work still in flight may yet call them.
PanelTest::~PanelTest()
{
    ClosePanel();
    Settle();
    SetMenuEntryHandler(nullptr);
    SetRequestMBPlayerOwnerSharedFxn(nullptr);
    SetPlayerTransportBarSharedFxn(nullptr);
}

PanelPtr PanelTest::MakePanel() const
{
    return vyrcore::utility::MakeRef<MediaBrowserView>(mProject, "test", &mConfiguration, mCheckBoxMode,
                                                       mSelectionInfoMode);
}

void PanelTest::ShowPanel(PanelPtr panel, int width, int height)
{
    ClosePanel();
    mPanel = panel ? std::move(panel) : MakePanel();
    // Listens before the panel is shown, so that messages sent while it comes up are recorded too.
    mMessages.ListenTo(mPanel->GetStationID());
    mPanel->UI_Show(true);
    ShowInWindow(mPanel, width, height);
}

void PanelTest::ClosePanel()
{
    if (!mPanel)
        return;
    // The window lets go of the panel first; then the reset drops the fixture's own reference.
    CloseWindow();
    mPanel.reset();
}

void PanelTest::ReopenPanel()
{
    // The panel saves its state as it closes, so it must be gone before the profile restarts, and
    // the new one is made only after that.
    ClosePanel();
    Profile().Restart();
    ShowPanel();
    SettlePanel();
}

void PanelTest::SettlePanel()
{
    Settle();
    // Painting asks for the pictures of what has come on screen.
    ProcessEvents();
    // A second round, for the pictures requested by the painting above: their replies come from
    // workers and need painting in turn.
    Settle();
    ProcessEvents();
}

void PanelTest::Open(const UTF16String& path)
{
    using namespace KRB::PathUtils;
    ASSERT_TRUE(mPanel->SelectItemByPath(path, /*collapseOthers=*/false));
    // For a file the container to wait for is its folder, without the trailing slash:
    // `/clips/a.mov` waits for `/clips`. A folder's path is compared just as it was given.
    WaitForContainer(IsDirectory(path) ? path : RemoveTrailingSlash(GetFullDirectoryPart(path)));
}

void PanelTest::WaitForContainer(const UTF16String& path)
{
    ASSERT_TRUE(ProcessEventsUntil([&] { return mPanel->GetCurrentDirPath() == path; }))
        << "the panel shows " << vyrcore::ToUTF8(mPanel->GetCurrentDirPath());
    SettlePanel();
}

void PanelTest::SwitchTo(MediaBrowserViewType view)
{
    Click(Button(view == MediaBrowserViewType_List ? u"List View" : u"Thumbnail View"));
}

PanelTest::Names PanelTest::SelectedNames() const
{
    ItemList items;
    ActiveView().GetSelectedItems(items);
    return NamesOf(items);
}

PanelTest::Names PanelTest::CheckedNames() const
{
    ItemList items;
    mPanel->OnGetChecked(items);
    return NamesOf(items);
}

// The selection is saved in the order in which it was made, so that putting it back keeps that
// order as well. Selecting all and restoring are real selection changes, and the panel may send
// messages for them.
PanelTest::Names PanelTest::ShownNames() const
{
    auto& view = ActiveView();
    ItemList selection;
    view.GetSelectedItemsInOrderOfSelection(selection);
    view.OnSelectAll();
    auto names = SelectedNames();
    view.SetSelection(selection);
    return names;
}

} // namespace support
