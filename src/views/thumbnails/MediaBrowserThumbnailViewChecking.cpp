/*
 * Keeps the check marks on the cells themselves and derives the list of checked items from them
 * when asked. Commands that change the marks end in NotifyCheckStatusChanged, which saves and then
 * announces them. SetChecked does neither, so RefreshContent can use it to restore the saved
 * marks.
 */
#include "views/thumbnails/MediaBrowserThumbnailView.h"

#include "views/ContentViewCommands.h"
#include "views/thumbnails/ThumbnailIconView.h"

namespace vyrmediabrowser {

MediaBrowserThumbnailView::Indices MediaBrowserThumbnailView::GetCheckedIndices() const
{
    Indices indices;
    for (const CellPtr& cell : mIconView->GetItems()) {
        if (cell->IsChecked())
            indices.push_back(mIconView->GetIndexOf(cell));
    }
    return indices;
}

// Both outputs are emptied first, so nothing the caller had in them survives.
void MediaBrowserThumbnailView::GetChecked(ItemList& items, TranscodeSettings& settings) const
{
    GetItemsAndClipSettings(GetCheckedIndices(), items, settings);
}

void MediaBrowserThumbnailView::SetAllChecked(bool checked)
{
    for (const CellPtr& cell : mIconView->GetItems())
        cell->SetChecked(checked);
    mIconView->UI_Invalidate();
}

// Replaces the marks rather than adding to them.
void MediaBrowserThumbnailView::SetChecked(const ItemList& items)
{
    SetAllChecked(false);
    for (const ItemPair& item : items)
        CheckItemAtIndex(mIconView->GetIndexOf(FindCell(item)));
}

void MediaBrowserThumbnailView::CheckItemAtIndex(std::int64_t index)
{
    if (const CellPtr cell = mIconView->GetItemAt(index))
        cell->SetChecked(true);
}

void MediaBrowserThumbnailView::CheckAll()
{
    SetAllChecked(true);
    NotifyCheckStatusChanged();
}

// With announce false the marks are neither announced nor saved, so the saved list stays as it
// was.
void MediaBrowserThumbnailView::UnCheckAll(bool announce)
{
    SetAllChecked(false);
    if (announce)
        NotifyCheckStatusChanged();
}

void MediaBrowserThumbnailView::SetSelectedItemsCheck()
{
    SetAllChecked(false);
    for (const auto index : GetSelectedIndices())
        CheckItemAtIndex(index);
    NotifyCheckStatusChanged();
}

void MediaBrowserThumbnailView::NotifyCheckStatusChanged()
{
    // Saved first, because the announcement is given the content manager and not this view.
    SaveChecked(*mContentManagerPtr, *this);
    AnnounceCheckStatus(*mContentManagerPtr, mStationID);
}

} // namespace vyrmediabrowser
