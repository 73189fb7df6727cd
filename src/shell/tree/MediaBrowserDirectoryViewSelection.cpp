// The directory tree's selected container: how it is chosen and named, and the commands on it.

#include "shell/tree/MediaBrowserDirectoryView.h"

#include "model/FileUtilities.h"
#include "shell/tree/DirectoryRequestData.h"
#include "views/ContentViewCommands.h"

#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>
#include <PVD/ProviderWrapper.h>
#include <vyrmediabrowser/Hooks.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using namespace vyrui;
using controls::Notification;
using controls::SelectionChange;

ContentViewItems ItemsOf(const DirectoryRowRecord& record)
{
    return {ContentViewBaseItem(record.mPath, record.mProviderState)};
}

/// The path, or the nearest folder above it that exists; empty when not even its drive does.
UTF16String FindNearestExistingPath(const UTF16String& path)
{
    using namespace KRB::PathUtils;

    auto candidate = ToNormalizedPath(path);
    while (!ExistsOnDisk(candidate)) {
        const auto parts = SplitPath(RemoveTrailingSlash(candidate));
        if (parts.mName.empty())
            return ExistsOnDisk(parts.mDrive) ? parts.mDrive : UTF16String();
        candidate = RemoveTrailingSlash(parts.mDrive + parts.mDirectory);
    }
    return candidate;
}

} // namespace

TreeRowPtr MediaBrowserDirectoryView::GetSelectedRow() const
{
    const auto rows = mTree->GetSelectedRows();
    return rows.empty() ? nullptr : rows.front();
}

UTF16String MediaBrowserDirectoryView::GetSelectedPath() const
{
    const auto* record = GetSelectedRecord();
    return record ? record->mPath : UTF16String();
}

bool MediaBrowserDirectoryView::SelectedRowHasChildren() const
{
    const auto row = GetSelectedRow();
    return row && row->HasChild();
}

bool MediaBrowserDirectoryView::SelectedRowHasParent() const
{
    const auto row = GetSelectedRow();
    return row && row->GetParentRow();
}

UTF16String MediaBrowserDirectoryView::GetExistingFolderForPath(const UTF16String& path) const
{
    if (!IsLocalFilePath(path) || IsVirtualListPath(path))
        return path;
    if (auto existing = FindNearestExistingPath(path); !existing.empty())
        return existing;
    const auto* first = mRows.Find(mTree->GetRow(0));
    return first ? first->mPath : UTF16String();
}

void MediaBrowserDirectoryView::OnRowsSelectionChanged(const TreeRows& deselected)
{
    // The user has chosen a place, and the saved one must not take them from it when its drive turns up.
    mRestoreSavedChain = false;
    if (deselected.size() == 1)
        BroadcastRowDeselected(deselected.front());
    BroadcastSelectedRow();
}

void MediaBrowserDirectoryView::BroadcastRowSelection(const TreeRowPtr& row, bool isSelected)
{
    if (const auto* record = mRows.Find(row)) {
        KRB::StationUtils::BroadcastMessage(
            mStation, MediaBrowserDirectoryViewSelectionChanged(record->mPath, record->mProviderState, isSelected));
    }
}

/// Announces the container first, and selects its row only when the content manager has taken it.
void MediaBrowserDirectoryView::SelectContainer(const TreeRowPtr& row)
{
    const auto* record = mRows.Find(row);
    if (!record)
        return;
    mRestoreSavedChain = false;

    const auto path = record->mPath;
    if (path != GetSelectedPath()) {
        BroadcastRowDeselected(GetSelectedRow());
        BroadcastRowSelection(row, true);
    }
    if (path != mContentManagerPtr->GetCurrentPath())
        return;

    mTree->SelectRow(row, SelectionChange::Replace, Notification::Suppress);
    SortRows();
    mTree->ScrollRowIntoView(row);
    KRB::StationUtils::BroadcastMessage(mStation, MediaBrowserDirectoryViewExpandingEnd());
}

/// Of a folder's rows, selects the one nearest to where the user is: browsing in a favourite stays in it.
void MediaBrowserDirectoryView::SelectRowsWithPath(const UTF16String& path, const TreeRowPtr& branch)
{
    const auto nearness = [&](const TreeRowPtr& row) {
        return std::tuple(mTree->IsRowSelected(row), row == branch || row->GetParentRow() == branch,
                          mTree->GetRowIndex(row).has_value());
    };
    if (const auto rows = mRows.FindByPath(path); !rows.empty())
        SelectContainer(std::ranges::max(rows, {}, nearness));
}

void MediaBrowserDirectoryView::SelectChildDirectory(const UTF16String& path)
{
    const auto row = GetSelectedRow();
    if (!row)
        return;
    // The content may show a new folder before the tree does.
    if (row->IsOpen() && FindShownRow(path))
        SelectRowsWithPath(path, row);
    else
        RequestRowContent(row, path);
}

void MediaBrowserDirectoryView::ToggleSelectedRowOpen()
{
    // The control reports the change to `OnRowOpenStateChanged`.
    const auto row = GetSelectedRow();
    if (mTree->IsRowOpen(row))
        mTree->CloseRow(row);
    else
        mTree->OpenRow(row);
}

bool MediaBrowserDirectoryView::UI_DoKeyboardEvent(ui::UI_Node*, const ui::KeyboardEvent& event)
{
    if (event.GetType() != ui::KeyboardEventType::KeyDown)
        return false;
    if (event.CompareShortcut(ui::KeyboardCode::Left))
        mTree->CloseRow(GetSelectedRow());
    else if (event.CompareShortcut(ui::KeyboardCode::Right))
        mTree->OpenRow(GetSelectedRow());
    else
        return false;
    return true;
}

void MediaBrowserDirectoryView::GetDirectoryNameList(ContainerChain& chain) const
{
    for (auto row = GetSelectedRow(); row; row = row->GetParentRow()) {
        const auto* record = mRows.Find(row);
        if (!record) {
            chain.clear();
            return;
        }
        chain.push_back({record->mName, record->mPath});
    }
}

void MediaBrowserDirectoryView::GetDirectoryNameList(const UTF16String& path, ContainerChain& containers) const
{
    const auto root = IsVirtualListPath(path) ? FindRootRow(path) : nullptr;
    if (!root)
        return;
    for (const auto& child : root->GetChildRows()) {
        if (const auto* record = mRows.Find(child))
            containers.push_back({record->mName, record->mPath});
    }
}

/// The topmost of the path's rows whose ancestors are all open.
TreeRowPtr MediaBrowserDirectoryView::FindShownRow(const UTF16String& path) const
{
    auto rows = mRows.FindByPath(path);
    std::erase_if(rows, [&](const auto& row) { return !mTree->GetRowIndex(row); });
    return rows.empty() ? nullptr
                        : std::ranges::min(rows, {}, [&](const auto& row) { return mTree->GetRowIndex(row); });
}

/// Follows the chain down from its root, to its container's row or the first closed one. Null where it breaks off.
TreeRowPtr MediaBrowserDirectoryView::FindRowOnOwnBranch(const ContainerChain& chain) const
{
    TreeRowPtr row;
    for (auto container = chain.rbegin(); container != chain.rend() && (!row || row->IsOpen()); ++container) {
        const auto rows = mRows.FindByPath(container->mPath);
        const auto child = std::ranges::find(rows, row, &controls::UI_MultiColumnTreeRow::GetParentRow);
        if (child == rows.end())
            return nullptr;
        row = *child;
    }
    return row;
}

/// The deepest shown row of the chain; null when there is none.
TreeRowPtr MediaBrowserDirectoryView::FindRowToGoOnFrom(const ContainerChain& chain) const
{
    // A chain with names is one that the tree gave out. Were it to lead to another row of the same folder, such as a
    // favourite's, the history would take a step back for a visit to a new place, and forget the way forward.
    if (!chain.empty() && !chain.back().mName.empty()) {
        if (auto row = FindRowOnOwnBranch(chain))
            return row;
    }
    for (const auto& container : chain) {
        if (auto row = FindShownRow(container.mPath))
            return row;
    }
    return nullptr;
}

void MediaBrowserDirectoryView::OpenContainerNameList(const ContainerChain& chain)
{
    const auto row = FindRowToGoOnFrom(chain);
    const auto* record = mRows.Find(row);
    if (!record)
        return;

    if (record->mPath == chain.front().mPath) {
        SelectContainer(row);
    } else if (!row->IsOpen()) {
        mRestoreSavedChain = false;
        auto data = MakeContentRequestData(record->mPath, record->mProviderState, row);
        data->mRemainingContainers = chain;
        if (mChainRequest)
            mChainRequest->Abort();
        mChainRequest = PVD::ProviderHost::RequestDefaultProviderContent(std::move(data), mStation);
    }
}

bool MediaBrowserDirectoryView::OnRowContextMenu(const TreeRowPtr& row, const PointF& point, ui::UI_Node& node)
{
    if (!row)
        return false;
    if (!mTree->IsRowSelected(row))
        mTree->SelectRow(row, SelectionChange::Replace);
    const auto* record = mRows.Find(row);
    return record && mContentManagerPtr->DoContextMenu(point, &node, ItemsOf(*record), record->mProvider);
}

void MediaBrowserDirectoryView::RunMenuEntryOnSelection(unsigned menuItemID)
{
    if (const auto* record = GetSelectedRecord())
        RunMenuEntry(*mContentManagerPtr, menuItemID, ItemsOf(*record), record->mProvider);
}

bool MediaBrowserDirectoryView::GetMenuEntryStatus(unsigned menuItemID, bool& enabled) const
{
    const auto* record = GetSelectedRecord();
    enabled = record && IsMenuEntryEnabled(menuItemID, ItemsOf(*record), record->mProvider);
    return true;
}

void MediaBrowserDirectoryView::OnImportFromBrowser()
{
    RunMenuEntryOnSelection(kMenuItemID_Import);
}

bool MediaBrowserDirectoryView::OnImportFromBrowserStatus(bool& enabled, UTF16String&)
{
    return GetMenuEntryStatus(kMenuItemID_Import, enabled);
}

void MediaBrowserDirectoryView::OnOpenInSourceMonitor()
{
    RunMenuEntryOnSelection(kMenuItemID_OpenInSourceMonitor);
}

bool MediaBrowserDirectoryView::OnOpenInSourceMonitorStatus(bool& enabled)
{
    return GetMenuEntryStatus(kMenuItemID_OpenInSourceMonitor, enabled);
}

void MediaBrowserDirectoryView::OnMenuEntry31004()
{
    RunMenuEntryOnSelection(kMenuItemID_31004);
}

bool MediaBrowserDirectoryView::OnMenuEntry31004Status(bool& enabled)
{
    return GetMenuEntryStatus(kMenuItemID_31004, enabled);
}

void MediaBrowserDirectoryView::OnModifyFavorites(const unsigned& menuItemID)
{
    const auto* record = GetSelectedRecord();
    const auto* provider = mContentManagerPtr->GetCurrentProvider();
    if (record && provider && GetMenuEntryHandler())
        provider->OnMenuItemID(menuItemID, {record->mPath}, {record->mProviderState});
}

bool MediaBrowserDirectoryView::OnModifyFavoritesStatus(bool& enabled, bool&, UTF16String&, const unsigned& menuItemID)
{
    enabled = false;
    const auto* record = GetSelectedRecord();
    const auto* provider = mContentManagerPtr->GetCurrentProvider();
    if (record && provider)
        provider->OnMenuItemIDStatus(menuItemID, {record->mPath}, {record->mProviderState}, enabled);
    return true;
}

} // namespace vyrmediabrowser
