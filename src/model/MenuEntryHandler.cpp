#include <vyrmediabrowser/MenuEntryHandler.h>

namespace vyrmediabrowser {

bool MenuEntryHandler::OnMenuEntry(const PVD::MenuEntry& entry, const ContentViewItems& items,
                                   const PVD::ProviderWrapper* provider, const ProjectItemRequestFunction& requestItems)
{
    return OnMenuEntry(entry, GetPaths(items), GetStates(items), provider, requestItems);
}

bool MenuEntryHandler::OnMenuEntry(const PVD::MenuEntry&, const std::vector<UTF16String>&,
                                   const std::vector<TypeErasedValue>&, const PVD::ProviderWrapper*,
                                   const ProjectItemRequestFunction&)
{
    return false;
}

bool MenuEntryHandler::OnMenuEntryStatus(const PVD::MenuEntry& entry, const ContentViewItems& items,
                                         const PVD::ProviderWrapper* provider)
{
    return OnMenuEntryStatus(entry, GetPaths(items), GetStates(items), provider);
}

bool MenuEntryHandler::OnMenuEntryStatus(const PVD::MenuEntry&, const std::vector<UTF16String>&,
                                         const std::vector<TypeErasedValue>&, const PVD::ProviderWrapper*)
{
    return false;
}

} // namespace vyrmediabrowser
