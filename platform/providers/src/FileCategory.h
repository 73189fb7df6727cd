#pragma once

#include <PVD/FileItems.h>

namespace PVD {

/// What an item is to the user. It decides the icon and the text of the type column.
enum class FileCategory { Folder, Drive, NetworkDrive, Video, Audio, Still, Project, Other };

/// A file is judged by its extension alone. Any thread.
FileCategory GetFileCategory(FileState state, UTF16View path);

/// Looks at the disk only when the state is not a `FileState`.
bool IsFolder(const UTF16String& path, const TypeErasedValue& state);

} // namespace PVD
