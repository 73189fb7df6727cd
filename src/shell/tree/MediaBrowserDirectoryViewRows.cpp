// How the directory tree's rows come and go.

#include "shell/tree/MediaBrowserDirectoryView.h"

#include "shell/tree/RootContainers.h"

#include <algorithm>
#include <unordered_set>

namespace vyrmediabrowser {
namespace {

using vyrui::controls::RowState;

/// The items of a reply by their paths, so that 10,000 rows find theirs without a search.
class ItemsByPath
{
public:
    explicit ItemsByPath(const PVD::ItemMap& items)
    {
        for (const auto& item : items)
            mItems.emplace(item.second.GetPath(), &item);
    }

    /// The first item with that path that has not been found before; null when there is none.
    const PVD::ItemMap::value_type* FindItemByPath(UTF16View path)
    {
        const auto entry = mItems.lower_bound(path);
        if (entry == mItems.end() || entry->first != path)
            return nullptr;
        return mItems.extract(entry).mapped();
    }

private:
    std::multimap<UTF16View, const PVD::ItemMap::value_type*> mItems;
};

} // namespace

void MediaBrowserDirectoryView::UpdateRootContainer(const UTF16String& rootPath, const PVD::ItemMap& items,
                                                    PVD::ProviderWrapper* provider)
{
    const bool isEmptyServerList = rootPath == PVD::kKTServerListPath && items.empty();
    auto root = FindRootRow(rootPath);
    if (!root && !isEmptyServerList)
        root = CreateRootRow(rootPath, items.empty(), provider);
    if (!root)
        return;
    if (!items.empty())
        mTree->SetRowHasCustomChild(root, false);

    const auto selectedRow = GetSelectedRow();
    const auto selectedPath = GetSelectedPath();

    const auto changes = MatchChildren(root, items);
    for (const auto& row : changes.mVanished)
        RemoveRow(row);
    if (isEmptyServerList)
        RemoveRow(root);
    AddChildRows(root, changes, provider);
    SortRows();

    if (selectedRow && !mRows.Find(selectedRow)) {
        SelectRowsWithPath(GetExistingFolderForPath(selectedPath), root);
        // With no row to move to, the container closes: none of its folders could be opened any more.
        if (!GetSelectedRow())
            KRB::StationUtils::BroadcastMessage(mStation,
                                                MediaBrowserDirectoryViewSelectionChanged(selectedPath, {}, false));
    }
    if (const auto callback = mVolumeUpdatedCallback; vyrcore::IsInstalled(callback))
        (*callback)(rootPath);
}

void MediaBrowserDirectoryView::UpdateRowChildren(const TreeRowPtr& row, const PVD::ItemMap& items,
                                                  const UTF16String& containerPath, PVD::ProviderWrapper* provider)
{
    const bool hadPlaceholder = row->HasCustomChild();
    mTree->SetRowHasCustomChild(row, false);
    MonitorRowPath(row, provider, Monitoring::IfProviderWants);

    const auto changes = MatchChildren(row, items);
    for (const auto& child : changes.mVanished) {
        if (mTree->IsRowSelected(child))
            SelectRowsWithPath(GetExistingFolderForPath(containerPath), row);
        RemoveRow(child);
    }
    AddChildRows(row, changes, provider);

    if (hadPlaceholder && !row->HasChild())
        mTree->SetRowHasCustomChild(row, true);
    SortRows();
}

TreeRowPtr MediaBrowserDirectoryView::FindRootRow(const UTF16String& rootPath) const
{
    const auto rows = mRows.FindByPath(rootPath);
    const auto root = std::ranges::find_if(rows, [](const auto& row) { return !row->GetParentRow(); });
    return root == rows.end() ? nullptr : *root;
}

TreeRowPtr MediaBrowserDirectoryView::CreateRootRow(const UTF16String& rootPath, bool isEmpty,
                                                    PVD::ProviderWrapper* provider)
{
    auto label = GetRootContainerLabel(rootPath);
    if (!label)
        return nullptr;

    auto row = mTree->CreateAndAppendRow(nullptr, RowState::Open);
    auto& record = mRows.Add(row, rootPath);
    record.mName = std::move(*label);
    record.mItemKey = rootPath;
    record.mProvider = provider;
    mTree->SetRowHasCustomChild(row, isEmpty);
    MonitorRowPath(row, provider, Monitoring::Always);
    return row;
}

/// Renames the children that the reply still holds, and tells which have vanished and which items are new.
MediaBrowserDirectoryView::ChildChanges MediaBrowserDirectoryView::MatchChildren(const TreeRowPtr& row,
                                                                                 const PVD::ItemMap& items)
{
    ChildChanges changes;
    ItemsByPath index(items);
    std::unordered_set<const PVD::ItemMap::value_type*> matched;
    for (const auto& child : row->GetChildRows()) {
        auto* record = mRows.Find(child);
        if (const auto* item = record ? index.FindItemByPath(record->mPath) : nullptr) {
            record->mName = item->second.GetName();
            matched.insert(item);
        } else {
            changes.mVanished.push_back(child);
        }
    }
    for (const auto& item : items) {
        if (!matched.contains(&item) && !item.second.GetName().empty() && !item.second.GetPath().empty())
            changes.mNew.push_back(&item);
    }
    return changes;
}

void MediaBrowserDirectoryView::AddChildRows(const TreeRowPtr& parent, const ChildChanges& changes,
                                             PVD::ProviderWrapper* provider)
{
    for (const auto* item : changes.mNew) {
        const auto& [key, fields] = *item;
        const auto row = mTree->CreateAndAppendRow(parent, RowState::Closed);
        if (!row)
            return;
        auto& record = mRows.Add(row, fields.GetPath());
        record.mName = fields.GetName();
        record.mItemKey = key;
        record.mProvider = provider;
        record.mProviderState = fields.Get(PVD::kStateField);
        RequestPossibleContent(row);
        RequestThumbnail(record);
    }
}

void MediaBrowserDirectoryView::RemoveRow(const TreeRowPtr& row)
{
    DiscardChildRows(row);
    mRows.Remove(row);
    mTree->RemoveRow(row);
}

/// Leaves the row closed and childless. The caller updates the column's width, once for all the rows it discards.
void MediaBrowserDirectoryView::DiscardChildRows(const TreeRowPtr& row)
{
    StopMonitoringRow(row);
    StopMonitoringParentRow(row);

    for (const auto& child : row->GetChildRows()) {
        if (mTree->IsRowSelected(child))
            BroadcastRowDeselected(child);
        if (child->HasChild())
            DiscardChildRows(child);
        mRows.Remove(child);
    }
    mTree->RemoveChildRows(row);

    try {
        mTree->CloseRow(row);
    } catch (const KRB::Exception&) {
        // Whoever failed on hearing of it must not leave the other rows half discarded.
    }
}

TreeRows MediaBrowserDirectoryView::GetSecondLevelRows() const
{
    auto rows = mTree->GetOpenedRows();
    std::erase_if(rows, [](const auto& row) { return !row->GetParentRow() || row->GetParentRow()->GetParentRow(); });
    return rows;
}

void MediaBrowserDirectoryView::CollapseRowsOutsideContainerList(const ContainerChain& chain)
{
    for (const auto& row : GetSecondLevelRows())
        CollapseOutside(row, chain);
    UpdateColumnWidth();
    BroadcastDisclosureChanged();
}

void MediaBrowserDirectoryView::CollapseOutside(const TreeRowPtr& row, const ContainerChain& chain)
{
    const auto* record = mRows.Find(row);
    if (!record || !row->IsOpen())
        return;

    if (std::ranges::find(chain, record->mPath, &ContainerNameListItem::mPath) != chain.end()) {
        for (const auto& child : row->GetChildRows())
            CollapseOutside(child, chain);
    } else {
        DiscardChildRows(row);
        RequestPossibleContent(row);
    }
}

void MediaBrowserDirectoryView::ResetSecondLevelRows()
{
    const auto rows = GetSecondLevelRows();
    for (const auto& row : rows) {
        DiscardChildRows(row);
        RequestPossibleContent(row);
    }
    UpdateColumnWidth();
    if (!rows.empty())
        mTree->SelectRow(rows.front(), vyrui::controls::SelectionChange::Replace);
}

void MediaBrowserDirectoryView::OnRowOpenStateChanged(const TreeRowPtr& row, bool open)
{
    if (!open) {
        StopMonitoringRow(row);
        if (auto* record = mRows.Find(row))
            record->mChildrenMayBeStale = true;
    } else if (row->HasChild() && !row->HasCustomChild()) {
        MonitorRowPath(row, nullptr, Monitoring::IfProviderWants);
        SortRows();
        RereadStaleChildren(row);
    } else {
        RequestRowContent(row, {});
    }
    BroadcastDisclosureChanged();
}

void MediaBrowserDirectoryView::BroadcastDisclosureChanged()
{
    KRB::StationUtils::BroadcastMessage(mStation, MediaBrowserDirectoryViewRowDisclosureChanged());
}

} // namespace vyrmediabrowser
