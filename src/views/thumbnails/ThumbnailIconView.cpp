/*
 * Keeps the grid's selection, sorts its cells and passes events on to its owner and the content
 * manager. `SelectIndex`, `DeselectIndex` and `ClearSelection` change the chain and mark cells for
 * repainting, but report nothing; `SelectionChanged` does that afterwards. Whatever moves cells or
 * takes one out of the chain also stops the players, which lie over a cell's picture.
 */
#include "views/thumbnails/ThumbnailIconView.h"

#include "views/ContentViewCommands.h"
#include "views/thumbnails/ThumbnailCellDrawing.h"
#include "views/thumbnails/ThumbnailIconViewRenderObject.h"

namespace vyrmediabrowser {
namespace {

constexpr float kControlHeight = vyrmediaui::ThumbnailTransportControlView::GetControlHeight();

// Between a player's controls and the label below them.
constexpr float kLabelMargin = 2;

} // namespace

bool ThumbnailIconViewDataModel::GetItemData(const ThumbnailCellPtr& cell, std::uint64_t& data) const
{
    // The casts here and in `SetItemData` undo each other, so a negative value survives the round
    // trip.
    data = static_cast<std::uint64_t>(cell->GetUserData());
    return true;
}

void ThumbnailIconViewDataModel::SetItemData(const ThumbnailCellPtr& cell, std::uint64_t data)
{
    cell->SetUserData(static_cast<std::int64_t>(data));
}

bool ThumbnailIconViewDataModel::GetItemName(const ThumbnailCellPtr& cell, UTF16String& name) const
{
    name = cell->GetName();
    return true;
}

ThumbnailIconView::ThumbnailIconView(HSK::ProjectRef project, ContentManagerPtr contentManager, bool checkBoxMode)
    : IconView(boost::make_shared<ThumbnailIconViewDataModel>())
    , mProject(std::move(project))
    , mContentManager(std::move(contentManager))
    , mCheckBoxMode(checkBoxMode)
{
    SetMediaBrowserConfiguration(mContentManager->GetConfiguration());
    CreatePlayers();
    // Listening starts last, so no message reaches a view whose players have not been made.
    ListenToStation(mMessageStation);
    ListenToStation(GetStationID());
}

ThumbnailIconView::~ThumbnailIconView()
{
    KRB::StationUtils::RemoveListener(mMessageStation, this);
    StopHoverPlayer();
}

void ThumbnailIconView::ListenToStation(const ImmutableString& station)
{
    KRB::StationUtils::AddListener(station, this);
}

void ThumbnailIconView::OnStationMessage(const KRB::Message& message)
{
    // A message that scrolled the grid is used up here, and the cells have moved from under the
    // players.
    if (ApplyScrollMessage(message))
        StopHoverPlayer();
    else if (const auto* changed = message.As<HSK::MasterClipClipChangedMessage>(); changed && mClipChangedCallback)
        mClipChangedCallback(changed->mMasterClip);
}

// Callbacks

void ThumbnailIconView::AddCheckStatusChangedCallback(Callback<void()> callback)
{
    mCheckStatusChangedCallbacks.Add(std::move(callback));
}

void ThumbnailIconView::SetClipChangedCallback(boost::function<void(const HSK::MasterClipRef&)> callback)
{
    mClipChangedCallback = std::move(callback);
}

void ThumbnailIconView::SetUpdateCellCallback(boost::function<void(Cell&)> callback)
{
    mUpdateCellCallback = std::move(callback);
}

void ThumbnailIconView::SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback)
{
    mMediaSelectionChangedCallback = std::move(callback);
}

// Emptying the functions is enough, since they are tested before each call in this code; calling
// an empty `boost::function` would throw.
void ThumbnailIconView::WithdrawCallbacks()
{
    mCheckStatusChangedCallbacks.Clear();
    mClipChangedCallback.clear();
    mUpdateCellCallback.clear();
    mMediaSelectionChangedCallback.clear();
}

// Cells

void ThumbnailIconView::SetThumbnailSize(int size)
{
    Layout({size, size});
    SetRenderObject(boost::make_shared<ThumbnailIconViewRenderObject>());
    StopHoverPlayer();
    UI_Invalidate();
}

void ThumbnailIconView::UI_SizeChanged(const vyrui::RectF& localRect)
{
    IconView::UI_SizeChanged(localRect);
    StopHoverPlayer();
}

float ThumbnailIconView::GetCellAspectRatio() const
{
    return kCellPictureAspectRatio;
}

int ThumbnailIconView::GetLabelHeight() const
{
    // Each part is cut to whole pixels by itself: a line of 14.7 and a control of 20.5 give 14 +
    // 22 = 36, not 37.
    return static_cast<int>(GetCellLineHeight()) + static_cast<int>(kControlHeight + kLabelMargin);
}

int ThumbnailIconView::GetPlayerControlsHeight() const
{
    // Without a bar the control's own height is not counted either.
    return mTransportBar ? static_cast<int>(mTransportBar->GetBarHeight() + kControlHeight) : 0;
}

int ThumbnailIconView::GetPlayerControlsExtent() const
{
    return mTransportBar ? static_cast<int>(mTransportBar->GetBarWidth()) : 0;
}

void ThumbnailIconView::DrawItemAt(vyrui::pintrix::Pintrix* context, Index index)
{
    // Runs before the base class draws, so what the callback changes in the cell shows in this
    // same paint.
    if (const auto cell = GetItemAt(index); cell && mUpdateCellCallback)
        mUpdateCellCallback(*cell);
    IconView::DrawItemAt(context, index);
}

ContentViewBaseItem ThumbnailIconView::MakeContentItem(const Cell& cell) const
{
    ContentViewBaseItem item(cell.GetFilePath(), mContentManager->GetProviderStateForPath(cell.GetFilePath()));
    cell.GetInOutPoints(item.mInPoint, item.mOutPoint);
    return item;
}

// Sorting

bool ThumbnailIconView::NameSortFunctorHelper::operator()(const ThumbnailCellPtr& a, const ThumbnailCellPtr& b) const
{
    // Descending order swaps the operands instead of negating the result. Negation would put two
    // equal names each before the other, which a sort does not allow.
    return vyrcore::utility::LessIgnoringCase((mAscending ? a : b)->GetName(), (mAscending ? b : a)->GetName());
}

std::unique_ptr<ThumbnailIconView::SortFunctorHelper>
ThumbnailIconView::MakeSortFunctor(MediaBrowserSortType type, MediaBrowserSortDirection direction)
{
    // Relies on the order of the enumeration: `MediaBrowserSortType_None` and whatever follows it
    // get the base functor instead of a sort by name.
    if (type >= MediaBrowserSortType_None)
        return std::make_unique<SortFunctorHelper>();
    return std::make_unique<NameSortFunctorHelper>(direction == MediaBrowserSortDirection_Ascending);
}

bool ThumbnailIconView::SortByName()
{
    const MediaBrowserSortType type = mContentManager->GetCurrentSortType();
    const MediaBrowserSortDirection direction = type == MediaBrowserSortType_ByNameListDirection
                                                    ? mContentManager->GetListSortDirection()
                                                    : mContentManager->GetIconSortDirection();
    StopHoverPlayer();
    SortItems(*MakeSortFunctor(type, direction));
    // Numbers may leave out folders, and after the sort other indices may hold them.
    mSelection.ForgetNumbers();
    return true;
}

// Selection

void ThumbnailIconView::SelectIndex(Index index)
{
    if (!HasItemAt(index))
        return;
    InvalidateIndex(index);
    // Selecting again moves the index to the end, so it becomes the focus: 4, 7, 9 turns into 7,
    // 9, 4 when 4 is selected. An only index is at the end already, and returning early leaves its
    // player running.
    if (IsIndexSelected(index)) {
        if (GetSelectionCount() == 1)
            return;
        Unlink(index);
    }
    mSelection.Select(index);
}

void ThumbnailIconView::DeselectIndex(Index index)
{
    if (!IsIndexSelected(index))
        return;
    Unlink(index);
    InvalidateIndex(index);
}

// Shared by deselecting and by moving an index to the end; both callers here have checked that it
// is selected.
void ThumbnailIconView::Unlink(Index index)
{
    StopHoverPlayer();
    mSelection.Deselect(index);

    // Every later cell has another number now. Repainting what is in view is cheaper than finding them.
    if (GetConfiguration().mShowNumberedSequence)
        UI_Invalidate();
}

void ThumbnailIconView::ClearSelection()
{
    // The cells are marked before the chain is cleared, because the walk needs its links.
    for (Index index = mSelection.GetFirst(); index != kNoIndex; index = mSelection.GetNext(index))
        InvalidateIndex(index);
    mSelection.Clear();
}

int ThumbnailIconView::GetSelectionNumber(Index index) const
{
    const bool withFolders = mContentManager->GetConfiguration().mAllowFolderSelection;
    // The chain keeps its numbers until told otherwise, so a changed setting must discard them.
    // With folder 3 and clips 5 and 8 selected in that order, the clips are 1 and 2 without
    // folders, and 2 and 3 with them.
    if (std::exchange(mFoldersAreNumbered, withFolders) != withFolders)
        mSelection.ForgetNumbers();
    return mSelection.GetNumber(index, [&](Index each) { return withFolders || GetItems()[each]->IsMediaFile(); });
}

void ThumbnailIconView::GetSelectedIndicesInOrderOfSelection(std::vector<Index>& indices) const
{
    mSelection.GetInOrderOfSelection(indices);
}

ThumbnailCellPtr ThumbnailIconView::GetSingleSelectedCell() const
{
    // With one index in the chain, the last one, which is the focus, is that index.
    return GetSelectionCount() == 1 ? GetItemAt(GetFocusIndex()) : nullptr;
}

// The cells come in ascending order of index, not in the order of selection.
std::vector<ThumbnailCellPtr> ThumbnailIconView::GetSelectedCells() const
{
    std::vector<Index> indices;
    GetSelectedIndices(indices);

    std::vector<ThumbnailCellPtr> cells;
    cells.reserve(indices.size());
    for (const Index index : indices)
        cells.push_back(GetItemAt(index));
    return cells;
}

unsigned ThumbnailIconView::CountSelection() const
{
    if (mContentManager->GetConfiguration().mAllowFolderSelection)
        return static_cast<unsigned>(GetSelectionCount());
    // A folder and two clips count as 2 here, but as 3 when folders may be selected.
    return static_cast<unsigned>(std::ranges::count_if(GetSelectedCells(), &Cell::IsMediaFile));
}

void ThumbnailIconView::SelectionChanged()
{
    StopSelectionPlayer();

    // With several cells selected neither report is made, and only the count goes out.
    if (!HasSelection())
        ReportNothingSelected(*mContentManager);
    else if (const auto cell = GetSingleSelectedCell())
        ReportSelectedItem(*mContentManager, cell->GetFilePath());
    ReportSelectionCount();
}

void ThumbnailIconView::CorrectSelectionCount()
{
    if (mMediaSelectionChangedCallback && CountSelection() != mReportedSelectionCount)
        ReportSelectionCount();
}

void ThumbnailIconView::ReportSelectionCount()
{
    // A copy, since whoever is told may replace the callback.
    if (const auto callback = mMediaSelectionChangedCallback) {
        // Stored before the call, so that `CorrectSelectionCount`, if called from within the
        // callback, finds the count up to date and does not report it again.
        mReportedSelectionCount = CountSelection();
        callback(mReportedSelectionCount);
    }
}

} // namespace vyrmediabrowser
