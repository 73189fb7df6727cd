#pragma once

#include "views/MediaBrowserMultiColumnTree.h"

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrmediabrowser/MediaBrowserViewBase.h>

#include <HSK/Project.h>

namespace vyrmediabrowser {

/// Shows the current container's items as the rows of a list, whose columns the user sorts, resizes, moves and chooses.
class MediaBrowserListView : public MediaBrowserViewBase, public KRB::Listener
{
public:
    MediaBrowserListView(KRB::InterfaceRef<HSK::IProject> project, ContentManagerPtr contentManager, bool checkBoxMode);
    ~MediaBrowserListView() override;

    ImmutableString GetStationID() const override;
    int GetExactOpenHeight() const override;
    std::vector<UTF16String> GetPathsOfSelectedClips() const override;
    void SetMediaSelectionChangedCallback(MediaSelectionChangedFunction callback) override;

    bool OnSelectAll() override;
    bool OnSelectAllStatus(bool& enabled, bool& checked, UTF16String& text) override;
    bool OnDeselectAll() override;
    bool OnDeselectAllStatus(bool& enabled, bool& checked, UTF16String& text) override;
    bool OnSelectedDirectory() override;
    bool OnSelectedDirectoryStatus(bool& enabled, bool& checked, UTF16String& text) override;
    void OnImportFromBrowser() override;
    bool OnImportFromBrowserStatus(bool& enabled, bool& checked, UTF16String& text) override;
    void OnOpenInSourceMonitor() override;
    bool OnOpenInSourceMonitorStatus(bool& enabled, bool& checked, UTF16String& text) override;
    void OnMenuEntry31004() override;
    bool OnMenuEntry31004Status(bool& enabled, bool& checked, UTF16String& text) override;
    void OnModifyFavorites(const unsigned& menuItemID) override;
    bool OnModifyFavoritesStatus(bool& enabled, bool& checked, UTF16String& text, const unsigned& menuItemID) override;

private:
    void OnStationMessage(const KRB::Message& message) override;
};

} // namespace vyrmediabrowser
