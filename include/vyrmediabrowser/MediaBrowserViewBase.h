#pragma once

#include <vyrmediabrowser/MediaBrowserConfiguration.h>

#include <vyrui/Node.h>

#include <set>

namespace vyrmediabrowser {

/// Answers whether the first text sorts before the second.
using StringSortCallback = Callback<bool(const UTF16String&, const UTF16String&)>;

/// Receives the number of selected items.
using MediaSelectionChangedFunction = boost::function<void(unsigned count)>;

/// The control identifier of the zoom slider.
inline constexpr unsigned kZoomControlID = 4000;

/// A view of the current container's items, as the panel drives it. User-interface thread only.
///
/// A view announces what the user does with the messages of `Messages.h`, on a station of its own. A status query
/// answers whether it did answer and sets only what it knows, so its caller presets `enabled` to false.
class VYRMEDIABROWSER_API MediaBrowserViewBase : public vyrui::ui::UI_SubView
{
public:
    ~MediaBrowserViewBase() override;

    virtual ImmutableString GetStationID() const { return {}; }

    /// The panel made this the active view, or switched away from it.
    virtual void SetCurrentView(bool /*current*/) {}
    /// Writes what the view keeps from one run to the next, when it has changed. The panel calls it within a second of
    /// each change that it hears of, and as it closes: a host may end the process before the view is destroyed.
    virtual void SaveState() {}

    /// Takes the keyboard focus.
    virtual void SelectMediaView() {}
    virtual void SetMediaBrowserConfiguration(const MediaBrowserConfiguration& /*configuration*/) {}

    /// The height that shows every item without scrolling.
    virtual int GetExactOpenHeight() const = 0;

    // Content.

    /// Drops every item.
    virtual void ClearContent() {}

    /// Makes the next `RefreshContent` rebuild.
    virtual void InvalidateContent() {}

    /// Shows the content manager's filtered items, unless it already does.
    virtual void RefreshContent() {}

    /// The provider's thumbnail of that item has arrived in the content manager's cache.
    virtual void RefreshThumbnail(const UTF16String& /*itemKey*/) {}

    /// Whether content was received and has an item.
    virtual bool HasContent() const { return false; }

    /// Overwrites `size` with that of the provider thumbnails that the view wants.
    virtual void GetThumbnailSize(KRB::ParamDimension& /*size*/) const {}

    /// Adds the fields that the view needs.
    virtual void GetFieldList(std::set<UTF16String>& /*fields*/) {}
    virtual void ProviderChanged(const UTF16String& /*oldProviderID*/, const UTF16String& /*newProviderID*/) {}

    // Selection.

    /// These two append to `items`.
    virtual void GetSelectedItems(ItemList& /*items*/) const {}
    virtual void GetSelectedItemsInOrderOfSelection(ItemList& /*items*/) const {}

    /// These two replace what their arguments hold.
    virtual void GetSelected(ItemList& /*items*/, TranscodeSettings& /*settings*/) const {}
    virtual void GetSelectedInOrderOfSelection(ItemList& /*items*/, TranscodeSettings& /*settings*/) const {}

    /// The selected paths that are not folders.
    virtual std::vector<UTF16String> GetPathsOfSelectedClips() const = 0;
    virtual bool IsAnyItemSelected() const { return false; }

    /// Selects exactly those of the items that the view holds.
    virtual void SetSelection(const ItemList& /*items*/) {}

    /// In select mode a plain click adds an item to the selection, or takes it out.
    virtual void SetInSelectMode(bool /*inSelectMode*/) {}
    virtual void SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback) = 0;

    // Check boxes.

    /// Replaces what `items` holds.
    virtual void GetChecked(ItemList& /*items*/, TranscodeSettings& /*settings*/) const {}

    /// Checks exactly those of the items that the view holds, and announces nothing.
    virtual void SetChecked(const ItemList& /*items*/) {}
    virtual void CheckAll() {}
    virtual void UnCheckAll(bool /*announce*/) {}

    /// Checks exactly the selected items.
    virtual void SetSelectedItemsCheck() {}

    // For a view with columns.

    virtual void EditColumns() {}
    virtual void SetStringListSortCallback(StringSortCallback /*callback*/) {}

    // For a view with thumbnails.

    virtual void UpdateIconViewType(MediaBrowserIconViewType /*type*/) {}
    virtual MediaBrowserIconViewType GetIconViewType() const { return MediaBrowserIconViewType_Standard; }
    virtual void OnZoomThumbnail(unsigned /*controlID*/, unsigned /*value*/, unsigned /*maximum*/) {}
    virtual void OnZoomIn() {}
    virtual void OnZoomOut() {}
    virtual unsigned GetZoomSliderValue(unsigned /*maximum*/) const { return 0; }

    /// Sorts as the content manager's settings say, when sorting is switched on.
    virtual void MediaBrowserDoSort() {}
    virtual void SetThumbnailSortingStatus(bool /*enabled*/) {}

    /// Keeps the selected cell from getting a player.
    virtual void SetScrubPlayerSuppressed(bool /*suppressed*/) {}

    // Menu commands. One that answers says whether it was handled.

    virtual bool OnSelectAll() = 0;
    virtual bool OnSelectAllStatus(bool& enabled, bool& checked, UTF16String& text) = 0;
    virtual bool OnDeselectAll() = 0;
    virtual bool OnDeselectAllStatus(bool& enabled, bool& checked, UTF16String& text) = 0;
    virtual bool OnEditColumns() { return false; }
    virtual bool OnEditColumnsStatus(bool& /*enabled*/, bool& /*checked*/, UTF16String& /*text*/) { return false; }

    /// Opens the one selected folder or container.
    virtual bool OnSelectedDirectory() = 0;
    virtual bool OnSelectedDirectoryStatus(bool& enabled, bool& checked, UTF16String& text) = 0;

    /// The entries of the host's menu-entry handler, on the selected items.
    virtual void OnImportFromBrowser() = 0;
    virtual bool OnImportFromBrowserStatus(bool& enabled, bool& checked, UTF16String& text) = 0;
    virtual void OnOpenInSourceMonitor() = 0;
    virtual bool OnOpenInSourceMonitorStatus(bool& enabled, bool& checked, UTF16String& text) = 0;
    virtual void OnMenuEntry31004() = 0;
    virtual bool OnMenuEntry31004Status(bool& enabled, bool& checked, UTF16String& text) = 0;

    /// The current provider's favourites commands, on the selected items.
    virtual void OnModifyFavorites(const unsigned& menuItemID) = 0;
    virtual bool OnModifyFavoritesStatus(bool& enabled, bool& checked, UTF16String& text,
                                         const unsigned& menuItemID) = 0;
};

} // namespace vyrmediabrowser
