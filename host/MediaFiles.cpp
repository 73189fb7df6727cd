/*
 * Finds files on disk for the importer, either by walking a folder tree or by collecting a
 * numbered series beside one still. Both searches sort their results with SortsBefore, so the
 * order in which the file system lists entries doesn't matter. Folders that can't be read are
 * passed over without an error.
 */
#include "MediaFiles.h"

#include "ListOrder.h"

#include <KRB/Paths.h>
#include <QRW/FileTypes.h>
#include <QRW/Metadata.h>

#include <algorithm>

namespace host {
namespace {

using namespace KRB::PathUtils;
using namespace vyrcore::filesupport;
using vyrcore::UTF16String;
using vyrcore::UTF16View;

/// Appends the folder's own media files to `files`, and its folders to `folders`.
void ReadFolder(const UTF16String& folder, std::vector<MediaFile>& files, std::vector<UTF16String>& folders)
{
    const UTF16String prefix = AddTrailingSlash(folder);
    std::vector<DirEntry> media;
    // The transparent comparison lets folderHolds look a view up without making a string of it.
    std::set<UTF16String, std::less<>> others;
    // A folder that can't be read just has nothing to offer.
    std::ignore = Dir(folder).ForEachEntry(EntryDetail::Status, [&](DirEntry&& entry) {
        if (entry.mName.starts_with(u'.'))
            return true;
        // A link to a folder could lead back to one above it, and the walk would then go round
        // without end.
        if (entry.mKind == FileKind::Directory && !entry.mIsLink)
            folders.push_back(prefix + entry.mName);
        else if (entry.mKind == FileKind::Regular && QRW::GetMediaKindOfName(entry.mName) != QRW::MediaKind::None)
            media.push_back(std::move(entry));
        else if (entry.mKind == FileKind::Regular)
            others.insert(std::move(entry.mName));
        return true;
    });

    // Sidecars are matched only now, with the whole folder read, since one may be listed after its
    // media file.
    const auto folderHolds = [&](UTF16View name) { return others.contains(name); };
    for (const DirEntry& entry : media) {
        auto companions = QRW::MetadataManager::GetAssociatedNames(entry.mName, folderHolds);
        for (UTF16String& companion : companions)
            companion.insert(0, prefix);
        files.push_back({prefix + entry.mName, entry.mStatus, std::move(companions)});
    }
}

/// "shot0012.png" gives "shot.png"; a name that doesn't end in a number gives nothing.
std::optional<UTF16String> WithoutNumber(UTF16String name)
{
    const std::size_t end = name.size() - GetExtensionPart(name).size();
    // In "shot0012.png" the extension begins at 8 and the last character before it that is no
    // digit is at 3, so 4 to 8 is erased. For "0012.png" nothing is found, and adding 1 to npos
    // wraps to 0, which is the right start.
    const std::size_t start = UTF16View(name).substr(0, end).find_last_not_of(u"0123456789") + 1;
    return start < end ? std::optional(name.erase(start, end - start)) : std::nullopt;
}

} // namespace

std::vector<MediaFile> FindMediaFiles(const UTF16String& folder, const std::function<bool()>& isAborted)
{
    std::vector<MediaFile> files;
    std::vector<UTF16String> waiting{folder};
    while (!waiting.empty() && !isAborted()) {
        // Taken out before the call, because ReadFolder appends to the same vector and could move
        // its elements.
        const UTF16String next = std::move(waiting.back());
        waiting.pop_back();
        ReadFolder(next, files, waiting);
    }
    std::ranges::sort(files, SortsBefore, &MediaFile::mPath);
    return files;
}

std::vector<UTF16String> FindNumberedStills(const UTF16String& still)
{
    const UTF16String folder = GetFullDirectoryPart(still);
    const UTF16String first = GetFullFilePart(still);
    const auto pattern = WithoutNumber(first);

    std::vector<UTF16String> stills{still};
    std::ignore = Dir(folder).ForEachEntry(EntryDetail::Kind, [&](DirEntry&& entry) {
        // Without the test of pattern, a still that has no number would match every other name
        // without one, as two empty optionals are equal. From "shot0012.png" on, "shot0013.png"
        // joins and "shot0011.png" doesn't. The comparison is strict, so the still itself isn't
        // added twice.
        if (pattern && WithoutNumber(entry.mName) == pattern && SortsBefore(first, entry.mName))
            stills.push_back(folder + entry.mName);
        return true;
    });
    std::ranges::sort(stills, SortsBefore);
    return stills;
}

} // namespace host
