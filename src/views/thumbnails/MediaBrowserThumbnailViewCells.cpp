/*
 * Turns the content manager's filtered items into the cells of the icon view and keeps what those
 * cells show up to date. RefreshContent rebuilds the cells and indexes them by path and by item
 * key, and station messages later find their cell through these two indexes. Painted cells ask for
 * frames by path; the requests are gathered, sent to the thumbnail requestor after the paint, and
 * answered by a completion message that sets the frame and the duration. Clips created by such a
 * request are watched, so that a change in one asks for its frame again. ClearContent undoes all
 * of this and must run before the cells are replaced.
 */
#include "views/thumbnails/MediaBrowserThumbnailView.h"

#include "model/ContentMessages.h"
#include "model/FileUtilities.h"
#include "model/MasterClips.h"
#include "views/ContentViewCommands.h"
#include "views/thumbnails/ThumbnailIconView.h"
#include "views/thumbnails/ThumbnailMessages.h"

#include <vyrmediabrowser/Messages.h>
#include <vyrmediabrowser/ThumbnailRequestor.h>

#include <PVD/ProviderWrapper.h>
#include <vyrcore/Files.h>
#include <vyrcore/Localizer.h>

namespace vyrmediabrowser {
namespace {

using vyrcore::ZString;

constexpr std::string_view kDurationIsCalculatingText =
    "$$$/Ostinel/vyrmediabrowser/MediaBrowser/IconView/DurationIsCalculating=duration is calculating";
constexpr std::string_view kFileSizeIsCalculatingText =
    "$$$/Ostinel/vyrmediabrowser/MediaBrowser/IconView/FileSizeIsCalculating=file size is calculating";
// The count takes the place of @0, so a folder with 12 entries reads "12 items".
constexpr std::string_view kSubItemsCountText =
    "$$$/Ostinel/vyrmediabrowser/MediaBrowser/IconView/SubItemsCount=@0 items";

// As short as can be, since it shares its line with the name.
constexpr KRB::Timecode::Style kDurationStyle{.mMinimumFields = 1, .mLeadingDigits = 1, .mPadToFields = false};

} // namespace

// Building the cells

void MediaBrowserThumbnailView::GetFieldList(std::set<UTF16String>& fields)
{
    fields.insert({PVD::kPathField, PVD::kNameField, PVD::kExtraPathField});
}

// Drops the cells with everything that refers to them: running requests, paths still waiting to be
// requested, both indexes and the watched clips. Clearing mContentReceived lets the next
// RefreshContent do its work. A call already posted by OnThumbnailRequestedForPath may still run
// afterwards; it then finds an empty list, or the paths added since.
void MediaBrowserThumbnailView::ClearContent()
{
    mIconView->ResetView();
    mThumbnailRequestor->AbortAllRequest();
    mPathsToRequest.clear();
    mCellsByPath = CellIndex();
    mCellItemKeys = CellIndex();
    mContentReceived = false;
    StopWatchingMasterClips();
}

// Does nothing while mContentReceived is set, so repeated calls are cheap until ClearContent
// resets the flag. Selection and rendered frames are carried over from the old cells to the new
// ones.
void MediaBrowserThumbnailView::RefreshContent()
{
    if (mContentReceived)
        return;

    // Both the selection and the rendered cells have to be read before ClearContent resets the
    // icon view. The references in the second list keep the old cells alive until their frames
    // have been handed over.
    const ItemList selection = GetSelectionToKeep();
    std::vector<CellPtr> rendered;
    std::ranges::copy_if(mIconView->GetItems(), std::back_inserter(rendered),
                         [](const CellPtr& cell) { return static_cast<bool>(cell->GetRequestedFrame()); });
    ClearContent();

    mIconView->SetItemsIfAny(MakeCells(), {});
    MediaBrowserDoSort();
    // Has to come after the sort, since the selection is set by index. Items that no longer have a
    // cell drop out here.
    SetSelection(selection);
    if (mCheckBoxMode) {
        SetChecked(mContentManagerPtr->GetSavedChecked());
        AnnounceCheckStatus(*mContentManagerPtr, mStationID);
    }

    // Or every picture would flash back to its icon at each letter of a search, and each change in the folder.
    for (const CellPtr& earlier : rendered) {
        // Matched by path. An earlier cell whose path is gone is skipped, and its frame goes with
        // it.
        if (const CellPtr cell = FindCell(mCellsByPath, earlier->GetFilePath()))
            cell->StandInWith(*earlier);
    }

    mIconView->UI_Invalidate();
    RefitCells();
    mContentReceived = true;
}

/// In the order of their names.
MediaBrowserThumbnailView::CellList MediaBrowserThumbnailView::MakeCells()
{
    // Items with an empty path get no cell, so there may be fewer cells than items; the reserved
    // sizes are upper bounds.
    const std::vector<ItemHandle>& items = mContentManagerPtr->GetFilteredItems();
    CellList cells;
    cells.reserve(items.size());
    mCellItemKeys.reserve(items.size());
    mCellsByPath.reserve(items.size());
    for (const ItemHandle& item : items) {
        if (!item.GetPath().empty())
            AddCell(cells, item);
    }

    // Sorting moves the pairs but leaves the positions that AddCell gave them, so these are
    // written anew. Items "b" and "a" come in as 0 and 1; after the sort "a" still holds 1 and "b"
    // 0, and the loop makes them 0 and 1. Cells that compare equal keep the order of the content
    // manager.
    std::ranges::stable_sort(cells, ThumbnailIconView::NameSortFunctorHelper(true), &CellList::value_type::first);
    for (std::int64_t index = 0; auto& placed : cells)
        placed.second = index++;
    return cells;
}

// Makes the cell, enters it in both indexes and appends it with its position at the time. If two
// items share a key or a path, both cells stay in the list, but the index leads to the later one.
void MediaBrowserThumbnailView::AddCell(CellList& cells, const ItemHandle& item)
{
    auto cell = vyrcore::utility::MakeRef<Cell>(item, mProject, mStationID, mCheckBoxMode);

    // There may be no current provider, or one without project items. The cell then keeps the
    // pending and hover scrub state it was constructed with.
    const PVD::ProviderWrapper* provider = mContentManagerPtr->GetCurrentProvider();
    if (const auto* projectItems = provider ? provider->GetProjectItemProvider() : nullptr) {
        const bool hasProjectItem = projectItems->CanMakeProjectItem(cell->GetFilePath(), item.GetState());
        cell->SetProjectItemPending(hasProjectItem);
        cell->SetHoverScrubEnabled(hasProjectItem);
    }

    // The indexes take their references first, because the cell is moved into the list on the last
    // line.
    mCellItemKeys[cell->GetItemKey()] = cell;
    mCellsByPath[cell->GetFilePath()] = cell;
    cells.emplace_back(std::move(cell), std::ssize(cells));
}

// Gives null for a text that is not in the index, which is normal for messages about items that
// have been filtered out or left behind.
MediaBrowserThumbnailView::CellPtr MediaBrowserThumbnailView::FindCell(const CellIndex& index, UTF16View text)
{
    const auto found = index.find(text);
    return found != index.end() ? found->second : nullptr;
}

// What a cell shows

void MediaBrowserThumbnailView::RefreshThumbnail(const UTF16String& itemKey)
{
    mIconView->InvalidateItem(FindCell(mCellItemKeys, itemKey));
}

/// Just before the cell is drawn. Fetching then, it misses nothing that arrived while another view was active.
void MediaBrowserThumbnailView::UpdateCell(Cell& cell) const
{
    cell.SetThumbnailFrame(mContentManagerPtr->GetCachedThumbnail(cell.GetItemKey()));
    if (mSelectionInfoMode)
        UpdateInfoTexts(cell);
}

// A folder shows its number of entries where a file shows its size, and gets no duration from
// here.
void MediaBrowserThumbnailView::UpdateInfoTexts(Cell& cell) const
{
    if (cell.GetItem().IsFolder()) {
        UpdateSubItemsText(cell);
    } else {
        UpdateDurationText(cell);
        UpdateSizeText(cell);
    }
}

// There are three outcomes. A valid time is shown as it is. An invalid time with a frame rate
// other than zero counts as still being worked out, provided the cell may have a clip. In all
// other cases the text is emptied, which also removes one set earlier.
void MediaBrowserThumbnailView::UpdateDurationText(Cell& cell) const
{
    KRB::Timecode duration = mContentManagerPtr->GetItemDurationTimecode(cell.GetFilePath());
    duration.SetStyle(kDurationStyle);

    if (duration.GetTime() != vyrmediatypes::kTime_Invalid)
        cell.SetDurationText(duration.GetString());
    else if (duration.GetFrameRate() != vyrmediatypes::kFrameRate_Zero && cell.MayHaveClip())
        cell.SetDurationText(ZString(kDurationIsCalculatingText));
    else
        cell.SetDurationText({});
}

// A negative size means that it is not known yet. Zero is a real size and is displayed as one.
void MediaBrowserThumbnailView::UpdateSizeText(Cell& cell) const
{
    const std::int64_t size = mContentManagerPtr->GetItemFilesSize(cell.GetFilePath());
    cell.SetSizeText(size < 0 ? ZString(kFileSizeIsCalculatingText)
                              : vyrcore::utility::FileUtils::GetDisplayStringOfFileSize(size));
}

// Uses the size text of the cell. A negative count means not known yet, while an empty folder
// reads "0 items".
void MediaBrowserThumbnailView::UpdateSubItemsText(Cell& cell) const
{
    const std::int64_t count = mContentManagerPtr->GetFolderSubItemsCount(cell.GetFilePath());
    cell.SetSizeText(count < 0 ? ZString(kFileSizeIsCalculatingText)
                               : ZString(kSubItemsCountText, {vyrcore::ToDecimalString(count)}));
}

// Messages

void MediaBrowserThumbnailView::OnStationMessage(const KRB::Message& message)
{
    if (const auto* completed = message.As<ThumbnailRequestCompleted>())
        OnThumbnailRequestCompleted(*completed);
    else if (const auto* doubleClicked = message.As<ThumbnailIconDoubleClicked>())
        OnThumbnailIconDoubleClicked(*doubleClicked->mCell);
    else if (const auto* requested = message.As<ThumbnailRequestedForPath>())
        OnThumbnailRequestedForPath(requested->mPath);
    else if (const auto* changed = message.As<HSK::MasterClipClipChangedMessage>())
        OnMasterClipChanged(changed->mMasterClip);
    else if (message.As<ThumbnailZoomIn>())
        OnZoomIn();
    else if (message.As<ThumbnailZoomOut>())
        OnZoomOut();
    else if (message.As<OpenInSourceMonitor>())
        OnOpenInSourceMonitor();
    else if (const auto* counted = message.As<MediaBrowserSubItemsUpdated>())
        mIconView->InvalidateItem(FindCell(mCellsByPath, counted->mPath));
    else if (const auto* sized = message.As<MediaBrowserFileSizeUpdated>())
        mIconView->InvalidateItem(FindCell(mCellsByPath, sized->mPath));
    else if (const auto* timed = message.As<MediaBrowserClipDurationUpdated>())
        OnClipDurationUpdated(timed->mPath);
    else if (message.As<MediaBrowserClipsDurationUpdated>())
        mDurationsAnnouncementPosted = false;
}

// Sets the text at once instead of leaving it to UpdateCell, which refreshes the texts only in
// mSelectionInfoMode.
void MediaBrowserThumbnailView::OnClipDurationUpdated(const UTF16String& path)
{
    if (const CellPtr cell = FindCell(mCellsByPath, path)) {
        UpdateDurationText(*cell);
        mIconView->InvalidateItem(cell);
    }
}

// Frames of the clips themselves

/// Cells ask while they are painted. The decoders start once that is over, or the paint would vie with them.
void MediaBrowserThumbnailView::OnThumbnailRequestedForPath(const UTF16String& path)
{
    // The first path posts the call and later ones just join the list. If one paint asks for three
    // paths, one call is posted and it requests all three.
    mPathsToRequest.push_back(path);
    if (mPathsToRequest.size() > 1)
        return;
    // The view may be destroyed before the call runs, hence the weak pointer.
    vyrcore::threads::AsyncCallFromMainThread([weak = vyrui::ui::WeakNodePtr(this)] {
        if (auto* view = weak.Get()) {
            // The list is emptied before the first request goes out. A path that arrives during
            // the loop therefore finds it empty and posts a call of its own, rather than changing
            // the list being walked.
            for (const UTF16String& wanted : std::exchange(view->mPathsToRequest, {}))
                view->mThumbnailRequestor->RequestThumbnail(wanted);
        }
    });
}

// A result whose path has no cell is dropped whole, its duration included.
void MediaBrowserThumbnailView::OnThumbnailRequestCompleted(const ThumbnailRequestCompleted& result)
{
    const CellPtr cell = FindCell(mCellsByPath, result.mPath);
    if (!cell)
        return;

    if (result.mFrame) {
        cell->SetRequestedFrame(result.mFrame);
        // Clips that were there before the request are not watched from here.
        if (result.mMasterClipCreated && result.mMasterClip)
            WatchMasterClip(result.mMasterClip);
    } else {
        // Without a frame there is nothing to replace the picture carried over by RefreshContent,
        // so it is taken away, and the cell stops waiting for a project item.
        cell->DropStandIn();
        cell->SetProjectItemPending(false);
    }

    // The duration must be stored first, as OnClipDurationUpdated reads it back from the content
    // manager.
    mContentManagerPtr->UpdateItemDurationTimecode(result.mPath, result.mDuration);
    AnnounceDurations();
    OnClipDurationUpdated(result.mPath);
}

/// The panel adds up all checked items at each announcement, so one stands for all that arrive before it is heard.
void MediaBrowserThumbnailView::AnnounceDurations()
{
    // The flag stays set until OnStationMessage receives the announcement. Ten results that
    // complete before then post one message between them.
    if (!std::exchange(mDurationsAnnouncementPosted, true))
        KRB::StationUtils::PostMessageToUIThread(mStationID, MediaBrowserClipsDurationUpdated(),
                                                 vyrcore::threads::Lane::Background);
}

// The map holds the clip and its project item for as long as the clip is watched. Both the entry
// and the listener are in place before the media is checked, because OnMasterClipChanged removes
// them again when the media is not usable and requests the frame from the clip itself.
void MediaBrowserThumbnailView::WatchMasterClip(const HSK::MasterClipRef& clip)
{
    mWatchedClipItems[clip] = HSK::ProjectItemFactory::CreateClipProjectItem(clip);
    KRB::StationUtils::AddListener(clip->GetStationID(), this);
    if (!IsMasterClipMediaUsable(clip))
        OnMasterClipChanged(clip);
}

void MediaBrowserThumbnailView::StopWatchingMasterClips()
{
    // The listeners go first, since the map is what tells which stations to leave.
    for (const auto& [clip, item] : mWatchedClipItems)
        KRB::StationUtils::RemoveListener(clip->GetStationID(), this);
    mWatchedClipItems.clear();
}

/// The clip in the selection player is heard from twice, but the requestor takes one request for a path at a time.
void MediaBrowserThumbnailView::OnMasterClipChanged(const HSK::MasterClipRef& clip)
{
    // Watching ends with the first change, before the new request is made. Erasing a clip that is
    // no longer in the map does nothing.
    mWatchedClipItems.erase(clip);
    KRB::StationUtils::RemoveListener(clip->GetStationID(), this);

    // The path has to be in the form by which mCellsByPath is keyed, or the lookup would miss the
    // cell. If the cell is gone, nothing is requested.
    UTF16String path = HSK::MasterClipUtils::GetMediaFilePath(clip);
    NormalizeExistingPath(path);
    if (mCellsByPath.contains(path))
        mThumbnailRequestor->RequestThumbnail(clip);
}

} // namespace vyrmediabrowser
