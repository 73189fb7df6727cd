// What the panel does with its children's messages and the content manager's callbacks.

#include <vyrmediabrowser/MediaBrowserView.h>

#include "model/ContentMessages.h"
#include "shell/MediaBrowserCustomUIContainer.h"
#include "shell/MediaBrowserSeparatorView.h"
#include "shell/bars/MediaBrowserNavigationView.h"
#include "shell/bars/MediaBrowserOptionView.h"
#include "shell/bars/MediaBrowserSelectionInfoView.h"
#include "shell/tree/MediaBrowserDirectoryView.h"
#include "views/ContentViewCommands.h"
#include "views/list/MediaBrowserListView.h"

#include <vyrui/controls/Slider.h>

namespace vyrmediabrowser {
namespace {

using vyrcore::threads::UserInterfaceCall;

using KRB::StationUtils::BroadcastMessage;

// The least that dragging the separator leaves on either side of it.
constexpr float kMinimumColumnWidth = 120;

} // namespace

// Tells messages apart by their type, and the first match handles them. A type not listed here is
// ignored without notice, so a new child message needs its own branch.
void MediaBrowserView::OnStationMessage(const KRB::Message& message)
{
    if (const auto* moved = message.As<MediaBrowserListViewSeparatorMoved>())
        OnListViewSeparatorMoved(moved->mDelta);
    else if (const auto* selection = message.As<MediaBrowserDirectoryViewSelectionChanged>())
        OnDirectorySelectionChanged(selection->mPath, selection->mProviderState, selection->mIsSelected);
    else if (message.As<MediaBrowserDirectoryViewExpandingEnd>())
        OnDirectoryExpandingEnd();
    else if (message.As<MediaBrowserDirectoryViewRowDisclosureChanged>())
        OnDirectoryRowDisclosureChanged();
    else if (message.As<MediaBrowserNewRecentDirectoryMessage>())
        OnNewRecentDirectory();
    else if (const auto* open = message.As<MediaBrowserOpenItemCommand>())
        OnOpenItemCommand(open->mPath);
    else if (message.As<MediaBrowserContentChanged>())
        OnContentChanged();
    else if (message.As<MediaBrowserThumbnailSizeChanged>())
        OnThumbnailSizeChanged();
    else if (message.As<MediaBrowserListViewColumnsChanged>())
        NoteStateChange();
    else if (const auto* recent = message.As<MediaBrowserNavigationViewRecentDirectoryMessage>())
        OnRecentDirectory(recent->mContainers);
    else if (message.As<MediaBrowserNavigationViewNavigateToHomeMessage>())
        OnNavigateToHome();
    else if (message.As<MediaBrowserNavigationViewClearRecentDirectoryMessage>())
        OnClearRecentDirectories();
    else if (const auto* choice = message.As<MediaBrowserOptionViewProviderChoiceMessage>())
        OnProviderChoice(choice->mProviderID);
    else if (const auto* toggle = message.As<MediaBrowserToggleCustomUIViewMessage>())
        OnToggleCustomUIView(toggle->mProviderID);
    else if (message.As<MediaBrowserCustomUIViewInstalledMessage>())
        OnCustomUIViewInstalled();
    else if (const auto* checks = message.As<MediaBrowserCheckStatusChanged>())
        OnCheckStatusChanged(checks->mAnyChecked);
    else if (message.As<MediaBrowserClipsDurationUpdated>())
        OnClipsDurationUpdated();
    else if (message.As<MediaBrowserFileSizeUpdated>() || message.As<MediaBrowserClipDurationUpdated>())
        OnItemMeasured();
}

void MediaBrowserView::OnListViewSeparatorMoved(float delta)
{
    // A move that breaks a limit is dropped whole, not cut to fit. In a panel 600 wide, widths
    // from 120 to 480 are accepted, so from 300 a delta of -200 gives 100 and changes nothing. A
    // panel narrower than 240 accepts no move at all.
    const float width = mDirectoryWidth + delta;
    if (width >= kMinimumColumnWidth && width <= UI_GetLocalRectF().width - kMinimumColumnWidth) {
        SetDirectoryWidth(width);
        UI_Invalidate();
    }
}

// Opens the content for the container, then brings the rest of the panel into line, but only if
// the tree's selected row is already this path. Otherwise the steps for the current directory and
// the checks are left to OnDirectoryExpandingEnd.
void MediaBrowserView::OnDirectorySelectionChanged(const UTF16String& path, const TypeErasedValue& state,
                                                   bool isSelected)
{
    // A request still under way belongs to the container being left, so it is aborted before the
    // new one is opened.
    if (const auto request = mDirectoryView->GetPendingContentRequest())
        request->Abort();
    // The search text goes without the filter being applied, since the content it applied to is
    // about to be replaced by OpenPath.
    mOptionView->ClearSearchEditText(/*applyFilter=*/false);
    mContentManagerPtr->OpenPath(path, state, {.mRequest = isSelected});
    OnUpdateProviderState();

    if (mDirectoryView->GetSelectedPath() != path) {
        NotifyMediaBrowserViewRowChanged(true);
        return;
    }
    LayOut();
    if (isSelected)
        UpdateCurrentDirectory();
    ForgetChecksOfOtherContainer(path);
}

void MediaBrowserView::OnDirectoryExpandingEnd()
{
    // When the tree selects a container itself, only now is that its selected row.
    ForgetChecksOfOtherContainer(mDirectoryView->GetSelectedPath());
    UpdateCurrentDirectory();
    NotifyMediaBrowserViewRowChanged(true);
}

// Checks belong to one container. With checks made in /a, selecting /a again keeps them, while
// going to /b clears them and records /b as their container. Outside check box mode neither the
// lists nor the recorded path change.
void MediaBrowserView::ForgetChecksOfOtherContainer(const UTF16String& path)
{
    if (!mCheckBoxMode || path == mLastCheckBoxModePath)
        return;
    mContentManagerPtr->ClearSavedSelectionLists();
    mLastCheckBoxModePath = path;
    // The selection info view may be absent, which is why each use of it is guarded.
    if (mSelectionInfoView)
        mSelectionInfoView->ResetTexts();
}

void MediaBrowserView::OnDirectoryRowDisclosureChanged()
{
    NotifyMediaBrowserViewRowChanged(true);
}

void MediaBrowserView::OnNewRecentDirectory()
{
    const UserInterfaceCall call;
    ContainerChain chain;
    mDirectoryView->GetDirectoryNameList(chain);
    // The chain joins the history before UpdateCurrentDirectory refreshes the popup.
    mNavigationView->AddRecentDirectory(chain);
    UpdateCurrentDirectory();
}

// Reads the chain from the tree afresh, so the tree must already be on the new container when this
// is called.
void MediaBrowserView::UpdateCurrentDirectory()
{
    ContainerChain chain;
    mDirectoryView->GetDirectoryNameList(chain);
    mNavigationView->UpdateRecentPopup(chain);
    NoteStateChange();
    // The broadcast moves the chain away, so it has to come after the popup has used it.
    BroadcastMessage(mStation, MediaBrowserUpdateCurrentDirectoryMessage(std::move(chain)));
    NotifyMediaBrowserViewRowChanged(true);
}

void MediaBrowserView::OnOpenItemCommand(const UTF16String& path)
{
    // Only a container can be opened inside the panel. For a plain file this does nothing.
    if (IsContainer(*mContentManagerPtr, path))
        mDirectoryView->SelectChildDirectory(path);
}

void MediaBrowserView::OnContentChanged()
{
    const auto providerID = mContentManagerPtr->GetCurrentProviderIdentification();
    // The file type popup can be used when no provider is chosen, or when the chosen one is
    // subject to the filter.
    mOptionView->SetFileTypePopupEnabled(providerID == kNoProvider ||
                                         mContentManagerPtr->ShouldCheckFilter(providerID));
    OnUpdateProviderState();
    NotifyMediaBrowserViewRowChanged(true);
}

void MediaBrowserView::OnThumbnailSizeChanged()
{
    // The slider is the thumbnails' even while the list is shown.
    mZoomSlider->SetValue(ThumbnailView().GetZoomSliderValue(kZoomSliderMaximum));
    NoteStateChange();
    NotifyMediaBrowserViewRowChanged(true);
}

void MediaBrowserView::OnToggleCustomUIView(const UTF16String& providerID)
{
    // The container is brought up to date for the provider before it is shown, and the layout
    // follows the change of visibility because the room for the content depends on it. The button
    // comes last, so that it reflects the state actually reached.
    mCustomUIContainer->UpdateForProvider(providerID);
    mCustomUIContainer->UI_Show(!mCustomUIContainer->UI_IsViewVisible());
    LayOut();
    mOptionView->SetCustomUIButtonState(providerID, mCustomUIContainer->UI_IsViewVisible());
}

void MediaBrowserView::OnCustomUIViewInstalled()
{
    LayOut();
}

void MediaBrowserView::OnCheckStatusChanged(bool anyChecked)
{
    // The total is started anew whenever a check changes, and then the message is passed on to the
    // panel's own station for listeners outside.
    if (mSelectionInfoView)
        mSelectionInfoView->StartTotalCalculation(mContentManagerPtr);
    BroadcastMessage(mStation, MediaBrowserCheckStatusChanged(anyChecked));
}

void MediaBrowserView::OnClipsDurationUpdated()
{
    if (mSelectionInfoView)
        mSelectionInfoView->StartTotalCalculation(mContentManagerPtr);
}

// A single measured item is handed to the info view as such, whereas OnClipsDurationUpdated starts
// the whole total again.
void MediaBrowserView::OnItemMeasured()
{
    if (mSelectionInfoView)
        mSelectionInfoView->OnItemMeasured();
}

void MediaBrowserView::OnClearContent()
{
    // Every view is cleared, not just the active one, so that switching views can't bring back old
    // content.
    for (const auto& view : mContentViews)
        view->ClearContent();
}

void MediaBrowserView::OnUpdateProviderState()
{
    // The popup, the custom view and its buttons all depend on the current provider and path, so
    // they are updated together. Callers must have changed the path or provider before this.
    mOptionView->UpdateProviderPopup();
    mCustomUIContainer->UpdateForCurrentPath();
    mOptionView->UpdateCustomUIButtonsEnabled();

    // A view that has gone announces nothing, and must not leave its room empty.
    if (mCustomUIContainer->GetCustomViewWidth() < mCustomUIContainer->UI_GetLocalRectF().width)
        LayOut();
}

void MediaBrowserView::OnProviderChanged(const UTF16String& oldID, const UTF16String& newID)
{
    ActiveView().ProviderChanged(oldID, newID);
}

void MediaBrowserView::OnFieldList(std::set<UTF16String>& fields)
{
    // All views add to the same set, so a field that several of them use appears once.
    for (const auto& view : mContentViews)
        view->GetFieldList(fields);
}

// The order matters: the view takes in the new content, then the operation that waited for it is
// finished, and only then may a pending item be opened. Opening it first would start its operation
// and have it finished at once by this same update.
void MediaBrowserView::OnContentUpdated()
{
    ActiveView().RefreshContent();
    NotifyMediaBrowserViewRowChanged(true);

    // Taken out of the member before Finish is called, so nothing that Finish sets off can find it
    // active and finish it again.
    if (const auto operation = std::exchange(mActiveBatchOperation, nullptr))
        operation->Finish();
    OpenPendingItem();
}

void MediaBrowserView::OnRefreshThumbnail(const UTF16String& itemKey)
{
    ActiveView().RefreshThumbnail(itemKey);
}

void MediaBrowserView::OnInvalidateContent()
{
    // Hidden views are invalidated too. The notification says false here, while the other handlers
    // of this file pass true.
    for (const auto& view : mContentViews)
        view->InvalidateContent();
    NotifyMediaBrowserViewRowChanged(false);
}

void MediaBrowserView::OnGetThumbnailSize(KRB::ParamDimension& size) const
{
    ActiveView().GetThumbnailSize(size);
}

void MediaBrowserView::OnZoomInButtonClicked()
{
    ActiveView().OnZoomIn();
}

void MediaBrowserView::OnZoomOutButtonClicked()
{
    ActiveView().OnZoomOut();
}

void MediaBrowserView::OnZoomSliderChanged()
{
    // The slider's value is sent with its maximum, so the view can work out the size from the
    // proportion.
    ActiveView().OnZoomThumbnail(kZoomControlID, static_cast<unsigned>(mZoomSlider->GetValue()), kZoomSliderMaximum);
    NotifyMediaBrowserViewRowChanged(true);
}

void MediaBrowserView::BroadcastDirectoryVolumeUpdated(const UTF16String& volumePath)
{
    BroadcastMessage(mStation, MediaBrowserDirectoryVolumeUpdatedMessage(volumePath));
}

void MediaBrowserView::BroadcastMediaSelectionChanged(unsigned count)
{
    BroadcastMessage(mStation, MediaSelectionChangedMessage(count));
}

} // namespace vyrmediabrowser
