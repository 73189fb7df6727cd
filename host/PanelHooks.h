#pragma once

#include "Importer.h"

namespace host {

/// Items on their way from the panel to the host: what a command is given, and the payload of a drag.
struct PanelItems
{
    Importer::Paths mPaths;
    Importer::RequestFunction mRequest; ///< Empty for paths that come from elsewhere.
};

/// What the panel's hooks and context menus can ask of the application. User-interface thread only.
class Workspace
{
public:
    virtual void Import(PanelItems items) = 0;
    virtual void OpenInSourceMonitor(PanelItems items) = 0;
    virtual void EditIngestSettings() = 0;

protected:
    ~Workspace() = default;
};

/// Installs the process's hooks and its menu-entry handler, and withdraws those that need the workspace when it goes.
/// The thumbnail-view hook alone is left out, so that panels have the library's own view.
class PanelHooks
{
public:
    explicit PanelHooks(Workspace& workspace);
    PanelHooks(const PanelHooks&) = delete;
    PanelHooks& operator=(const PanelHooks&) = delete;
    ~PanelHooks();
};

/// By the name alone.
bool IsMediaName(vyrcore::UTF16View path);

} // namespace host
