#pragma once

#include "Options.h"
#include "PanelHooks.h"

#include <vyrmediabrowser/MediaBrowserView.h>

class QMainWindow;

namespace host {

/// Gives the window the menus and shortcuts of all the panel's commands. The panel must outlive their use.
void AddMenus(QMainWindow& window, vyrmediabrowser::MediaBrowserView& panel, Workspace& workspace,
              const Options& options);

} // namespace host
