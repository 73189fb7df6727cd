#pragma once

#include <vyrmediabrowser/Types.h>

#include <PVD/ProjectItemProvider.h>

namespace PVD {
class ProviderWrapper;
}

namespace vyrmediabrowser {

/// The answer when there is nobody to ask, or nothing to ask for.
using PVD::kResult_NoProjectItem;

/// Appends the project items of the paths: the provider's when it makes any, else, with `allowImport`, those of the
/// host's import hook, whose result for the last path is then the answer. It may be slow. Any thread.
VYRMEDIABROWSER_API KRB::Result GetProjectItemsFromProvider(const std::vector<UTF16String>& paths, bool forPreview,
                                                            const PVD::ProviderWrapper* provider,
                                                            HSK::ProjectItems& items, bool allowImport);

/// The same for one path.
VYRMEDIABROWSER_API KRB::Result GetProjectItemFromProvider(const UTF16String& path, bool forPreview,
                                                           const PVD::ProviderWrapper* provider,
                                                           HSK::ProjectItems& items, bool allowImport);

/// Whether the paths are one numbered still that could be imported as a sequence. Any thread.
VYRMEDIABROWSER_API bool IsStillsAsSequenceCandidate(const std::vector<UTF16String>& paths);

} // namespace vyrmediabrowser
