/*
 * Sorts paths into kinds, such as remote, project, caption, capsule or media, and brings paths
 * into forms that can be compared. Most tests look at the text alone; a few ask the disk, the
 * importer or the metadata handlers. The media test is built from the others: a path is media if
 * no excluding kind claims it and it is not a folder.
 */
#include "model/FileUtilities.h"

#include <KRB/Paths.h>
#include <KTCL/Client.h>
#include <PVD/FileItems.h>
#include <QRW/Metadata.h>
#include <vyrcore/Files.h>
#include <vyrnet/URL.h>

#include <algorithm>
#include <span>
#include <unordered_set>

namespace vyrmediabrowser {
namespace {

using KRB::PathUtils::GetExtensionPart;

constexpr UTF16View kRemoteAssetScheme = u"ktproduction://";
constexpr UTF16View kApplicationLinkScheme = u"LXSource://";

constexpr UTF16View kReportedProjectExtensions[] = {u".kzp", u".kzpx", u".kzcap", u".kzgraphic"};
constexpr UTF16View kCapsuleExtensions[] = {u".vantl", u".hvgraphic", u".kzgraphic"};
constexpr UTF16View kCaptionExtensions[] = {u".mcc", u".scc", u".stl", u".dfxp", u".srt"};
constexpr UTF16View kRawCameraExtensions[] = {u".ari", u".RMF", u".dng", u".R3D"};
constexpr UTF16View kEditDecisionListExtension = u".edl";
constexpr UTF16View kXMPExtension = u".xmp";

// Compares the extension as it is written, dot included; IsRawCameraFile is the one that folds
// case.
bool HasExtension(const UTF16String& path, std::span<const UTF16View> extensions)
{
    return std::ranges::find(extensions, GetExtensionPart(path)) != extensions.end();
}

bool IsRemoteOrLinked(const UTF16String& path)
{
    return IsRemoteAssetPath(path) || path.starts_with(kApplicationLinkScheme);
}

bool HasMediaName(const UTF16String& path)
{
    return !IsHostProjectFile(path) && !IsImporterExcludedFile(path) && !IsEditDecisionList(path) &&
           !IsCaptionFile(path);
}

// For comparison alone: MergeNormalizedPaths stores the path as it was given, not this form.
UTF16String ComparisonForm(const UTF16String& path)
{
    return vyrcore::filesupport::NormalizePathForStringComparison(KRB::PathUtils::ToNormalizedPath(path));
}

} // namespace

bool IsRemoteAssetPath(const UTF16String& path)
{
    return vyrnet::IsValidURL(path, vyrnet::kURI_SCHEME_HTTP) || vyrnet::IsValidURL(path, vyrnet::kURI_SCHEME_HTTPS) ||
           KTCL::IsKTAssetName(path) || path.starts_with(kRemoteAssetScheme);
}

bool IsVirtualListPath(const UTF16String& path)
{
    return PVD::IsRootContainer(path);
}

UTF16String ToContainerPath(const UTF16String& folder)
{
    using namespace KRB::PathUtils;
    const UTF16String capsules = KRB::DirectoryRegistry::FindDirectory(KRB::DirectoryRegistry::kCapsules);
    // `folder` must already be normalized and without a trailing slash, or it won't equal the
    // registered directory. If no directory is registered, nothing matches and `folder` comes back
    // unchanged.
    const bool isCapsules = !capsules.empty() && folder == ToNormalizedPath(RemoveTrailingSlash(capsules));
    return isCapsules ? KRB::MakeString(PVD::kSDKLocalCapsulesPath) : folder;
}

bool IsInCloudLibraries(const UTF16String& path)
{
    return path.starts_with(PVD::kNBLibrariesPath);
}

// Judges by the form of the path and doesn't check that the file exists.
bool IsLocalFilePath(const UTF16String& path)
{
    return !IsRemoteOrLinked(path) && !IsInCloudLibraries(path);
}

bool IsHostProjectFile(const UTF16String& path)
{
    return !IsRemoteOrLinked(path) && PVD::HasProjectExtension(path);
}

bool IsEditDecisionList(const UTF16String& path)
{
    return !IsRemoteOrLinked(path) && GetExtensionPart(path) == kEditDecisionListExtension;
}

// Unlike the project and edit list tests, this one and the capsule test accept remote paths too.
bool IsCaptionFile(const UTF16String& path)
{
    return HasExtension(path, kCaptionExtensions);
}

bool IsCapsuleFile(const UTF16String& path)
{
    return HasExtension(path, kCapsuleExtensions);
}

bool IsReportedProjectFile(const UTF16String& path)
{
    // The extension is tested first, so the disk is asked only about files of these kinds.
    return HasExtension(path, kReportedProjectExtensions) && vyrcore::filesupport::File(path).Exists();
}

bool IsImporterExcludedFile(const UTF16String& path)
{
    // A remote path is answered here, without creating an importer.
    return !IsRemoteAssetPath(path) &&
           KRB::CreateClassInstanceRef(QRW::kImporterClassID).Require<QRW::IImporter>()->IsExcludedFile(path);
}

bool IsMediaFile(const UTF16String& path)
{
    // The name tests run first, so a path that they reject costs no disk access. A caller that
    // knows whether it has a folder can use the overload below.
    return HasMediaName(path) && !KRB::PathUtils::IsDirectory(path);
}

bool IsMediaFile(const UTF16String& path, bool isFolder)
{
    return HasMediaName(path) && !isFolder;
}

bool IsRawCameraFile(const UTF16String& path)
{
    const auto extension = vyrcore::utility::FoldCase(GetExtensionPart(path));
    // Both sides are folded because the list itself mixes cases: ".r3d" matches ".R3D", and ".ARI"
    // matches ".ari".
    return std::ranges::any_of(kRawCameraExtensions,
                               [&](UTF16View raw) { return extension == vyrcore::utility::FoldCase(raw); });
}

bool IsXMPSupportedFile(const UTF16String& path)
{
    if (IsRawCameraFile(path))
        return true;
    const auto flags = QRW::MetadataProbe::GetHandlerFlags(vyrcore::ToUTF8(path));
    // Without flags from a handler, the answer is no.
    return flags && (*flags & QRW::MetadataProbe::kFolderBasedFormat) != 0;
}

UTF16String GetXMPSidecarPath(const UTF16String& path)
{
    for (auto& file : QRW::MetadataManager::GetAssociatedFiles(path)) {
        // The first match wins, in the order the manager lists the files; without one the result
        // is empty.
        if (vyrcore::utility::EqualsIgnoringAsciiCase(GetExtensionPart(file), kXMPExtension))
            return std::move(file);
    }
    return {};
}

void NormalizeExistingPath(UTF16String& path)
{
    // Nearly every path is normal already, and then the disk need not be asked.
    if (!KRB::PathUtils::IsNormalizedPath(path) && KRB::PathUtils::ExistsOnDisk(path))
        path = KRB::PathUtils::ToNormalizedPath(path);
}

// Appends what is neither in `target` nor excluded, in the order given. With A in `target`, B
// excluded and the additions C, B, A, C, the result is A, C. An excluded path that `target`
// already holds stays.
void MergeNormalizedPaths(std::vector<UTF16String>& target, const std::vector<UTF16String>& additions,
                          const std::vector<UTF16String>& excluded)
{
    std::unordered_set<UTF16String> known;
    known.reserve(target.size() + additions.size() + excluded.size());
    for (const auto& path : target)
        known.insert(ComparisonForm(path));
    for (const auto& path : excluded)
        known.insert(ComparisonForm(path));

    for (const auto& path : additions) {
        // Inserting also records the addition, so a second spelling of the same path is dropped.
        if (known.insert(ComparisonForm(path)).second)
            target.push_back(path);
    }
}

} // namespace vyrmediabrowser
