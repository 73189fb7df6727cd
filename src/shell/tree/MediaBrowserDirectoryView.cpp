/*
 * Sets up the tree control, asks for the root containers, hands incoming messages to their
 * handlers, and sorts, measures and draws the rows. The control knows only rows; `mRows` supplies
 * the path, name and thumbnail behind each, and a row without a record is passed over when
 * measuring and drawing. A row's depth decides which picture it gets, so the measuring and the
 * drawing code must agree on the depths.
 */
#include "shell/tree/MediaBrowserDirectoryView.h"

#include "shell/MediaBrowserImageResources.h"
#include "shell/WhileOpen.h"
#include "shell/tree/ContainerChains.h"
#include "shell/tree/RootContainers.h"

#include <KTCL/Client.h>
#include <PVD/ProviderHost.h>
#include <TXV/Messages.h>
#include <vyrmediabrowser/Messages.h>

#include <cmath>

namespace vyrmediabrowser {
namespace {

using namespace vyrui;

constexpr auto kTreeNodeID = "IngestDialog.MediaBrowser.DictionaryView";
constexpr auto kDriveImage = "DriveButton_Sm";

// As counted by `GetDepth`, which includes the row itself: a top-level row has 1, its children 2,
// and a null row 0.
constexpr int kRootDepth = 1;
constexpr int kDriveDepth = 2;

constexpr float kIndentPerLevel = 21;
constexpr float kIconToTextGap = 6;
constexpr float kColumnEndMargin = 10;
constexpr float kTextOffsetY = -4;

int GetDepth(const TreeRowPtr& row)
{
    int depth = 0;
    for (auto ancestor = row; ancestor; ancestor = ancestor->GetParentRow())
        ++depth;
    return depth;
}

pintrix::Image GetDriveImage()
{
    return MediaBrowserImageResources::GetInstance().GetImageProvider().GetThemeImage(kDriveImage);
}

PointF PlaceIcon(const RectF& cell, float iconHeight)
{
    // Centres the icon vertically, rounding the offset up: an icon 16 high in a cell 21 high
    // starts 3 below the cell's top, not 2.5.
    return {cell.x, cell.y + std::ceil((cell.height - iconHeight) / 2)};
}

} // namespace

MediaBrowserDirectoryView::MediaBrowserDirectoryView(HSK::ProjectRef project, ContentManagerPtr contentManager)
    : mProject(std::move(project))
    , mContentManagerPtr(std::move(contentManager))
    , mFolderThumbnail(PVD::GetFolderThumbnail(kIconSize, kIconSize))
    , mFolderThumbnailWidth(static_cast<float>(mFolderThumbnail->GetBounds().Width()))
{
    // Comes first because the rows for the replies need a tree to go into.
    CreateTree();

    const auto& configuration = mContentManagerPtr->GetConfiguration();
    for (const auto& path : GetRootContainerPaths(configuration)) {
        // Counted one by one, before each request, so that `HasNoPendingContentRequests` stays
        // false until every root container has been answered for.
        ++mPendingRequestCount;
        RequestDefaultContent(path);
    }

    if (configuration.mShowServerList)
        KRB::StationUtils::AddListener(KTCL::GetStationID(), this);
    KRB::StationUtils::AddListener(PVD::ProviderHost::sProviderHostStation, this);
    KRB::StationUtils::AddListener(KRB::kStation_DirectoryChange, this);
    KRB::StationUtils::AddListener(mStation, this);
}

MediaBrowserDirectoryView::~MediaBrowserDirectoryView()
{
    // Covers the KTCL station too, which the constructor joins only when the server list is shown.
    for (const auto& station : {mStation.GetID(), KRB::kStation_DirectoryChange, KTCL::GetStationID(),
                                PVD::ProviderHost::sProviderHostStation})
        KRB::StationUtils::RemoveListener(station, this);

    // Thumbnail requests need no such loop, as each record aborts its own when `mRows` is
    // destroyed.
    for (const auto& [id, request] : mPossibleContentRequests)
        request.get()->Abort();
    UI_RemoveFromParent();
}

void MediaBrowserDirectoryView::SaveCurrentContainer()
{
    ContainerChain chain;
    GetDirectoryNameList(chain);
    // With nothing selected the chain is empty, and the one saved earlier stays.
    // `mWrittenContainers` starts out empty, so the first chain found is written in any case.
    if (chain.empty() || chain == mWrittenContainers)
        return;
    WriteSavedContainerChain(chain);
    mWrittenContainers = std::move(chain);
}

void MediaBrowserDirectoryView::CreateTree()
{
    mTree = vyrcore::utility::MakeRef<MediaBrowserMultiColumnTree>(MediaBrowserMultiColumnTree::kInitialColumnCount,
                                                                   MediaBrowserMultiColumnTree::kInitialRowHeight);
    mTree->SetAllowChildren(true);
    mTree->SetDrawGridLines({});
    mTree->UI_Show(true);
    mTree->SetWantsKeyboardFocus(true);
    // The selection code and the commands deal with one selected row, as `GetSelectedRow` returns
    // just one.
    mTree->SetSupportMultipleSelections(false);
    mTree->SetSupportDeselectAllOnEmptyTreeClick(false);
    mTree->UI_SetNodeID(kTreeNodeID);
    ChildPushBack(mTree);

    mTree->SetRowSortingFunction(WhileOpen(
        this, [](auto& view, const auto& first, const auto& second) { return view.CompareRows(first, second); }));
    mTree->SetDrawCellOfRowCallback(WhileOpen(this, [](auto& view, auto* context, const auto& row, unsigned,
                                                       const RectF& cell) { view.DrawCell(context, row, cell); }));
    mTree->SetRowsSelectionChangedCallback(
        WhileOpen(this, [](auto& view, const TreeRows& deselected) { view.OnRowsSelectionChanged(deselected); }));
    mTree->SetRowOpenStateChangedCallback(
        WhileOpen(this, [](auto& view, const auto& row, bool open) { view.OnRowOpenStateChanged(row, open); }));
    mTree->SetRowContextMenuCallback(
        WhileOpen(this, [](auto& view, const auto& row, const PointF& point, ui::UI_Node& node) {
            // A virtual call, so a derived view can supply its own menu.
            return view.OnRowContextMenu(row, point, node);
        }));
}

void MediaBrowserDirectoryView::SetContentRequestsDoneCallback(Callback<void()> callback)
{
    mContentRequestsDoneCallback = std::move(callback);
}

void MediaBrowserDirectoryView::SetVolumeUpdatedCallback(Callback<void(const UTF16String&)> callback)
{
    mVolumeUpdatedCallback = std::move(callback);
}

void MediaBrowserDirectoryView::FocusTree()
{
    mTree->UI_GainKeyboardFocus(ui::FocusReason::Program);
}

int MediaBrowserDirectoryView::GetFullOpenedRowsHeight() const
{
    return static_cast<int>(mTree->GetFullOpenedRowsHeight());
}

void MediaBrowserDirectoryView::UI_SizeChanged(const RectF& localRect)
{
    mTree->UI_SetLocalRectF(localRect);
}

void MediaBrowserDirectoryView::OnStationMessage(const KRB::Message& message)
{
    // Messages can still arrive between the closing of the view and its destructor, which is where
    // the listeners are removed.
    if (UI_IsClosed())
        return;

    // The first type that matches takes the message, so each one reaches at most one handler.
    if (const auto* changed = message.As<TXV::DirectoryChangedMessage>())
        RefreshDirectory(changed->mPath);
    else if (const auto* version = message.As<PVD::VersionChangedMessage>())
        OnVersionChanged(version->mPath, version->mProviderState);
    else if (message.As<TXV::VolumeChangedMessage>())
        OnVolumeChanged();
    else if (const auto* thumbnail = message.As<PVD::GetThumbnailMessage>())
        OnThumbnailReceived(*thumbnail);
    else if (const auto* content = message.As<PVD::GetDefaultContentMessage>())
        OnDefaultContentReceived(*content);
    else if (message.As<PVD::FavoritesChanged>())
        OnFavoritesChanged();
    else if (const auto* possible = message.As<PVD::HasPossibleDirectoryContentMessage>())
        OnPossibleContentReceived(*possible);
    else if (message.As<KTCL::KTLoginMessage>() || message.As<KTCL::KTLogoutMessage>() ||
             message.As<KTCL::LocalHub::HubConnectionStatusChangedMessage>())
        RefreshServerList();
    else if (const auto* visibility = message.As<MediaBrowserVisibilityChangedMessage>())
        OnVisibilityChanged(visibility->mVisible);
}

bool MediaBrowserDirectoryView::CompareRows(const TreeRowPtr& first, const TreeRowPtr& second) const
{
    const auto* a = mRows.Find(first);
    const auto* b = mRows.Find(second);
    // Rows without a record sort before those with one. Two of them compare as false both ways,
    // which a sorting function needs for equal elements.
    if (!a || !b)
        return b != nullptr;
    // Root containers follow a fixed rank instead of their names; rows at deeper levels go by
    // name, ignoring case.
    if (!first->GetParentRow() && !second->GetParentRow())
        return GetRootContainerRank(a->mPath) < GetRootContainerRank(b->mPath);
    return vyrcore::utility::LessIgnoringCase(a->mName, b->mName);
}

void MediaBrowserDirectoryView::SortRows()
{
    mTree->SortTree();
    // The width depends on which rows are open and on their labels, not on their order; it is
    // updated here so that one call settles both after a change.
    UpdateColumnWidth();
}

void MediaBrowserDirectoryView::UpdateColumnWidth()
{
    const auto font = ui::NewThemeFont(*pintrix::NewOSSupplier());
    const float driveImageWidth = GetDriveImage().GetWidth();

    float widest = 0;
    // Rows inside closed branches don't count, so a long name widens the column only once it can
    // be seen.
    for (const auto& row : mTree->GetOpenedRows()) {
        auto* record = mRows.Find(row);
        if (!record)
            continue;
        const int depth = GetDepth(row);
        const float iconWidth = depth == kRootDepth    ? 0
                                : depth == kDriveDepth ? driveImageWidth
                                                       : mFolderThumbnailWidth;
        // The indent grows with depth: at depth 3, a label 100 wide with a folder picture 16 wide
        // needs 100 + 16 + 63 = 179.
        widest =
            std::max(widest, record->GetLabelWidth(font) + iconWidth + kIndentPerLevel * static_cast<float>(depth));
    }
    // The gap and the end margin are added once, for the widest row, so the 179 above becomes 195.
    // Without any open rows the column is 16 wide.
    mTree->SetColumnWidth(0, widest + kIconToTextGap + kColumnEndMargin);
}

void MediaBrowserDirectoryView::DrawCell(pintrix::Pintrix* context, const TreeRowPtr& row, const RectF& cell) const
{
    const auto* record = mRows.Find(row);
    if (!record)
        return;

    float textOffset = 0;
    // A row at drive depth shows the drive image only until it has a thumbnail of its own; from
    // then on it is drawn like a folder. Root rows match neither branch, so their text starts at
    // the cell's left edge.
    if (const int depth = GetDepth(row); depth == kDriveDepth && !record->mThumbnail) {
        const auto image = GetDriveImage();
        DrawCellImage(context, PlaceIcon(cell, image.GetHeight()), image);
        textOffset = image.GetWidth() + kIconToTextGap;
    } else if (depth != kRootDepth) {
        // The folder picture stands in until the row's own thumbnail has come.
        const auto& frame = record->mThumbnail ? record->mThumbnail : mFolderThumbnail;
        const auto width = static_cast<float>(frame->GetBounds().Width());
        const auto height = static_cast<float>(frame->GetBounds().Height());
        const auto corner = PlaceIcon(cell, height);
        // Drawn at the frame's own size, without scaling. The text follows that width: after a
        // frame 16 wide it starts at 22.
        DrawCellVideoFrame(context, {corner.x, corner.y, width, height}, frame);
        textOffset = width + kIconToTextGap;
    }
    DrawCellText(context, cell, {textOffset, kTextOffsetY}, record->GetLabel());
}

} // namespace vyrmediabrowser
