/*
 * Checks the settings that outlast a run: the files for columns, recent directories and provider
 * choices, and the preferences behind the properties interface. Tests save and load them again, or
 * put a damaged file or value in place and see what the loader makes of it. Containers handed to a
 * loader often hold leftovers, to show that loading replaces them. The merging test starts the
 * test program twice more on the same profile and steps both runs through pipes, so that they save
 * together and must keep each other's changes.
 */
#include "model/DirectoryProviderList.h"
#include "model/Properties.h"
#include "model/RecentDirectoryList.h"
#include "support/Support.h"
#include "support/TestProcess.h"

#include <HSK/XMLFiles.h>
#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>
#include <vyrcore/Error.h>

#include <boost/any.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vyrmediabrowser {
namespace {

using HSK::XMLNode;
using PVD::ProviderHost;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kExceptionsFile = "Media Browser Provider Exception";
const ImmutableString kFavorites("hsk.prefs.mediabrowser.favorites");

TEST(SettingsFilesTest, WhatIsSavedIsLoadedAgain)
{
    const ColumnSettings columns{{u"card", {{u"size", 80.5f}, {u"name", 200}}}, {u"empty", {}}};
    // The texts hold what a file could spoil: markup characters, a line break, both kinds of
    // slash, a byte that is not valid UTF-8, and "/Y", which looks like an escape itself.
    const RecentDirectories recent{{{u"/Y <&>", u"C:\\a/b"}, {u"line\nbreak", vyrcore::ToUTF16("/\xff")}}, {}};
    SaveColumnSettings(columns);
    SaveColumnSettings({{u"other", {}}}, support::Profile().Path("elsewhere"));
    SaveRecentDirectories(recent);
    // In the file a backslash becomes "/Y" and a slash becomes "/X", so "C:\a/b" is stored as
    // "C:/Ya/Xb".
    EXPECT_THAT(support::Profile().ReadFile("Recent Directories"), testing::HasSubstr("C:/Ya/Xb"));
    EXPECT_TRUE(support::Profile().Holds("SharedView Column Settings"));

    ColumnSettings loadedColumns{{u"left over", {}}};
    LoadColumnSettings(loadedColumns);
    EXPECT_EQ(loadedColumns, columns);
    // The settings with a path of their own are kept apart from the default ones, and neither load
    // sees the other's.
    LoadColumnSettings(loadedColumns, support::Profile().Path("elsewhere"));
    EXPECT_THAT(loadedColumns, ElementsAre(testing::Key(u"other")));
    RecentDirectories loadedRecent(1);
    LoadRecentDirectories(loadedRecent);
    EXPECT_EQ(loadedRecent, recent);
}

TEST(SettingsFilesTest, AMissingRecordIsSkippedButADamagedOneEmptiesAll)
{
    const auto addEntry = [](XMLNode& top, int index, const char* path) {
        XMLNode& entry = top.CreateChild(HSK::CreateKeyWithIndex("providersException.", index));
        entry.SetValue("providersExceptionName", UTF8String("card"));
        entry.SetValue("providersExceptionPath", UTF8String(path));
    };
    // Takes a count of any type, so that one case can store a bool where a number belongs.
    const auto setCount = [](auto count) {
        return [count](XMLNode& top) { top.SetValue("providersExceptionCount", count); };
    };
    const struct
    {
        const char* mName;
        std::function<void(XMLNode&)> mChange;
        std::size_t mEntries;
    } cases[] = {
        {"entry 1 of 3 is missing", [](XMLNode&) {}, 2},
        {"the largest count", setCount(std::uint32_t{4'294'967'295}), 2},
        {"a count that ends early", setCount(std::uint32_t{1}), 1},
        {"a count of another type", setCount(true), 0},
        {"an entry without values", [](XMLNode& top) { top.CreateChild("providersException.1"); }, 0},
        {"another kind of node", [](XMLNode& top) { top.SetKind(XMLNode::Kind::List); }, 0},
    };
    // Each change is made last, on top of a valid record with a count of 3 and entries 0 and 2. A
    // count of 1 thus leaves only entry 0, while the largest count still finds both.
    for (const auto& [name, change, entries] : cases) {
        const auto writer = KRB::CreateClassInstanceRef(HSK::kXMLFileWriterClassID).Require<HSK::IXMLFileWriter>();
        XMLNode& top = writer->GetRoot().CreateChild("providersException");
        top.SetKind(XMLNode::Kind::Table);
        setCount(std::uint32_t{3})(top);
        addEntry(top, 0, "/a");
        addEntry(top, 2, "/c");
        change(top);
        ASSERT_EQ(writer->WriteFile(GetSettingsFilePath(kExceptionsFile)), KRB::kSuccess);

        ProviderExceptions loaded;
        // In these cases no entries means damage, which the loader reports by returning false.
        EXPECT_EQ(LoadProviderExceptions(loaded), entries != 0) << name;
        EXPECT_EQ(loaded.size(), entries) << name;
    }

    // Text that cannot be parsed also has to clear what the caller passed in.
    support::Profile().WriteFile(kExceptionsFile, "<not xml");
    ProviderExceptions loaded{{u"left", u"over"}};
    EXPECT_FALSE(LoadProviderExceptions(loaded));
    EXPECT_THAT(loaded, IsEmpty());
    support::Profile().Remove(kExceptionsFile);
    EXPECT_TRUE(LoadProviderExceptions(loaded)) << "no file is no damage";
}

TEST(DirectoryProviderListTest, ListsThatAreOpenTogetherKeepEachOthersChanges)
{
    SaveProviderExceptions({{u"/kept", u"x"}, {u"/cleared", u"x"}});
    {
        // Locals are destroyed in reverse order, so the second list closes first. The other one
        // read the file before that, and must add its own change without bringing "/cleared" back
        // or losing "/a".
        DirectoryProviderList closedLast(true);
        DirectoryProviderList closedFirst(true);
        closedFirst.SetProviderForPath(u"/a", u"first");
        closedFirst.ClearProviderForPath(u"/cleared");
        closedLast.SetProviderForPath(u"/b", u"last");
    }
    // A list that is not persistent neither saves its changes nor reads the file, so even "/kept"
    // gets the default provider.
    DirectoryProviderList(false).SetProviderForPath(u"/never", u"saved");
    EXPECT_EQ(DirectoryProviderList(false).GetProviderForPath(u"/kept"), ProviderHost::sBestProvider);

    ProviderExceptions saved;
    LoadProviderExceptions(saved);
    EXPECT_EQ(saved, (ProviderExceptions{{u"/a", u"first"}, {u"/b", u"last"}, {u"/kept", u"x"}}));
}

TEST(DirectoryProviderListTest, AFileDamagedMeanwhileGetsWhatTheListReadWithItsChanges)
{
    SaveProviderExceptions({{u"/kept", u"x"}, {u"/cleared", u"x"}});
    {
        DirectoryProviderList list(true);
        list.SetProviderForPath(u"/a", u"mine");
        list.ClearProviderForPath(u"/cleared");
        // The file is spoiled while the list is open. On closing there is nothing to merge with,
        // so the list falls back on what it read at the start, with "/a" added and "/cleared"
        // removed.
        support::Profile().WriteFile(kExceptionsFile, "<not xml");
    }
    ProviderExceptions saved;
    EXPECT_TRUE(LoadProviderExceptions(saved));
    EXPECT_EQ(saved, (ProviderExceptions{{u"/a", u"mine"}, {u"/kept", u"x"}}));
}

/// The test program runs the test again as each of the programs, which these variables tell what to be.
constexpr auto kProgramName = "MERGING_PROGRAM";
constexpr auto kProgramProfile = "MERGING_PROFILE";
// Descriptors of a program: it is told to quit on the first, and tells that it has on the second.
constexpr int kQuitDescriptor = 3;
constexpr int kQuitDoneDescriptor = 4;
constexpr int kQuitRounds = 40;

UTF16String FolderOf(const std::string& program, int round)
{
    // For example "/left/3", which no other program or round uses.
    return vyrcore::ToUTF16("/" + program + "/" + std::to_string(round));
}

/// Each round, one run of a program on the shared profile: it visits a folder of its own, chooses a provider there and
/// sets a preference of its own; and when it is told to, it quits, which saves them.
void BeAProgram(const std::string& name)
{
    // Has to come before any setting is touched, so that this process works on the profile of the
    // test that started it.
    KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kUserProfile,
                                              vyrcore::ToUTF16(std::getenv(kProgramProfile)));
    for (int round = 0; round < kQuitRounds; ++round) {
        HSK::SetBackend(nullptr);
        {
            // Both lists are opened before the wait, so each program holds what it read before the
            // other one saves.
            RecentDirectoryList recent;
            DirectoryProviderList providers(/*persistent=*/true);
            recent.Add({{u"folder", FolderOf(name, round)}});
            providers.SetProviderForPath(FolderOf(name, round), u"card");
            char quit = 0;
            // Yields 0 instead of 1 once the test has closed its end of the pipe, and the program
            // then ends.
            if (::read(kQuitDescriptor, &quit, 1) != 1)
                return;
            recent.Save();
            WriteProperty(RequireProperties(), ImmutableString("program." + name), std::uint32_t(round));
        }
        // Written after the inner scope has closed, because the list of providers saves when it is
        // destroyed. The test may read the files as soon as this byte arrives.
        if (::write(kQuitDoneDescriptor, "", 1) != 1)
            return;
    }
}

/// A program on the profile of the test, in a process of its own.
class Program
{
public:
    explicit Program(std::string name)
        : mName(std::move(name))
    {
        // With this flag a program does not inherit the pipes of the other one. If it held the
        // writing end of the other's quit pipe, that program would not see the pipe close.
        if (::pipe2(mQuit, O_CLOEXEC) != 0 || ::pipe2(mQuitDone, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category());
        // The ends for the program get the descriptor numbers it expects. The test closes its own
        // copies afterwards, so that a read here ends when the program dies.
        mProcess =
            support::StartCurrentTestAgain({std::string(kProgramName) + '=' + mName,
                                            std::string(kProgramProfile) + '=' + support::Profile().NativePath()},
                                           {{mQuit[0], kQuitDescriptor}, {mQuitDone[1], kQuitDoneDescriptor}});
        ::close(mQuit[0]);
        ::close(mQuitDone[1]);
    }
    // A copy would close the same descriptors and wait for the same process a second time.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The pipes have to be closed before the wait, since a program still waiting to be told to
    // quit ends only when its pipe does.
    ~Program()
    {
        ::close(mQuit[1]);
        ::close(mQuitDone[0]);
        int status = 0;
        ::waitpid(mProcess, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << mName << " ended with " << status;
    }

    // The byte sent is the terminator of the empty string. Only its arrival matters, not its
    // value.
    void TellToQuit() const { ASSERT_EQ(::write(mQuit[1], "", 1), 1); }

    void WaitUntilQuit() const
    {
        char done = 0;
        // A program that has died closes its end, so this read returns 0 and the test fails
        // instead of waiting forever.
        ASSERT_EQ(::read(mQuitDone[0], &done, 1), 1) << mName << " has gone";
    }

    const std::string& GetName() const { return mName; }

private:
    std::string mName;
    int mQuit[2] = {-1, -1};
    int mQuitDone[2] = {-1, -1};
    pid_t mProcess = 0;
};

TEST(MergingTest, TwoProgramsThatQuitAtTheSameMomentKeepEachOthersChanges)
{
    // The started programs run this same test, and the variable tells them apart. Without this
    // early return they would start programs of their own.
    if (const char* name = std::getenv(kProgramName))
        return BeAProgram(name);

    const Program programs[] = {Program("left"), Program("right")};
    int lostRecent = 0;
    int lostPreferences = 0;
    for (int round = 0; round < kQuitRounds; ++round) {
        // Both are told before either is waited for, so that their saves overlap. A single loop
        // would make them take turns.
        for (const Program& program : programs)
            program.TellToQuit();
        for (const Program& program : programs)
            program.WaitUntilQuit();

        RecentDirectories recent;
        LoadRecentDirectories(recent);
        // The backend is dropped so that the preferences are read anew and show what the programs
        // have just written.
        HSK::SetBackend(nullptr);
        for (const Program& program : programs) {
            const ContainerChain visited{{u"folder", FolderOf(program.GetName(), round)}};
            lostRecent += std::ranges::find(recent, visited) == recent.end();
            // The default of 40 is never the number of a round, which ends at 39, so a missing
            // preference counts as lost too.
            lostPreferences += ReadProperty(RequireProperties(), ImmutableString("program." + program.GetName()),
                                            std::uint32_t{kQuitRounds}) != std::uint32_t(round);
        }
    }
    EXPECT_EQ(lostRecent, 0) << "of " << 2 * kQuitRounds;
    EXPECT_EQ(lostPreferences, 0) << "of " << 2 * kQuitRounds;
    ProviderExceptions providers;
    LoadProviderExceptions(providers);
    // Every choice of every round has to be there at the end: two programs with 40 folders each
    // make 80.
    EXPECT_EQ(providers.size(), 2U * kQuitRounds);
}

TEST(PreferencesTest, TheyHaveDefaultsAndSurviveARestart)
{
    EXPECT_TRUE(GetEnableHoverScrub());
    EXPECT_FALSE(GetImportStillsAsSequence());
    SetEnableHoverScrub(false);
    SetImportStillsAsSequence(true);
    // The restart comes between writing and reading, so the values have to come from the profile.
    support::Profile().Restart();
    EXPECT_FALSE(GetEnableHoverScrub());
    EXPECT_TRUE(GetImportStillsAsSequence());
}

TEST(PreferencesTest, AReadOnlyOneIsLeftAloneWithOneWarning)
{
    // Records from before the change is tried, so the warning cannot be missed.
    const support::MessageRecorder messages(RequireProperties()->GetStationID());
    RequireProperties()->SetReadOnly(kEnableHoverScrub, true);
    SetEnableHoverScrub(false);
    support::Settle();
    EXPECT_TRUE(GetEnableHoverScrub());
    EXPECT_EQ(messages.Count<HSK::OverrideReadOnlyPropertyWarningMessage>(), 1u);
}

TEST(PreferencesTest, ABackendWithoutPropertiesStopsOnlyThoseWhoRequireThem)
{
    // This object does not offer the properties interface. Functions that require it throw, while
    // a lookup that may fail makes a read give the default and a write return false.
    HSK::SetBackend(KRB::Make<KRB::KRBUnknown>());
    EXPECT_THROW(GetEnableHoverScrub(), KRB::NullInterfaceException);
    EXPECT_THROW(WriteFavoritesPref(), KRB::NullInterfaceException);
    EXPECT_EQ(ReadProperty(FindProperties(), kPropertyKey_CurrentView, 1u), 1u);
    EXPECT_FALSE(WriteProperty(FindProperties(), kPropertyKey_CurrentView, 0u));
}

TEST(PreferencesTest, FavoritesComeBackInOrderUnlessTheirTextIsBad)
{
    const std::vector<UTF16String> favorites{u"/z", u"/a", u"/back\\slash \"quoted\""};
    const auto setFavorites = [](const std::vector<UTF16String>& paths) {
        ProviderHost::ModifyFavorites(paths, ProviderHost::FavoritesChange::Replace);
    };
    setFavorites(favorites);
    // This test has stored nothing yet, and the read has to leave the favorites alone, as the next
    // line is expected to write all three.
    ReadFavoritesPref();
    WriteFavoritesPref();
    EXPECT_EQ(ReadProperty(RequireProperties(), kFavorites, UTF8String()), R"(["/z","/a","/back\\slash \"quoted\""])");

    setFavorites({});
    // Brings the three favorites back from the stored text. The two failed reads below must leave
    // them untouched.
    ReadFavoritesPref();
    WriteProperty(RequireProperties(), kFavorites, UTF8String("[\"/cut"));
    EXPECT_THROW(ReadFavoritesPref(), vyrcore::Error);
    // Valid as a list, but the number in it cannot be taken as text, so the error is a different
    // one.
    WriteProperty(RequireProperties(), kFavorites, UTF8String("[\"/a\", 1]"));
    EXPECT_THROW(ReadFavoritesPref(), boost::bad_any_cast);
    EXPECT_EQ(ProviderHost::GetFavorites(), favorites);

    setFavorites({});
    // An empty list is stored as such. Reading it back clears the favorites, unlike the read at
    // the start, when nothing had been written.
    WriteFavoritesPref();
    setFavorites(favorites);
    ReadFavoritesPref();
    EXPECT_THAT(ProviderHost::GetFavorites(), IsEmpty());
}

} // namespace
} // namespace vyrmediabrowser
