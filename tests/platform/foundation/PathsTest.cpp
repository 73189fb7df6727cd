/*
 * Checks path handling on plain strings first, and then what needs a disk, the registry of folders
 * or the environment. The string tests compare results with tables of expected values, and the
 * listing test builds a small temporary tree. The registry lasts as long as the program, so what
 * one test registers the next one sees.
 */
#include "support/Support.h"

#include <KRB/Paths.h>

namespace {

using namespace KRB;
using namespace KRB::PathUtils;
using Directory::Contents;
using Directory::Depth;
using Directory::GetContainedPaths;
using testing::FieldsAre;
using testing::UnorderedElementsAre;

// A ".." takes away the component before it and stops at the root, so /../../a becomes /a, while
// "..." is an ordinary name. A path with a scheme is left alone, its ".." included.
TEST(Paths, AreNormalisedLexically)
{
    const std::pair<UTF16String, UTF16String> cases[] = {
        {u"", u""},
        {u"/", u"/"},
        {u"//", u"/"},
        {u"/a/./b//c/", u"/a/b/c"},
        {u"/a/b/..", u"/a"},
        {u"/../../a", u"/a"},
        {u"/.../.a", u"/.../.a"},
        {u"http://a/../b/", u"http://a/../b/"},
    };
    for (const auto& [path, normal] : cases) {
        EXPECT_EQ(ToNormalizedPath(path), normal);
        // A path counts as normalised exactly when normalising it changes nothing, so every row
        // tests both functions.
        EXPECT_EQ(IsNormalizedPath(path), path == normal) << MakeStdString(path);
    }
}

TEST(Paths, ComeApart)
{
    EXPECT_THAT(SplitPath(u"/a/b.mov"), FieldsAre(u"/", u"a/", u"b.mov"));
    EXPECT_THAT(SplitPath(u"/"), FieldsAre(u"/", u"", u""));
    EXPECT_THAT(SplitPath(u"b"), FieldsAre(u"", u"", u"b"));
    EXPECT_EQ(GetExtensionPart(u"/a/b.old.MOV"), u".MOV");
    EXPECT_EQ(GetExtensionPart(u"/a.d/b"), u"");
    EXPECT_EQ(RemoveTrailingSlash(GetFullDirectoryPart(u"/a/b")), u"/a");
    EXPECT_EQ(RemoveTrailingSlash(GetFullDirectoryPart(u"/a")), u"/");
}

TEST(Paths, AreRelativeByWholeComponents)
{
    // /ab begins with the letters of /a but isn't inside it, hence ../ab.
    const std::array<UTF16String, 3> cases[] = {
        {u"/a/", u"/a/b/c/", u"b/c"}, {u"/a", u"/ab", u"../ab"}, {u"/a/b", u"/", u"../.."}, {u"/a", u"/a/", u"."}};
    UTF16String relative;
    for (const auto& [base, path, expected] : cases) {
        EXPECT_TRUE(ArePathsRelative(base, path, relative));
        EXPECT_EQ(relative, expected);
    }
    EXPECT_FALSE(ArePathsRelative(u"/a", u"a/b", relative));
}

TEST(Paths, OnlyAbsoluteOnesAreLookedForOnTheDisk)
{
    EXPECT_TRUE(ExistsOnDisk(u"/") && IsDirectory(u"/"));
    EXPECT_FALSE(ExistsOnDisk(u".") || IsDirectory(u"."));
}

TEST(Directory, ARecursiveListingEntersNoLink)
{
    const support::TemporaryFolder folder;
    // The name holds a byte that isn't valid UTF-8, and must still come back as the same path.
    const auto file = folder.WriteFile("a/b/\xFF.mov");
    // The link points from a back to the folder that holds a, so a listing that followed it would
    // go round in circles.
    const auto loop = folder.MakeLink("a/loop", "..");
    const auto a = folder.Path("a");
    const auto b = folder.Path("a/b");

    EXPECT_THAT(GetContainedPaths(folder.Path("./a/"), Depth::Direct), UnorderedElementsAre(b, loop));
    EXPECT_THAT(GetContainedPaths(folder.Path(), Depth::Recursive), UnorderedElementsAre(a, b, file, loop));
    EXPECT_THAT(GetContainedPaths(a, Depth::Recursive, Contents::FoldersOnly), UnorderedElementsAre(b, loop));
    EXPECT_THROW(GetContainedPaths(file, Depth::Direct), NotADirectoryException);
    EXPECT_THROW(GetContainedPaths(folder.Path("gone"), Depth::Direct), NoLongerValidException);
}

TEST(DirectoryRegistry, ARegisteredFolderEndsInASeparator)
{
    using namespace DirectoryRegistry;
    EXPECT_EQ(FindDirectory(kCapsules), u"");
    RegisterDirectory(kCapsules, u"/a");
    EXPECT_EQ(FindDirectory(kCapsules), u"/a/");
    // An empty folder takes no separator, and this also empties the entry again for later tests.
    RegisterDirectory(kCapsules, u"");
    EXPECT_EQ(FindDirectory(kCapsules), u"");
}

// Asked while the program loads, since each test has a profile registered for it.
const std::array<UTF16String, 2> kDefaultProfiles = [] {
    const auto findWith = [](const char* configHome) {
        ::setenv("XDG_CONFIG_HOME", configHome, true);
        return DirectoryRegistry::FindDirectory(DirectoryRegistry::kUserProfile);
    };
    // The list is filled from left to right, so the relative folder is set last, and the lookup
    // has to read the variable anew.
    return std::array{findWith("/settings/"), findWith("not/absolute")};
}();

TEST(DirectoryRegistry, TheProfileIsInTheUsersConfigurationFolderByDefault)
{
    EXPECT_EQ(kDefaultProfiles[0], u"/settings/mediabrowser/");
    EXPECT_THAT(MakeStdString(kDefaultProfiles[1]), testing::MatchesRegex("(/.*)?/\\.config/mediabrowser/"));
}

TEST(DiskUtils, SmallSizesAreInBytes)
{
    EXPECT_EQ(DiskUtils::MakeDiskSpaceString(1), u"1 byte");
    EXPECT_EQ(DiskUtils::MakeDiskSpaceString(1023), u"1023 bytes");
    EXPECT_EQ(DiskUtils::MakeDiskSpaceString(1024), u"1.00 KB");
}

} // namespace
