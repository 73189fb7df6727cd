#pragma once

#include <vyrmediabrowser/Types.h>

#include <QRW/FileTypes.h>

namespace vyrmediabrowser {

/// What a double click or an open key does. With any other value nothing opens.
enum class OpenItemMode : std::uint32_t {
    Everything = 0,
    Containers = 1, ///< Folders and providers' containers open; other items go to the double-click callback.
    FoldersOnly = 2,
};

/// Tells one panel which features it has. The panel keeps a copy.
struct MediaBrowserConfiguration
{
    /// Context menus offer the menu-entry handler's import and open entries.
    bool mShowImportAndOpenMenuEntries = true;

    /// What the user may do in the content views.
    bool mAllowEditColumns = true;
    bool mAllowMultipleSelection = true;
    bool mAllowMarqueeSelection = true;
    bool mAllowDrag = true;

    /// The recent containers are saved when the panel closes.
    bool mSaveRecentDirectories = true;

    /// Project-based providers are passed over, and those restricted to such views are offered.
    bool mIsMediaOnlyView = false;

    /// The tree has a root for the collaboration servers, while there are any.
    bool mShowServerList = true;

    /// Cells may show players. Scrubbing under the pointer also takes the user's preference.
    bool mAllowHoverScrub = true;

    /// What opening an item does.
    OpenItemMode mOpenItemMode = OpenItemMode::Everything;

    /// One more extension for "All Supported Files".
    UTF16String mAdditionalFileExtension;

    /// Serves the containers for which the user has chosen no other. With one, those choices are not saved.
    UTF16String mDefaultProviderID;

    /// Empty for the file in the user's profile.
    UTF16String mColumnSettingsFilePath;

    /// The file types that the option bar offers.
    QRW::ImportableFileType mImportableFileType = QRW::ImportableFileType::Everything;

    /// The option bar has the "Ingest" check box and the button for its settings.
    bool mShowIngestOption = false;

    /// The tree has a root for the cloud-synchronised folders.
    bool mShowCloudSyncList = false;

    /// Selected items are numbered, and keep their order of selection.
    bool mShowNumberedSequence = false;

    /// The cell that holds the selection player shows the host's transport bar in place of its labels.
    bool mShowThumbnailTransportBar = false;

    /// Without it, folders don't count as selected.
    bool mAllowFolderSelection = true;

    /// The provider's libraries are listed beside the local drives.
    bool mShowLibraryItemsInVolumeList = false;

    /// The tree reopens the container that was selected last time.
    bool mRestoreSavedContainer = true;

    /// Until the user has chosen a layout.
    MediaBrowserIconViewType mDefaultIconViewType = MediaBrowserIconViewType_Standard;

    /// The tree has a root for the cloud libraries, and one for the local capsules.
    bool mShowLibrariesList = false;
    bool mShowLocalCapsulesList = false;

    /// Cells have one large size, and a double click reports only plain media files to the host.
    bool mLargeThumbnailMode = false;
};

} // namespace vyrmediabrowser
