/*
 * Sizes the thumbnail grid and keeps its scroll bar in step. Every zoom command ends in one scale,
 * which `ApplyThumbnailScale` turns into a cell width unless the layout or the configuration fixes
 * the size. A new width may change how many rows there are, so the commands then ask
 * `UpdateScrollBarVisibility` whether the bar is still needed. Size changes and scroll positions
 * go out as messages on the view's own station. The constructor builds the requestor and the grid
 * before it registers the view as a listener, and the destructor undoes the registrations.
 */
#include "views/thumbnails/MediaBrowserThumbnailView.h"

#include "model/Properties.h"
#include "views/thumbnails/ThumbnailIconView.h"

#include <vyrmediabrowser/Messages.h>
#include <vyrmediabrowser/ThumbnailRequestor.h>

#include <cmath>
#include <limits>

namespace vyrmediabrowser {
namespace {

using vyrcore::utility::MakeRef;
using vyrui::controls::UI_ScrollBar;

// The scale is the cell width that is asked for, in default cell widths. Zooming keeps it between these two.
constexpr float kSmallestScale = 1;
constexpr float kLargestScale = 3;
constexpr float kWidthAtScaleOne = IconGridView::kDefaultCellWidth;

constexpr int kSquareCellSize = 120;
constexpr int kLargeThumbnailSize = 300;

// While the view is resized, the grid's outline lies under the scroll bar's edge.
constexpr float kOutlineOverlap = 1;

int ToCellWidth(float scale)
{
    // The cast drops any fraction, so a width is never rounded up.
    return static_cast<int>(scale * kWidthAtScaleOne);
}

/// A damaged profile may hold any value, one that is not a number too.
bool GivesCellWidth(float scale)
{
    const float width = scale * kWidthAtScaleOne;
    // The largest int becomes 2147483648 as a float, one too many for an int, hence the strict
    // comparison. Not-a-number fails the first test and infinity the second, so `ToCellWidth` can
    // convert whatever passes.
    return width >= 1 && width < static_cast<float>(std::numeric_limits<int>::max());
}

} // namespace

MediaBrowserThumbnailView::MediaBrowserThumbnailView(HSK::ProjectRef project, ContentManagerPtr contentManager,
                                                     bool checkBoxMode, bool selectionInfoMode)
    : mProject(std::move(project))
    , mContentManagerPtr(std::move(contentManager))
    , mCheckBoxMode(checkBoxMode)
    , mSelectionInfoMode(selectionInfoMode)
{
    // The saved scale is tested only for giving a usable width, not for lying between the zoom
    // limits. A saved 5 is therefore used as it is until the user zooms, and a useless value
    // leaves the default of 1.
    const PropertiesRef properties = RequireProperties();
    if (const float saved = ReadProperty(properties, kPropertyKey_ThumbnailScaleRatio, mThumbnailScaleRatio);
        GivesCellWidth(saved))
        mThumbnailScaleRatio = saved;
    mIconViewType = static_cast<MediaBrowserIconViewType>(ReadProperty<std::uint32_t>(
        properties, kPropertyKey_IconViewType, mContentManagerPtr->GetConfiguration().mDefaultIconViewType));

    mThumbnailRequestor = MakeRef<ThumbnailRequestor>(mContentManagerPtr->MakeProjectItemRequestFunction());

    mIconView = MakeRef<ThumbnailIconView>(mProject, mContentManagerPtr, mCheckBoxMode);
    mIconView->SetIconViewType(mIconViewType);
    mIconView->SetThumbnailSize(ToCellWidth(mThumbnailScaleRatio));
    ChildPushBack(mIconView);
    mIconView->UI_Show(true);
    mIconView->ListenToStation(mStationID);
    // This callback and the next two hold a bare `this`, which is why the destructor withdraws
    // them from the icon view.
    mIconView->AddCheckStatusChangedCallback(vyrcore::MakeCallback<void()>([this] { NotifyCheckStatusChanged(); }));
    mIconView->SetClipChangedCallback([this](const HSK::MasterClipRef& clip) { OnMasterClipChanged(clip); });
    mIconView->SetUpdateCellCallback([this](Cell& cell) { UpdateCell(cell); });
    AnnounceThumbnailSize();

    mScrollBar = MakeRef<UI_ScrollBar>(vyrui::controls::Orientation::Vertical);
    mScrollBar->SetWantsKeyboardFocus(false);
    mScrollBar->SetSuppressFocusDrawing(true);
    ChildPushBack(mScrollBar);
    mScrollBar->NotifyWhenChangedInteractively([this] { OnScrollBarChanged(); });

    // Must follow the creation of the requestor and the icon view, because the list asks both for
    // their stations.
    for (const ImmutableString& station : GetStationsToListenTo())
        KRB::StationUtils::AddListener(station, this);
    vyrui::ui::UI_NodeManager::Get().AddKeyboardEventFilterNode(this);
}

MediaBrowserThumbnailView::~MediaBrowserThumbnailView()
{
    // The list is built again from the same members, so it names the stations that the constructor
    // registered with. It needs the icon view and the requestor, which are still there while this
    // body runs.
    for (const ImmutableString& station : GetStationsToListenTo())
        KRB::StationUtils::RemoveListener(station, this);
    StopWatchingMasterClips();
    vyrui::ui::UI_NodeManager::Get().RemoveKeyboardEventFilterNode(this);

    // A press that is still held keeps the icon view alive.
    mIconView->WithdrawCallbacks();
}

void MediaBrowserThumbnailView::SaveState()
{
    // Not the same again, each time: a key that the host made read-only would be warned of every time.
    if (const std::pair state(mThumbnailScaleRatio, mIconViewType); state != mWrittenViewState) {
        SaveViewState();
        // Empty until the first save, and an empty optional differs from any state, so the first
        // call writes even unchanged values.
        mWrittenViewState = state;
    }
}

std::vector<ImmutableString> MediaBrowserThumbnailView::GetStationsToListenTo() const
{
    return {mThumbnailRequestor->GetStationID(), mIconView->GetMessageStationID(), mStationID,
            mContentManagerPtr->GetStationID()};
}

void MediaBrowserThumbnailView::SaveViewState() const
{
    const PropertiesRef properties = FindProperties();
    WriteProperty(properties, kPropertyKey_ThumbnailScaleRatio, mThumbnailScaleRatio);
    WriteProperty(properties, kPropertyKey_IconViewType, static_cast<std::uint32_t>(mIconViewType));
}

void MediaBrowserThumbnailView::SetMediaBrowserConfiguration(const MediaBrowserConfiguration& configuration)
{
    mIconView->SetMediaBrowserConfiguration(configuration);
}

void MediaBrowserThumbnailView::SetScrubPlayerSuppressed(bool suppressed)
{
    mIconView->SetScrubPlayerSuppressed(suppressed);
}

void MediaBrowserThumbnailView::UI_Show(bool show)
{
    MediaBrowserViewBase::UI_Show(show);
    // The scroll bar is left alone here, as its visibility follows from whether the items fit.
    mIconView->UI_Show(show);
}

// Zoom

void MediaBrowserThumbnailView::OnZoomThumbnail(unsigned controlID, unsigned value, unsigned maximum)
{
    if (controlID != kZoomControlID || maximum == 0)
        return;

    // A value past the maximum counts as the maximum. With a maximum of 100, 0 gives scale 1, 50
    // gives 2 and 100 gives 3.
    const auto steps = static_cast<float>(std::min(value, maximum));
    mThumbnailScaleRatio = (kLargestScale - kSmallestScale) * steps / static_cast<float>(maximum) + kSmallestScale;
    ApplyThumbnailScale();
    UpdateScrollBarVisibility();
}

unsigned MediaBrowserThumbnailView::GetZoomSliderValue(unsigned maximum) const
{
    // Rounded: the scale that a position gives is a float, which may fall a hair short of it.
    // A saved scale may lie outside the slider's range.
    const float fraction = (mThumbnailScaleRatio - kSmallestScale) / (kLargestScale - kSmallestScale);
    // The reverse of `OnZoomThumbnail`: of a maximum of 100, scale 2 gives 50. A saved scale of 5
    // would give 200 and is held at 100, and one of 0.5 would give -25 and is held at 0. Clamping
    // comes before the cast, since a negative value has no place in an unsigned.
    return static_cast<unsigned>(std::clamp<double>(std::round(fraction * static_cast<float>(maximum)), 0, maximum));
}

void MediaBrowserThumbnailView::OnZoomIn()
{
    // The step is not a fixed amount but the next width that the layout proposes. With a single
    // column that proposal is ignored and the zoom goes straight to the largest scale.
    const int width = mIconView->GetLayout().GetNextLargerCellWidth(mIconView->GetMaximumCellWidth());
    const float scale = static_cast<float>(width) / kWidthAtScaleOne;
    ZoomTo(mIconView->GetColumnCount() > 1 ? scale : kLargestScale);
}

void MediaBrowserThumbnailView::OnZoomOut()
{
    // The layout may propose less than the default width; `ZoomTo` then stops at scale 1.
    const int width = mIconView->GetLayout().GetNextSmallerCellWidth(mIconView->GetDefaultCellWidth(),
                                                                     mIconView->GetVisibleItemCount());
    ZoomTo(static_cast<float>(width) / kWidthAtScaleOne);
}

void MediaBrowserThumbnailView::ZoomTo(float scale)
{
    // This also brings a saved scale from outside the limits back between them.
    mThumbnailScaleRatio = std::clamp(scale, kSmallestScale, kLargestScale);
    RefitCells();
}

void MediaBrowserThumbnailView::RefitCells()
{
    ApplyThumbnailScale();
    AnnounceThumbnailSize();
    UpdateScrollBarVisibility();
}

void MediaBrowserThumbnailView::UpdateIconViewType(MediaBrowserIconViewType type)
{
    if (type == mIconViewType)
        return;
    mIconViewType = type;
    // The type alone doesn't settle the width: leaving the square layout has to replace its fixed
    // 120 with the large size or the zoomed one.
    mIconView->SetIconViewType(type);
    ApplyThumbnailScale();
    UpdateScrollBarVisibility();
}

void MediaBrowserThumbnailView::ApplyThumbnailScale()
{
    // The square layout goes before large mode, and both go before the zoom. The scale is kept
    // meanwhile, so a zoom made in the square layout shows once a layout that uses it returns.
    if (mIconViewType == MediaBrowserIconViewType_Square)
        mIconView->SetThumbnailSize(kSquareCellSize);
    else if (mContentManagerPtr->GetConfiguration().mLargeThumbnailMode)
        mIconView->SetThumbnailSize(kLargeThumbnailSize);
    else
        mIconView->SetThumbnailSize(ToCellWidth(mThumbnailScaleRatio));
}

void MediaBrowserThumbnailView::AnnounceThumbnailSize() const
{
    KRB::StationUtils::BroadcastMessage(mStationID, MediaBrowserThumbnailSizeChanged());
}

// The grid and its scroll bar

int MediaBrowserThumbnailView::GetExactOpenHeight() const
{
    return mIconView->GetContentHeight();
}

void MediaBrowserThumbnailView::UI_SizeChanged(const vyrui::RectF& localRect)
{
    MediaBrowserViewBase::UI_SizeChanged(localRect);
    // Placed first, so that the question whether the items fit is put to a grid of the new size.
    // `UpdateScrollBarVisibility` can't be relied on for this, as it moves nothing while the need
    // for a bar stays the same.
    PlaceChildren(kOutlineOverlap);
    UpdateScrollBarVisibility();
}

/// Answers whether that changed the layout.
bool MediaBrowserThumbnailView::UpdateScrollBarVisibility()
{
    const bool needed = !mIconView->AllItemsFit(static_cast<int>(UI_ScrollBar::GetDefaultSize()));
    if (needed == mScrollBarShown)
        return false;

    // The grid is laid out while it has no bar, so that it stays at the top whatever becomes of its columns.
    mScrollBarShown = needed;
    // The flag is already set, because `PlaceChildren` reads it to decide whether to leave room
    // for the bar. The bar is attached again only after the grid has its new width.
    DetachScrollBar();
    mScrollBar->UI_Show(needed);
    PlaceChildren(0);
    if (needed)
        AttachScrollBar();
    return true;
}

void MediaBrowserThumbnailView::AttachScrollBar()
{
    mIconView->SetScrollBars(nullptr, mScrollBar);
    // The bar has just been joined to a grid that was laid out without it, so its range and
    // position have to be brought up to date.
    mIconView->UpdateScrollBars();
}

void MediaBrowserThumbnailView::DetachScrollBar()
{
    mIconView->DetachScrollBars();
}

void MediaBrowserThumbnailView::PlaceChildren(float overlap)
{
    vyrui::RectF rect = UI_GetLocalRectF();
    if (mScrollBarShown) {
        const float barWidth = UI_ScrollBar::GetDefaultSize();
        mScrollBar->UI_SetLocalRectF({rect.Right() - barWidth, rect.y, barWidth, rect.height});
        // With a view 500 wide, a bar of 15 and an overlap of 1, the grid gets 486. The lower
        // bound of 0 matters when the view is narrower than its bar. Without a bar the overlap has
        // no effect.
        rect.width = std::max(rect.width - barWidth + overlap, 0.0f);
    }
    mIconView->UI_SetLocalRectF(rect);
}

void MediaBrowserThumbnailView::OnScrollBarChanged()
{
    const auto position = static_cast<int>(mScrollBar->GetValue().mStart);
    // The grid is not moved from here. The position, cut to whole pixels, goes out on the station
    // that the constructor gave the icon view to listen to.
    BroadcastScroll(mStationID, *mScrollBar, position, position);
}

} // namespace vyrmediabrowser
