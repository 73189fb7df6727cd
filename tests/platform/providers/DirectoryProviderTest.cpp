/*
 * Checks the provider that serves the file system, using real files in a temporary folder. Two
 * kinds of listing run through the tests: ContentOf asks for the rows of a view, with chosen
 * fields, while DefaultContentOf asks for the children in the folder tree, which follow stricter
 * rules. Requests are answered by messages to the fixture's station, and the helpers turn those
 * replies into plain values. Further tests cover the parsing of the mount table, the favorites
 * menu, icons and the making of project items.
 */
#include "ProviderTest.h"
#include "System.h"
#include "support/TestClips.h"

#include <KRB/Paths.h>
#include <vyrui/Menu.h>

namespace PVD {
namespace {

using namespace testing;

class DirectoryProviderTest : public ProviderTest
{
protected:
    // The provider is shared beyond a single test, and a test may have installed callbacks that
    // refer to its local variables. Clearing them here keeps a later report from reaching
    // variables that are gone.
    ~DirectoryProviderTest() override
    {
        Directory()->SetGetContentProgressCallback({});
        Directory()->SetGetContentUnavailableCallback({});
    }

    TXV::VideoFrameRef IconOf(const UTF16String& name, FileState state, KRB::ParamDimension size)
    {
        Directory()->RequestThumbnail(boost::make_shared<ProviderThumbnailRequestData>(
                                          mFolder.Path(), name, TypeErasedValue(state), size.width, size.height),
                                      mStation);
        return NextReply<GetThumbnailMessage>().mFrame;
    }

    // Returns the texts of the entries that the provider adds for these paths, with "disabled" in
    // place of the text of an entry that can't be chosen. An empty result means that nothing was
    // added.
    static std::vector<UTF16String> MenuOf(const std::vector<UTF16String>& paths)
    {
        vyrui::ui::UI_Menu menu;
        Directory()->PostProcessContextMenu(menu, paths, ValueList(paths.size()));
        std::vector<UTF16String> texts;
        for (const auto& item : menu.GetItems())
            texts.push_back(item.mEnabled ? item.mText : u"disabled");
        return texts;
    }
};

TEST_F(DirectoryProviderTest, TheTreeGetsAHiddenFolderOnlyOnTheWayToARevealedOne)
{
    const UTF16String wanted = mFolder.MakeFolder(".cache/.clips");
    mFolder.MakeFolder(".other");
    // Both folders at this level are hidden, so the tree sees no children until one of them is
    // revealed.
    EXPECT_FALSE(CanHaveContent(mFolder.Path()));

    ProviderHost::RevealFolder(wanted);
    EXPECT_TRUE(CanHaveContent(mFolder.Path()));
    // Revealing .cache/.clips brings in each hidden folder on its way, but not the sibling .other.
    // The view's listing, checked two lines down, is not affected.
    EXPECT_THAT(Keys(DefaultContentOf(mFolder.Path()).mItems), ElementsAre(u".cache"));
    EXPECT_EQ(DefaultContentOf(mFolder.Path(".cache")).mItems->at(u".clips").GetPath(), wanted);
    EXPECT_THAT(Keys(ContentOf(mFolder.Path())), IsEmpty());

    // A revealed folder that is deleted must leave the tree, so being revealed does not replace
    // being there.
    mFolder.Remove(".cache");
    EXPECT_THAT(Keys(DefaultContentOf(mFolder.Path()).mItems), IsEmpty());
}

TEST_F(DirectoryProviderTest, ListsAFolderWithTheFieldsAskedFor)
{
    const UTF16String clip = mFolder.WriteFileOfSize("clip.mov", 1234);
    const UTF16String sidecar = mFolder.WriteFile("clip.xmp");
    mFolder.MakeFolder("reel.mov");
    mFolder.WriteFile(".hidden.mov");

    // The needless "/./" tests that paths are normalised: the item paths below must equal those
    // the folder helper returned.
    const auto items = ContentOf(mFolder.Path() + u"/./", {kSizeField, kModifiedField, kTypeField, kExtraPathField});
    ASSERT_THAT(Keys(items), ElementsAre(u"clip.mov", u"clip.xmp", u"reel.mov"));

    const ItemFields& file = items->at(u"clip.mov");
    EXPECT_EQ(file.GetPath(), clip);
    EXPECT_EQ(file.GetName(), u"clip.mov");
    EXPECT_FALSE(file.IsFolder());
    EXPECT_EQ(file.Get(kSizeField), TypeErasedValue(Provider::ByteSize_t{1234}));
    // Each dot matches any one character, so this checks the layout of the date and a year that
    // starts with 2, whatever the current time or time zone.
    EXPECT_THAT(vyrcore::ToUTF8(file.GetText(kModifiedField)), MatchesRegex("2...-..-.. ..:..:.."));
    EXPECT_EQ(file.GetText(kTypeField), u"MOV Video");
    // The sidecar of the same base name is attached to the clip as an extra path and still has a
    // row of its own.
    EXPECT_EQ(file.Get(kExtraPathField), TypeErasedValue(ValueList{TypeErasedValue(sidecar)}));

    // The folder is named like a clip, but its being a folder decides the type, and it has no
    // size.
    const ItemFields& folder = items->at(u"reel.mov");
    EXPECT_TRUE(folder.IsFolder());
    EXPECT_TRUE(folder.Get(kSizeField).empty());
    EXPECT_EQ(folder.GetText(kTypeField), u"Folder");

    const ItemFields brief = ContentOf(mFolder.Path(), {kTypeField})->at(u"clip.mov");
    EXPECT_EQ(brief.GetText(kTypeField), u"MOV Video");
    // A field that was not asked for stays empty, whereas the file state comes along unasked.
    EXPECT_TRUE(brief.Get(kSizeField).empty());
    EXPECT_TRUE(IsFileState(brief.Get(kStateField)));
}

TEST_F(DirectoryProviderTest, ListsOddEntriesUnderPathsThatLeadBackToThem)
{
    std::vector<UTF16String> paths;
    // One name is not valid UTF-8, one holds a line break and one has 255 bytes, the usual limit
    // for a file name on Linux. Their paths must survive the way to UTF-16 and back.
    for (const std::string& name : {std::string("bad\xff.mov"), std::string("two\nlines"), std::string(255, 'x')})
        paths.push_back(mFolder.WriteFile(name));
    // Opening a pipe that has no writer can block, so the listing has to describe it without
    // reading it.
    paths.push_back(mFolder.MakePipe("pipe.mp4"));
    paths.push_back(mFolder.MakeLink("dangling", "nowhere"));
    // A link to itself can't be resolved at all; like the dangling one it is still listed, as
    // something that is not a folder.
    paths.push_back(mFolder.MakeLink("loop", "loop"));

    const auto items = ContentOf(mFolder.Path(), {kSizeField, kModifiedField, kTypeField, kExtraPathField});
    std::vector<UTF16String> listed;
    for (const auto& [key, fields] : *items) {
        listed.push_back(fields.GetPath());
        EXPECT_FALSE(fields.IsFolder());
    }
    EXPECT_THAT(listed, UnorderedElementsAreArray(paths));
}

TEST_F(DirectoryProviderTest, SaysWhyAFolderCannotBeReadAndThenAnswersNothing)
{
    const std::pair<UTF16String, std::string> cases[] = {
        {mFolder.Path("gone"), "no longer exists"},
        {mFolder.WriteFile("file"), "not a folder"},
        {mFolder.MakeLink("loop", "loop"), "can't be read: Too many levels"},
    };
    for (const auto& [path, reason] : cases) {
        std::vector<std::string> reports;
        // The callbacks are set anew in each round because they refer to this round's reports, and
        // they must be in place before the request starts.
        Directory()->SetGetContentProgressCallback([&](const UTF16String&, double) { reports.push_back("progress"); });
        Directory()->SetGetContentUnavailableCallback(
            [&](const UTF16String& text) { reports.push_back(vyrcore::ToUTF8(text)); });

        EXPECT_THAT(*ContentOf(path), IsEmpty());
        // Exactly one progress report comes first, then the reason, while the request itself still
        // yields an empty list.
        EXPECT_THAT(reports, ElementsAre("progress", HasSubstr(reason)));
        EXPECT_FALSE(ProviderHost::HasProvider(path, {}, false));
    }
}

TEST_F(DirectoryProviderTest, GivesTheTreeOnlyVisibleFolders)
{
    mFolder.MakeFolder("deep/below");
    mFolder.MakeFolder("flat/.hidden");
    mFolder.WriteFile("flat/clip.mov");
    mFolder.MakeLink("link", "deep");
    mFolder.WriteFile("clip.mov");

    const auto reply = DefaultContentOf(mFolder.Path());
    EXPECT_EQ(reply.mProvider, Directory());
    EXPECT_THAT(Keys(reply.mItems), ElementsAre(u"deep", u"flat", u"link"));
    EXPECT_TRUE(CanHaveContent(mFolder.Path("deep")));
    // The folder "flat" holds just a hidden folder and a file, neither of which the tree would
    // show, so it gets no expander. "deep" has a visible subfolder, and the link counts as the
    // folder it leads to.
    EXPECT_FALSE(CanHaveContent(mFolder.Path("flat")));
    EXPECT_FALSE(CanHaveContent(mFolder.Path("gone")));

    // The tree drops a failure, and would keep the rows of a folder that has gone.
    EXPECT_EQ(DefaultContentOf(mFolder.Path("gone")).mResult, KRB::kSuccess);
}

TEST_F(DirectoryProviderTest, ServesEveryRootToTheTreeAndToTheViews)
{
    using namespace KRB::DirectoryRegistry;
    mFolder.WriteFile("capsules/title.kzcap");
    mFolder.MakeFolder("capsules/more");
    RegisterDirectory(kCapsules, mFolder.Path("capsules"));

    EXPECT_THAT(Keys(ContentOf(kLocalCapsulesPath)), ElementsAre(u"more", u"title.kzcap"));
    // The same root gives the view its file and folder but the tree the folder alone.
    EXPECT_THAT(Keys(DefaultContentOf(kLocalCapsulesPath).mItems), ElementsAre(u"more"));
    RegisterDirectory(kCapsules, u"");

    EXPECT_EQ(ContentOf(kVolumeListPath)->at(u"/").GetName(), u"File System");
    EXPECT_EQ(DefaultContentOf(kVolumeListPath).mItems->at(u"/").GetPath(), u"/");

    // These roots have nothing in them here, which must be an empty success and not a failure.
    for (const UTF16String& root : {kFavoritesListPath, kKTServerListPath, kCloudSyncListPath, kNBLibrariesPath}) {
        EXPECT_THAT(*ContentOf(root), IsEmpty());
        const auto reply = DefaultContentOf(root);
        EXPECT_EQ(reply.mResult, KRB::kSuccess);
        EXPECT_THAT(*reply.mItems, IsEmpty());
    }
}

TEST(MountTableTest, KeepsOnlyWhatAUserCallsADrive)
{
    // The lines have the layout of Linux's mountinfo. The number of optional fields before the
    // lone hyphen varies (none, shared:1, or shared:4 master:2), so the file system type can't be
    // found by counting from the left. The raw string keeps \040, the octal escape for a space, as
    // it is.
    const system::Volumes volumes = system::ParseMountTable(R"(20 1 0:30 / / rw - overlay overlay rw
21 20 0:5 / /proc rw shared:1 - proc proc rw
22 20 0:6 / /tmp rw - tmpfs tmpfs rw
23 20 8:1 / /boot/efi rw - vfat /dev/sda1 rw
24 20 7:0 / /opt/tool ro - squashfs /dev/loop0 ro
25 20 8:3 / /home rw shared:4 master:2 - ext4 /dev/sda3 rw
26 20 8:17 / /run/media/ed/CARD\040A rw - exfat /dev/sdb1 rw
27 20 0:40 / /mnt/nas rw - autofs automount rw
28 27 0:41 / /mnt/nas rw - nfs4 nas:/footage rw
29 20 8:33 / /mnt/covered rw - ext4 /dev/sdc1 rw
30 29 0:42 / /mnt/covered rw - tmpfs tmpfs rw
31 20 truncated)");
    // The covered disk is left out because a later mount, 30, lies on top of it at the same place.
    // For /mnt/nas the same rule brings out the nfs4 share above the autofs entry. The cut-off
    // last line is skipped.
    EXPECT_THAT(volumes.mLocal, ElementsAre(u"/", u"/home", u"/run/media/ed/CARD A"));
    EXPECT_THAT(volumes.mNetwork, ElementsAre(u"/mnt/nas"));
}

TEST_F(DirectoryProviderTest, FoldersBecomeFavoritesAndLeaveThemByTheMenu)
{
    const UTF16String first = mFolder.MakeFolder("a/footage");
    const UTF16String second = mFolder.MakeFolder("b/footage");
    const UTF16String file = mFolder.WriteFile("clip.mov");
    // Lets messages from earlier work drain before the recorder starts, so that the count below
    // covers this test's changes.
    support::Settle();
    const support::MessageRecorder host(ProviderHost::sProviderHostStation);

    EXPECT_THAT(MenuOf({file}), IsEmpty());
    EXPECT_THAT(MenuOf({first}), ElementsAre(u"Add to Favorites"));
    for (int time = 0; time < 2; ++time)
        EXPECT_TRUE(Directory()->OnMenuItemID(kMenuItemID_AddToFavorites, {second, file, first}, ValueList(3)));
    // The file is passed over, the order of adding is kept and the second round adds no
    // duplicates, which is also why a single change message is expected. The tree sorts by path
    // instead, so there the first folder leads.
    EXPECT_THAT(ProviderHost::GetFavorites(), ElementsAre(second, first));
    EXPECT_THAT(Keys(DefaultContentOf(kFavoritesListPath).mItems), ElementsAre(first, second));
    EXPECT_EQ(host.Count<FavoritesChanged>(), 1u);

    mFolder.Remove("a/footage");
    // The folder is gone from the disk, but a favorite must remain removable.
    EXPECT_THAT(MenuOf({first}), ElementsAre(u"Remove from Favorites"));
    EXPECT_TRUE(Directory()->OnMenuItemID(kMenuItemID_RemoveFromFavorites, {first}, ValueList(1)));
    EXPECT_THAT(ProviderHost::GetFavorites(), ElementsAre(second));

    bool enabled = true;
    // True means that the provider knows the command; whether it can be used comes back in
    // enabled, which is false as the folder is a favorite already.
    EXPECT_TRUE(Directory()->OnMenuItemIDStatus(kMenuItemID_AddToFavorites, {second}, ValueList(1), enabled));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(Directory()->OnMenuItemID(kMenuItemID_AddToFavorites - 1, {second}, ValueList(1)));
}

TEST_F(DirectoryProviderTest, ItemsOfOneKindShareAnIconThatFitsTheSize)
{
    using enum FileState;
    const std::pair<UTF16String, FileState> kinds[] = {
        {u"a.mov", File}, {u"a.wav", File},   {u"a.png", File}, {u"a.kzp", File},
        {u"a", File},     {u"a.mov", Folder}, {u"/", Volume},   {u"/mnt/nas", NetworkVolume},
    };
    std::set<std::vector<std::uint8_t>> pictures;
    for (const auto& [name, state] : kinds) {
        const auto icon = IconOf(name, state, {24, 16});
        // A 24 by 16 request gets a square of the shorter side.
        ASSERT_EQ(icon->GetBounds(), (KRB::ParamRect{0, 0, 16, 16}));
        const auto pixels = icon.Require<TXV::IPixelAddress>()->GetPixelAddress();
        const std::vector picture(pixels.get(), pixels.get() + 16 * icon.Require<TXV::IRowLayout>()->GetRowBytes());
        // A completely blank picture would fail here, since at least one byte must be at its full
        // value.
        EXPECT_THAT(picture, Contains(255));
        pictures.insert(picture);
    }
    // The set drops equal pictures, so its size matches the number of kinds only if no two kinds
    // look alike.
    EXPECT_EQ(pictures.size(), std::size(kinds));

    // Name and letter case of the extension make no difference within a kind.
    EXPECT_EQ(IconOf(u"b.MP4", File, {}), IconOf(u"a.mov", File, {}));
    EXPECT_THAT(IconOf(u"a.mov", File, {})->GetBounds().Width(), AllOf(Gt(16), Le(128)));
    EXPECT_EQ(GetFolderThumbnail(16, 16), IconOf(u"a", Folder, {16, 16}));
}

TEST_F(DirectoryProviderTest, GuessesProjectItemsByExtensionAndMakesThemOfRealMedia)
{
    const ProjectItemProvider& provider = *Directory()->GetProjectItemProvider();
    // The path does not exist, so this answer rests on the extension alone, in either letter case.
    EXPECT_TRUE(provider.CanMakeProjectItem(u"/nowhere/clip.MOV", {}));
    EXPECT_FALSE(provider.CanMakeProjectItem(u"/nowhere/notes.txt", {}));
    EXPECT_FALSE(provider.CanMakeProjectItem(u"/nowhere/reel.mov", TypeErasedValue(FileState::Folder)));

    support::WriteClip(mFolder.NativePath("good.mp4"));
    const UTF16String bad = mFolder.WriteFile("bad.mp4", "not a clip");
    HSK::ProjectItems items;
    // One unusable file does not spoil the call; it fails only when no item results. The second
    // call leaves the list as it was, so one item remains.
    EXPECT_EQ(provider.GetProjectItems({mFolder.Path("good.mp4"), bad}, true, items), KRB::kSuccess);
    EXPECT_EQ(provider.GetProjectItems({bad}, true, items), kResult_NoProjectItem);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetName(), u"good.mp4");
}

} // namespace
} // namespace PVD
