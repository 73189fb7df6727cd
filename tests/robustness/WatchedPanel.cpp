/*
 * Builds a media browser panel, keeps hold of the content manager behind it, and checks that what
 * the panel shows, selects and checks agrees with what the manager holds. The manager is caught
 * through a creation hook while the panel is made, and station messages then record which items
 * were ever checked. CheckAlways tests rules that don't depend on the panel having settled,
 * CheckAtRest compares the shown items in full, and AgreesWithDisk compares the manager with the
 * file system. Items are compared as sorted lists, so order doesn't matter but duplicates do.
 */
#include "robustness/WatchedPanel.h"

#include "views/thumbnails/MediaBrowserThumbnailView.h"
#include "views/thumbnails/ThumbnailIconView.h"

#include <KRB/Paths.h>
#include <PVD/Provider.h>
#include <vyrmediabrowser/Hooks.h>

#include <filesystem>

namespace robustness {
namespace {

using namespace support;
using namespace vyrmediabrowser;
using namespace vyrui::controls;

ItemList Sorted(ItemList items)
{
    std::ranges::sort(items);
    return items;
}

/// Those of `items` that `all` lacks, or holds less often.
ItemList Outside(const ItemList& items, const ItemList& all)
{
    // set_difference needs both sides sorted and counts duplicates: {a, a, b} against {a, b}
    // leaves {a}.
    ItemList outside;
    std::ranges::set_difference(Sorted(items), Sorted(all), std::back_inserter(outside));
    return outside;
}

} // namespace

WatchedPanel::WatchedPanel(const std::function<PanelPtr()>& make, bool checkBoxMode)
    : mCheckBoxMode(checkBoxMode)
{
    // The hook has to be in place before make runs, for it is the only place where mManager is
    // set. It is reset right after, so that panels made later don't replace the manager of this
    // one.
    SetRequestMBThumbnailViewSharedFxn(vyrcore::MakeCallback<RequestMBThumbnailViewFxn>(
        [this](HSK::ProjectRef project, ContentManagerPtr manager, bool checkBoxes, bool selectionInfo) {
            mManager = manager;
            return vyrcore::utility::MakeRef<MediaBrowserThumbnailView>(project, manager, checkBoxes, selectionInfo);
        }));
    mPanel = make();
    ResetMBThumbnailViewSharedFxn();
    KRB::StationUtils::AddListener(mPanel->GetStationID(), this);
}

void WatchedPanel::OnStationMessage(const KRB::Message& message)
{
    // The set only grows: an item stays in it after it is unchecked. CheckAlways can therefore ask
    // whether a checked item was ever reported as such.
    if (message.As<MediaBrowserCheckStatusChanged>())
        mEverChecked.insert(mManager->GetSavedChecked().begin(), mManager->GetSavedChecked().end());
}

ThumbnailIconView& WatchedPanel::GetGrid() const
{
    return Find<ThumbnailIconView>(FindContentView(*mPanel, MediaBrowserViewType_Thumbnail));
}

UI_MultiColumnTree& WatchedPanel::GetList() const
{
    return Find<UI_MultiColumnTree>(FindContentView(*mPanel, MediaBrowserViewType_List));
}

std::set<ItemPair> WatchedPanel::GetSelected() const
{
    ItemList items;
    FindActiveView(*mPanel).GetSelectedItems(items);
    return {items.begin(), items.end()};
}

std::set<ItemPair> WatchedPanel::GetChecked() const
{
    ItemList items;
    mPanel->OnGetChecked(items);
    return {items.begin(), items.end()};
}

ItemList WatchedPanel::GetFiltered() const
{
    ItemList items;
    for (const ItemHandle& item : mManager->GetFilteredItems())
        items.push_back(item.ToPair());
    return items;
}

ItemList WatchedPanel::GetShown() const
{
    ItemList items;
    if (mPanel->GetActiveViewIndex() == MediaBrowserViewType_Thumbnail) {
        for (const auto& cell : GetGrid().GetItems())
            items.push_back(cell->GetItem().ToPair());
        return items;
    }

    // A row tells its item only when it is selected. Nobody hears of it.
    auto& list = GetList();
    const auto& view = FindActiveView(*mPanel);
    // The selection is borrowed to read the rows, so it is kept here and put back below. The loop
    // counts on GetSelectedItems adding to the list, as each round brings one row's items.
    const TreeRows selected = list.GetSelectedRows();
    for (const auto& row : list.GetOpenedRows()) {
        list.SelectRow(row, SelectionChange::Replace, Notification::Suppress);
        view.GetSelectedItems(items);
    }
    // The last row read is still selected, and the Add below would keep it beside the earlier
    // selection.
    list.DeselectAllRows(Notification::Suppress);
    list.SelectRows(selected, SelectionChange::Add, Notification::Suppress);
    return items;
}

void WatchedPanel::CheckAlways() const
{
    const ItemList filtered = GetFiltered();
    const auto& view = FindActiveView(*mPanel);
    ItemList selected;
    ItemList inOrder;
    ItemList checked;
    view.GetSelectedItems(selected);
    view.GetSelectedItemsInOrderOfSelection(inOrder);
    mPanel->OnGetChecked(checked);

    // Outside also reports an item that is selected twice but listed once.
    EXPECT_EQ(Outside(selected, filtered), ItemList()) << "These are selected, but are no items.";
    EXPECT_EQ(Outside(checked, filtered), ItemList()) << "These are checked, but are no items.";
    EXPECT_EQ(Sorted(inOrder), Sorted(selected));
    EXPECT_TRUE(selected.size() <= 1 || mManager->GetConfiguration().mAllowMultipleSelection);

    for (const ItemPair& item : checked)
        EXPECT_TRUE(mEverChecked.contains(item)) << "Nobody checked " << testing::PrintToString(item);

    if (mPanel->GetActiveViewIndex() == MediaBrowserViewType_Thumbnail) {
        EXPECT_EQ(Sorted(GetShown()), Sorted(filtered));
    } else {
        // Only counts are compared for the list, since reading its rows through GetShown would
        // move the selection. CheckAtRest does that fuller comparison.
        EXPECT_EQ(GetList().CountRows(), filtered.size());
        EXPECT_EQ(GetList().CountSelectedRows(), selected.size());
    }

    // Applies only to containers whose path starts with a slash. In "/a", the item with key "b"
    // must have the path "/a/b".
    if (const UTF16String& container = mManager->GetCurrentPath(); !container.empty() && container.front() == u'/') {
        for (const auto& [path, key] : filtered)
            EXPECT_EQ(path, KRB::PathUtils::AddTrailingSlash(container) + key);
    }
    const UTF16String search = Find<UI_SearchBox>(*mPanel).GetValue();
    // Folders are let through whatever the search says; other items must contain it, ignoring
    // ASCII case.
    for (const ItemHandle& item : mManager->GetFilteredItems())
        EXPECT_TRUE(item.IsFolder() || vyrcore::utility::ContainsIgnoringAsciiCase(item.GetName(), search));

    ContainerChain chain;
    mPanel->GetDirectoryNameList(chain);
    // An empty chain stands for an empty path, so having no selected row agrees only with having
    // no open container.
    EXPECT_EQ(chain.empty() ? UTF16String() : chain.front().mPath, mManager->GetCurrentPath())
        << "The tree's selected row is not the open container.";
}

void WatchedPanel::CheckAtRest() const
{
    EXPECT_EQ(Sorted(GetShown()), Sorted(GetFiltered()));
}

// Gives an answer instead of failing the test, so a caller can ask repeatedly while the panel
// catches up with a change.
bool WatchedPanel::AgreesWithDisk() const
{
    const UTF16String& container = mManager->GetCurrentPath();
    // Without a folder on disk there is nothing to compare, which counts as agreement.
    if (!container.starts_with(u'/') || mManager->GetCurrentProviderIdentification() != PVD::kDirectoryProviderID)
        return true;

    // With an error code, a folder that can't be opened yields no entries instead of throwing. The
    // loop is then skipped, and the answer rests on the check below.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(vyrcore::ToUTF8(container), missing)) {
        if (!mManager->FindItem(vyrcore::ToUTF16(entry.path().filename().native())))
            return false;
    }
    // The loop above finds entries the manager lacks; this finds items whose file is gone. With no
    // items left it is true.
    return std::ranges::all_of(mManager->GetFilteredItems(),
                               [](const ItemHandle& item) { return KRB::PathUtils::ExistsOnDisk(item.GetPath()); });
}

} // namespace robustness
