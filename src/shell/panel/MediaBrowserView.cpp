// How the panel is put together, laid out and taken apart.

#include <vyrmediabrowser/MediaBrowserView.h>

#include "model/Properties.h"
#include "shell/MediaBrowserCustomUIContainer.h"
#include "shell/MediaBrowserSeparatorView.h"
#include "shell/bars/MediaBrowserNavigationView.h"
#include "shell/bars/MediaBrowserOptionView.h"
#include "shell/bars/MediaBrowserSelectionInfoView.h"
#include "shell/panel/PanelLayout.h"
#include "shell/tree/MediaBrowserDirectoryView.h"
#include "views/list/MediaBrowserListView.h"
#include "views/thumbnails/ThumbnailHooks.h"

#include <vyrcore/Localizer.h>
#include <vyrui/controls/ProgressBar.h>
#include <vyrui/controls/Slider.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using vyrcore::threads::UserInterfaceCall;

using namespace vyrui;
using namespace vyrui::controls;
using vyrcore::MakeCallback;
using vyrcore::utility::MakeRef;
using Manager = MediaBrowserContentManager;

constexpr auto kListViewText = "$$$/Halvoren/SharedView/MediaBrowser/ListView=List View";
constexpr auto kThumbnailViewText = "$$$/Halvoren/SharedView/MediaBrowser/ThumbnailView=Thumbnail View";
constexpr auto kCheckAllText = "$$$/Ostinel/SharedView/MediaBrowser/CheckAll=Check All";
constexpr auto kUnCheckAllText = "$$$/Ostinel/SharedView/MediaBrowser/UnCheckAll=Uncheck All";
constexpr auto kZoomOutText = "$$$/Halvoren/SharedView/MediaBrowser/ZoomOut=Zoom Out";
constexpr auto kZoomInText = "$$$/Halvoren/SharedView/MediaBrowser/ZoomIn=Zoom In";

constexpr SizeF kZoomThumbSize{10, 12};

// The most that a process which is killed, or loses its display, loses of what the panel keeps between runs; and the
// least time between two writes of it, however often it changes.
constexpr auto kStateSavingDelay = std::chrono::seconds(1);

// Guards numbers that come from the saved properties or from a host before ShowActiveView uses
// them as an index into mContentViews.
bool IsViewType(std::uint32_t value)
{
    return value == MediaBrowserViewType_List || value == MediaBrowserViewType_Thumbnail;
}

// Gives the thumbnail view both when nothing has been saved and when the saved number is neither
// of the two views.
MediaBrowserViewType ReadActiveViewState()
{
    const auto saved =
        ReadProperty<std::uint32_t>(FindProperties(), kPropertyKey_CurrentView, MediaBrowserViewType_Thumbnail);
    return IsViewType(saved) ? static_cast<MediaBrowserViewType>(saved) : MediaBrowserViewType_Thumbnail;
}

void SaveActiveViewState(MediaBrowserViewType view)
{
    WriteProperty(FindProperties(), kPropertyKey_CurrentView, static_cast<std::uint32_t>(view));
}

/// A button that is on stays on when it is clicked.
void SetViewButtonState(UI_PictureButton& button, bool on)
{
    button.SetSpringLoaded(on);
    button.SetValue(on);
    button.SetDownState(on);
}

boost::intrusive_ptr<UI_TextButton> MakeTextButton(std::string_view textKey, std::function<void()> onClick)
{
    auto button = MakeRef<UI_TextButton>();
    button->NotifyWhenChanged(std::move(onClick));
    button->SetText(vyrcore::ZString(textKey));
    button->SetAlignment(pintrix::TextAlignment::Center);
    return button;
}

void Attach(ui::UI_Container& parent, const ui::UI_NodePtr& child, bool shown)
{
    parent.ChildPushBack(child);
    child->UI_Show(shown);
}

// Does nothing for a node that was not made, such as the selection-information bar outside its
// mode. A node for which the layout has no rectangle keeps the one it had.
void Place(const ui::UI_NodePtr& node, const std::optional<RectF>& rect)
{
    if (node && rect)
        node->UI_SetLocalRectF(*rect);
}

} // namespace

// The content manager has to exist before the children, most of which are handed it. The children
// have to be attached before the listeners are added, because GetChildStations reads the two
// content views that AttachChildren makes.
MediaBrowserView::MediaBrowserView(HSK::ProjectRef project, const UTF8String& panelString,
                                   const MediaBrowserConfiguration* configuration, bool checkBoxMode,
                                   bool selectionInfoMode)
    : mPanelString(panelString)
    , mNavigationPanelString(panelString)
    , mProject(std::move(project))
    , mCheckBoxMode(checkBoxMode)
    , mSelectionInfoMode(selectionInfoMode)
    , mContentManagerPtr(Manager::Create(configuration, MakeCallback<Manager::ProgressSignature>(&OnGetContentProgress),
                                         MakeCallback<Manager::UnavailableSignature>(&OnGetContentUnavailable),
                                         checkBoxMode, selectionInfoMode))
{
    const auto& settings = mContentManagerPtr->GetConfiguration();
    mDirectoryView = MakeRef<MediaBrowserDirectoryView>(mProject, mContentManagerPtr);
    mNavigationView = MakeRef<MediaBrowserNavigationView>(mContentManagerPtr);
    mOptionView = MakeRef<MediaBrowserOptionView>(mContentManagerPtr, settings.mImportableFileType,
                                                  settings.mAdditionalFileExtension, mProject);
    mSeparatorView = MakeRef<MediaBrowserSeparatorView>();
    mCustomUIContainer = MakeRef<MediaBrowserCustomUIContainer>(mContentManagerPtr);
    if (mSelectionInfoMode)
        mSelectionInfoView = MakeRef<MediaBrowserSelectionInfoView>();
    AttachChildren();

    // Messages run both ways: the panel listens to its children and the manager, while the manager
    // and the tree listen to the panel's own station.
    for (const auto& station : GetChildStations())
        KRB::StationUtils::AddListener(station, this);
    KRB::StationUtils::AddListener(mStation, mContentManagerPtr.get());
    KRB::StationUtils::AddListener(mStation, mDirectoryView.get());
    InstallHandlers();

    // Comes last because it touches the content views and the buttons of the bottom bar. Both
    // views have been attached hidden, and this shows the one used last.
    ShowActiveView(ReadActiveViewState());
}

// The listeners go first, while the children still exist, since their stations are asked for by
// way of the views that are cleared below. The manager is shut down before the progress display is
// ended and the children are deleted.
MediaBrowserView::~MediaBrowserView()
{
    RemoveListeners();
    mContentManagerPtr->Shutdown();
    OnEndGetContentProgress();

    DeleteChildren();
    mContentViews.clear();
    // With the views gone there is nothing left that an index could point to.
    mActiveViewIndex = kNoView;
}

void MediaBrowserView::UI_Closing()
{
    // The host has let go, perhaps while it heard of something that the panel is still doing. From here on nothing
    // reaches the host or the panel, and the manager, which can outlive the panel, calls none of its handlers.
    // What the panel keeps from one run to the next is written now: the host may end the process from the very call
    // in which it let go, and then the panel is never destroyed.
    mStateSaving.Stop();
    // Written directly, with the timer stopped, so that a change noted less than a second ago is
    // not lost with the pending write.
    SaveState();
    mContentManagerPtr->SaveState();
    // Has to come before the stations are disposed of, as the listeners are removed by the
    // stations' IDs.
    RemoveListeners();
    for (const auto& station :
         {mStation.GetID(), mDirectoryView->GetStationID(), ListView().GetStationID(), ThumbnailView().GetStationID()})
        KRB::StationRegistry::DisposeStation(station);
    mContentManagerPtr->WithdrawHandlers();
    mContentManagerPtr->SetMediaItemSelectedCallback(nullptr);
    mContentManagerPtr->SetMediaItemDoubleClickedCallback(nullptr);
    mDirectoryView->SetVolumeUpdatedCallback(nullptr);
    mDirectoryView->SetContentRequestsDoneCallback(nullptr);
    ListView().SetStringListSortCallback(nullptr);
    mKeyboardEventCallback = nullptr;
    mViewRowChangedCallback = nullptr;
    FinishBatchOperations();
}

// Called by the timer of NoteStateChange and once more on closing. Both content views write their
// state, not just the one on show. Which of them is on show is not written here, since
// OnViewSwitched saves that at the moment of the switch.
void MediaBrowserView::SaveState() const
{
    mDirectoryView->SaveCurrentContainer();
    mNavigationView->SaveRecentDirectories();
    for (const auto& view : mContentViews)
        view->SaveState();
    mContentManagerPtr->SaveProviderChoices();
}

// Gathers changes into one write. Changes at 0, 0.3 and 0.9 seconds lead to a single write at
// about 1 second, which holds all three because SaveState reads the state when the timer fires. A
// change at 1.2 seconds starts the next delay.
void MediaBrowserView::NoteStateChange()
{
    // A closed panel has written its state for the last time.
    if (!UI_IsClosed() && !mStateSaving.IsRunning()) {
        mStateSaving.Start(kStateSavingDelay, [this] {
            // Stopped before the write, so that IsRunning lets the next change start a new delay.
            mStateSaving.Stop();
            SaveState();
        });
    }
}

// The counterpart of the calls in the constructor. A listener added there to a station that is not
// in GetChildStations needs its own line here.
void MediaBrowserView::RemoveListeners()
{
    for (const auto& station : GetChildStations())
        KRB::StationUtils::RemoveListener(station, this);
    KRB::StationUtils::RemoveListener(mStation, mContentManagerPtr.get());
    KRB::StationUtils::RemoveListener(mStation, mDirectoryView.get());
}

// The order matters in two places: the text lines are created once their bar is attached, and the
// bottom bar comes after the content views because its slider asks the thumbnail view for its
// zoom.
void MediaBrowserView::AttachChildren()
{
    Attach(*this, mNavigationView, /*shown=*/true);
    mNavigationView->SetPanelString(mNavigationPanelString);
    Attach(*this, mDirectoryView, /*shown=*/true);
    mDirectoryView->SetVolumeUpdatedCallback(MakeCallback<void(const UTF16String&)>(
        [this](const UTF16String& volumePath) { BroadcastDirectoryVolumeUpdated(volumePath); }));
    Attach(*this, mOptionView, /*shown=*/true);
    if (mSelectionInfoView) {
        Attach(*this, mSelectionInfoView, /*shown=*/true);
        mSelectionInfoView->CreateTextLines();
    }
    Attach(*this, mCustomUIContainer, /*shown=*/false);
    CreateContentViews();
    CreateProgressDisplay();
    Attach(*this, mSeparatorView, /*shown=*/true);
    CreateBottomBar();
}

// The list has to come first and the thumbnails second, since ShowActiveView picks a view by using
// its MediaBrowserViewType as the index. Both start hidden, and ShowActiveView brings one of them
// up.
void MediaBrowserView::CreateContentViews()
{
    mContentViews = {MakeRef<MediaBrowserListView>(mProject, mContentManagerPtr, mCheckBoxMode),
                     CreateThumbnailView(mProject, mContentManagerPtr, mCheckBoxMode, mSelectionInfoMode)};
    for (const auto& view : mContentViews) {
        // The thumbnail view may come from a host's hook. A null one is refused here, because the
        // rest of the panel uses both views through references, without a test.
        if (!view)
            throw KRB::NullInterfaceException();
        Attach(*this, view, /*shown=*/false);
    }
}

// The three controls are made once and stay hidden until there is something to tell, so that the
// layout can place them at any time.
void MediaBrowserView::CreateProgressDisplay()
{
    mProgressText = MakeRef<UI_StaticText>();
    mProgressBar = MakeRef<UI_ProgressBar>();
    mUnavailableText = MakeRef<UI_StaticText>();
    mUnavailableText->SetIsMultiline(true);
    mUnavailableText->UI_SetDisabled(true);

    Attach(*this, mProgressText, /*shown=*/false);
    Attach(*this, mProgressBar, /*shown=*/false);
    Attach(*this, mUnavailableText, /*shown=*/false);
}

void MediaBrowserView::CreateBottomBar()
{
    mListViewButton = MakePictureButton("ListView_26x12", kListViewText, [this] { OnListViewButtonClicked(nullptr); });
    mThumbnailViewButton =
        MakePictureButton("IconView_Wi", kThumbnailViewText, [this] { OnIconViewButtonClicked(nullptr); });
    mCheckAllButton = MakeTextButton(kCheckAllText, [this] { OnCheckAllButtonClicked(nullptr); });
    mUnCheckAllButton = MakeTextButton(kUnCheckAllText, [this] { OnUnCheckAllButtonClicked(nullptr); });
    mZoomOutButton = MakePictureButton("ZoomOut_Wi", kZoomOutText, [this] { OnZoomOutButtonClicked(); });
    mZoomInButton = MakePictureButton("ZoomIn_Wi", kZoomInText, [this] { OnZoomInButtonClicked(); });

    mZoomSlider = MakeRef<UI_Slider>(Orientation::Horizontal);
    mZoomSlider->NotifyWhenChangedInteractively([this] { OnZoomSliderChanged(); });
    mZoomSlider->SetExtent(0, kZoomSliderMaximum);
    // The view is asked for its zoom on the scale of 0 to kZoomSliderMaximum, which is the extent
    // set just before. A different maximum in either place would put the thumb in the wrong spot.
    mZoomSlider->SetValue(ThumbnailView().GetZoomSliderValue(kZoomSliderMaximum));
    mZoomSlider->SetThumbSize(kZoomThumbSize.width, kZoomThumbSize.height);

    Attach(*this, mListViewButton, /*shown=*/true);
    Attach(*this, mThumbnailViewButton, /*shown=*/true);
    // The two check buttons are made in either mode and merely stay hidden without check boxes,
    // which spares the layout and SetVisibleViews a test for null.
    Attach(*this, mCheckAllButton, mCheckBoxMode);
    Attach(*this, mUnCheckAllButton, mCheckBoxMode);
    Attach(*this, mZoomOutButton, /*shown=*/true);
    Attach(*this, mZoomInButton, /*shown=*/true);
    Attach(*this, mZoomSlider, /*shown=*/true);
}

// Serves both the adding and the removing of listeners, so the two can't drift apart. It needs the
// content views, and so can be called only between CreateContentViews and the clearing of
// mContentViews.
std::vector<ImmutableString> MediaBrowserView::GetChildStations() const
{
    return {mDirectoryView->GetStationID(),    mNavigationView->GetStationID(), mSeparatorView->GetStationID(),
            ListView().GetStationID(),         ThumbnailView().GetStationID(),  mOptionView->GetStationID(),
            mContentManagerPtr->GetStationID()};
}

// The manager's handlers hold a plain pointer to the panel, so they must not run once it is gone.
// UI_Closing withdraws them, and the destructor shuts the manager down.
void MediaBrowserView::InstallHandlers()
{
    auto& manager = *mContentManagerPtr;
    manager.SetClearContentCallback(MakeCallback<void()>([this] { OnClearContent(); }));
    manager.SetStartGetContentProgressCallback(MakeCallback<void()>([this] { OnStartGetContentProgress(); }));
    manager.SetEndGetContentProgressCallback(MakeCallback<void()>([this] { OnEndGetContentProgress(); }));
    manager.SetUpdateProviderStateCallback(MakeCallback<void()>([this] { OnUpdateProviderState(); }));
    manager.SetProviderChangedCallback(MakeCallback<Manager::ProviderChangedSignature>(
        [this](const auto& oldID, const auto& newID) { OnProviderChanged(oldID, newID); }));
    manager.SetFieldListCallback(
        MakeCallback<Manager::FieldListSignature>([this](auto& fields) { OnFieldList(fields); }));
    manager.SetContentUpdatedCallback(MakeCallback<void()>([this] { OnContentUpdated(); }));
    manager.SetRefreshThumbnailCallback(
        MakeCallback<Manager::RefreshThumbnailSignature>([this](const auto& key) { OnRefreshThumbnail(key); }));
    manager.SetInvalidateContentCallback(MakeCallback<void()>([this] { OnInvalidateContent(); }));
    manager.SetGetThumbnailSizeCallback(
        MakeCallback<Manager::ThumbnailSizeSignature>([this](auto& size) { OnGetThumbnailSize(size); }));
    manager.SetGetCheckedCallback(
        MakeCallback<Manager::GetCheckedSignature>([this](auto& items) { OnGetChecked(items); }));
    // Without this setting the manager gets no handler for editing columns and none for the state
    // of that command.
    if (manager.GetConfiguration().mAllowEditColumns) {
        manager.SetEditColumnsCallback(MakeCallback<bool()>([this] { return OnEditColumns(); }));
        manager.SetEditColumnsStatusCallback(MakeCallback<Manager::CommandStatusSignature>(
            [this](bool& enabled, bool& checked, auto& text) { return OnEditColumnsStatus(enabled, checked, text); }));
    }

    // A host may keep the thumbnail view that its hook made.
    const auto onSelectionChanged = [weak = ui::WeakNodePtr(this)](unsigned count) {
        // Gives null once the panel has been destroyed, so a view that outlives it can still
        // report a selection without harm.
        if (auto* panel = weak.Get())
            panel->BroadcastMediaSelectionChanged(count);
    };
    ThumbnailView().SetMediaSelectionChangedCallback(onSelectionChanged);
    ListView().SetMediaSelectionChangedCallback(onSelectionChanged);
}

// Whatever isn't the thumbnail view reads as the list, and that includes kNoView.
MediaBrowserViewType MediaBrowserView::GetActiveViewIndex() const
{
    return mActiveViewIndex == MediaBrowserViewType_Thumbnail ? MediaBrowserViewType_Thumbnail
                                                              : MediaBrowserViewType_List;
}

// The icon view type is the thumbnail view's own and is reported even while the list is on show.
void MediaBrowserView::GetActiveIconViewState(MediaBrowserViewType& view, MediaBrowserIconViewType& iconView) const
{
    view = GetActiveViewIndex();
    iconView = ThumbnailView().GetIconViewType();
}

// The view must be a valid one, since it is used as an index. The buttons and the zoom controls
// are set even when the view stays the same; zooming is open to the thumbnails only.
void MediaBrowserView::ShowActiveView(MediaBrowserViewType view)
{
    const bool thumbnails = view == MediaBrowserViewType_Thumbnail;
    if (static_cast<int>(view) != mActiveViewIndex) {
        mContentViews[view]->UI_Show(true);
        (thumbnails ? ListView() : ThumbnailView()).UI_Hide(true);
        mActiveViewIndex = static_cast<int>(view);
    }
    UpdateViewButtons(view);
    mZoomInButton->UI_SetDisabled(!thumbnails);
    mZoomOutButton->UI_SetDisabled(!thumbnails);
    mZoomSlider->UI_SetDisabled(!thumbnails);
}

void MediaBrowserView::UpdateViewButtons(MediaBrowserViewType view)
{
    SetViewButtonState(*mListViewButton, view == MediaBrowserViewType_List);
    SetViewButtonState(*mThumbnailViewButton, view == MediaBrowserViewType_Thumbnail);
}

// Changes the view and carries the selection and the checks over to the new one. An unknown view
// is ignored. The icon view type is applied first, so it takes effect even when the thumbnails are
// already on show.
void MediaBrowserView::OnViewSwitched(MediaBrowserViewType view, MediaBrowserIconViewType iconView)
{
    const UserInterfaceCall call;
    if (!IsViewType(view))
        return;
    if (view == MediaBrowserViewType_Thumbnail)
        ThumbnailView().UpdateIconViewType(iconView);
    // A click on the button of the view already on show ends up here as well, and its button has
    // to be set down again.
    if (view == GetActiveViewIndex()) {
        UpdateViewButtons(view);
        return;
    }

    // Taken before ShowActiveView, after which ActiveView gives the other view. The selection,
    // too, is read while the old view is still the active one.
    auto& previous = ActiveView();
    ItemList selection;
    // With numbered items the order in which they were selected is part of the selection. Picking
    // the third item and then the first has to arrive as third, first, and not in the order of the
    // view.
    if (mContentManagerPtr->GetConfiguration().mShowNumberedSequence)
        previous.GetSelectedItemsInOrderOfSelection(selection);
    else
        previous.GetSelectedItems(selection);

    ShowActiveView(view);
    auto& current = ActiveView();
    current.SetCurrentView(true);
    previous.SetCurrentView(false);
    SaveActiveViewState(view);
    if (view == MediaBrowserViewType_Thumbnail)
        current.MediaBrowserDoSort();

    mContentManagerPtr->ActivateView();
    current.SetSelection(selection);
    // The checks come from the manager and not from the previous view, because the manager also
    // keeps those of items that a search hides.
    if (mCheckBoxMode)
        current.SetChecked(mContentManagerPtr->GetSavedChecked());
    NotifyMediaBrowserViewRowChanged(true);
}

// PanelLayout works out the rectangles from the size, the visible parts and the widths; this only
// feeds it and places the results. LayOut is the way to get here when something other than the
// size has changed.
void MediaBrowserView::UI_SizeChanged(const RectF& localRect)
{
    const UserInterfaceCall call;
    const PanelLayout layout({.mPanel = localRect,
                              .mVisibleViews = mVisibleViews,
                              .mDirectoryWidth = mDirectoryWidth,
                              .mBarHeight = MediaBrowserNavigationView::GetDefaultHeight(),
                              .mCustomViewWidth = mCustomUIContainer->GetCustomViewWidth(),
                              .mCustomViewIsVisible = mCustomUIContainer->UI_IsViewVisible(),
                              .mSelectionInfoMode = mSelectionInfoMode});
    // Read before anything is placed, to be compared at the end. A change of height alone doesn't
    // alter the width of the content, so no row change is announced for it.
    const float oldContentWidth = ActiveView().UI_GetLocalRectF().width;

    Place(mNavigationView, layout.mNavigationBar);
    Place(mOptionView, layout.mOptionBar);
    Place(mDirectoryView, layout.mTree);
    Place(mCustomUIContainer, layout.mCustomUI);
    // The hidden view is placed too, so a switch of views needs no new layout.
    for (const auto& view : mContentViews)
        Place(view, layout.mContent);
    Place(mProgressText, layout.mProgressText);
    Place(mProgressBar, layout.mProgressBar);
    Place(mUnavailableText, layout.mUnavailableText);
    Place(mSeparatorView, layout.mSeparator);
    Place(mSelectionInfoView, layout.mSelectionInfo);
    Place(mListViewButton, layout.mListViewButton);
    Place(mThumbnailViewButton, layout.mThumbnailViewButton);
    Place(mZoomOutButton, layout.mZoomOutButton);
    Place(mZoomSlider, layout.mZoomSlider);
    Place(mZoomInButton, layout.mZoomInButton);
    Place(mCheckAllButton, layout.mCheckAllButton);
    Place(mUnCheckAllButton, layout.mUnCheckAllButton);

    if (ActiveView().UI_GetLocalRectF().width != oldContentWidth)
        NotifyMediaBrowserViewRowChanged(false);
}

void MediaBrowserView::SetVisibleViews(unsigned mask)
{
    const UserInterfaceCall call;
    // An unchanged mask costs no new layout.
    if (mask == mVisibleViews)
        return;
    mVisibleViews = mask;

    mNavigationView->UI_Show(Shows(VisibleView_NavigationBar));
    mDirectoryView->UI_Show(Shows(VisibleView_DirectoryTree));
    // Only the active view follows the mask; the other one has to stay hidden whatever the mask
    // says.
    ActiveView().UI_Show(Shows(VisibleView_Content));
    mOptionView->UI_Show(Shows(VisibleView_OptionBar));
    if (mSelectionInfoView)
        mSelectionInfoView->UI_Show(Shows(VisibleView_SelectionInfo));
    mCustomUIContainer->UI_Show(Shows(VisibleView_CustomUI));
    mSeparatorView->UI_Show(Shows(VisibleView_Separator));

    const bool bottomBar = Shows(VisibleView_BottomBar);
    mListViewButton->UI_Show(bottomBar);
    mThumbnailViewButton->UI_Show(bottomBar);
    // The check buttons need both the bottom bar and the check box mode, so a mask alone can't
    // bring them up in a panel without check boxes.
    mCheckAllButton->UI_Show(bottomBar && mCheckBoxMode);
    mUnCheckAllButton->UI_Show(bottomBar && mCheckBoxMode);
    // The zoom buttons have a bit of their own on top of the one for the bottom bar, while the
    // slider follows the bar alone.
    mZoomInButton->UI_Show(bottomBar && Shows(VisibleView_ZoomButtons));
    mZoomOutButton->UI_Show(bottomBar && Shows(VisibleView_ZoomButtons));
    mZoomSlider->UI_Show(bottomBar);
    // The progress display goes away with the bar but is not brought back with it: showing the bar
    // says nothing about whether there is progress to show.
    if (!bottomBar) {
        mProgressText->UI_Hide(true);
        mProgressBar->UI_Hide(true);
    }
    // The mask is part of what the layout is worked out from, so the parts that remain are placed
    // anew.
    LayOut();
}

float MediaBrowserView::GetDirectoryWidth() const
{
    return mDirectoryWidth;
}

void MediaBrowserView::SetDirectoryWidth(float width)
{
    const UserInterfaceCall call;
    mDirectoryWidth = width;
    LayOut();
}

// The tree and the content stand side by side, so the taller one decides. With 80 around the
// content, a tree of 300 and a view of 450, the result is 530.
int MediaBrowserView::GetExactOpenHeight() const
{
    return PanelLayout::GetHeightAroundContent(mVisibleViews, MediaBrowserNavigationView::GetDefaultHeight()) +
           std::max(mDirectoryView->GetFullOpenedRowsHeight(), ActiveView().GetExactOpenHeight());
}

} // namespace vyrmediabrowser
