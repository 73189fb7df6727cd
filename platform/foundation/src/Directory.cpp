/*
 * Lists the contents of folders and keeps the map of folders known by name. A listing starts at
 * one normalised path and works through a stack of the subfolders found on the way, so deep trees
 * don't deepen the call stack. The named folders sit in one registry behind a mutex, stored with
 * their trailing separator so that a file name can be appended directly.
 */
#include <KRB/Paths.h>

#include <vyrcore/Files.h>

#include <map>
#include <mutex>

namespace KRB {

namespace fs = vyrcore::filesupport;

std::vector<UTF16String> Directory::GetContainedPaths(UTF16View path, Depth depth, Contents contents)
{
    std::vector<UTF16String> paths;
    std::vector<UTF16String> unvisited;

    const auto list = [&](const UTF16String& folder) {
        const UTF16String prefix = PathUtils::AddTrailingSlash(folder);
        return fs::Dir(folder).ForEachEntry(fs::EntryDetail::Kind, [&](const fs::DirEntry& entry) {
            const bool isFolder = entry.mKind == fs::FileKind::Directory;
            if (isFolder || contents == Contents::Everything)
                paths.push_back(prefix + entry.mName);
            // `paths.back()` is this folder, since a folder is added under either value of
            // `contents`. Entering links could lead round in a circle.
            if (isFolder && !entry.mIsLink && depth == Depth::Recursive)
                unvisited.push_back(paths.back());
            return true;
        });
    };

    if (const std::error_code error = list(PathUtils::ToNormalizedPath(path))) {
        const UTF8String what = MakeStdString(path) + ": " + error.message();
        if (error == std::errc::not_a_directory)
            throw NotADirectoryException(what);
        throw NoLongerValidException(what);
    }
    while (!unvisited.empty()) {
        // Moved out before the call, because `list` pushes onto `unvisited` and could reallocate
        // it under a reference.
        const UTF16String folder = std::move(unvisited.back());
        unvisited.pop_back();
        list(folder);
    }
    return paths;
}

namespace DirectoryRegistry {
namespace {

struct Registry
{
    static Registry& Get()
    {
        // Never destroyed, so code that runs during static destruction can still use it.
        static auto& sRegistry = *new Registry;
        return sRegistry;
    }

    std::mutex mMutex;
    std::map<UTF16String, UTF16String, std::less<>> mPaths;
};

UTF16String GetDefaultProfile()
{
    const UTF16String configuration = fs::GetUserConfigDirectory();
    if (configuration.empty())
        return {};
    return PathUtils::AddTrailingSlash(configuration) + u"mediabrowser" + fs::kPathSeparator;
}

} // namespace

void RegisterDirectory(UTF16View name, UTF16View path)
{
    auto& registry = Registry::Get();
    const std::lock_guard lock(registry.mMutex);
    // An empty path stays empty and is stored, so `FindDirectory` answers with it, for
    // `kUserProfile` too, without falling back to the default.
    registry.mPaths[UTF16String(name)] = PathUtils::AddTrailingSlash(path);
}

UTF16String FindDirectory(UTF16View name)
{
    auto& registry = Registry::Get();
    const std::lock_guard lock(registry.mMutex);
    if (const auto found = registry.mPaths.find(name); found != registry.mPaths.end())
        return found->second;
    return name == kUserProfile ? GetDefaultProfile() : UTF16String();
}

} // namespace DirectoryRegistry
} // namespace KRB
