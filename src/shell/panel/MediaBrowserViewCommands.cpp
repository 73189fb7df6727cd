// The host's commands and queries, and which child each one goes to.

#include <vyrmediabrowser/MediaBrowserView.h>

#include "model/FileUtilities.h"
#include "model/Properties.h"
#include "shell/bars/MediaBrowserOptionView.h"
#include "shell/tree/MediaBrowserDirectoryView.h"
#include "views/ContentViewCommands.h"
#include "views/thumbnails/MediaBrowserThumbnailView.h"

#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using vyrcore::threads::UserInterfaceCall;

/// Runs a command of the tree or of the view, whichever has the keyboard focus; false when neither has.
template <class Command>
bool RunOnFocused(MediaBrowserDirectoryView& tree, MediaBrowserViewBase& view, Command command)
{
    // The tree is asked first, and at most one of the two runs the command. They are different
    // types, so the command is a generic lambda, and whatever it calls has to exist in both.
    if (tree.UI_HasKeyboardFocus())
        command(tree);
    else if (view.UI_HasKeyboardFocus())
        command(view);
    else
        return false;
    return true;
}

/// The view when it is the library's own thumbnail view and has the keyboard focus; else null.
MediaBrowserThumbnailView* AsFocusedThumbnailView(MediaBrowserViewBase& view)
{
    // The cast gives null for a view of a host's own class, which need not have the methods that
    // the callers want.
    return view.UI_HasKeyboardFocus() ? dynamic_cast<MediaBrowserThumbnailView*>(&view) : nullptr;
}

} // namespace

// Selecting and deselecting all go to the active view wherever the keyboard focus is, unlike the
// commands that use RunOnFocused.
bool MediaBrowserView::OnSelectAll()
{
    const UserInterfaceCall call;
    return ActiveView().OnSelectAll();
}

bool MediaBrowserView::OnSelectAllStatus(bool& enabled, bool& checked, UTF16String& text)
{
    return ActiveView().OnSelectAllStatus(enabled, checked, text);
}

bool MediaBrowserView::OnDeselectAll()
{
    const UserInterfaceCall call;
    return ActiveView().OnDeselectAll();
}

bool MediaBrowserView::OnDeselectAllStatus(bool& enabled, bool& checked, UTF16String& text)
{
    return ActiveView().OnDeselectAllStatus(enabled, checked, text);
}

// Also reached through the handler that InstallHandlers gives the manager when the configuration
// allows columns to be edited.
bool MediaBrowserView::OnEditColumns()
{
    const UserInterfaceCall call;
    return ActiveView().OnEditColumns();
}

bool MediaBrowserView::OnEditColumnsStatus(bool& enabled, bool& checked, UTF16String& text)
{
    return ActiveView().OnEditColumnsStatus(enabled, checked, text);
}

// True means that the tree or the view had the focus and was given the command. What the child
// made of it is not passed on.
bool MediaBrowserView::OnImportFromBrowser()
{
    const UserInterfaceCall call;
    return RunOnFocused(*mDirectoryView, ActiveView(), [](auto& child) { child.OnImportFromBrowser(); });
}

bool MediaBrowserView::OnImportFromBrowserStatus(bool& enabled, bool& checked, UTF16String& text)
{
    // The tree has no check mark for this command, so `checked` keeps the value that the caller
    // gave it.
    if (mDirectoryView->UI_HasKeyboardFocus())
        return mDirectoryView->OnImportFromBrowserStatus(enabled, text);
    return ActiveView().OnImportFromBrowserStatus(enabled, checked, text);
}

bool MediaBrowserView::OnOpenInSourceMonitor()
{
    const UserInterfaceCall call;
    return RunOnFocused(*mDirectoryView, ActiveView(), [](auto& child) { child.OnOpenInSourceMonitor(); });
}

// Answered by the library's own thumbnail view, and only while it has the focus. Otherwise the
// result is false and the three outputs stay as they were.
bool MediaBrowserView::OnOpenInSourceMonitorStatus(bool& enabled, bool& checked, UTF16String& text)
{
    auto* view = AsFocusedThumbnailView(ThumbnailView());
    return view && view->OnOpenInSourceMonitorStatus(enabled, checked, text);
}

bool MediaBrowserView::OnModifyFavorites(const unsigned& menuItemID)
{
    const UserInterfaceCall call;
    return RunOnFocused(*mDirectoryView, ActiveView(), [&](auto& child) { child.OnModifyFavorites(menuItemID); });
}

bool MediaBrowserView::OnModifyFavoritesStatus(bool& enabled, bool& checked, UTF16String& text,
                                               const unsigned& menuItemID)
{
    auto* view = AsFocusedThumbnailView(ThumbnailView());
    return view && view->OnModifyFavoritesStatus(enabled, checked, text, menuItemID);
}

bool MediaBrowserView::OnSelectedDirectory()
{
    const UserInterfaceCall call;
    mDirectoryView->ToggleSelectedRowOpen();
    if (!ActiveView().UI_HasKeyboardFocus())
        return false;
    ActiveView().OnSelectedDirectory();
    return true;
}

bool MediaBrowserView::OnSelectedDirectoryStatus(bool& enabled, bool& checked, UTF16String& text)
{
    // For the tree the command opens or closes the selected row, which makes sense only for a row
    // with children. Only `enabled` is set in this case.
    if (mDirectoryView->UI_HasKeyboardFocus()) {
        enabled = mDirectoryView->SelectedRowHasChildren();
        return true;
    }
    return ActiveView().UI_HasKeyboardFocus() && ActiveView().OnSelectedDirectoryStatus(enabled, checked, text);
}

// Turns the setting round. The status below reads the same setting for its check mark, so the menu
// shows the new state the next time it asks.
void MediaBrowserView::OnEnableHoverScrub()
{
    const UserInterfaceCall call;
    SetEnableHoverScrub(!GetEnableHoverScrub());
}

bool MediaBrowserView::OnEnableHoverScrubStatus(bool& enabled, bool& checked) const
{
    enabled = true;
    checked = GetEnableHoverScrub();
    return true;
}

// Works like the hover scrub command: the setting is the only state, and the command and its
// status both go by it.
void MediaBrowserView::OnImportStillAsSequence()
{
    const UserInterfaceCall call;
    SetImportStillsAsSequence(!GetImportStillsAsSequence());
}

bool MediaBrowserView::OnImportStillAsSequenceStatus(bool& enabled, bool& checked) const
{
    enabled = true;
    checked = GetImportStillsAsSequence();
    return true;
}

void MediaBrowserView::OnSearch()
{
    const UserInterfaceCall call;
    mOptionView->FocusSearchBox();
}

bool MediaBrowserView::OnSelectFindBoxStatus(bool& enabled) const
{
    return mOptionView->OnSelectFindBoxStatus(enabled);
}

void MediaBrowserView::OnSelectDirectoryList()
{
    const UserInterfaceCall call;
    mDirectoryView->FocusTree();
}

void MediaBrowserView::OnSelectMediaView()
{
    const UserInterfaceCall call;
    ActiveView().SelectMediaView();
}

// The message isn't used, and the button of the bottom bar passes null for it. The icon view type
// has no effect here, since OnViewSwitched applies it only for thumbnails.
void MediaBrowserView::OnListViewButtonClicked(const ControlMessage*)
{
    const UserInterfaceCall call;
    OnViewSwitched(MediaBrowserViewType_List, MediaBrowserIconViewType_Standard);
}

// Asks for the standard icon view type each time, even if the thumbnail view was showing another
// one.
void MediaBrowserView::OnIconViewButtonClicked(const ControlMessage*)
{
    const UserInterfaceCall call;
    OnViewSwitched(MediaBrowserViewType_Thumbnail, MediaBrowserIconViewType_Standard);
}

void MediaBrowserView::OnCheckAllButtonClicked(const ControlMessage*)
{
    const UserInterfaceCall call;
    ActiveView().CheckAll();
    ActiveView().SelectMediaView();
}

void MediaBrowserView::OnUnCheckAllButtonClicked(const ControlMessage*)
{
    const UserInterfaceCall call;
    ActiveView().UnCheckAll(/*announce=*/true);
    ActiveView().SelectMediaView();
}

void MediaBrowserView::OnZoomThumbnail(unsigned controlID, unsigned value, unsigned maximum)
{
    const UserInterfaceCall call;
    // Values from any other control are dropped before they reach the view.
    if (controlID != kZoomControlID)
        return;
    ActiveView().OnZoomThumbnail(controlID, value, maximum);
    // Called after the view has taken the new zoom, so that what follows from the thumbnail size
    // is worked out from the new one.
    OnThumbnailSizeChanged();
}

void MediaBrowserView::GetSelected(ItemList& items, TranscodeSettings& settings) const
{
    ActiveView().GetSelected(items, settings);
}

void MediaBrowserView::GetSelectedInOrderOfSelection(ItemList& items, TranscodeSettings& settings) const
{
    ActiveView().GetSelectedInOrderOfSelection(items, settings);
    // Folders are taken out afterwards when the configuration doesn't allow them to be selected.
    // The rest keeps its order: a clip, a folder and another clip leave the two clips in the order
    // in which they were selected.
    if (!mContentManagerPtr->GetConfiguration().mAllowFolderSelection)
        std::erase_if(items, [this](const ItemPair& item) { return mContentManagerPtr->IsFolder(item.first); });
}

void MediaBrowserView::GetChecked(ItemList& items, TranscodeSettings& settings) const
{
    ActiveView().GetChecked(items, settings);
}

// The handler for the manager, which wants the items alone. GetChecked needs somewhere to put the
// transcode settings, and they are dropped here.
void MediaBrowserView::OnGetChecked(ItemList& items) const
{
    TranscodeSettings settings;
    GetChecked(items, settings);
}

// Without the keyboard focus in the view the list is empty, even if clips are selected there.
std::vector<UTF16String> MediaBrowserView::GetPathsOfSelectedClips() const
{
    return ActiveView().UI_HasKeyboardFocus() ? ActiveView().GetPathsOfSelectedClips() : std::vector<UTF16String>();
}

std::vector<UTF16String> MediaBrowserView::GetItemExtraPaths(const UTF16String& path) const
{
    return mContentManagerPtr->GetItemExtraPaths(path);
}

// Both views are told, so the mode still holds after a switch from one to the other.
void MediaBrowserView::SetInSelectMode(bool inSelectMode)
{
    const UserInterfaceCall call;
    ThumbnailView().SetInSelectMode(inSelectMode);
    ListView().SetInSelectMode(inSelectMode);
}

void MediaBrowserView::SetSelectedItemsCheck()
{
    const UserInterfaceCall call;
    ActiveView().SetSelectedItemsCheck();
}

void MediaBrowserView::UpdateInOutPointForItemSelected(const UTF16String& path, TickTime in, TickTime out)
{
    const UserInterfaceCall call;
    if (GetActiveViewIndex() == MediaBrowserViewType_Thumbnail)
        ThumbnailView().SetScrubPlayerSuppressed(false);
    // The items may arrive after this method has returned, so the handler holds copies of the two
    // times. It doesn't hold the panel, which may be closed by then. The path is normalized before
    // it is looked up.
    mContentManagerPtr->RequestProjectItems(
        {KRB::PathUtils::ToNormalizedPath(path)},
        [in, out](const HSK::ProjectItems& items) { UpdateProjectItemInOutPoints(in, out, items); },
        GetProjectItem_Intent_General);
}

// Without a current provider nothing counts as a favorite, even a path that is in the list. The
// path is compared as it is given, so it has to be written as the list has it.
bool MediaBrowserView::IsFavoriteFolder(const UTF16String& path) const
{
    const auto favorites = PVD::ProviderHost::GetFavorites();
    return GetCurrentProvider() && std::ranges::find(favorites, path) != favorites.end();
}

// Takes the same way as the menu commands, with a list of this one path in place of a selection,
// so neither the focus nor what is selected plays a part.
void MediaBrowserView::ModifyFolderFavoriteState(const UTF16String& path, bool add)
{
    const UserInterfaceCall call;
    RunFavoritesCommand(*mContentManagerPtr,
                        add ? PVD::kMenuItemID_AddToFavorites : PVD::kMenuItemID_RemoveFromFavorites, {path});
}

} // namespace vyrmediabrowser
