/*
 * Checks what is concluded about a file from its name and from its place on disk. The first two
 * tests pass bare names and write no files. The last two write into a temporary folder, where a
 * clip's neighbours and the folders above it decide the answer.
 */
#include "support/Support.h"

#include <QRW/FileTypes.h>
#include <QRW/Metadata.h>

namespace {

using namespace QRW;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

TEST(FileKindTest, TheLabelledSetsMakeUpTheirCategory)
{
    for (const auto category : {ImportableFileType::Everything, ImportableFileType::MediaOnly}) {
        FilterDescriptor whole;
        ImportableFileTypeUtils::GetImportableFileExtensions(category, whole.mExtensions);
        ImportableFileTypeUtils::GetImportableFileTypes(category, whole.mFileTypeCodes);
        std::map<KRB::UTF16String, FilterDescriptor> sets;
        ImportableFileTypeUtils::GetFileExtensionSets(category, sets);

        ExtensionSet joined;
        for (const auto& [label, set] : sets)
            joined.insert(set.mExtensions.begin(), set.mExtensions.end());
        // Both directions count: an extension in a set but not in the flat list fails, and so does
        // one in the list that no set holds.
        EXPECT_EQ(joined, whole.mExtensions);
        EXPECT_THAT(whole.mExtensions, IsSupersetOf({u"MOV", u"WAV", u"PNG"}));
        EXPECT_EQ(whole.mExtensions.contains(u"EDL"), category == ImportableFileType::Everything);
        // A missing label would not throw: operator[] adds an empty set, which then fails the
        // match.
        EXPECT_THAT(sets[u"Waveform Audio"].mFileTypeCodes, ElementsAre(0x57415645));
    }
}

TEST(FileKindTest, KindsAreToldFromTheLastExtensionInAnyCase)
{
    EXPECT_EQ(GetMediaKindOfName(u"/a/b.wav.MoV"), MediaKind::Video);
    EXPECT_EQ(GetMediaKindOfName(u"b.flac"), MediaKind::Audio);
    // In turn: no dot, a dot only in the folder's name, nothing after the dot, an extension that
    // is no media, and no name.
    for (const auto* name : {u"mov", u"/a.mov/b", u"b.", u"b.edl", u""})
        EXPECT_EQ(GetMediaKindOfName(name), MediaKind::None);

    const auto importer = KRB::CreateClassInstanceRef(kImporterClassID).Require<IImporter>();
    EXPECT_TRUE(importer->IsExcludedFile(u"/a/b.mov.Xmp"));
    EXPECT_FALSE(importer->IsExcludedFile(u"/a/b.xmp.mov"));

    const auto stills = KRB::CreateClassInstanceRef(kStillsSequenceClassID).Require<IStillsSequence>();
    EXPECT_TRUE(stills->CanImportAsSequence({u"/a/0001.dpx"}));
    EXPECT_FALSE(stills->CanImportAsSequence({u"/a/0001.mov"}));
}

TEST(FileKindTest, SidecarsAreFoundBesideTheirClip)
{
    const support::TemporaryFolder folder;
    EXPECT_THAT(MetadataManager::GetAssociatedFiles(folder.WriteFile("a.mov")), IsEmpty());

    // The order matters, since the vectors are compared element by element. A sidecar's extension
    // may replace the clip's or follow it.
    const std::vector sidecars{folder.WriteFile("a.xmp"), folder.WriteFile("a.THM"), folder.WriteFile("a.mov.xmp")};
    // It shares only a prefix with the clip's name, which must not be enough to list it.
    folder.WriteFile("ab.xmp");
    EXPECT_EQ(MetadataManager::GetAssociatedFiles(folder.Path("a.mov")), sidecars);
    EXPECT_THAT(MetadataManager::GetAssociatedFiles(folder.Path("ab.xmp")), IsEmpty());
}

TEST(FileKindTest, ClipsInACameraFolderStructureAreFolderBased)
{
    const support::TemporaryFolder folder;
    const auto flagsOf = [](const KRB::UTF16String& path) {
        return MetadataProbe::GetHandlerFlags(vyrcore::ToUTF8(path));
    };
    EXPECT_EQ(flagsOf(folder.WriteFile("PRIVATE/M4ROOT/Clip/C0001.MP4")), MetadataProbe::kFolderBasedFormat);
    EXPECT_EQ(flagsOf(folder.WriteFile("BPAV/CLPR/001_01/001_01.MP4")), MetadataProbe::kFolderBasedFormat);
    // The same clip folder without the camera's folders above it gives no flags.
    EXPECT_EQ(flagsOf(folder.WriteFile("Clip/C0001.MP4")), 0U);
    EXPECT_EQ(flagsOf(folder.MakePipe("BDMV/STREAM/00000.MTS")), std::nullopt);
}

} // namespace
