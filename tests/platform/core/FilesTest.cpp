#include "support/Support.h"
#include "support/TestProcess.h"

#include <vyrcore/Files.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;
using namespace vyrcore::filesupport;
using testing::ElementsAre;
using testing::FieldsAre;
using vyrcore::UTF16String;

class FilesTest : public testing::Test
{
protected:
    /// Name, kind, whether it is a link, and size; by name.
    auto List(EntryDetail detail) const
    {
        std::set<std::tuple<std::string, FileKind, bool, std::uint64_t>> entries;
        EXPECT_FALSE(Dir(mFolder.Path()).ForEachEntry(detail, [&](const DirEntry& entry) {
            entries.emplace(vyrcore::ToUTF8(entry.mName), entry.mKind, entry.mIsLink, entry.mStatus.mSize);
            return true;
        }));
        return entries;
    }

    support::TemporaryFolder mFolder;
};

TEST_F(FilesTest, AListingTellsKindsAndFollowsLinks)
{
    mFolder.WriteFile(".\xFF\n", "abc");
    mFolder.MakeFolder("folder");
    mFolder.MakeLink("link", "folder");
    mFolder.MakeLink("loop", "loop");
    mFolder.MakePipe("pipe");

    for (const auto& [detail, size] : {std::pair(EntryDetail::Kind, 0U), std::pair(EntryDetail::Status, 3U)}) {
        EXPECT_THAT(List(detail), ElementsAre(FieldsAre(".\xFF\n", FileKind::Regular, false, size),
                                              FieldsAre("folder", FileKind::Directory, false, 0U),
                                              FieldsAre("link", FileKind::Directory, true, 0U),
                                              FieldsAre("loop", FileKind::Missing, true, 0U),
                                              FieldsAre("pipe", FileKind::Other, false, 0U)));
    }

    int visits = 0;
    const auto stopAtOnce = [&](const DirEntry&) { return ++visits < 1; };
    EXPECT_FALSE(Dir(mFolder.Path()).ForEachEntry(EntryDetail::Kind, stopAtOnce));
    EXPECT_EQ(Dir(mFolder.Path("pipe")).ForEachEntry(EntryDetail::Kind, stopAtOnce), std::errc::not_a_directory);
    EXPECT_EQ(visits, 1);
}

TEST_F(FilesTest, OnlyRegularFilesHaveASizeAndContent)
{
    const std::string content(100'000, 'x');
    const UTF16String path = mFolder.WriteFile("\xE9.mov", content);
    EXPECT_EQ(File(path).Size(), content.size());
    EXPECT_EQ(File(path).ReadAll(), content);

    for (const UTF16String& other : {mFolder.Path("missing"), mFolder.Path(), mFolder.MakePipe("pipe"),
                                     mFolder.MakeLink("device", "/dev/zero"), path + u"\0.txt"s}) {
        EXPECT_EQ(File(other).Size(), 0U);
        EXPECT_EQ(File(other).ReadAll(), std::nullopt);
    }
}

/// Accepts a file at the end of a link when it holds settings.
bool HoldsSettings(const UTF16String& target)
{
    return File(target).ReadAll().value_or("").starts_with("<settings");
}

TEST_F(FilesTest, ReplacingMakesTheFolderAndKeepsLinksAndPermissions)
{
    namespace fs = std::filesystem;
    const std::string name = "new/" + std::string(255, 'n');
    ASSERT_FALSE(File(mFolder.Path(name)).ReplaceContents("<settings 1/>"));
    const auto permissions = fs::perms::owner_all | fs::perms::group_read;
    fs::permissions(mFolder.NativePath(name), permissions);

    ASSERT_FALSE(File(mFolder.MakeLink("link", name)).ReplaceContents("<settings 2/>", HoldsSettings));
    EXPECT_EQ(mFolder.ReadFile(name), "<settings 2/>");
    EXPECT_EQ(fs::status(mFolder.NativePath(name)).permissions(), permissions);
}

TEST_F(FilesTest, ThroughLinksOnlySettingsAreReplacedAndOnlyInFoldersThatExist)
{
    namespace fs = std::filesystem;
    // Settings kept elsewhere, linked from the profile before anything was saved there, or by mistake.
    mFolder.MakeFolder("kept/deeper");
    mFolder.WriteFile("kept/settings.xml", "<settings/>");
    mFolder.WriteFile("kept/id_ed25519", "-----BEGIN OPENSSH PRIVATE KEY-----");
    mFolder.MakeLink("profile/direct", "../kept/direct.xml");
    mFolder.MakeLink("profile/chained", "../hops/first");
    mFolder.MakeLink("hops/first", mFolder.NativePath("hops/second"));
    mFolder.MakeLink("hops/second", "../kept/deeper/chained.xml");
    mFolder.MakeLink("profile/present", "../kept/settings.xml");
    mFolder.MakeLink("profile/key", "../kept/id_ed25519");
    mFolder.MakeLink("profile/nowhere", "../outside/deep/er/recent");
    const struct
    {
        const char* mLink;
        const char* mTarget;
        bool mReplaced;
    } cases[] = {
        {"profile/direct", "kept/direct.xml", true},          {"profile/chained", "kept/deeper/chained.xml", true},
        {"profile/present", "kept/settings.xml", true},       {"profile/key", "kept/id_ed25519", false},
        {"profile/nowhere", "outside/deep/er/recent", false},
    };
    for (const auto& [link, target, replaced] : cases) {
        SCOPED_TRACE(link);
        const std::string before = fs::exists(mFolder.NativePath(target)) ? mFolder.ReadFile(target) : "";
        const std::error_code error = File(mFolder.Path(link)).ReplaceContents("<settings new/>", HoldsSettings);
        EXPECT_EQ(!error, replaced) << error.message();
        if (replaced || !before.empty()) {
            EXPECT_EQ(mFolder.ReadFile(target), replaced ? "<settings new/>" : before);
        }
        EXPECT_TRUE(fs::is_symlink(mFolder.NativePath(link)));
    }
    EXPECT_FALSE(fs::exists(mFolder.NativePath("outside"))) << "no folder is made where a link leads";
    EXPECT_EQ(File(mFolder.Path("profile/key")).ReplaceContents("<settings/>").message(),
              "a link leads to a file that holds something else, so it is left as it is");

    mFolder.MakeLink("profile/loop", "round");
    mFolder.MakeLink("profile/round", "loop");
    EXPECT_EQ(File(mFolder.Path("profile/loop")).ReplaceContents("<settings/>"),
              std::errc::too_many_symbolic_link_levels);
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder.NativePath("profile")), fs::directory_iterator()), 7);
}

/// The test program runs the test again as a holder of the lock that this variable names.
constexpr auto kLockToHold = "LOCK_TO_HOLD";

TEST_F(FilesTest, ALockIsHeldByOneAtATimeAndNotByAKilledHolder)
{
    using namespace std::chrono_literals;
    if (const char* held = std::getenv(kLockToHold)) {
        const FileLock lock(vyrcore::ToUTF16(held), 0ms);
        ::kill(::getpid(), SIGKILL);
    }
    const UTF16String path = mFolder.Path("settings.lock");
    {
        const FileLock held(path, 0ms);
        ASSERT_TRUE(held.IsHeld());
        EXPECT_FALSE(FileLock(path, 20ms).IsHeld()) << "another must wait, and gives up after a moment";
    }
    EXPECT_FALSE(mFolder.Holds("settings.lock")) << "its file goes with it";

    // A holder killed in the middle leaves its file behind, but the system has let go of its lock.
    // It won't live to clear away its temporary folders.
    const pid_t holder = support::StartCurrentTestAgain({"TMPDIR=" + vyrcore::ToUTF8(mFolder.MakeFolder("holder")),
                                                         std::string(kLockToHold) + '=' + vyrcore::ToUTF8(path)});
    int status = 0;
    ::waitpid(holder, &status, 0);
    ASSERT_TRUE(mFolder.Holds("settings.lock"));
    EXPECT_TRUE(FileLock(path, 0ms).IsHeld());

    mFolder.MakeLink("linked.lock", "elsewhere");
    EXPECT_FALSE(FileLock(mFolder.Path("linked.lock"), 0ms).IsHeld());
    EXPECT_FALSE(mFolder.Holds("elsewhere"));
}

TEST_F(FilesTest, ReplacingLeavesAnythingButARegularFileAsItIs)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names = {"pipe", "socket", "folder"};
    mFolder.MakePipe("things/pipe");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX};
    mFolder.NativePath("things/socket").copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    mFolder.MakeFolder("things/folder");
    // A null device of its own, where the system lets this make one.
    const dev_t kNullDevice = makedev(1, 3);
    if (::mknod(mFolder.NativePath("things/device").c_str(), S_IFCHR | S_IRUSR | S_IWUSR, kNullDevice) == 0)
        names.emplace_back("device");

    for (const std::string& name : names) {
        const std::string thing = "things/" + name;
        const fs::file_type type = fs::symlink_status(mFolder.NativePath(thing)).type();
        for (const UTF16String& path : {mFolder.Path(thing), mFolder.MakeLink("to " + name, thing)}) {
            SCOPED_TRACE(vyrcore::ToUTF8(path));
            const std::error_code error = File(path).ReplaceContents("<settings/>");
            EXPECT_TRUE(error);
            EXPECT_EQ(error == std::errc::is_a_directory, name == "folder") << error.message();
            EXPECT_EQ(fs::symlink_status(mFolder.NativePath(thing)).type(), type);
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder.NativePath("things")), fs::directory_iterator()),
              std::ssize(names));
    ::close(socket);
}

TEST_F(FilesTest, AWriteThatFailsHalfwayLeavesTheOldFileAndNoLitter)
{
    const File file(mFolder.WriteFile("saved", "old"));

    rlimit usual{};
    ::getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit fullDisk{8, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &fullDisk);
    const std::error_code error = file.ReplaceContents("more than there is room for");
    ::setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(file.ReadAll(), "old");
    EXPECT_EQ(List(EntryDetail::Kind).size(), 1U);
}

TEST(Dir, WalkingUpwardsAlwaysEnds)
{
    const auto walk = [](UTF16String path) {
        std::vector<UTF16String> parents;
        for (Dir folder(std::move(path)); !folder.IsTopLevelDir(); parents.push_back(folder.FullPath()))
            folder = folder.Parent();
        return parents;
    };
    EXPECT_THAT(walk(u"/a//b/c/"), ElementsAre(u"/a//b", u"/a", u"/"));
    EXPECT_THAT(walk(u"a/b"), ElementsAre(u"a"));
    EXPECT_THAT(walk(u""), ElementsAre());
}

} // namespace
