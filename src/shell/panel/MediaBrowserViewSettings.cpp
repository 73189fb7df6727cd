// The host's callbacks and settings, most of which the panel hands on.

#include <vyrmediabrowser/MediaBrowserView.h>

#include "model/FileUtilities.h"
#include "shell/bars/MediaBrowserOptionView.h"
#include "shell/tree/MediaBrowserDirectoryView.h"

namespace vyrmediabrowser {

using vyrcore::threads::UserInterfaceCall;

ImmutableString MediaBrowserView::GetStationID() const
{
    return mStation;
}

// The tree, the list and the thumbnails each have a station of their own, apart from the panel's.
// A listener needs the identifier of the one whose messages it wants.
ImmutableString MediaBrowserView::GetMediaBrowserDirectoryViewStationID() const
{
    return mDirectoryView->GetStationID();
}

ImmutableString MediaBrowserView::GetMediaBrowserContentListViewStationID() const
{
    return ListView().GetStationID();
}

ImmutableString MediaBrowserView::GetMediaBrowserContentThumbnailViewStationID() const
{
    return ThumbnailView().GetStationID();
}

// Handed on to the content manager, like the double-click callback below; the panel keeps no copy.
void MediaBrowserView::SetMediaItemSelectedCallback(
    Callback<MediaBrowserContentManager::ItemSelectedSignature> callback)
{
    mContentManagerPtr->SetMediaItemSelectedCallback(std::move(callback));
}

void MediaBrowserView::SetMediaItemDoubleClickedCallback(
    Callback<MediaBrowserContentManager::ItemDoubleClickedSignature> callback)
{
    mContentManagerPtr->SetMediaItemDoubleClickedCallback(std::move(callback));
}

void MediaBrowserView::SetKeyboardEventCallback(Callback<KeyboardEventSignature> callback)
{
    mKeyboardEventCallback = std::move(callback);
}

bool MediaBrowserView::UI_DoKeyboardEvent(vyrui::ui::UI_Node* target, const vyrui::ui::KeyboardEvent& event)
{
    // The local copy keeps the callback alive during the call, even if the host installs another
    // one from inside it.
    const auto callback = mKeyboardEventCallback;
    // With no callback installed the result is false, which is also what the callback returns for
    // an event it doesn't handle.
    return vyrcore::IsInstalled(callback) && (*callback)(target, event);
}

void MediaBrowserView::SetMediaBrowserNotifyViewRowChangedCallback(Callback<void(bool)> callback)
{
    mViewRowChangedCallback = std::move(callback);
}

// The callback is copied into the closure given to UI_CallHost, so replacing the member later
// doesn't affect a notification already handed over. Without an installed callback nothing is
// sent.
void MediaBrowserView::NotifyMediaBrowserViewRowChanged(bool rowsChanged)
{
    const UserInterfaceCall call;
    if (const auto callback = mViewRowChangedCallback; vyrcore::IsInstalled(callback))
        vyrui::ui::UI_CallHost(*this, [callback, rowsChanged] { (*callback)(rowsChanged); });
}

void MediaBrowserView::OnVisibilityChanged(bool visible)
{
    const UserInterfaceCall call;
    KRB::StationUtils::BroadcastMessage(mStation, MediaBrowserVisibilityChangedMessage(visible));
}

void MediaBrowserView::ChangeShowNumberedSequenceMBConfiguration(bool showNumberedSequence)
{
    const UserInterfaceCall call;
    // This is a copy, so the change has no effect until it is handed back to the manager.
    auto configuration = mContentManagerPtr->GetConfiguration();
    configuration.mShowNumberedSequence = showNumberedSequence;
    mContentManagerPtr->SetMediaBrowserConfiguration(configuration);
    // The thumbnails are given the same configuration even when the list is the active view, so
    // they are right when they are next shown. The repaint below goes to the active view only.
    ThumbnailView().SetMediaBrowserConfiguration(configuration);
    ActiveView().UI_Invalidate();
}

const PVD::ProviderWrapper* MediaBrowserView::GetCurrentProvider() const
{
    return mContentManagerPtr->GetCurrentProvider();
}

// Returns a reference to what the manager returns, with no copy made here, so a caller should not
// hold it beyond the panel's life.
const std::vector<PVD::ProviderWrapper*>& MediaBrowserView::GetCurrentProviderList() const
{
    return mContentManagerPtr->GetProviders();
}

void MediaBrowserView::GetAllProviderList(std::vector<PVD::ProviderWrapper*>& providers) const
{
    // Built from the configuration and includes providers that can't be selected, so it can differ
    // from GetCurrentProviderList, which asks the manager.
    GetProviderList(mContentManagerPtr->GetConfiguration(), /*includeUnselectable=*/false, providers);
}

MediaBrowserSortType MediaBrowserView::GetCurrentSortType() const
{
    return mContentManagerPtr->GetCurrentSortType();
}

void MediaBrowserView::SetCurrentSortType(MediaBrowserSortType type)
{
    mContentManagerPtr->SetCurrentSortType(type);
}

// The icon and list views have separate sort directions, both held by the content manager. Setting
// one here doesn't pass anything to the other.
MediaBrowserSortDirection MediaBrowserView::GetIconSortDirection() const
{
    return mContentManagerPtr->GetIconSortDirection();
}

void MediaBrowserView::SetIconSortDirection(MediaBrowserSortDirection direction)
{
    mContentManagerPtr->SetIconSortDirection(direction);
}

MediaBrowserSortDirection MediaBrowserView::GetListSortDirection() const
{
    return mContentManagerPtr->GetListSortDirection();
}

void MediaBrowserView::SetListSortDirection(MediaBrowserSortDirection direction)
{
    mContentManagerPtr->SetListSortDirection(direction);
}

// Applies to the thumbnail view alone, whichever view is active, as does MediaBrowserDoSort.
void MediaBrowserView::SetThumbnailSortingStatus(bool enabled)
{
    const UserInterfaceCall call;
    ThumbnailView().SetThumbnailSortingStatus(enabled);
}

void MediaBrowserView::MediaBrowserDoSort()
{
    const UserInterfaceCall call;
    ThumbnailView().MediaBrowserDoSort();
}

// The counterpart for the list view: the callback goes there only and has no effect on how the
// thumbnails are sorted.
void MediaBrowserView::SetStringListSortCallback(StringSortCallback callback)
{
    ListView().SetStringListSortCallback(std::move(callback));
}

void MediaBrowserView::SetSearchEditEnabled(bool enabled)
{
    const UserInterfaceCall call;
    mOptionView->SetSearchEditEnabled(enabled);
}

void MediaBrowserView::SetSearchEditText(const UTF16String& text)
{
    const UserInterfaceCall call;
    mOptionView->SetSearchEditText(text);
    // The host is told after the option view has the new text, so that it sees the new state if it
    // asks for it.
    NotifyMediaBrowserViewRowChanged(true);
}

// With applyFilter false only the text is to go, as when the container changes.
// OnDirectorySelectionChanged asks the option view directly and so avoids this extra notification.
void MediaBrowserView::ClearSearchEditText(bool applyFilter)
{
    const UserInterfaceCall call;
    mOptionView->ClearSearchEditText(applyFilter);
    NotifyMediaBrowserViewRowChanged(true);
}

void MediaBrowserView::SetSearchStringAppliesToDirectories(bool applies)
{
    // Only the content manager is told; unlike the two methods above, this sends no row
    // notification.
    mContentManagerPtr->SetSearchStringAppliesToDirectories(applies);
}

} // namespace vyrmediabrowser
