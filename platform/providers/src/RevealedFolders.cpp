#include "RevealedFolders.h"

#include "Containers.h"

#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>
#include <vyrcore/Files.h>

#include <mutex>

namespace PVD {
namespace {

struct RevealedFolders
{
    std::mutex mMutex;
    std::map<UTF16String, std::set<UTF16String>> mByParent;
};

RevealedFolders& GetStore()
{
    static auto& sRevealed = *new RevealedFolders;
    return sRevealed;
}

} // namespace

void ProviderHost::RevealFolder(const UTF16String& folder)
{
    using KRB::PathUtils::ToNormalizedPath;

    if (!IsFileSystemPath(folder))
        return;
    const std::lock_guard lock(GetStore().mMutex);
    for (vyrcore::filesupport::Dir dir(ToNormalizedPath(folder)); !dir.IsTopLevelDir(); dir = dir.Parent())
        GetStore().mByParent[ToNormalizedPath(dir.Parent().FullPath())].insert(ToNormalizedPath(dir.FullPath()));
}

std::vector<UTF16String> GetRevealedFoldersIn(const UTF16String& parent)
{
    std::vector<UTF16String> folders;
    {
        RevealedFolders& store = GetStore();
        const std::lock_guard lock(store.mMutex);
        if (const auto found = store.mByParent.find(parent); found != store.mByParent.end())
            folders.assign(found->second.begin(), found->second.end());
    }
    std::erase_if(folders, [](const UTF16String& path) { return !KRB::PathUtils::IsDirectory(path); });
    return folders;
}

} // namespace PVD
