#pragma once

#include "model/RecentDirectoryList.h"
#include "shell/PictureButtons.h"
#include "shell/bars/NavigationHistory.h"

#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrui/controls/Popup.h>

namespace vyrmediabrowser {

/// The user wants this container opened: by a step in the history, or from the popup.
struct MediaBrowserNavigationViewRecentDirectoryMessage
    : KRB::MessageImpl<MediaBrowserNavigationViewRecentDirectoryMessage>
{
    explicit MediaBrowserNavigationViewRecentDirectoryMessage(ContainerChain containers)
        : mContainers(std::move(containers))
    {}
    ContainerChain mContainers;
};

struct MediaBrowserNavigationViewClearRecentDirectoryMessage
    : KRB::MessageImpl<MediaBrowserNavigationViewClearRecentDirectoryMessage>
{};

struct MediaBrowserNavigationViewNavigateToHomeMessage
    : KRB::MessageImpl<MediaBrowserNavigationViewNavigateToHomeMessage>
{};

/// The bar above the tree: a popup of the current path and the recent folders, and Back and Forward.
/// It opens nothing itself, but announces the user's wish on its station.
class MediaBrowserNavigationView : public vyrui::ui::UI_SubView
{
public:
    explicit MediaBrowserNavigationView(ContentManagerPtr contentManager);
    ~MediaBrowserNavigationView() override;

    /// Writes what changed since the last time, when the configuration lets it save them.
    void SaveRecentDirectories();

    ImmutableString GetStationID() const { return mStation; }
    void SetPanelString(UTF8String text) { mPanelString = std::move(text); }

    static constexpr float GetDefaultHeight() { return kDefaultHeight; }
    float GetHeight() const { return mHeight; }
    void SetHeight(float height) { mHeight = height; }

    /// Rebuilds the popup for the current container, and records that in the history.
    void UpdateRecentPopup(const ContainerChain& current);

    /// The popup shows it after the next `UpdateRecentPopup`.
    void AddRecentDirectory(const ContainerChain& chain);

    /// Forgets the recent folders and the history, all but the current container.
    void ClearRecentDirectories(const ContainerChain& current);

    void GetRecentContainerState(bool& forwardAvailable, bool& backAvailable) const;
    void GoBack();
    void GoForward();

    void UI_SizeChanged(const vyrui::RectF& localRect) override;
    void UI_Draw(vyrui::pintrix::Pintrix* context) override;

private:
    static constexpr float kDefaultHeight = 25;

    /// What choosing an item of the popup means. A folder may have any name, so the text can't tell.
    struct PopupEntry
    {
        enum class Action { None, Open, GoHome, ClearRecent };

        Action mAction = Action::None;
        ContainerChain mChain;
    };

    void AddPopupItem(UTF16String text, PopupEntry entry);
    void OnRecentPopupChanged();
    void OnHistoryStep(ContainerChain chain);
    void UpdateButtons();

    KRB::UniqueStation mStation;
    const ContentManagerPtr mContentManagerPtr;
    const PictureButtonPtr mBackButton;
    const PictureButtonPtr mForwardButton;
    const boost::intrusive_ptr<vyrui::controls::UI_Popup> mRecentPopup;
    std::vector<PopupEntry> mPopupEntries;
    NavigationHistory mHistory;
    RecentDirectoryList mRecentDirectories;
    UTF8String mPanelString;
    float mHeight = kDefaultHeight;
};

} // namespace vyrmediabrowser
