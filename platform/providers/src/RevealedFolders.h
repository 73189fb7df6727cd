#pragma once

#include <PVD/Items.h>

namespace PVD {

/// The paths of the existing folders directly in `parent` that lie on the way to one given to
/// `ProviderHost::RevealFolder`. For worker threads.
std::vector<UTF16String> GetRevealedFoldersIn(const UTF16String& parent);

} // namespace PVD
