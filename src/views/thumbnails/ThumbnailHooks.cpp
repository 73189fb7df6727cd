/*
 * Gets the grid's view, its players and their transport bar through the hooks of the host. Each
 * function reads its hook anew when called and keeps nothing between calls. Only the view has a
 * substitute, so callers of the other two must be ready for null.
 */
#include "views/thumbnails/ThumbnailHooks.h"

#include "model/HookCalls.h"
#include "views/thumbnails/MediaBrowserThumbnailView.h"

#include <vyrmediaui/PlayerTransportBar.h>

namespace vyrmediabrowser {

boost::intrusive_ptr<MediaBrowserViewBase> CreateThumbnailView(HSK::ProjectRef project,
                                                               ContentManagerPtr contentManager, bool checkBoxMode,
                                                               bool selectionInfoMode)
{
    if (const auto hook = GetHostHooks().mRequestThumbnailView; vyrcore::IsInstalled(hook))
        return (*hook)(std::move(project), std::move(contentManager), checkBoxMode, selectionInfoMode);
    // The arguments are still whole here, because the branch that moves them to the hook also
    // returns.
    return vyrcore::utility::MakeRef<MediaBrowserThumbnailView>(std::move(project), std::move(contentManager),
                                                                checkBoxMode, selectionInfoMode);
}

vyrmediaui::PlayerOwnerPtr CreateMBPlayerOwner(vyrui::ui::UI_SubView* parent, HSK::ProjectItemRef item, bool hoverOnly,
                                               KRB::ParamRect rect, KRB::ParamRect visiblePart)
{
    // A closed view's code may still be running, but it shows nothing more.
    const auto hook = GetHostHooks().mRequestPlayerOwner;
    // The order matters: a null parent must be ruled out before it is asked whether it is closed.
    if (!vyrcore::IsInstalled(hook) || !parent || parent->UI_IsClosed())
        return nullptr;
    return (*hook)(parent, std::move(item), hoverOnly, rect, visiblePart);
}

vyrmediaui::PlayerTransportBarPtr CreatePlayerTransportBar()
{
    const auto hook = GetHostHooks().mPlayerTransportBar;
    return vyrcore::IsInstalled(hook) ? (*hook)() : nullptr;
}

} // namespace vyrmediabrowser
