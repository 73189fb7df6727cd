#include <vyrmediabrowser/MediaBrowserContentManager.h>

#include "model/Properties.h"

#include <vyrmediabrowser/Hooks.h>

#include <PVD/ProviderWrapper.h>
#include <vyrcore/Error.h>
#include <vyrcore/Localizer.h>
#include <vyrui/Menu.h>

namespace vyrmediabrowser {
namespace {

using vyrui::ui::UI_Menu;

constexpr auto kEditColumnsText =
    "$$$/vyr/quarm/tessaly/vyrmediabrowser/ContentManager/EditColumnsString=Edit Columns...";

void AppendHostEntries(UI_Menu& menu, MenuEntryHandler& handler, const ContentViewItems& items,
                       const PVD::ProviderWrapper* provider, bool showImportAndOpen)
{
    for (const PVD::MenuEntry& entry : handler.GetMenuEntries()) {
        const unsigned id = entry.GetMenuItemID();
        if (showImportAndOpen || (id != kMenuItemID_Import && id != kMenuItemID_OpenInSourceMonitor))
            menu.AppendItem(entry.GetDisplayName(), id, handler.OnMenuEntryStatus(entry, items, provider));
    }
}

/// The entry is left out, not greyed, when the command is unavailable.
void AppendEditColumns(UI_Menu& menu, const Callback<MediaBrowserContentManager::CommandStatusSignature>& status)
{
    UTF16String text = vyrcore::ZString(kEditColumnsText);
    bool enabled = false;
    bool checked = false;
    if (vyrcore::IsInstalled(status) && (*status)(enabled, checked, text) && enabled)
        menu.AppendItem(std::move(text), kMenuItemID_EditColumns);
}

} // namespace

bool MediaBrowserContentManager::DoContextMenu(const vyrcore::geom::PointF& point, vyrui::ui::UI_Node* node,
                                               const ContentViewItems& items, const PVD::ProviderWrapper* provider)
{
    if (ReadProperty(FindProperties(), kPropertyKey_kMediaBrowserSuppressContextMenus, false))
        return true;
    if (!provider)
        provider = mCurrentProvider;
    const auto handler = GetMenuEntryHandler();
    if (!provider || !handler)
        return false;
    VYR_REQUIRE(node != nullptr);

    // Events are handled while the menu is open, so the panel may have closed by the time it returns.
    const ContentManagerPtr self = shared_from_this();
    const auto getEditColumns = [this] {
        return mConfiguration.mAllowEditColumns ? mHandlers.mEditColumnsCallback : nullptr;
    };
    const auto paths = GetPaths(items);
    const auto states = GetStates(items);

    const auto menu = vyrui::ui::CreateOSMenu();
    AppendHostEntries(*menu, *handler, items, provider, mConfiguration.mShowImportAndOpenMenuEntries);
    provider->PostProcessContextMenu(*menu, paths, states);
    if (vyrcore::IsInstalled(getEditColumns()))
        AppendEditColumns(*menu, mHandlers.mEditColumnsStatusCallback);

    const unsigned chosen = vyrui::ui::UI_DoContextMenu(*menu, *node, point);
    if (chosen == vyrui::ui::kMenuDismissed || provider->OnMenuItemID(chosen, paths, states))
        return true;
    if (const auto editColumns = getEditColumns();
        chosen == kMenuItemID_EditColumns && vyrcore::IsInstalled(editColumns) && (*editColumns)())
        return true;
    handler->OnMenuEntry(handler->GetMenuEntryForID(chosen), items, provider, MakeProjectItemRequestFunction());
    return true;
}

} // namespace vyrmediabrowser
