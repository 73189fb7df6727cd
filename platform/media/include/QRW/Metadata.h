#pragma once

#include <KRB/Types.h>

#include <functional>
#include <optional>
#include <vector>

/// The files that belong to a clip. Any thread.
namespace QRW {
namespace MetadataManager {

/// The sidecars that exist beside a media file: "clip.xmp" or "clip.mov.xmp" for "clip.mov", and their like.
std::vector<KRB::UTF16String> GetAssociatedFiles(const KRB::UTF16String& path);

/// The same without touching the disk, for whoever has listed the folder: the names, among those for which
/// `folderHolds` is true, of the sidecars of the file `name`.
std::vector<KRB::UTF16String> GetAssociatedNames(KRB::UTF16View name,
                                                 const std::function<bool(KRB::UTF16View)>& folderHolds);

} // namespace MetadataManager

/// Finds out how a file keeps its metadata.
namespace MetadataProbe {

/// Among the handler flags: the clip is one part of a camera's folder structure.
inline constexpr std::uint32_t kFolderBasedFormat = 0x1000;

/// Nothing when the file can't be opened.
std::optional<std::uint32_t> GetHandlerFlags(const KRB::UTF8String& path);

} // namespace MetadataProbe
} // namespace QRW
