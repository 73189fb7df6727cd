/*
 * Checks when the directory provider announces a changed folder, using real files in temporary
 * folders. Tests place watches through Watch and Unwatch, which keep a matching record, and read
 * the announcements from a recorder on the directory change station. Silence cannot be waited for,
 * so it is shown by causing notices elsewhere and finding no others among them. The timing of
 * notices is tested apart, by feeding a NoticeSchedule made-up times, without files or waiting.
 */
#include "NoticeSchedule.h"
#include "ProviderTest.h"
#include "support/ScriptedProvider.h"

#include <KRB/Paths.h>
#include <TXV/Messages.h>

#include <filesystem>

namespace PVD {
namespace {

using namespace std::chrono_literals;
using namespace testing;

class WatchingTest : public ProviderTest
{
protected:
    // Runs before the base's members are destroyed, so remaining watches stop while mFolder still
    // exists. A path watched twice is in the set twice and is stopped twice.
    ~WatchingTest() override
    {
        for (const UTF16String& path : mWatched)
            Directory()->StopMonitoringPath(path, {});
    }

    void Watch(const UTF16String& path)
    {
        Directory()->MonitorPath(path, {});
        mWatched.insert(path);
    }

    void Unwatch(const UTF16String& path)
    {
        Directory()->StopMonitoringPath(path, {});
        // extract takes out one entry, where erase with a key would drop all equal ones and leave
        // the destructor with too few watches to stop.
        mWatched.extract(path);
    }

    /// The paths announced since the last call, once there are at least so many.
    std::vector<UTF16String> Notices(std::size_t count = 1)
    {
        // The count is a minimum. Whatever else has arrived by then is returned too, so an exact
        // match on the result also catches extra notices.
        mNotices.WaitFor<TXV::DirectoryChangedMessage>(count);
        std::vector<UTF16String> paths;
        for (const auto& notice : mNotices.Get<TXV::DirectoryChangedMessage>())
            paths.push_back(notice.mPath);
        mNotices.Clear();
        return paths;
    }

    /// Waits for the notices of a folder of its own. It takes two to outlast the pause between another folder's.
    void ExpectNoNotice()
    {
        const support::TemporaryFolder marker;
        Watch(marker.Path());
        for (const char* name : {"first", "second"}) {
            marker.MakeFolder(name);
            // A stray notice of another folder would be in the same list and fail the match.
            // Waiting in each round keeps the two changes from merging into one notice.
            EXPECT_THAT(Notices(), ElementsAre(marker.Path()));
        }
        // The loss of a watched folder is announced too, so the watch ends before the marker is
        // deleted at the end of the scope.
        Unwatch(marker.Path());
    }

private:
    std::multiset<UTF16String> mWatched;
    support::MessageRecorder mNotices{KRB::kStation_DirectoryChange};
};

TEST_F(WatchingTest, AFileAppearsInAListedFolder)
{
    // The byte 0xFF never occurs in UTF-8, so the name also has to survive the way to UTF-16 and
    // back.
    const UTF16String folder = mFolder.MakeFolder("bad\xff");
    mFolder.WriteFile("bad\xff/a.mov");
    EXPECT_THAT(Keys(ContentOf(folder)), ElementsAre(u"a.mov"));
    ASSERT_TRUE(Directory()->ShouldMonitorPath(folder));
    Watch(folder);

    // Several changes to one file, for which one notice is expected. A late second one would
    // surface in ExpectNoNotice below.
    mFolder.WriteFile("bad\xff/b.mov", "made, written and closed");
    EXPECT_THAT(Notices(), ElementsAre(folder));
    EXPECT_THAT(Keys(ContentOf(folder)), ElementsAre(u"a.mov", u"b.mov"));

    mFolder.WriteFile("bad\xff/.hidden");
    ExpectNoNotice();
}

TEST_F(WatchingTest, WatchesAreCountedForEachPathOfAFolder)
{
    const UTF16String folder = mFolder.MakeFolder("folder");
    const UTF16String link = mFolder.MakeLink("link", "folder");
    Watch(folder);
    Watch(folder);
    Watch(link);
    // Leaves one watch on the folder's own path and one on the link, so the next change is
    // announced once under each.
    Unwatch(folder);
    mFolder.WriteFile("folder/a");
    EXPECT_THAT(Notices(2), UnorderedElementsAre(folder, link));

    Unwatch(folder);
    mFolder.WriteFile("folder/b");
    EXPECT_THAT(Notices(), ElementsAre(link));
    ExpectNoNotice();
}

TEST_F(WatchingTest, NoChangeIsLostBetweenListingAndWatchingOrAcrossARestart)
{
    ContentOf(mFolder.Path());
    mFolder.WriteFile("after the listing");
    // Shows that nothing is announced before the watch begins, so the next notice comes from Watch
    // comparing the folder with its last listing.
    ExpectNoNotice();
    Watch(mFolder.Path());
    EXPECT_THAT(Notices(), ElementsAre(mFolder.Path()));

    Unwatch(mFolder.Path());
    mFolder.WriteFile("in the gap");
    Watch(mFolder.Path());
    EXPECT_THAT(Notices(), ElementsAre(mFolder.Path()));

    // A change that the listing shows needs no notice.
    Unwatch(mFolder.Path());
    mFolder.WriteFile("while away");
    ExpectNoNotice();
    ContentOf(mFolder.Path());
    Watch(mFolder.Path());
    ExpectNoNotice();
}

TEST_F(WatchingTest, AFolderThatGoesIsAnnouncedAndItsSuccessorIsWatched)
{
    const UTF16String folder = mFolder.MakeFolder("folder");
    Watch(folder);
    std::filesystem::rename(mFolder.NativePath("folder"), mFolder.NativePath("renamed"));
    mFolder.MakeFolder("folder");
    EXPECT_THAT(Notices(), ElementsAre(folder));

    // The watch was placed on the folder that is now called "renamed". A notice for this removal
    // shows that it has moved to the successor without a new call.
    mFolder.Remove("folder");
    EXPECT_THAT(Notices(), ElementsAre(folder));
}

TEST_F(WatchingTest, RootContainersAreAnnouncedUnderTheirOwnPaths)
{
    using namespace KRB::DirectoryRegistry;
    RegisterDirectory(kCapsules, mFolder.Path());
    Watch(kLocalCapsulesPath);
    mFolder.WriteFile("title.kzcap");
    EXPECT_THAT(Notices(), ElementsAre(kLocalCapsulesPath));
    EXPECT_TRUE(Directory()->IsCurrentOrDescendentDirectory(mFolder.Path(), kLocalCapsulesPath));
    RegisterDirectory(kCapsules, u"");

    ContentOf(kFavoritesListPath);
    Watch(kFavoritesListPath);
    // No file changes here; the notice has to come from the change to the list itself.
    ProviderHost::ModifyFavorites({mFolder.Path()}, ProviderHost::FavoritesChange::Add);
    EXPECT_THAT(Notices(), ElementsAre(kFavoritesListPath));
}

TEST_F(WatchingTest, OnlyAProviderThatLooksBelowAFolderReloadsItForAChangeDownThere)
{
    EXPECT_TRUE(Directory()->IsCurrentOrDescendentDirectory(u"/a", u"/a"));
    EXPECT_FALSE(Directory()->IsCurrentOrDescendentDirectory(u"/a", u"/a/b"));

    const support::ScriptedProvider other;
    // The second path is the one that may lie below the first. Whole components count, so /ab is
    // not below /a, and a parent is not below its child.
    EXPECT_TRUE(other.GetWrapper()->IsCurrentOrDescendentDirectory(u"/a", u"/a/b"));
    EXPECT_TRUE(other.GetWrapper()->IsCurrentOrDescendentDirectory(u"/", u"/a"));
    EXPECT_FALSE(other.GetWrapper()->IsCurrentOrDescendentDirectory(u"/a", u"/ab"));
    EXPECT_FALSE(other.GetWrapper()->IsCurrentOrDescendentDirectory(u"/a/b", u"/a"));
}

/// The milliseconds, in the first minute, at which notices come when the folder changes at those that `changes` picks.
std::vector<int> SimulateNotices(const std::function<bool(int)>& changes)
{
    NoticeSchedule schedule;
    std::vector<int> notices;
    for (int time = 0; time < 60'000; ++time) {
        const auto now = NoticeSchedule::Clock::time_point(1h + time * 1ms);
        // The change is noted before the due time is read, so a notice covers a change in its own
        // millisecond and the next wait starts with a later one.
        if (changes(time))
            schedule.NoteChange(now);
        if (const auto due = schedule.GetDueTime(); due && *due <= now) {
            schedule.NoteNotice(now);
            notices.push_back(time);
        }
    }
    return notices;
}

TEST(NoticeScheduleTest, ABurstGivesOneNoticeAndARestlessFolderFewerAndFewer)
{
    // The last change is at 500, and 200 ms of quiet bring the notice at 700.
    EXPECT_THAT(SimulateNotices([](int time) { return time <= 500; }), ElementsAre(700));

    // The last change of the storm is announced, and a later one is as prompt as ever.
    EXPECT_THAT(SimulateNotices([](int time) { return time <= 25'000 || time == 40'000; }),
                ElementsAre(1000, 3001, 7002, 15'003, 23'004, 26'600, 40'200));

    // The 240 changes lie 250 ms apart, longer than the 200 that end a first burst, so a fixed
    // pause would let each have its own notice. At most half as many are accepted.
    EXPECT_THAT(SimulateNotices([](int time) { return time % 250 == 0; }), SizeIs(Le(120)));
}

} // namespace
} // namespace PVD
