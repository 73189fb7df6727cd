#pragma once

#include <KRB/Types.h>

#include <vector>

/// Paths and folders. Everything here may be called on any thread.
namespace KRB {

namespace PathUtils {

/// Not empty, and free of characters that no path can hold. It need not exist, nor be a file-system path.
bool IsValidPath(UTF16View path);

/// These two look at the disk, and are false for a path that is not absolute.
bool ExistsOnDisk(UTF16View path);
bool IsDirectory(UTF16View path);

/// Lexical: no ".", "..", doubled or trailing separator, and links stay. What is not absolute is left as it is.
UTF16String ToNormalizedPath(UTF16View path);

/// Whether `ToNormalizedPath` would change nothing.
bool IsNormalizedPath(UTF16View path);

/// "/a/b.mov" has the directory part "/a/", the file part "b.mov" and the extension part ".mov".
UTF16String GetFullDirectoryPart(UTF16View path);
UTF16String GetFullFilePart(UTF16View path);
UTF16String GetExtensionPart(UTF16View path);

/// The top-level directory keeps its separator.
UTF16String RemoveTrailingSlash(UTF16View path);
UTF16String AddTrailingSlash(UTF16View path);

/// "/a/b.mov" is the drive "/", the directory "a/" and the name "b.mov".
struct PathParts
{
    UTF16String mDrive;
    UTF16String mDirectory;
    UTF16String mName;
};
PathParts SplitPath(UTF16View path);

/// Whether a relative path leads from the folder `base` to `path`, as it does when both are absolute; it is put
/// into `relative`, with ".." where it has to go up.
bool ArePathsRelative(UTF16View base, UTF16View path, UTF16String& relative);

UTF16String GetDisplayStringFromPath(UTF16View path);

} // namespace PathUtils

/// The folder has gone, or can't be read.
class NoLongerValidException : public Exception
{
public:
    using Exception::Exception;
};

class NotADirectoryException : public Exception
{
public:
    using Exception::Exception;
};

namespace Directory {

enum class Depth { Direct, Recursive };
enum class Contents { Everything, FoldersOnly };

inline bool IsDirectory(UTF16View path)
{
    return PathUtils::IsDirectory(path);
}

/// The normalised paths in a folder. A recursive listing enters no link to a folder, and passes over folders below
/// `path` that can't be read. Throws one of the two exceptions above for `path` itself.
std::vector<UTF16String> GetContainedPaths(UTF16View path, Depth depth, Contents contents = Contents::Everything);

} // namespace Directory

/// Folders known by name.
namespace DirectoryRegistry {

/// Where settings are kept; "mediabrowser" in the user's configuration folder until the host registers another.
inline constexpr UTF16View kUserProfile = u"user.profile";

/// The local capsules and the cloud-synchronised folders; unknown until the host registers them.
inline constexpr UTF16View kCapsules = u"capsules";
inline constexpr UTF16View kCloudSync = u"cloudsync";

/// An empty path makes the name unknown.
void RegisterDirectory(UTF16View name, UTF16View path);

/// Ends in a separator; empty for an unknown name.
UTF16String FindDirectory(UTF16View name);

} // namespace DirectoryRegistry

namespace DiskUtils {

/// A size for a column: "512 bytes", "1.50 KB", "2.25 GB".
UTF16String MakeDiskSpaceString(std::uint64_t bytes);

} // namespace DiskUtils
} // namespace KRB
