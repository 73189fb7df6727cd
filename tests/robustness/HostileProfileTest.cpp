// The panel starts from any profile, and never leaves a saved file half written.

#include "robustness/HostileFixture.h"
#include "robustness/Traps.h"
#include "support/ScriptedProvider.h"
#include "support/TestProcess.h"

#include <HSK/Backend.h>
#include <HSK/XMLFiles.h>
#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>

#include <boost/algorithm/string/replace.hpp>

#include <csignal>
#include <filesystem>

#include <sys/wait.h>

namespace robustness {
namespace {

namespace fs = std::filesystem;
using namespace support;
using namespace vyrmediabrowser;
using namespace testing;

// These names are both the parameters of DamagedFileTest and the count that its first assertion
// compares with the profile folder. A fifth saved file makes that assertion fail until its name is
// listed here.
const std::string kSavedFiles[] = {"Preferences", "SharedView Column Settings", "Recent Directories",
                                   "Media Browser Provider Exception"};

/// By name.
using SavedFiles = std::map<std::string, std::string>;

class HostileProfileTest : public HostileTest
{
protected:
    HostileProfileTest()
    {
        // The initialisers of mCard and mProvider have run by the time this body starts, although
        // both are declared at the end of the class. UsePanel later picks this provider for the
        // card by hand, and the kill test expects that choice to hold when the card is opened
        // again.
        mProvider.SetItems(mCard, ScriptedProvider::Files(mCard, {u"a.mov"}), PVD::Suitability::Alternative);
    }

    /// Gives every saved file something to hold, and quits in `folder`.
    void UsePanel(const UTF16String& folder)
    {
        Profile().Restart();
        ShowPanel();
        Open(mCard);
        mPanel->OnProviderChoice(mProvider.GetIdentification());
        SettlePanel();
        // Opened after the card, because the tests expect a reopened panel to return to the folder
        // it was last in.
        Open(folder);
        mPanel->OnNewRecentDirectory();
        mPanel->ModifyFolderFavoriteState(mCard, true);
        SwitchTo(MediaBrowserViewType_List);
        SettlePanel();
        EXPECT_THAT(ShownNames(), SizeIs(2));
        SwitchTo(MediaBrowserViewType_Thumbnail);
        // A saved zoom is used however absurd it is, until the user touches the slider.
        mPanel->OnZoomThumbnail(kZoomControlID, 0, 1);
        ExpectGoodClips();
        ClosePanel();
    }

    // Takes in whatever lies in the profile folder, not just the names in kSavedFiles. Comparing
    // two of these maps therefore also notices a stray file that a failed save left behind.
    static SavedFiles ReadProfile()
    {
        SavedFiles files;
        for (const auto& entry : fs::directory_iterator(Profile().NativePath()))
            files[entry.path().filename()] = Profile().ReadFile(entry.path().filename().native());
        return files;
    }

    // Asks only whether each file can be parsed. Whether it holds the right things is for the
    // callers to find out, by reopening the panel.
    static void ExpectWholeFiles()
    {
        const auto reader = KRB::CreateClassInstanceRef(HSK::kXMLFileReaderClassID).Require<HSK::IXMLFileReader>();
        for (const std::string& name : kSavedFiles)
            EXPECT_FALSE(KRB::Failed(reader->ReadFile(Profile().Path(name)))) << name;
    }

    const UTF16String mMonday = MakeGoodFolder("Monday");
    const UTF16String mTuesday = MakeGoodFolder("Tuesday");
    const UTF16String mCard = mFolder.MakeFolder("card");
    ScriptedProvider mProvider;
};

/// Gives each value of that type another type, or other data, or both.
std::string Rewrite(std::string file, const std::string& type, const std::string& newType, const std::string& data = {})
{
    // With no new data, type="uint32" data="5" becomes type="string" data="5". With "7" as the new
    // data and the type kept, it becomes type="uint32" data="7" was="5". The old value moves into
    // an attribute of its own, whose closing quote is the one already in the file, so the XML
    // stays well formed.
    const std::string kept = data.empty() ? "data=\"" : "data=\"" + data + "\" was=\"";
    return boost::replace_all_copy(file, "type=\"" + type + "\" data=\"", "type=\"" + newType + "\" " + kept);
}

// The passes can be nested because each one leaves the type as it was, so none of them matches
// what another has written for a different type.
std::string RewriteNumbers(const std::string& file, const std::string& whole, const std::string& real)
{
    return Rewrite(Rewrite(Rewrite(file, "uint32", "uint32", whole), "uint64", "uint64", whole), "float", "float",
                   real);
}

class DamagedFileTest : public HostileProfileTest, public WithParamInterface<std::string>
{};

TEST_P(DamagedFileTest, ThePanelWorksAndSavesAGoodOneAgain)
{
    UsePanel(mMonday);
    const SavedFiles good = ReadProfile();
    // An assertion rather than an expectation, since the lookup below throws if the file is
    // missing.
    ASSERT_THAT(good, SizeIs(std::size(kSavedFiles))) << "Each saved file belongs in this test.";
    const std::string& file = good.at(GetParam());

    // A fixed seed, so that the same file is garbled in the same way on each run. Both garblings
    // draw from this one sequence, so reordering them changes the damage.
    Dice dice(1);
    // The first four break the file as a whole. The others leave the XML well formed and spoil
    // only types and values, so they get past the parser to the code that reads single settings.
    // That is why the quotes inside the list are written as entities.
    const std::pair<const char*, std::string> damages[] = {
        {"empty", ""},
        {"truncated", file.substr(0, file.size() / 2)},
        {"a little garbled", Garble(file, dice, 4)},
        {"noise", Garble(file, dice, static_cast<int>(file.size()))},
        {"numbers for texts", Rewrite(file, "string", "uint32", "7")},
        {"texts for numbers",
         Rewrite(Rewrite(Rewrite(file, "uint32", "string"), "uint64", "string"), "float", "bool", "true")},
        {"huge numbers", RewriteNumbers(file, "4294967295", "3e38")},
        {"large numbers", RewriteNumbers(file, "1000000", "1000000")},
        {"tiny numbers", RewriteNumbers(file, "2", "0.005")},
        {"no numbers", RewriteNumbers(file, "0", "nan")},
        {"lists of the wrong things", Rewrite(file, "string", "string", "[1, null, {&quot;mPath&quot;: []}]")},
        {"endless nesting", Rewrite(file, "string", "string", std::string(100'000, '['))},
    };
    // All the saved files are written anew for each kind of damage, because the round before ended
    // with Tuesday saved over them.
    for (const auto& [name, damaged] : damages) {
        SCOPED_TRACE(name);
        for (const auto& [other, bytes] : good)
            Profile().WriteFile(other, other == GetParam() ? damaged : bytes);

        // What the other files hold is not lost.
        ReopenPanel();
        // Only damage to the Preferences may cost the panel its last folder. With any of the other
        // files damaged, Monday must come back.
        if (GetParam() != "Preferences") {
            EXPECT_EQ(mPanel->GetCurrentDirPath(), mMonday);
        }
        // What the menu lists is not checked here. It is opened so that a damaged list of recent
        // folders gets used as well as loaded.
        ReadMenu([this] { Click(Popup(u"Recent directories")); });
        ClosePanel();

        // Another folder than the one in the good files, so finding Tuesday afterwards proves that
        // this session was saved and that no older state was picked up.
        UsePanel(mTuesday);
        ExpectWholeFiles();
        ReopenPanel();
        EXPECT_EQ(mPanel->GetCurrentDirPath(), mTuesday);
        ClosePanel();
    }
}

// GoogleTest accepts only letters, digits and underscores in such a name, so "Recent Directories"
// has to become "RecentDirectories".
INSTANTIATE_TEST_SUITE_P(HostileProfile, DamagedFileTest, ValuesIn(kSavedFiles),
                         [](const auto& parameter) { return boost::replace_all_copy(parameter.param, " ", ""); });

TEST_F(HostileProfileTest, AProfileThatCannotBeWrittenKeepsWhatItHad)
{
    UsePanel(mMonday);
    const SavedFiles before = ReadProfile();
    {
        SCOPED_TRACE("no permission");
        // Permission bits do not hold back root, so the block needs an ordinary user for the
        // removed permission to mean anything.
        const OrdinaryUser user({mFolder.NativePath(), Profile().NativePath()});
        // This is the permission of the folder, not of the files in it. Without it no file can be
        // created, renamed or removed there, while one that is writable itself could still be
        // overwritten in place. The comparison below would notice that.
        fs::permissions(Profile().NativePath(), fs::perms::owner_write, fs::perm_options::remove);
        UsePanel(mTuesday);
        // Given back before the block ends, as the folder could not be emptied without it.
        fs::permissions(Profile().NativePath(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(ReadProfile(), before);
    }
    {
        SCOPED_TRACE("the disk fills up half way");
        {
            // The inner block ends the limit before the profile is compared and the panel
            // reopened, so that only the session itself runs under it.
            const FileSizeLimit limit(100, FileSizeLimit::Outcome::WriteFails);
            UsePanel(mTuesday);
        }
        EXPECT_EQ(ReadProfile(), before);
    }
    // Both sessions in Tuesday failed to save, so the panel has to come up where the first one
    // ended.
    ReopenPanel();
    EXPECT_EQ(mPanel->GetCurrentDirPath(), mMonday);
}

/// The test program runs the test a second time as the victim, which these variables tell what to do.
constexpr auto kVictimProfile = "VICTIM_PROFILE";
// The three variables belong together: the victim reads each of them without a check, and the
// presence of the profile's alone decides that a run is the victim.
constexpr auto kVictimFolder = "VICTIM_FOLDER";
// In bytes, where 0 stands for no limit.
constexpr auto kVictimLimit = "VICTIM_LIMIT";

// One way for the victim to die. Just one of the two is set and the other stays 0: {3} kills it
// once the third write is seen, and {0, 500} lets it run into a limit of 500 bytes.
struct Death
{
    int mAtWrite = 0; ///< Killed from outside, as soon as it is seen to have touched the profile that often.
    int mAtByte = 0;  ///< Killed in the very middle of a file.
};

class KilledWhileSavingTest : public HostileProfileTest, public WithParamInterface<std::vector<Death>>
{
protected:
    /// Opens the folder and quits, again and again. With a limit, it dies in the first write that goes beyond it.
    void BeTheVictim()
    {
        const UTF16String folder = vyrcore::ToUTF16(std::getenv(kVictimFolder));
        // The victim runs the same fixture as its parent, with folders of its own. From here on it
        // saves to the parent's profile, and its favourite becomes the directory part of the
        // parent's folder.
        KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kUserProfile,
                                                  vyrcore::ToUTF16(std::getenv(kVictimProfile)));
        HSK::SetBackend(nullptr);
        PVD::ProviderHost::ModifyFavorites({KRB::PathUtils::GetFullDirectoryPart(folder)},
                                           PVD::ProviderHost::FavoritesChange::Replace);
        // Declared outside the condition, so that the limit stays in force for all the rounds
        // below.
        std::optional<FileSizeLimit> limit;
        if (const auto bytes = std::stoul(std::getenv(kVictimLimit)))
            limit.emplace(bytes, FileSizeLimit::Outcome::ProcessIsKilled);

        // Far more often than it should live to, but it must not go on for ever without the test.
        for (int round = 0; round < 100; ++round) {
            ShowPanel();
            Open(folder);
            mPanel->OnNewRecentDirectory();
            ClosePanel();
        }
    }

    // The caller has to wait for the process that this returns.
    pid_t StartVictim(const UTF16String& folder, int limit) const
    {
        // It won't live to clear away its temporary folders.
        return StartCurrentTestAgain({"TMPDIR=" + vyrcore::ToUTF8(mFolder.MakeFolder(".victims")),
                                      std::string(kVictimProfile) + '=' + Profile().NativePath(),
                                      std::string(kVictimFolder) + '=' + vyrcore::ToUTF8(folder),
                                      std::string(kVictimLimit) + '=' + std::to_string(limit)});
    }
};

TEST_P(KilledWhileSavingTest, TheOldOrTheNewStateIsThereWhole)
{
    // The victim enters by the same test with the same parameter, and must turn off here before it
    // prepares a profile or starts a victim itself.
    if (std::getenv(kVictimProfile))
        return BeTheVictim();

    UsePanel(mMonday);
    const SavedFiles old = ReadProfile();
    for (const auto [atWrite, atByte] : GetParam()) {
        SCOPED_TRACE("write " + std::to_string(atWrite) + ", byte " + std::to_string(atByte));
        for (const auto& [name, bytes] : old)
            Profile().WriteFile(name, bytes);

        // Set before the victim starts, or its first writes could go by uncounted.
        const FileTrap saving(Profile().NativePath(), FileTrap::Deed::Write);
        const pid_t victim = StartVictim(mTuesday, atByte);
        // For {4} this waits for four writes and then kills. For {0, 300} neither the loop nor the
        // kill does anything, and the limit ends the victim. A wait that fails is only noted, so
        // the kill still follows and waitpid does not hang.
        for (int write = 0; write < atWrite; ++write)
            EXPECT_TRUE(saving.Wait());
        if (atWrite > 0)
            ::kill(victim, SIGKILL);
        // Once this returns the victim is gone, and nothing writes to the profile while it is
        // being examined. A victim that got through its 100 rounds, or ended in some other way,
        // fails the assertion.
        int status = 0;
        ::waitpid(victim, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        ExpectWholeFiles();
        ReopenPanel();
        // Either folder will do, because the kill may come before or after the new state has taken
        // the place of the old.
        EXPECT_THAT(mPanel->GetCurrentDirPath(), AnyOf(mMonday, mTuesday));
        ExpectGoodClips();
        EXPECT_THAT(ReadMenu([this] { Click(Popup(u"Recent directories")); }),
                    Contains(Field(&MenuItem::mText, u"Clear Recent Directories")));
        // The victim leaves the provider chosen for the card alone, so that choice must have
        // survived whichever state is there.
        Open(mCard);
        EXPECT_EQ(mPanel->GetCurrentProvider(), mProvider.GetWrapper());
        ClosePanel();
    }
}

// Each vector is one test that works through its deaths in turn. The first two set only mAtWrite,
// the third only mAtByte.
INSTANTIATE_TEST_SUITE_P(HostileProfile, KilledWhileSavingTest,
                         Values(std::vector<Death>{{1}, {2}, {3}, {4}, {5}, {6}},
                                std::vector<Death>{{7}, {8}, {9}, {10}, {11}, {12}},
                                std::vector<Death>{{0, 1}, {0, 100}, {0, 300}, {0, 500}, {0, 700}, {0, 900}}));

} // namespace
} // namespace robustness
