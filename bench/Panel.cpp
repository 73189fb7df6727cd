/*
 * Puts the real panel into a window, drives it for the trials and takes it down again. The
 * constructor registers the profile folder and installs the process-wide hooks before it creates
 * the panel, then opens the empty folder. The other methods act on that one panel, and `GetShown`
 * reads through `GetSelected`. The destructor lets go of the window, the player and the panel in
 * that order.
 */
#include "Panel.h"

#include "ListOrder.h"

#include <KRB/Paths.h>
#include <vyrcore/Executor.h>
#include <vyrmediabrowser/Hooks.h>
#include <vyrmediabrowser/ThumbnailRequestor.h>
#include <vyrmediaui/PlayerTransportBar.h>
#include <vyrui/Embedding.h>
#include <vyrui/controls/StaticText.h>

#include <algorithm>

namespace bench {
namespace {

using namespace vyrmediabrowser;
using vyrcore::MakeCallback;

// Searches depth first and stops at the first match. A hidden child is skipped with all below it,
// but the node passed in first is not tested for being shown.
bool HasLabelWith(const vyrui::ui::UI_Node& node, UTF16View text)
{
    if (const auto* label = dynamic_cast<const vyrui::controls::UI_StaticText*>(&node))
        return label->GetValue().find(text) != UTF16String::npos;
    const auto* container = dynamic_cast<const vyrui::ui::UI_Container*>(&node);
    return container && std::ranges::any_of(container->GetChildren(), [text](const auto& child) {
               return child->UI_IsShown() && HasLabelWith(*child, text);
           });
}

} // namespace

Panel::Panel(const Data& data, View view, Mode mode)
{
    KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kUserProfile, mProfile.path().toStdU16String());
    vyrui::StartToolkit();
    SetRequestMBPlayerOwnerSharedFxn(MakeCallback<RequestMBPlayerOwnerFxn>(
        [this](auto... arguments) { return mPlayer = vyrmediaui::CreatePlayerOwner(arguments...); }));
    SetPlayerTransportBarSharedFxn(MakeCallback<PlayerTransportBarFxn>(vyrmediaui::CreateTransportBar));

    const bool checking = mode == Mode::Checking;
    mPanel = vyrcore::utility::MakeRef<MediaBrowserView>(HSK::CreateProject(), "", nullptr, checking, checking);
    mPanel->SetVisibleViews((VisibleView_Default & ~VisibleView_CustomUI) | VisibleView_ZoomButtons);
    mPanel->SetThumbnailSortingStatus(true);
    mPanel->SetStringListSortCallback(MakeCallback<bool(const UTF16String&, const UTF16String&)>(host::SortsBefore));
    Show(view);

    mWindow.emplace(std::unique_ptr<QWidget>(vyrui::CreateHostWidget(mPanel)));
    mPanel->OnVisibilityChanged(true);
    Open(data.mEmpty);
    mPanel->OnSelectMediaView();
    Measure([] {});
}

Panel::~Panel()
{
    mWindow.reset();
    mPlayer = nullptr;
    mPanel = nullptr;
    // The callback captured `this`, so left in place it would outlive the panel it points to.
    SetRequestMBPlayerOwnerSharedFxn({});
    ReleaseThumbExtractExecutor();
    Measure([] {});
}

Timing Panel::Open(const Folder& folder) const
{
    const UTF16String path = folder.mPath.toStdU16String();
    // The path has to match exactly, character for character, for the folder to count as open.
    return Measure([&] { mPanel->SelectItemByPath(path, /*collapseOthers=*/false); },
                   [&] { return mPanel->GetCurrentDirPath() == path; });
}

void Panel::Show(View view) const
{
    mPanel->OnViewSwitched(view == View::List ? MediaBrowserViewType_List : MediaBrowserViewType_Thumbnail,
                           MediaBrowserIconViewType_Standard);
}

ItemList Panel::GetSelected() const
{
    ItemList items;
    TranscodeSettings settings;
    mPanel->GetSelected(items, settings);
    return items;
}

ItemList Panel::GetShown() const
{
    // This goes through the panel's own selection, so whatever was selected before is lost.
    mPanel->OnDeselectAll();
    mPanel->OnSelectAll();
    ItemList items = GetSelected();
    Measure([this] { mPanel->OnDeselectAll(); });
    return items;
}

bool Panel::Says(UTF16View text) const
{
    return HasLabelWith(*mPanel, text);
}

} // namespace bench
