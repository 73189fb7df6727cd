/*
 * Tells from the text of a path which folder a container stands for: two root containers lead to
 * registered folders, a path with a leading separator stands for itself, and anything else gives
 * an empty string.
 */
#include "Containers.h"

#include <KRB/Paths.h>
#include <vyrcore/Files.h>

namespace PVD {

using vyrcore::filesupport::kPathSeparator;

bool IsFileSystemPath(UTF16View path)
{
    return path.starts_with(kPathSeparator);
}

UTF16String GetFolderOfContainer(const UTF16String& path)
{
    using namespace KRB::DirectoryRegistry;
    using KRB::PathUtils::ToNormalizedPath;

    if (path == kLocalCapsulesPath)
        return ToNormalizedPath(FindDirectory(kCapsules));
    if (path == kCloudSyncListPath)
        return ToNormalizedPath(FindDirectory(kCloudSync));
    return IsFileSystemPath(path) ? ToNormalizedPath(path) : UTF16String();
}

bool IsSameOrBelow(UTF16View path, UTF16View container)
{
    if (container.empty() || !path.starts_with(container))
        return false;
    // A shared prefix is not enough: /a/bc starts with /a/b but has c at index 4, so it is not
    // below it, while /a/b/c is.
    return path.size() == container.size() || container.ends_with(kPathSeparator) ||
           path[container.size()] == kPathSeparator;
}

} // namespace PVD
