/*
 * Takes paths apart and puts them together as text, and asks the disk only for the kind of an
 * absolute path. Normalising and relating paths both go through `ResolveComponents`, which reduces
 * a path to views of its names, and `Join`, which writes such a list out again. The views point
 * into the caller's text, so they are joined before the function returns.
 */
#include <KRB/Paths.h>

#include <vyrcore/Files.h>
#include <vyrcore/Localizer.h>

#include <algorithm>

namespace KRB {
namespace PathUtils {
namespace {

using vyrcore::filesupport::File;
using vyrcore::filesupport::FileKind;
using vyrcore::filesupport::kPathSeparator;

bool IsAbsolute(UTF16View path)
{
    return path.starts_with(kPathSeparator);
}

FileKind GetKind(UTF16View path)
{
    // A relative path never reaches the disk, so the process's working folder has no influence on
    // the answer.
    return IsAbsolute(path) ? File(UTF16String(path)).GetStatus().mKind : FileKind::Missing;
}

std::size_t FindNameStart(UTF16View path)
{
    const auto separator = path.rfind(kPathSeparator);
    return separator == path.npos ? 0 : separator + 1;
}

/// Takes the leading separator and the component behind it off `path`.
UTF16View TakeComponent(UTF16View& path)
{
    // `path` must start with a separator. "/a/b" yields "a" and leaves "/b"; a lone "/" yields an
    // empty component and leaves nothing, which ends the callers' loops.
    path.remove_prefix(1);
    const UTF16View component = path.substr(0, path.find(kPathSeparator));
    path.remove_prefix(component.size());
    return component;
}

bool IsName(UTF16View component)
{
    return !component.empty() && component != u"." && component != u"..";
}

/// The names on the way down to an absolute path.
std::vector<UTF16View> ResolveComponents(UTF16View path)
{
    std::vector<UTF16View> names;
    // "/a/./b/../c" becomes "a" and "c". A ".." with nothing left to drop is ignored, so "/../a"
    // gives "a" and the path can't climb above the top.
    while (!path.empty()) {
        const UTF16View component = TakeComponent(path);
        if (IsName(component))
            names.push_back(component);
        else if (component == u".." && !names.empty())
            names.pop_back();
    }
    return names;
}

UTF16String Join(const std::vector<UTF16View>& components)
{
    UTF16String path;
    for (const UTF16View component : components) {
        if (!path.empty())
            path += kPathSeparator;
        path += component;
    }
    return path;
}

} // namespace

bool IsValidPath(UTF16View path)
{
    return !path.empty() && path.find(u'\0') == path.npos;
}

bool ExistsOnDisk(UTF16View path)
{
    return GetKind(path) != FileKind::Missing;
}

bool IsDirectory(UTF16View path)
{
    return GetKind(path) == FileKind::Directory;
}

UTF16String ToNormalizedPath(UTF16View path)
{
    // `Join` writes no leading separator, so it is added here: "/a//b/" becomes "/a/b", and "/.."
    // becomes "/".
    return IsNormalizedPath(path) ? UTF16String(path) : kPathSeparator + Join(ResolveComponents(path));
}

bool IsNormalizedPath(UTF16View path)
{
    // "/" has to be let through here, because its single component is empty and the loop would
    // refuse it.
    if (!IsAbsolute(path) || path.size() == 1)
        return true;
    while (!path.empty()) {
        if (!IsName(TakeComponent(path)))
            return false;
    }
    return true;
}

UTF16String GetFullDirectoryPart(UTF16View path)
{
    return UTF16String(path.substr(0, FindNameStart(path)));
}

UTF16String GetFullFilePart(UTF16View path)
{
    return UTF16String(path.substr(FindNameStart(path)));
}

UTF16String GetExtensionPart(UTF16View path)
{
    // Only the file part is examined, so a dot in a folder's name can't be taken for an extension.
    return File(GetFullFilePart(path)).GetExtension();
}

UTF16String RemoveTrailingSlash(UTF16View path)
{
    while (path.size() > 1 && path.ends_with(kPathSeparator))
        path.remove_suffix(1);
    return UTF16String(path);
}

UTF16String AddTrailingSlash(UTF16View path)
{
    UTF16String folder(path);
    // An empty path stays empty; a separator added to it would turn it into the top-level
    // directory.
    if (!folder.empty() && !folder.ends_with(kPathSeparator))
        folder += kPathSeparator;
    return folder;
}

PathParts SplitPath(UTF16View path)
{
    const UTF16View drive = path.substr(0, IsAbsolute(path) ? 1 : 0);
    path.remove_prefix(drive.size());
    return {UTF16String(drive), GetFullDirectoryPart(path), GetFullFilePart(path)};
}

bool ArePathsRelative(UTF16View base, UTF16View path, UTF16String& relative)
{
    if (!IsAbsolute(base) || !IsAbsolute(path))
        return false;

    const std::vector<UTF16View> from = ResolveComponents(base);
    const std::vector<UTF16View> to = ResolveComponents(path);
    // The common lead is skipped, then each name left in `base` costs one "..". From "/a/b/c" to
    // "/a/d" two names are left, which gives "../../d"; equal paths give ".".
    const auto [up, down] = std::ranges::mismatch(from, to);

    std::vector<UTF16View> steps(static_cast<std::size_t>(from.end() - up), u"..");
    steps.insert(steps.end(), down, to.end());
    relative = steps.empty() ? u"." : Join(steps);
    return true;
}

UTF16String GetDisplayStringFromPath(UTF16View path)
{
    return ToNormalizedPath(path);
}

} // namespace PathUtils

UTF16String DiskUtils::MakeDiskSpaceString(std::uint64_t bytes)
{
    constexpr std::uint64_t kKilobyte = 1024;
    if (bytes >= kKilobyte)
        return vyrcore::utility::FileUtils::GetDisplayStringOfFileSize(bytes);
    // Fewer than 1024 bytes are left here, so the cast to a signed number can't overflow.
    return vyrcore::ZString(bytes == 1 ? "$$$/KRB/DiskUtils/Byte=@0 byte" : "$$$/KRB/DiskUtils/Bytes=@0 bytes",
                            {vyrcore::ToDecimalString(static_cast<std::int64_t>(bytes))});
}

} // namespace KRB
