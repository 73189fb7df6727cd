/*
 * Runs the navigation bar: back and forward buttons and a popup of the current folder's parents,
 * the home folder and recent folders. It doesn't navigate itself; a click or a popup choice
 * becomes a message on `mStation`. `UpdateRecentPopup` is then to be called with the container
 * that is open, and it rebuilds the popup, records the step in `mHistory` and refreshes the
 * buttons. `mPopupEntries` runs parallel to the popup's items and says what each one does.
 */
#include "shell/bars/MediaBrowserNavigationView.h"

#include "shell/WhileOpen.h"
#include "views/IntGeometry.h"

#include <vyrcore/Localizer.h>
#include <vyrcore/LoggingFailures.h>
#include <vyrmediabrowser/FrameDrawing.h>
#include <vyrui/Theme.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using namespace vyrui;
using KRB::StationUtils::BroadcastMessage;
using vyrcore::ZString;

constexpr auto kBackText = "$$$/Tarnwick/SharedView/MediaBrowser/Back=Back";
constexpr auto kForwardText = "$$$/Tarnwick/SharedView/MediaBrowser/Forward=Forward";
constexpr auto kRecentText = "$$$/Tarnwick/SharedView/MediaBrowser/RecentDirectories=Recent directories";
constexpr auto kHomeText = "$$$/Tarnwick/SharedView/MediaBrowser/HomeDirectoryItem=Home Directory";
constexpr auto kClearText =
    "$$$/Tarnwick/SharedView/MediaBrowser/ClearRecentDirectoriesMenuItem=Clear Recent Directories";

constexpr float kControlSize = 20;
constexpr float kRightMargin = 5;
constexpr float kMinimumBackLeft = 65;
constexpr float kMinimumForwardLeft = kMinimumBackLeft + kControlSize;
constexpr float kPopupToBackGap = 10;
constexpr float kMinimumPopupWidth = 35;
constexpr float kMaximumPopupWidth = 300;
constexpr float kDividerShortfall = 3;

} // namespace

MediaBrowserNavigationView::MediaBrowserNavigationView(ContentManagerPtr contentManager)
    : mContentManagerPtr(std::move(contentManager))
    , mBackButton(MakePictureButton("ArrowPrevious_Sm", kBackText, WhileOpen(this, [](auto& bar) { bar.GoBack(); })))
    , mForwardButton(
          MakePictureButton("ArrowNext_Sm", kForwardText, WhileOpen(this, [](auto& bar) { bar.GoForward(); })))
    , mRecentPopup(vyrcore::utility::MakeRef<controls::UI_Popup>())
{
    for (const auto& button : {mBackButton, mForwardButton}) {
        ChildPushBack(button);
        button->UI_SetLocalRectF({0, 0, kControlSize, kControlSize});
    }
    ChildPushBack(mRecentPopup);
    mRecentPopup->UI_SetToolTip(ZString(kRecentText));
    mRecentPopup->UI_Show(true);
    mRecentPopup->NotifyWhenChanged([this] { OnRecentPopupChanged(); });

    // No container is open yet, so this lists the home folder and any recent ones, and adds
    // nothing to the history.
    UpdateRecentPopup({});
}

MediaBrowserNavigationView::~MediaBrowserNavigationView() = default;

void MediaBrowserNavigationView::SaveRecentDirectories()
{
    if (mContentManagerPtr->GetConfiguration().mSaveRecentDirectories)
        vyrcore::RunLoggingFailures("saving the recent folders", [this] { mRecentDirectories.Save(); });
}

// Items and entries are added only here, in pairs, because `OnRecentPopupChanged` uses the item's
// index to find the entry. Separators therefore get an empty entry too.
void MediaBrowserNavigationView::AddPopupItem(UTF16String text, PopupEntry entry)
{
    mRecentPopup->AddItem(std::move(text));
    mPopupEntries.push_back(std::move(entry));
}

void MediaBrowserNavigationView::UpdateRecentPopup(const ContainerChain& current)
{
    using enum PopupEntry::Action;

    mPopupEntries.clear();
    mRecentPopup->DeleteAllItems();
    mRecentPopup->UI_SetDisabled(false);

    if (!current.empty()) {
        // A chain starts with the open container and ends with its outermost parent, so walking it
        // backwards lists the outermost first. For {C, B, A} the items are A, B, C, and they open
        // {A}, {B, A} and {C, B, A}.
        for (auto container = current.end(); container != current.begin();) {
            --container;
            AddPopupItem(container->mName, {Open, ContainerChain(container, current.end())});
        }
        // Selects the open container, which is the last item only until the separator below is
        // added. In the example above that is index 2, the separator is 3 and the home folder 4.
        mRecentPopup->SetValue(mRecentPopup->Size() - 1);
        AddPopupItem({}, {});
    }
    AddPopupItem(ZString(kHomeText), {GoHome});
    if (!mRecentDirectories.GetChains().empty()) {
        AddPopupItem({}, {});
        AddPopupItem(ZString(kClearText), {ClearRecent});
    }
    for (const auto& chain : mRecentDirectories.GetChains()) {
        // An empty chain has no front to take a name from.
        if (!chain.empty())
            AddPopupItem(chain.front().mName, {Open, chain});
    }
    mRecentPopup->UI_Invalidate();

    if (!current.empty())
        mHistory.PushHistory(current);
    // Comes after the push, which can change whether going back or forward is possible.
    UpdateButtons();
}

void MediaBrowserNavigationView::AddRecentDirectory(const ContainerChain& chain)
{
    // The popup isn't rebuilt here; the new folder is listed from the next `UpdateRecentPopup` on.
    mRecentDirectories.Add(chain);
    UpdateButtons();
}

void MediaBrowserNavigationView::ClearRecentDirectories(const ContainerChain& current)
{
    const bool saves = mContentManagerPtr->GetConfiguration().mSaveRecentDirectories;
    vyrcore::RunLoggingFailures("saving the recent folders", [&] { mRecentDirectories.Clear(saves); });
    // Back and forward start afresh too. The rebuild that follows puts `current` in as the first
    // step of the new history, unless it is empty, and must come after both have been cleared so
    // that the popup no longer lists the old folders.
    mHistory = {};
    UpdateRecentPopup(current);
}

void MediaBrowserNavigationView::GetRecentContainerState(bool& forwardAvailable, bool& backAvailable) const
{
    forwardAvailable = mHistory.CanGoForward();
    backAvailable = mHistory.CanGoBack();
}

void MediaBrowserNavigationView::GoBack()
{
    OnHistoryStep(mHistory.GoBack());
}

void MediaBrowserNavigationView::GoForward()
{
    OnHistoryStep(mHistory.GoForward());
}

void MediaBrowserNavigationView::OnHistoryStep(ContainerChain chain)
{
    // An empty chain means there was no step to take, so nothing is announced.
    if (!chain.empty())
        BroadcastMessage(mStation, MediaBrowserNavigationViewRecentDirectoryMessage(std::move(chain)));
    UpdateButtons();
}

void MediaBrowserNavigationView::UpdateButtons()
{
    mBackButton->UI_SetDisabled(!mHistory.CanGoBack());
    mForwardButton->UI_SetDisabled(!mHistory.CanGoForward());
}

void MediaBrowserNavigationView::OnRecentPopupChanged()
{
    const int index = mRecentPopup->GetValue();
    // Covers a popup without a selection as well as an index beyond the entries.
    if (index < 0 || index >= std::ssize(mPopupEntries))
        return;

    switch (const auto& entry = mPopupEntries[index]; entry.mAction) {
    case PopupEntry::Action::Open:
        // A listener may respond by rebuilding the popup, which clears `mPopupEntries`, so `entry`
        // must not be used after a broadcast.
        BroadcastMessage(mStation, MediaBrowserNavigationViewRecentDirectoryMessage(entry.mChain));
        break;
    case PopupEntry::Action::GoHome:
        BroadcastMessage(mStation, MediaBrowserNavigationViewNavigateToHomeMessage());
        break;
    case PopupEntry::Action::ClearRecent:
        BroadcastMessage(mStation, MediaBrowserNavigationViewClearRecentDirectoryMessage());
        break;
    case PopupEntry::Action::None:
        break;
    }
}

void MediaBrowserNavigationView::UI_SizeChanged(const RectF& localRect)
{
    // Laid out from the right edge leftwards. With the left edge at 0 and the right at 200,
    // forward is at 175, back at 155 and the popup 145 wide; at 400 the popup stops at 300. Below
    // a right edge of 110 the buttons stay at 85 and 65 and run past the bar rather than cover the
    // popup.
    const float forwardLeft = std::max(kMinimumForwardLeft, localRect.Right() - kControlSize - kRightMargin);
    const float backLeft = std::max(kMinimumBackLeft, forwardLeft - kControlSize);
    const float popupWidth = std::clamp(backLeft - kPopupToBackGap, kMinimumPopupWidth, kMaximumPopupWidth);

    mForwardButton->UI_SetLocalRectF({forwardLeft, localRect.y, kControlSize, kControlSize});
    mBackButton->UI_SetLocalRectF({backLeft, localRect.y, kControlSize, kControlSize});
    mRecentPopup->UI_SetLocalRectF({localRect.x, localRect.y, popupWidth, kControlSize});
}

void MediaBrowserNavigationView::UI_Draw(pintrix::Pintrix* context)
{
    // The base class draws first, so that the divider ends up on top.
    UI_SubView::UI_Draw(context);
    const auto bar = UI_GetLocalRectF();
    // In the bar's last column: a node can't draw outside itself.
    FrameRect(context, ToIntRect({bar.Right() - 1, bar.y - 1, 1, bar.height - kDividerShortfall}),
              ui::GetColor(skins::core::utilities::GetDividerColorID()));
}

} // namespace vyrmediabrowser
