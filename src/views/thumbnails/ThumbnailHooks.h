#pragma once

#include <vyrmediabrowser/Hooks.h>
#include <vyrmediabrowser/MediaBrowserViewBase.h>

/// The callers of the host's hooks that concern the grid. User-interface thread only.
namespace vyrmediabrowser {

/// The host's thumbnail view, or the library's own when it has installed no hook.
boost::intrusive_ptr<MediaBrowserViewBase>
CreateThumbnailView(HSK::ProjectRef project, boost::shared_ptr<MediaBrowserContentManager> contentManager,
                    bool checkBoxMode, bool selectionInfoMode);

/// Both are null without a hook.
boost::intrusive_ptr<vyrmediaui::PlayerOwner> CreateMBPlayerOwner(vyrui::ui::UI_SubView* parent,
                                                                  HSK::ProjectItemRef item, bool hoverOnly,
                                                                  KRB::ParamRect rect, KRB::ParamRect visiblePart);
boost::intrusive_ptr<vyrmediaui::PlayerTransportBar> CreatePlayerTransportBar();

} // namespace vyrmediabrowser
