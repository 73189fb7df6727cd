/*
 * Reads a folder's entries on the first request and serves later ones from memory, whereas the
 * check for one named folder asks the disk each time.
 */
#include <PVD/DirectoryContents.h>

#include "Containers.h"

#include <KRB/Paths.h>

namespace PVD {

using namespace vyrcore::filesupport;

DirectoryContents::DirectoryContents(UTF16String path)
    : mPath(std::move(path))
{}

const std::vector<DirEntry>& DirectoryContents::GetEntries() const
{
    if (!mEntries) {
        mEntries.emplace();
        const auto keep = [this](DirEntry&& entry) {
            mEntries->push_back(std::move(entry));
            return true;
        };
        // An error drops the partial list but leaves the optional set, so a folder that failed
        // stays empty and is not read again.
        if (IsFileSystemPath(mPath) && Dir(mPath).ForEachEntry(EntryDetail::Kind, keep))
            mEntries->clear();
    }
    return *mEntries;
}

bool DirectoryContents::HasFolder(UTF16View name) const
{
    return IsFileSystemPath(mPath) && KRB::PathUtils::IsDirectory(KRB::PathUtils::AddTrailingSlash(mPath).append(name));
}

} // namespace PVD
