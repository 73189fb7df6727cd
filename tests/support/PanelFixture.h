#pragma once

#include "support/RecordingMenuHandler.h"
#include "support/Window.h"

#include <vyrmediabrowser/MediaBrowserView.h>
#include <vyrui/controls/Button.h>
#include <vyrui/controls/MultiColumnTree.h>
#include <vyrui/controls/Popup.h>
#include <vyrui/controls/SearchBox.h>

namespace support {

using PanelPtr = boost::intrusive_ptr<vyrmediabrowser::MediaBrowserView>;

// The controls of a panel. Each of these throws when there is none, which fails the test.

vyrui::controls::UI_MultiColumnTree& FindDirectoryTree(vyrmediabrowser::MediaBrowserView& panel);
vyrmediabrowser::MediaBrowserViewBase& FindContentView(vyrmediabrowser::MediaBrowserView& panel,
                                                       vyrmediabrowser::MediaBrowserViewType type);
vyrmediabrowser::MediaBrowserViewBase& FindActiveView(vyrmediabrowser::MediaBrowserView& panel);
/// By its text or its tool tip.
vyrui::controls::UI_Button& FindButton(vyrmediabrowser::MediaBrowserView& panel, vyrui::UTF16View name);
vyrui::controls::UI_Popup& FindPopup(vyrmediabrowser::MediaBrowserView& panel, vyrui::UTF16View toolTip);

/// The static texts that can be seen: the progress, why a container is unavailable, and the checked items' totals.
std::vector<UTF16String> GetShownTexts(vyrmediabrowser::MediaBrowserView& panel);

/// The middle of a row's text, and the triangle that opens it. The row must be on screen.
Spot SpotOfRow(vyrui::controls::UI_MultiColumnTree& tree, const vyrui::controls::TreeRowPtr& row);
Spot SpotOfTriangle(vyrui::controls::UI_MultiColumnTree& tree, const vyrui::controls::TreeRowPtr& row);

/// A whole panel in the test window, as a host has it: through the library's exported interface, with the platform's
/// own players and a handler that notes the commands it gets.
///
///     mFolder.WriteFile("day 1/a.mov");
///     mCheckBoxMode = true;
///     ShowPanel();
///     Open(mFolder.Path("day 1"));
///     Click(Button(u"Check All"));
class PanelTest : public WindowTest
{
protected:
    using Names = std::vector<UTF16String>;

    static constexpr int kPanelWidth = 1000;
    static constexpr int kPanelHeight = 600;

    PanelTest();
    ~PanelTest() override;

    /// A panel of `mConfiguration` and the two modes, which is in no window and has had no reply yet.
    PanelPtr MakePanel() const;
    /// Makes a panel `mPanel` in place of any earlier one, and fills the window with it. Without one it makes one.
    void ShowPanel(PanelPtr panel = nullptr, int width = kPanelWidth, int height = kPanelHeight);
    /// Destroys `mPanel`, which saves its state. Work in flight is not waited for.
    void ClosePanel();
    /// As when the program is quit and started again.
    void ReopenPanel();

    /// Waits until no worker has anything to do, and all that they posted has been dealt with and painted.
    /// A reply that a scripted provider holds is not waited for.
    void SettlePanel();
    /// Shows a folder, or a file's folder with the file selected, and waits for the content.
    void Open(const UTF16String& path);
    /// Waits until that container is the open one, and then for its content.
    void WaitForContainer(const UTF16String& path);
    void SwitchTo(vyrmediabrowser::MediaBrowserViewType view);

    vyrui::controls::UI_MultiColumnTree& Tree() const { return FindDirectoryTree(*mPanel); }
    vyrmediabrowser::MediaBrowserViewBase& ActiveView() const { return FindActiveView(*mPanel); }
    vyrui::controls::UI_Button& Button(vyrui::UTF16View name) const { return FindButton(*mPanel, name); }
    vyrui::controls::UI_Popup& Popup(vyrui::UTF16View toolTip) const { return FindPopup(*mPanel, toolTip); }
    vyrui::controls::UI_SearchBox& SearchBox() const { return Find<vyrui::controls::UI_SearchBox>(*mPanel); }

    /// The file names of the active view's items.
    Names SelectedNames() const;
    Names CheckedNames() const;
    /// Finds them by selecting all, and then puts the selection back; so it needs multiple selection.
    Names ShownNames() const;

    TemporaryFolder mFolder;

    // What the next panel is made of.
    HSK::ProjectRef mProject = HSK::CreateProject();
    vyrmediabrowser::MediaBrowserConfiguration mConfiguration;
    bool mCheckBoxMode = false;
    bool mSelectionInfoMode = false;

    PanelPtr mPanel;

    // What has reached the host.
    const boost::intrusive_ptr<RecordingMenuHandler> mMenuHandler = vyrcore::utility::MakeRef<RecordingMenuHandler>();
    MessageRecorder mMessages; ///< Of the station of each panel that `ShowPanel` has shown.
};

} // namespace support
