/*
 * Tells what a file is from its name alone, without opening it. One table of types feeds both the
 * sets of extensions and codes that are gathered by category and the lookup of a single name's
 * kind, so a row added there reaches both. The two registered classes are reached through KRB by
 * class ID: one matches extensions against the separate table of sidecars, the other relies on the
 * kind lookup to judge a list of paths.
 */
#include <QRW/FileTypes.h>

#include "Sidecars.h"

#include <KRB/Paths.h>
#include <vyrcore/Localizer.h>

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace QRW {
namespace {

// Extensions must be in upper case and without a dot, because `GetMediaKindOfName` cuts the dot
// and folds the name to upper case before it looks one up.
struct FileType
{
    std::string_view mLabelKey;
    MediaKind mKind;
    std::vector<KRB::UTF16View> mExtensions;
    std::string_view mCode; ///< Four characters, or none.
};

// Built at first use and never destroyed, so references to it hold even in code that runs while
// the process exits.
const std::vector<FileType>& GetFileTypes()
{
    using enum MediaKind;
    static const auto& sTypes = *new std::vector<FileType>{
        {"$$$/Media/FileTypes/QuickTime=QuickTime Movie", Video, {u"MOV", u"QT"}, "MooV"},
        {"$$$/Media/FileTypes/MPEG4=MPEG-4 Movie", Video, {u"MP4", u"M4V", u"3GP", u"3G2"}, "mpg4"},
        {"$$$/Media/FileTypes/MPEG=MPEG Movie",
         Video,
         {u"MPG", u"MPEG", u"VOB", u"TS", u"M2T", u"M2TS", u"MTS"},
         "MPEG"},
        {"$$$/Media/FileTypes/MXF=MXF", Video, {u"MXF"}},
        {"$$$/Media/FileTypes/AVI=AVI Movie", Video, {u"AVI"}, "VfW "},
        {"$$$/Media/FileTypes/Matroska=Matroska and WebM", Video, {u"MKV", u"WEBM"}},
        {"$$$/Media/FileTypes/OtherVideo=Other Video", Video, {u"DV", u"FLV", u"OGV", u"WMV", u"ASF"}},
        {"$$$/Media/FileTypes/Wave=Waveform Audio", Audio, {u"WAV", u"BWF", u"W64"}, "WAVE"},
        {"$$$/Media/FileTypes/AIFF=AIFF Audio", Audio, {u"AIF", u"AIFF", u"AIFC"}, "AIFF"},
        {"$$$/Media/FileTypes/MP3=MP3 Audio", Audio, {u"MP3"}, "MPG3"},
        {"$$$/Media/FileTypes/AAC=AAC Audio", Audio, {u"AAC", u"M4A"}},
        {"$$$/Media/FileTypes/OtherAudio=Other Audio",
         Audio,
         {u"AC3", u"CAF", u"FLAC", u"MKA", u"OGG", u"OPUS", u"WMA"}},
        {"$$$/Media/FileTypes/JPEG=JPEG Image", Still, {u"JPG", u"JPEG", u"JPE", u"JFIF"}, "JPEG"},
        {"$$$/Media/FileTypes/PNG=PNG Image", Still, {u"PNG"}, "PNGf"},
        {"$$$/Media/FileTypes/TIFF=TIFF Image", Still, {u"TIF", u"TIFF"}, "TIFF"},
        {"$$$/Media/FileTypes/OtherImages=Other Images",
         Still,
         {u"BMP", u"DPX", u"EXR", u"GIF", u"PSD", u"TGA", u"WEBP"}},
        {"$$$/Media/FileTypes/Projects=Projects", None, {u"KZP", u"KZPX", u"KZCAP", u"HVPROJ", u"TGPROJ"}},
        {"$$$/Media/FileTypes/Graphics=Graphics and Templates", None, {u"VANTL", u"HVGRAPHIC", u"KZGRAPHIC"}},
        {"$$$/Media/FileTypes/EditLists=Edit Decision Lists", None, {u"EDL"}},
        {"$$$/Media/FileTypes/Captions=Captions", None, {u"MCC", u"SCC", u"STL", u"DFXP", u"SRT"}},
    };
    return sTypes;
}

// `MediaOnly` leaves out the rows of kind `None`, such as projects and captions; any other
// category visits the whole table.
template <class Visitor>
void ForEachTypeOf(ImportableFileType category, Visitor visit)
{
    for (const FileType& type : GetFileTypes()) {
        if (category != ImportableFileType::MediaOnly || type.mKind != MediaKind::None)
            visit(type);
    }
}

void AddExtensions(const FileType& type, ExtensionSet& extensions)
{
    for (const KRB::UTF16View extension : type.mExtensions)
        extensions.emplace(extension);
}

// Packs the characters with the first in the highest byte: "MooV" gives 0x4D6F6F56. A trailing
// space, as in "VfW ", is part of the code. The cast keeps a negative `char` from spreading its
// sign over the characters before it. A row without a code leaves zero, which is not inserted.
void AddCode(const FileType& type, FileTypeCodeSet& codes)
{
    std::uint32_t code = 0;
    for (const char c : type.mCode)
        code = code << CHAR_BIT | static_cast<std::uint8_t>(c);
    if (code != 0)
        codes.insert(code);
}

class Importer final : public KRB::Implements<Importer, IImporter>
{
public:
    bool IsExcludedFile(const KRB::UTF16String& path) const override
    {
        const KRB::UTF16String extension = KRB::PathUtils::GetExtensionPart(path);
        return std::ranges::any_of(vyrmedia::kSidecarTypes, [&](const vyrmedia::SidecarType& type) {
            return vyrcore::utility::EqualsIgnoringAsciiCase(extension, type.mLowerCase);
        });
    }
};

class StillsSequence final : public KRB::Implements<StillsSequence, IStillsSequence>
{
public:
    bool CanImportAsSequence(const std::vector<KRB::UTF16String>& paths) const override
    {
        // `all_of` holds for an empty list, so that is ruled out first.
        return !paths.empty() && std::ranges::all_of(paths, [](const auto& path) {
            return GetMediaKindOfName(path) == MediaKind::Still;
        });
    }
};

// Nothing reads the value: its initialiser is there to register both classes during static
// initialisation.
[[maybe_unused]] const bool kRegistered = [] {
    KRB::RegisterClass(kImporterClassID, [] { return KRB::Make<Importer>(); });
    KRB::RegisterClass(kStillsSequenceClassID, [] { return KRB::Make<StillsSequence>(); });
    return true;
}();

} // namespace

void ImportableFileTypeUtils::GetImportableFileExtensions(ImportableFileType category, ExtensionSet& extensions)
{
    ForEachTypeOf(category, [&](const FileType& type) { AddExtensions(type, extensions); });
}

void ImportableFileTypeUtils::GetImportableFileTypes(ImportableFileType category, FileTypeCodeSet& codes)
{
    ForEachTypeOf(category, [&](const FileType& type) { AddCode(type, codes); });
}

// Adds to the map it is given. Types whose labels come out the same after localisation share one
// descriptor, which gathers the extensions and codes of them all.
void ImportableFileTypeUtils::GetFileExtensionSets(ImportableFileType category,
                                                   std::map<KRB::UTF16String, FilterDescriptor>& setsByLabel)
{
    ForEachTypeOf(category, [&](const FileType& type) {
        FilterDescriptor& descriptor = setsByLabel[vyrcore::ZString(type.mLabelKey)];
        AddExtensions(type, descriptor.mExtensions);
        AddCode(type, descriptor.mFileTypeCodes);
    });
}

// `None` stands both for a listed type that isn't media, such as EDL, and for an unknown
// extension. A GIF is `Still` here, whether or not it is animated, since its content isn't looked
// at.
MediaKind GetMediaKindOfName(KRB::UTF16View path)
{
    static const auto& sKindsByExtension = *[] {
        auto* kinds = new std::unordered_map<KRB::UTF16View, MediaKind>;
        for (const FileType& type : GetFileTypes()) {
            // `emplace` keeps the first entry, so an extension listed in two rows would take the
            // kind of the earlier one.
            for (const KRB::UTF16View extension : type.mExtensions)
                kinds->emplace(extension, type.mKind);
        }
        return kinds;
    }();

    // The last dot decides: "take.1.mov" is looked up as "MOV". When just a folder has a dot, as
    // in "a.b/c", the lookup is for "B/C", which matches nothing.
    const std::size_t dot = path.rfind(u'.');
    if (dot == path.npos)
        return MediaKind::None;
    const auto found = sKindsByExtension.find(vyrcore::utility::UpperCase(path.substr(dot + 1)));
    return found != sKindsByExtension.end() ? found->second : MediaKind::None;
}

} // namespace QRW
