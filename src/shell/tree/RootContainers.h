#pragma once

#include <vyrmediabrowser/MediaBrowserConfiguration.h>

#include <optional>

/// The top-level rows of the directory tree.
namespace vyrmediabrowser {

/// Those that a panel of that configuration shows, in the order in which it asks for them.
std::vector<UTF16String> GetRootContainerPaths(const MediaBrowserConfiguration& configuration);

/// Nothing for a path that is no root container's.
std::optional<UTF16String> GetRootContainerLabel(const UTF16String& path);

/// Its place from the top, from 1; 0 for a path that is no root container's.
int GetRootContainerRank(const UTF16String& path);

} // namespace vyrmediabrowser
