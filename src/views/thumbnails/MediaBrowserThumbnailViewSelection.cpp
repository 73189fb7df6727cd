/*
 * Translates between the icon view's selection, which is held as indices, and the items, paths and
 * clip settings that the rest of the program works with. Indices hold good only while the cells
 * stay where they are. Whatever moves or rebuilds the cells therefore takes the selection as items
 * with GetSelectionToKeep and puts it back with SetSelection, which looks up the cells anew. Most
 * getters come in two orders, that of the plain index list and that in which the cells were
 * selected.
 */
#include "views/thumbnails/MediaBrowserThumbnailView.h"

#include "views/thumbnails/ThumbnailIconView.h"

#include <KRB/Paths.h>

namespace vyrmediabrowser {
namespace {

using KRB::PathUtils::IsValidPath;
using RangeAnchor = IconGridView::RangeAnchor;

// The frame rate comes from the video track, or from the audio track if there is no video. A clip
// with neither gets a zero frame rate, but still its in and out points.
TranscodeClipSetting GetClipSetting(const HSK::IMasterClip& clip)
{
    auto track = clip.GetClip(HSK::kMediaType_Video);
    if (!track)
        track = clip.GetClip(HSK::kMediaType_Audio);
    return {track ? track->GetFrameRate() : vyrmediatypes::kFrameRate_Zero, clip.GetInPoint(), clip.GetOutPoint()};
}

} // namespace

MediaBrowserThumbnailView::Indices MediaBrowserThumbnailView::GetSelectedIndices() const
{
    Indices indices;
    mIconView->GetSelectedIndices(indices);
    return indices;
}

MediaBrowserThumbnailView::Indices MediaBrowserThumbnailView::GetSelectedIndicesInOrderOfSelection() const
{
    Indices indices;
    mIconView->GetSelectedIndicesInOrderOfSelection(indices);
    return indices;
}

// Adds to what the list already holds. There must be a cell at each index, as the result of
// GetItemAt is used unchecked.
void MediaBrowserThumbnailView::AppendItems(const Indices& indices, ItemList& items) const
{
    items.reserve(items.size() + indices.size());
    for (const auto index : indices)
        items.push_back(mIconView->GetItemAt(index)->GetItem().ToPair());
}

// Unlike AppendItems alone, this starts from empty outputs. Settings are entered under the
// provider's path, and just for cells with a master clip: three items of which one has a clip give
// three items and one setting.
void MediaBrowserThumbnailView::GetItemsAndClipSettings(const Indices& indices, ItemList& items,
                                                        TranscodeSettings& settings) const
{
    items.clear();
    settings.clear();
    AppendItems(indices, items);
    for (const auto index : indices) {
        if (const CellPtr cell = mIconView->GetItemAt(index); cell->GetMasterClip())
            settings[GetCellFilePath(*cell)] = GetClipSetting(*cell->GetMasterClip());
    }
}

void MediaBrowserThumbnailView::GetSelectedItems(ItemList& items) const
{
    AppendItems(GetSelectedIndices(), items);
}

void MediaBrowserThumbnailView::GetSelectedItemsInOrderOfSelection(ItemList& items) const
{
    AppendItems(GetSelectedIndicesInOrderOfSelection(), items);
}

void MediaBrowserThumbnailView::GetSelected(ItemList& items, TranscodeSettings& settings) const
{
    GetItemsAndClipSettings(GetSelectedIndices(), items, settings);
}

void MediaBrowserThumbnailView::GetSelectedInOrderOfSelection(ItemList& items, TranscodeSettings& settings) const
{
    GetItemsAndClipSettings(GetSelectedIndicesInOrderOfSelection(), items, settings);
}

/// For `SetSelection`, once the cells have moved. The order of selection is kept where the user can see it.
ItemList MediaBrowserThumbnailView::GetSelectionToKeep() const
{
    ItemList items;
    if (mContentManagerPtr->GetConfiguration().mShowNumberedSequence)
        GetSelectedItemsInOrderOfSelection(items);
    else
        GetSelectedItems(items);
    return items;
}

// Folders are left out, and the paths are those the cells are indexed by, not the provider's.
std::vector<UTF16String> MediaBrowserThumbnailView::GetPathsOfSelectedClips() const
{
    std::vector<UTF16String> paths;
    for (const auto index : GetSelectedIndices()) {
        const CellPtr cell = mIconView->GetItemAt(index);
        if (IsValidPath(cell->GetFilePath()) && !cell->GetItem().IsFolder())
            paths.push_back(cell->GetFilePath());
    }
    return paths;
}

// Keeps folders and returns the path as the provider gave it, which is what the favorites commands
// receive.
std::vector<UTF16String> MediaBrowserThumbnailView::GetSelectedValidPaths() const
{
    std::vector<UTF16String> paths;
    for (const auto index : GetSelectedIndices()) {
        if (UTF16String path = GetCellFilePath(*mIconView->GetItems()[index]); IsValidPath(path))
            paths.push_back(std::move(path));
    }
    return paths;
}

ContentViewItems MediaBrowserThumbnailView::GetSelectedContentItems() const
{
    ContentViewItems items;
    for (const auto index : GetSelectedIndicesInOrderOfSelection()) {
        if (const CellPtr cell = mIconView->GetItemAt(index); IsValidPath(cell->GetFilePath()))
            items.push_back(mIconView->MakeContentItem(*cell));
    }
    return items;
}

/// The path may be as the provider gave it, or normalised.
MediaBrowserThumbnailView::CellPtr MediaBrowserThumbnailView::FindCell(const ItemPair& item) const
{
    const auto& [path, key] = item;
    const CellPtr cell = FindCell(mCellItemKeys, key);
    return cell && (path == cell->GetFilePath() || path == cell->GetItem().GetPath()) ? cell : nullptr;
}

// Replaces the selection. Items are taken in the order of the list, which restores the order of
// selection when the list was made in that order, and the last one found ends up with the focus.
// Items without a cell are skipped.
void MediaBrowserThumbnailView::SetSelection(const ItemList& items)
{
    mIconView->StopHoverPlayer();
    mIconView->ClearSelection();
    for (const ItemPair& item : items) {
        if (const CellPtr cell = FindCell(item))
            mIconView->SetFocusIndex(mIconView->GetIndexOf(cell), RangeAnchor::Move);
    }
    mIconView->CorrectSelectionCount();
}

void MediaBrowserThumbnailView::SetInSelectMode(bool inSelectMode)
{
    mIconView->SetInSelectMode(inSelectMode);
}

void MediaBrowserThumbnailView::SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback)
{
    mIconView->SetMediaSelectionChangedCallback(std::move(callback));
}

// The command is handled even when multiple selection is not allowed; it just selects nothing
// then.
bool MediaBrowserThumbnailView::OnSelectAll()
{
    if (mContentManagerPtr->GetConfiguration().mAllowMultipleSelection)
        SelectAllItems();
    return true;
}

void MediaBrowserThumbnailView::SelectAllItems()
{
    if (!mIconView->GetConfiguration().mAllowMultipleSelection)
        return;
    // Cells already selected are passed over and keep their place in the order of selection. The
    // range anchor stays where it was, and the change is reported once, after the loop.
    for (CellPtr cell = mIconView->GetFirstVisibleItem(); cell; cell = mIconView->GetNextVisibleItem(cell)) {
        if (const auto index = mIconView->GetIndexOf(cell); !mIconView->IsIndexSelected(index))
            mIconView->SetFocusIndex(index, RangeAnchor::Keep);
    }
    mIconView->SelectionChanged();
}

// Enabled while something is left to select: with 3 of 5 cells selected it is, with 5 of 5 it is
// not.
bool MediaBrowserThumbnailView::OnSelectAllStatus(bool& enabled, bool&, UTF16String&)
{
    enabled = mIconView->GetSelectionCount() < mIconView->GetItemCount();
    return true;
}

bool MediaBrowserThumbnailView::OnDeselectAll()
{
    mIconView->DeselectAll();
    return true;
}

bool MediaBrowserThumbnailView::OnDeselectAllStatus(bool& enabled, bool&, UTF16String&)
{
    enabled = mIconView->HasSelection();
    return true;
}

// Sorting gives the cells new indices, so the selection is taken as items before and set again
// after. With sorting disabled the cells stay in the order they have.
void MediaBrowserThumbnailView::MediaBrowserDoSort()
{
    if (!mSortingEnabled)
        return;
    const ItemList selection = GetSelectionToKeep();
    mIconView->SortByName();
    SetSelection(selection);
}

} // namespace vyrmediabrowser
