/*
 * Finds the sidecar files that lie beside a clip, and tells whether a path is within the folder
 * structure of a camera's card. GetAssociatedFiles splits the path, lets GetAssociatedNames
 * propose names while it checks them on disk, then puts the folder back in front of those found.
 * GetAssociatedNames touches no file itself: it knows the folder only through the function it is
 * given.
 */
#include <QRW/Metadata.h>

#include "RegularFile.h"
#include "Sidecars.h"

#include <KRB/Paths.h>

#include <algorithm>

namespace QRW {
namespace {

// Where the card formats of cameras keep their clips, whose metadata lies in the folders beside these.
constexpr KRB::UTF16View kClipFolders[] = {
    u"/BDMV/STREAM/", u"/CONTENTS/VIDEO/", u"/CONTENTS/AUDIO/", u"/XDROOT/CLIP/", u"/M4ROOT/CLIP/", u"/VIDEO/HVR/",
};

// These give each clip or reel a folder of its own below.
constexpr KRB::UTF16View kClipFolderParents[] = {u"/BPAV/CLPR/", u"/PROAV/CLPR/", u"/CONTENTS/CLIPS"};

} // namespace

std::vector<KRB::UTF16String> MetadataManager::GetAssociatedFiles(const KRB::UTF16String& path)
{
    const KRB::UTF16String folder = KRB::PathUtils::GetFullDirectoryPart(path);
    auto files = GetAssociatedNames(KRB::PathUtils::GetFullFilePart(path), [&](KRB::UTF16View name) {
        const vyrcore::filesupport::File file(folder + KRB::UTF16String(name));
        return file.GetStatus().mKind == vyrcore::filesupport::FileKind::Regular;
    });
    for (KRB::UTF16String& file : files)
        file.insert(0, folder);
    return files;
}

std::vector<KRB::UTF16String>
MetadataManager::GetAssociatedNames(KRB::UTF16View name, const std::function<bool(KRB::UTF16View)>& folderHolds)
{
    std::vector<KRB::UTF16String> names;
    KRB::UTF16String candidate;
    // True when the folder holds the candidate, even if that is the file asked about, which isn't
    // listed. So for A.xmp the lower-case spelling is found and A.XMP isn't tried.
    const auto add = [&](KRB::UTF16View stem, KRB::UTF16View extension) {
        candidate.assign(stem).append(extension);
        if (!folderHolds(candidate))
            return false;
        if (candidate != name)
            names.push_back(candidate);
        return true;
    };
    const auto addSidecarsOf = [&](KRB::UTF16View stem) {
        // On a camera's card, which ignores case, the two spellings name one file.
        for (const vyrmedia::SidecarType& type : vyrmedia::kSidecarTypes) {
            if (!add(stem, type.mLowerCase))
                add(stem, type.mUpperCase);
        }
    };

    // A001.MOV leads to A001.xmp first and A001.MOV.xmp later. A name whose only dot comes first,
    // such as .mov, has no stem and gets just the second form.
    if (const std::size_t dot = name.rfind(u'.'); dot != name.npos && dot > 0)
        addSidecarsOf(name.substr(0, dot));
    addSidecarsOf(name);
    return names;
}

std::optional<std::uint32_t> MetadataProbe::GetHandlerFlags(const KRB::UTF8String& path)
{
    const KRB::UTF16String file = KRB::MakeString(path);
    if (!vyrmedia::RegularFile(file).IsOpen())
        return std::nullopt;

    // The tables are in upper case, so /bdmv/stream/ matches too. A clip folder must end the path,
    // but a parent may stand anywhere in it: /CONTENTS/CLIPS001/A/ counts.
    const KRB::UTF16String folder = vyrcore::utility::UpperCase(KRB::PathUtils::GetFullDirectoryPart(file));
    const bool isOnCard =
        std::ranges::any_of(kClipFolders, [&](KRB::UTF16View tail) { return folder.ends_with(tail); }) ||
        std::ranges::any_of(kClipFolderParents, [&](KRB::UTF16View part) { return folder.find(part) != folder.npos; });
    return isOnCard ? kFolderBasedFormat : 0;
}

} // namespace QRW
