/*
 * Stands in for the host's side of the menus. The panel asks for the entries and whether they are
 * enabled, then reports the chosen one, which is added to `mCommands` for the test to read. The
 * public fields are the test's controls and may be changed between commands.
 */
#pragma once

#include <vyrmediabrowser/MenuEntryHandler.h>

#include <functional>

namespace support {

using vyrcore::UTF16String;

/// A host's handler with the entries "Import", "Open" and "Other", which notes what it is told to do.
class RecordingMenuHandler : public vyrmediabrowser::MenuEntryHandler
{
public:
    /// The entry's identifier, and the paths.
    using Command = std::pair<unsigned, std::vector<UTF16String>>;

    using MenuEntryHandler::OnMenuEntry;
    using MenuEntryHandler::OnMenuEntryStatus;

    bool OnMenuEntry(const PVD::MenuEntry& entry, const vyrmediabrowser::ContentViewItems& items,
                     const PVD::ProviderWrapper*,
                     const vyrmediabrowser::ProjectItemRequestFunction& requestItems) override
    {
        mCommands.emplace_back(entry.GetMenuItemID(), vyrmediabrowser::GetPaths(items));
        // Holds the items of the latest command only, while `mCommands` keeps growing.
        mLastItems = items;
        // Runs after the recording, so the callback already finds its own command in `mCommands`.
        if (mOnCommand)
            mOnCommand(requestItems);
        return true;
    }

    bool OnMenuEntryStatus(const PVD::MenuEntry&, const vyrmediabrowser::ContentViewItems& items,
                           const PVD::ProviderWrapper*) override
    {
        // An empty selection disables all entries, whatever `mEnabled` says.
        return mEnabled && !items.empty();
    }

    std::vector<PVD::MenuEntry> GetMenuEntries() override
    {
        return {{vyrmediabrowser::kMenuItemID_Import, u"Import"},
                {vyrmediabrowser::kMenuItemID_OpenInSourceMonitor, u"Open"},
                {vyrmediabrowser::kMenuItemID_31004, u"Other"}};
    }

    PVD::MenuEntry GetMenuEntryForID(unsigned menuItemID) override
    {
        for (const auto& entry : GetMenuEntries()) {
            if (entry.GetMenuItemID() == menuItemID)
                return entry;
        }
        // An unknown identifier gives a default entry, not a failure.
        return {};
    }

    bool mEnabled = true;
    std::vector<Command> mCommands;
    vyrmediabrowser::ContentViewItems mLastItems;
    std::function<void(const vyrmediabrowser::ProjectItemRequestFunction&)> mOnCommand;
};

} // namespace support
