#pragma once

#include <KRB/Interface.h>

#include <map>
#include <set>
#include <vector>

/// What can be imported, told from file names. Any thread.
namespace QRW {

enum class ImportableFileType : std::uint32_t {
    Everything = 6, ///< Media, and the host's projects, graphics, edit lists and captions.
    MediaOnly = 7,
};

using ExtensionSet = std::set<KRB::UTF16String>; ///< In upper case, without the dot.
using FileTypeCodeSet = std::set<std::uint32_t>; ///< Four characters, the first in the high byte.

struct FilterDescriptor
{
    ExtensionSet mExtensions;
    FileTypeCodeSet mFileTypeCodes;
};

namespace ImportableFileTypeUtils {

/// Each adds to its second argument.
void GetImportableFileExtensions(ImportableFileType category, ExtensionSet& extensions);
void GetImportableFileTypes(ImportableFileType category, FileTypeCodeSet& codes);
void GetFileExtensionSets(ImportableFileType category, std::map<KRB::UTF16String, FilterDescriptor>& setsByLabel);

} // namespace ImportableFileTypeUtils

enum class MediaKind { None, Video, Audio, Still };

/// By the extension alone, in any case. Cheap enough to ask of every file in a folder.
MediaKind GetMediaKindOfName(KRB::UTF16View path);

inline constexpr KRB::Guid kImporterClassID = KRB::Guid::StringToGUID("F3EE15AF-3734-4d0b-BBDA-B6C758CABCA0");

class IImporter : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("58C0B27E-D934-41A6-B7E9-0F63A1D84C52");

    /// Whether the file only accompanies media, as a sidecar does. By its name alone.
    virtual bool IsExcludedFile(const KRB::UTF16String& path) const = 0;
};

inline constexpr KRB::Guid kStillsSequenceClassID = KRB::Guid::StringToGUID("ABBB22E3-1D4D-4c87-8BFF-3162577F0528");

class IStillsSequence : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("A3F7104D-68EB-4C92-85A1-B9D42E6C07F3");

    /// Whether the paths are stills that a numbered sequence can start with.
    virtual bool CanImportAsSequence(const std::vector<KRB::UTF16String>& paths) const = 0;
};

} // namespace QRW
