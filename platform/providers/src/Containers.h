#pragma once

#include <PVD/Items.h>

/// What the path of a container stands for. Nothing here looks at the disk. Any thread.
namespace PVD {

bool IsFileSystemPath(UTF16View path);

/// The folder whose entries a container shows: its own path, or the folder registered for a root container.
/// Empty when there is none.
UTF16String GetFolderOfContainer(const UTF16String& path);

bool IsSameOrBelow(UTF16View path, UTF16View container);

/// Such an entry is not listed, and its changes are not announced.
inline bool IsHiddenName(UTF16View name)
{
    return name.starts_with(u'.');
}

} // namespace PVD
