#pragma once

#include <vyrmediabrowser/Types.h>

namespace vyrmediabrowser {

/// A folder of the file system and each one above it, without names and without a root container.
ContainerChain GetFolderChain(const UTF16String& folder);

/// The same for the user's home folder, ending in the local drives. Empty when there is no such folder.
ContainerChain GetHomeContainerList();

/// The view state's chain; empty when there is none, or it is damaged.
ContainerChain ReadSavedContainerChain();

/// An empty chain leaves the saved one as it is.
void WriteSavedContainerChain(const ContainerChain& chain);

} // namespace vyrmediabrowser
