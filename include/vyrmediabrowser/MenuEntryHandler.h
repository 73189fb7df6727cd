#pragma once

#include <vyrmediabrowser/ContentViewItems.h>

#include <PVD/MenuEntry.h>

namespace PVD {
class ProviderWrapper;
}

namespace vyrmediabrowser {

/// Receives the project items of a request, on a worker thread.
using ProjectItemsCompletion = boost::function<void(HSK::ProjectItems)>;

/// Asks a panel for the project items of paths. It may be kept, and called later on any thread.
using ProjectItemRequestFunction =
    boost::function<void(const std::vector<UTF16String>& paths, ProjectItemsCompletion, GetProjectItem_Intent)>;

/// The entries that the panel asks the handler for.
inline constexpr unsigned kMenuItemID_Import = 31001;
inline constexpr unsigned kMenuItemID_OpenInSourceMonitor = 31002;
inline constexpr unsigned kMenuItemID_31004 = 31004;

/// The panel's own "Edit Columns..." entry.
inline constexpr unsigned kMenuItemID_EditColumns = 30114;

/// Supplies the host's context-menu entries and carries them out. It is called on the user-interface thread.
/// Override either the forms for items or those for paths.
class VYRMEDIABROWSER_API MenuEntryHandler : public virtual vyrcore::utility::RefCountedObject
{
public:
    /// Runs the command, and answers whether it did.
    virtual bool OnMenuEntry(const PVD::MenuEntry& entry, const ContentViewItems& items,
                             const PVD::ProviderWrapper* provider, const ProjectItemRequestFunction& requestItems);
    virtual bool OnMenuEntry(const PVD::MenuEntry& entry, const std::vector<UTF16String>& paths,
                             const std::vector<TypeErasedValue>& states, const PVD::ProviderWrapper* provider,
                             const ProjectItemRequestFunction& requestItems);

    /// Whether the entry is enabled.
    virtual bool OnMenuEntryStatus(const PVD::MenuEntry& entry, const ContentViewItems& items,
                                   const PVD::ProviderWrapper* provider);
    virtual bool OnMenuEntryStatus(const PVD::MenuEntry& entry, const std::vector<UTF16String>& paths,
                                   const std::vector<TypeErasedValue>& states, const PVD::ProviderWrapper* provider);

    /// The entries at the top of every context menu.
    virtual std::vector<PVD::MenuEntry> GetMenuEntries() = 0;

    /// An empty entry for an identifier that the handler doesn't know.
    virtual PVD::MenuEntry GetMenuEntryForID(unsigned menuItemID) = 0;
};

} // namespace vyrmediabrowser
