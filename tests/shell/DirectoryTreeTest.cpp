/*
 * Drives the panel's directory tree with clicks, keys and change notices, then compares its rows,
 * the selected place, the current directory and the requests and watches that the providers
 * recorded. mDrives answers for root lists such as the drives and the network, while mProvider
 * serves folders that a test scripts. Tests that depend on the order of answers hold a kind of
 * read first, cause the reads, then release the replies one at a time. Settling the panel between
 * steps matters, because replies and the rows made from them arrive after the call that asked for
 * them.
 */
#include "shell/ShellFixture.h"

#include <KRB/Paths.h>
#include <KTCL/Client.h>
#include <TXV/Messages.h>

namespace support {
namespace {

using namespace vyrmediabrowser;
using namespace testing;
using KRB::StationUtils::BroadcastMessage;

class DirectoryTreeTest : public ShellTest
{
protected:
    // Looks at mProvider's log alone and compares whole paths, so reads that went to mDrives don't
    // count; the capsules test counts those itself.
    std::ptrdiff_t CountRequests(Read read, const UTF16String& path) const
    {
        return std::ranges::count(mProvider.GetRequests(read), path, &ScriptedProvider::Request::mPath);
    }

    // Asks the panel for the list instead of walking the rows, so a root needn't be open for its
    // names to be checked.
    Names NamesBelowRoot(const UTF16String& root) const
    {
        ContainerChain containers;
        mPanel->GetDirectoryNameList(root, containers);
        Names names;
        for (const auto& container : containers)
            names.push_back(container.mName);
        return names;
    }

    // Settles before it returns, so callers can compare at once. If the test holds a kind of read,
    // that reply is still outstanding on return.
    void AnnounceChange(const UTF16String& path)
    {
        ScriptedProvider::AnnounceChange(path);
        SettlePanel();
    }
};

// Roots

TEST_F(DirectoryTreeTest, RootsStandInTheirOrderAndFollowTheDrivesAndTheServers)
{
    mConfiguration.mShowCloudSyncList = true;
    // The server list starts out empty, and an empty list makes no row: the names expected below
    // have no server root among them.
    mProvider.SetItems(PVD::kKTServerListPath, {});
    Start();
    // Clicks each root and notes the place it leads to, which checks the order of the rows and
    // that each can be selected.
    const auto rootNames = [&] {
        Names names;
        for (const auto& row : RootRows()) {
            ClickRow(row);
            names.push_back(Where());
        }
        return names;
    };
    EXPECT_THAT(rootNames(), ElementsAre(u"Favorites", u"Local Drives", u"Network Drives", u"Cloud Sync"));
    EXPECT_THAT(NamesBelowRoot(PVD::kVolumeListPath), ElementsAre(u"Drive")) << "an empty server list removes nothing";

    // The new list must be in place before the login is broadcast, since the message is what makes
    // the panel read the servers again.
    mProvider.SetItems(PVD::kKTServerListPath, {{u"s", Container(u"Studio", u"server://studio")}});
    BroadcastMessage(KTCL::GetStationID(), KTCL::KTLoginMessage());
    SettlePanel();
    EXPECT_THAT(NamesBelowRoot(PVD::kKTServerListPath), ElementsAre(u"Studio"));

    mProvider.SetItems(PVD::kKTServerListPath, {});
    BroadcastMessage(KTCL::GetStationID(), KTCL::KTLogoutMessage());
    // The keys give the order Renamed, card, nameless, but the rows are expected as card, Renamed:
    // names are sorted without regard to case, as a plain comparison of codes would put the
    // capital R first. The entry with an empty name gets no row.
    mDrives->SetItems(PVD::kVolumeListPath, {{u"1", Container(u"Renamed", mFolder.Path())},
                                             {u"2", Container(u"card", u"/card")},
                                             {u"3", Container(u"", u"/nameless")}});
    // Drops what the start and the login sent, so that the message found below must come from this
    // change of volumes.
    mMessages.Clear();
    BroadcastMessage(PVD::ProviderHost::sProviderHostStation, TXV::VolumeChangedMessage());
    SettlePanel();
    // Back to the four roots of the start, as the server root went when its list became empty at
    // the logout.
    EXPECT_THAT(RootRows(), SizeIs(4));
    EXPECT_THAT(NamesBelowRoot(PVD::kVolumeListPath), ElementsAre(u"card", u"Renamed"));
    EXPECT_THAT(mMessages.Get<MediaBrowserDirectoryVolumeUpdatedMessage>(),
                Contains(Field(&MediaBrowserDirectoryVolumeUpdatedMessage::mVolumePath, PVD::kVolumeListPath)));
}

TEST_F(DirectoryTreeTest, ARootThatFailsKeepsNobodyWaitingAndMakesNoRow)
{
    const auto day = mFolder.MakeFolder("day 1");
    // Must come before the panel is shown, or the first reads of the root lists would be answered
    // before the test can take them.
    mDrives->Hold(Read::Containers);
    ShowPanel();
    // No root has been read yet, so true means here that the request was accepted, not that the
    // folder is selected.
    ASSERT_TRUE(mPanel->SelectItemByPath(day, /*collapseOthers=*/false));
    mDrives->TakeHeld(Read::Containers, PVD::kVolumeListPath).Release();
    const auto network = mDrives->TakeHeld(Read::Containers, PVD::kNetworkVolumeListPath);
    SettlePanel();
    // The drive that holds the folder is known by now, yet nothing is opened while the network
    // list is outstanding.
    EXPECT_EQ(mPanel->GetCurrentDirPath(), u"");

    // A failure has to count as an answer, otherwise the waiting folder would never open.
    network.Fail();
    WaitForContainer(day);
    // The network root, which stands third after a normal start, gets no row when its read fails.
    EXPECT_THAT(RootRows(), SizeIs(2));
}

TEST_F(DirectoryTreeTest, AFolderThatIsAskedForAtOnceWaitsForTheDrivesWhateverElseIsAnsweredFirst)
{
    const auto day = mFolder.MakeFolder("day 1");
    mDrives->Hold(Read::Containers);
    ShowPanel();
    ASSERT_TRUE(mPanel->SelectItemByPath(day, /*collapseOthers=*/false));
    // Taking the drives' reply out first keeps it back when the next line releases the others.
    const auto drives = mDrives->TakeHeld(Read::Containers, PVD::kVolumeListPath);
    mDrives->ReleaseAll(Read::Containers);
    // The notice about the favorites makes one more event arrive ahead of the drives. Neither it
    // nor the other roots' replies may make the panel give up on the folder.
    BroadcastMessage(PVD::ProviderHost::sProviderHostStation, PVD::FavoritesChanged());
    SettlePanel();

    drives.Release();
    WaitForContainer(day);
}

TEST_F(DirectoryTreeTest, ASavedFolderWhoseDriveTurnsUpLateDoesNotTakeTheUserAway)
{
    Start();
    Open(mFolder.MakeFolder("a"));
    ClosePanel();
    // Changed while the panel is closed, so the next start finds a saved folder but no drive that
    // contains it.
    mDrives->SetItems(PVD::kVolumeListPath, {{u"card", Container(u"Card", u"/card")}});
    Start();
    // This click is what the late drive must respect: from here on the saved folder no longer has
    // a claim to the selection.
    ClickRow(RootRows().front());
    ASSERT_EQ(Where(), u"Favorites");

    mDrives->SetItems(PVD::kVolumeListPath, {{u"drive", Container(u"Drive", mFolder.Path())}});
    BroadcastMessage(PVD::ProviderHost::sProviderHostStation, TXV::VolumeChangedMessage());
    SettlePanel();
    EXPECT_EQ(Where(), u"Favorites");
}

TEST_F(DirectoryTreeTest, LibraryItemsStandBesideTheDrivesWhenTheReplyHasAProvider)
{
    mConfiguration.mShowLibraryItemsInVolumeList = true;
    // Music joins the drives. Twin, which comes under the key "drive", must not appear, and Drive
    // keeps its row.
    mDrives->SetLibraryItems({{u"music", Container(u"Music", u"/music")}, {u"drive", Container(u"Twin", u"/twin")}});
    Start();
    EXPECT_THAT(NamesBelowRoot(PVD::kVolumeListPath), ElementsAre(u"Drive", u"Music"));

    // A reply sent by hand that names the volume list in its request data. It replaces the whole
    // list, Music included, so USB alone remains.
    PVD::GetDefaultContentMessage reply;
    reply.mItems = boost::make_shared<PVD::ItemMap>(PVD::ItemMap{{u"usb", Container(u"USB", u"/usb")}});
    reply.mRequestData =
        boost::make_shared<PVD::DefaultContentRequestData>(PVD::kVolumeListPath, TypeErasedValue(), u"", false);
    // The names are compared without settling, so the panel has to take the reply during the
    // broadcast itself.
    BroadcastMessage(mPanel->GetMediaBrowserDirectoryViewStationID(), reply);
    EXPECT_THAT(NamesBelowRoot(PVD::kVolumeListPath), ElementsAre(u"USB"));
}

// Opening and selecting

TEST_F(DirectoryTreeTest, RowsOpenLazilyByPointerAndKeysInTheOrderOfTheirNames)
{
    // Made out of order and with mixed case: the rows must come as a, b, C, where a comparison of
    // codes would put C first. The folder with a leading dot gets no row, which leaves three.
    for (const auto* name : {"b/inner", "C", "a", ".hidden"})
        mFolder.MakeFolder(name);
    Start();
    EXPECT_FALSE(DriveRow()->HasChild());
    ClickTriangle(DriveRow());
    const auto rows = DriveRow()->GetChildRows();
    ASSERT_THAT(rows, SizeIs(3));
    // HasCustomChild tells whether a row can be opened before its children are loaded: a is empty,
    // b contains inner.
    EXPECT_FALSE(rows[0]->HasCustomChild());
    EXPECT_TRUE(rows[1]->HasCustomChild());
    // The triangle opens a row without selecting it, so there is still no current directory.
    EXPECT_EQ(mPanel->GetCurrentDirPath(), u"");

    ClickRow(rows[0]);
    // Starts on a. Right opens b but stays on it, so the next Down enters inner. Left closes b
    // again, so the last Down passes over inner and reaches C.
    const std::pair<KeyboardCode, const char16_t*> steps[] = {
        {KeyboardCode::Down, u"b"}, {KeyboardCode::Right, u"b"}, {KeyboardCode::Down, u"b > inner"},
        {KeyboardCode::Up, u"b"},   {KeyboardCode::Left, u"b"},  {KeyboardCode::Down, u"C"}};
    for (const auto& [key, place] : steps) {
        PressKey(key);
        SettlePanel();
        EXPECT_EQ(Where(), UTF16String(u"Local Drives > Drive > ") + place);
    }
    EXPECT_EQ(mPanel->GetCurrentDirPath(), mFolder.Path("C"));
}

TEST_F(DirectoryTreeTest, EachWayOfSelectingAFolderAsksForItsContentOnce)
{
    const auto drive = Serve("", {u"a/", u"b/"});
    const auto a = Serve("a", {u"inner/"});
    const auto inner = Serve("a/inner", {});
    const auto b = Serve("b", {});
    Start();
    SwitchTo(MediaBrowserViewType_List);
    Open(a);
    DoubleClick(SpotOfListRow(0));
    WaitForContainer(inner);
    // Row 1 is b. The second click on the selected row must not cause a read, which is why b
    // stands once in the list below.
    ClickRow(DriveRow()->GetChildRows().at(1));
    ClickRow(DriveRow()->GetChildRows().at(1));
    Click(Button(u"Back"));
    WaitForContainer(inner);

    Names requested;
    for (const auto& request : mProvider.GetRequests(Read::Content))
        requested.push_back(request.mPath);
    // Inner stands twice because going back to it reads its content anew; the rows of the tree are
    // not read again for that.
    EXPECT_THAT(requested, ElementsAre(a, inner, b, inner));
    EXPECT_EQ(CountRequests(Read::Containers, drive), 1);
    EXPECT_EQ(CountRequests(Read::Containers, a), 1);
}

// An empty folder has no child rows to show that it was read, so the count of requests is what
// tells a finished read from a repeated one.
TEST_F(DirectoryTreeTest, AnEmptyFolderThatIsOpenedOrChangesIsNotAskedForAgainAndAgain)
{
    const auto drive = Serve("", {});
    Start();
    ClickRow(DriveRow());
    PressKey(KeyboardCode::Right);
    SettlePanel();
    EXPECT_EQ(CountRequests(Read::Containers, drive), 1);

    PressKey(KeyboardCode::Left);
    AnnounceChange(drive);
    // An upper bound instead of an exact count: closing the row and the change may cost two more
    // reads, but an empty answer mustn't start another round.
    EXPECT_LE(CountRequests(Read::Containers, drive), 3);
}

// Two replies concern a row: the list of its children, and the word on whether it has any. The
// chain to c needs the row of a open, so both orders are played through.
TEST_F(DirectoryTreeTest, AChainOpensWhetherARowsChildrenOrWordOfThemComeFirst)
{
    Serve("", {u"a/"});
    const auto a = Serve("a", {u"b/"});
    Serve("a/b", {u"c/"});
    const auto c = Serve("a/b/c", {});
    // Without this the second pass could reach c by restoring what the first one left, and not by
    // opening the chain.
    mConfiguration.mRestoreSavedContainer = false;

    for (const bool childrenFirst : {true, false}) {
        SCOPED_TRACE(childrenFirst);
        mProvider.Hold(Read::HasContainers);
        mProvider.Hold(Read::Containers);
        ShowPanel();
        ASSERT_TRUE(mPanel->SelectItemByPath(c, /*collapseOthers=*/false));
        mProvider.TakeHeld(Read::Containers, mFolder.Path()).Release();
        // Both replies for a are taken before either is released, so that the loop alone decides
        // their order.
        const auto children = mProvider.TakeHeld(Read::Containers, a);
        const auto word = mProvider.TakeHeld(Read::HasContainers, a);
        for (const auto* reply : {childrenFirst ? &children : &word, childrenFirst ? &word : &children}) {
            reply->Release();
            SettlePanel();
        }
        mProvider.ReleaseAll(Read::Containers);
        SettlePanel();
        mProvider.ReleaseAll(Read::HasContainers);
        SettlePanel();
        EXPECT_EQ(Where(), u"Local Drives > Drive > a > b > c");
        // Being selected isn't enough: the tree must also have scrolled the row into view.
        EXPECT_TRUE(Tree().IsRowVisible(SelectedRow()));
    }
}

TEST_F(DirectoryTreeTest, SelectingARowGivesUpTheChainThatWasBeingOpened)
{
    Serve("", {u"a/"});
    const auto a = Serve("a", {});
    Start();
    mProvider.Hold(Read::Containers);
    ASSERT_TRUE(mPanel->SelectItemByPath(a, /*collapseOthers=*/false));
    const auto reply = mProvider.TakeHeld(Read::Containers);
    // Clicked while the children of the drive are still outstanding. The reply that follows would
    // have let the chain go on to a, and must no longer do so.
    ClickRow(FavoritesRow());
    reply.Release();
    SettlePanel();
    EXPECT_EQ(Where(), u"Favorites");
}

TEST_F(DirectoryTreeTest, CollapsingTheOtherBranchesLeavesThemClosedAndUnwatched)
{
    const auto drive = Serve("", {u"a/", u"b/"});
    const auto a = Serve("a", {u"inner/"});
    const auto b = Serve("b", {});
    Serve("a/inner", {u"deep/"});
    Start();
    // Opens the whole chain a, inner, deep, so that more than one open level has to be closed
    // below.
    Open(Serve("a/inner/deep", {}));

    ASSERT_TRUE(mPanel->SelectItemByPath(b, /*collapseOthers=*/true));
    WaitForContainer(b);
    const auto row = DriveRow()->GetChildRows().at(0);
    // The closed row has given up its child rows, yet still knows that it can be opened. The
    // single request for a shows that this knowledge didn't cost another read.
    EXPECT_FALSE(row->IsOpen());
    EXPECT_FALSE(row->HasChild());
    EXPECT_TRUE(row->HasCustomChild());
    EXPECT_EQ(CountRequests(Read::Containers, a), 1);
    // The watches on a and the folders below it have ended; what remains is the open drive and the
    // selected b.
    EXPECT_THAT(mProvider.GetMonitoredPaths(), ElementsAre(drive, b));
}

TEST_F(DirectoryTreeTest, TheContextMenuSelectsItsRowAndTheCommandsTakeTheSelectedFolder)
{
    const auto a = mFolder.MakeFolder("a");
    const auto b = mFolder.MakeFolder("b");
    Start();
    Open(a);
    // Folder a is selected at this point, so the favorite can be b only if the right click moved
    // the selection before the command ran.
    const auto rowB = DriveRow()->GetChildRows().at(1);
    PickFromMenu([&] { RightClick(SpotOfRow(Tree(), rowB)); }, u"Add to Favorites");
    WaitForContainer(b);
    EXPECT_THAT(NamesBelowRoot(PVD::kFavoritesListPath), ElementsAre(u"b"));

    // Gives the tree the keyboard focus, because the commands take their paths from the part that
    // has it.
    mPanel->OnSelectDirectoryList();
    EXPECT_TRUE(mPanel->OnImportFromBrowser());
    EXPECT_THAT(mMenuHandler->mCommands, ElementsAre(Pair(kMenuItemID_Import, ElementsAre(b))));
    EXPECT_TRUE(mPanel->OnModifyFavorites(PVD::kMenuItemID_RemoveFromFavorites));
    SettlePanel();
    EXPECT_THAT(NamesBelowRoot(PVD::kFavoritesListPath), IsEmpty());
}

// Changes

TEST_F(DirectoryTreeTest, AnOpenRowFollowsTheDiskAndTheSelectionMovesUpFromAFolderThatHasGone)
{
    // Uses real folders, so the notices come from the disk at their own time, which is why the
    // test waits for a state instead of settling.
    mFolder.MakeFolder("a/gone/deep");
    Start();
    Open(mFolder.Path("a/gone/deep"));
    const auto a = DriveRow()->GetChildRows().at(0);

    // Removes the parent of the selected folder. The selection has to pass over gone as well and
    // stop at a, the nearest folder that is left.
    mFolder.Remove("a/gone");
    WaitForContainer(mFolder.Path("a"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !a->HasChild(); }));
    EXPECT_EQ(SelectedRow(), a);

    // Moves the selection away, so that a is watched merely as an open row when the new folder
    // appears.
    ClickRow(FavoritesRow());
    mFolder.MakeFolder("a/new");
    EXPECT_TRUE(ProcessEventsUntil([&] { return a->HasChild(); })) << "a lost child doesn't end the parent's watch";
}

TEST_F(DirectoryTreeTest, TheContainerClosesWhenItsRowGoesAndThereIsNoOtherToMoveTo)
{
    // The folder itself stays on disk below the drive, but the panel doesn't jump to that branch
    // when the favorite goes: it ends up with no container.
    SetFavorites({mFolder.MakeFolder("a")});
    Start();
    ClickRow(FavoritesRow()->GetChildRows().at(0));
    SetFavorites({});
    WaitForContainer({});
}

TEST_F(DirectoryTreeTest, TheCapsulesRowFollowsItsFolderAndTheProvidersNewVersions)
{
    mConfiguration.mShowLocalCapsulesList = true;
    const auto folder = mFolder.MakeFolder("capsules");
    KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kCapsules, folder);
    mDrives->SetItems(PVD::kLocalCapsulesPath, {{u"title", Container(u"Title", u"/title")}});
    Start();
    // Counts in mDrives' log, since the capsules list is a root that mDrives answers for and
    // CountRequests looks elsewhere.
    const auto reads = [&] {
        return std::ranges::count(mDrives->GetRequests(Read::Containers), PVD::kLocalCapsulesPath,
                                  &ScriptedProvider::Request::mPath);
    };
    // Taken as a base because the number of reads that a start needs isn't the point; the checks
    // below count the reads added to it.
    const auto atStart = reads();
    EXPECT_THAT(NamesBelowRoot(PVD::kLocalCapsulesPath), ElementsAre(u"Title"));

    // The change is announced for the registered folder, not for the path of the row, so a read
    // proves that the panel links the two.
    AnnounceChange(folder);
    EXPECT_EQ(reads(), atStart + 1) << "the registry's folder stands for the row";
    ScriptedProvider::AnnounceVersion(PVD::kLocalCapsulesPath, TypeErasedValue(7));
    SettlePanel();
    EXPECT_EQ(reads(), atStart + 1) << "a version of a state that the panel doesn't hold";
    // The panel holds no provider state for a root container.
    ScriptedProvider::AnnounceVersion(PVD::kLocalCapsulesPath, TypeErasedValue());
    SettlePanel();
    EXPECT_EQ(reads(), atStart + 2);
    // The registration was made outside the panel and doesn't end with it, so it is taken back for
    // the tests that follow.
    KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kCapsules, u"");
}

// A host may destroy the panel from inside the notice of a selection, while the click or the
// reveal that caused it is still running. The panel must come through that without touching what
// has gone.
TEST_F(DirectoryTreeTest, TheHostMayCloseThePanelWhenItHearsOfTheSelection)
{
    mConfiguration.mRestoreSavedContainer = false;
    mFolder.MakeFolder("a");
    mFolder.MakeFolder("b/inner");
    // Looks the row up when the action runs, not when the table is built, because each pass starts
    // a new panel with new rows.
    const auto clickRow = [&](std::size_t index) {
        return [this, index] { Click(SpotOfRow(Tree(), DriveRow()->GetChildRows().at(index))); };
    };
    const struct
    {
        const char* mName;
        std::optional<std::size_t> mSelectedBefore;
        std::function<void()> mSelect;
    } cases[] = {
        {"a first click", std::nullopt, clickRow(0)},
        {"a click that moves the selection", 0, clickRow(1)},
        {"a folder that the tree reveals itself", 0,
         [&] { ASSERT_TRUE(mPanel->SelectItemByPath(mFolder.Path("b/inner"), /*collapseOthers=*/false)); }},
    };
    for (const auto& [name, selectedBefore, select] : cases) {
        SCOPED_TRACE(name);
        Start();
        ClickTriangle(DriveRow());
        // The earlier selection is made before the host listens, or the panel would be closed
        // ahead of the action under test.
        if (selectedBefore)
            ClickRow(DriveRow()->GetChildRows().at(*selectedBefore));
        ClosingHost host([&] { ClosePanel(); });
        KRB::StationUtils::AddListener(mPanel->GetStationID(), &host);
        select();
        SettlePanel();
        EXPECT_FALSE(mPanel);
    }
}

TEST_F(DirectoryTreeTest, OpenRowsAreWatchedWhileThePanelIsVisibleAndNoWatchIsLeftBehind)
{
    const auto drive = Serve("", {u"a/", u"b/"});
    const auto a = Serve("a", {u"inner/"});
    Start();
    ClickTriangle(DriveRow());
    ClickTriangle(DriveRow()->GetChildRows().at(0));
    EXPECT_THAT(mProvider.GetMonitoredPaths(), ElementsAre(drive, a));

    mPanel->OnVisibilityChanged(false);
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());
    // Changed without a notice while nothing is watched. The second row found after the panel is
    // shown again proves that it reads its open rows anew.
    Serve("a", {u"inner/", u"new/"});
    mPanel->OnVisibilityChanged(true);
    SettlePanel();
    EXPECT_THAT(mProvider.GetMonitoredPaths(), ElementsAre(drive, a));
    EXPECT_EQ(DriveRow()->GetChildRows().at(0)->CountChildRows(), 2u);

    // The one that began a watch ends it, although another now serves the folder.
    mProvider.SetItems(a, {}, PVD::Suitability::None);
    AnnounceChange(a);
    EXPECT_THAT(mProvider.GetMonitoredPaths(), ElementsAre(drive));

    Serve("a", {u"inner/"});
    AnnounceChange(a);
    // Takes the row of a away altogether, after its folder had come back, so no watch on a may
    // outlast its row.
    Serve("", {u"b/"});
    AnnounceChange(drive);
    EXPECT_THAT(mProvider.GetMonitoredPaths(), ElementsAre(drive));

    ClosePanel();
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());
}

TEST_F(DirectoryTreeTest, ARowThatWasClosedCatchesUpWhenItIsOpenedButALateReplyDoesNotOpenIt)
{
    Serve("", {u"a/"});
    Start();
    ClickTriangle(DriveRow());
    ClickTriangle(DriveRow());
    // Changed without a notice while the row is closed: the two rows counted below can only come
    // from a read at the next opening.
    Serve("", {u"a/", u"b/"});
    ClickTriangle(DriveRow());
    EXPECT_EQ(DriveRow()->CountChildRows(), 2u);

    ClickTriangle(DriveRow());
    mProvider.Hold(Read::Containers);
    // Opens the row, which asks for its children, and the next click closes it before they come.
    // The reply may neither open the row again nor start a watch.
    ClickTriangle(DriveRow());
    ClickTriangle(DriveRow());
    mProvider.TakeHeld(Read::Containers).Release();
    SettlePanel();
    EXPECT_FALSE(DriveRow()->IsOpen());
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());
}

TEST_F(DirectoryTreeTest, AFolderThatTheContentShowsBeforeTheTreeDoesCanBeOpened)
{
    Serve("", {u"a/"});
    Start();
    SwitchTo(MediaBrowserViewType_List);
    ClickTriangle(DriveRow());
    // Deliberately not announced. The content is read after this and lists new, while the open
    // drive still has just the row of a.
    Serve("", {u"a/", u"new/"});
    const auto made = Serve("new", {});
    ClickRow(DriveRow());

    // Row 1 of the list is new, for which the tree has no row yet; it has to find one before it
    // can open the folder.
    DoubleClick(SpotOfListRow(1));
    SettlePanel();
    EXPECT_EQ(mPanel->GetCurrentDirPath(), made);
}

TEST_F(DirectoryTreeTest, ALateRefreshDoesNotTakeTheSelectionBack)
{
    const auto drive = Serve("", {u"a/", u"b/"});
    const auto b = Serve("b", {});
    Start();
    Open(Serve("a", {}));
    mProvider.Hold(Read::Containers);
    // This refresh begins while a is selected and is held. If it put back the selection it began
    // with, it would undo the click on b that follows.
    AnnounceChange(drive);
    ClickRow(DriveRow()->GetChildRows().at(1));
    mProvider.TakeHeld(Read::Containers, drive).Release();
    SettlePanel();
    EXPECT_EQ(mPanel->GetCurrentDirPath(), b);
}

TEST_F(DirectoryTreeTest, OnlyTheEndOfItsRowAbortsARequestForAnIconAndLateRepliesForItChangeNothing)
{
    const auto drive = Serve("", {u"a/", u"b/"});
    const auto a = Serve("a", {u"inner/"});
    const auto b = Serve("b", {});
    Start();
    mProvider.Hold(Read::Thumbnail);
    mProvider.Hold(Read::HasContainers);
    ClickTriangle(DriveRow());
    // Taken without a path, the held requests come in the order they were made, first for the icon
    // of a, then of b.
    const auto iconA = mProvider.TakeHeld(Read::Thumbnail);
    const auto iconB = mProvider.TakeHeld(Read::Thumbnail);
    const auto rowA = DriveRow()->GetChildRows().at(0);
    EXPECT_FALSE(iconA.IsAborted());

    // Replaces a by c and keeps b. Only the row of a ends, so the icon of b must still be on its
    // way.
    Serve("", {u"b/", u"c/"});
    AnnounceChange(drive);
    EXPECT_TRUE(iconA.IsAborted());
    EXPECT_FALSE(iconB.IsAborted());
    // The test still holds the removed row, so it can see that the late word about a, which has a
    // subfolder, no longer reaches it.
    mProvider.TakeHeld(Read::HasContainers, a).Release();
    SettlePanel();
    EXPECT_FALSE(rowA->HasCustomChild());

    const auto wordB = mProvider.TakeHeld(Read::HasContainers, b);
    ClosePanel();
    EXPECT_TRUE(iconB.IsAborted());
    EXPECT_TRUE(wordB.IsAborted());
}

// A folder with several rows

TEST_F(DirectoryTreeTest, BrowsingStaysOnItsBranchAndAChangeReachesEachOpenRowOfAFolder)
{
    Serve("", {u"a/"});
    const auto a = Serve("a", {u"inner/"});
    Start();
    SwitchTo(MediaBrowserViewType_List);
    Open(Serve("a/inner", {}));
    // The row of a below the drive. Once a is a favorite too, the same path has a second row below
    // Favorites.
    const auto underDrive = SelectedRow()->GetParentRow();
    SetFavorites({a});
    SettlePanel();
    const auto favorite = FavoritesRow()->GetChildRows().at(0);

    for (const auto& [row, place] :
         {std::pair(favorite, u"Favorites > a > inner"), std::pair(underDrive, u"Local Drives > Drive > a > inner")}) {
        // Both rows show the same content, so the place after the double click depends on the
        // branch that was selected, not on the path.
        ClickRow(row);
        DoubleClick(SpotOfListRow(0));
        SettlePanel();
        EXPECT_EQ(Where(), place);
    }

    Serve("a", {u"inner/", u"new/"});
    AnnounceChange(a);
    // One notice for the path has to reach both rows, and the selection stays on the branch used
    // last.
    EXPECT_EQ(favorite->CountChildRows(), 2u);
    EXPECT_EQ(underDrive->CountChildRows(), 2u);
    EXPECT_EQ(Where(), u"Local Drives > Drive > a > inner");
}

TEST_F(DirectoryTreeTest, BackAndForwardRetraceTheStepsAcrossFavorites)
{
    const auto a = mFolder.MakeFolder("a");
    mFolder.MakeFolder("b");
    SetFavorites({a});
    Start();
    ClickTriangle(DriveRow());
    for (const auto& row :
         {DriveRow()->GetChildRows().at(0), DriveRow()->GetChildRows().at(1), FavoritesRow()->GetChildRows().at(0)})
        ClickRow(row);
    // Closes the drive, so that Back has to open it again to reach b and a.
    ClickTriangle(DriveRow());

    // The first and the last step taken share the path of a but not the branch. Two steps back
    // must lead to the row below the drive, which a history of bare paths couldn't tell from the
    // favorite.
    const std::pair<const char16_t*, const char16_t*> steps[] = {{u"Back", u"Local Drives > Drive > b"},
                                                                 {u"Back", u"Local Drives > Drive > a"},
                                                                 {u"Forward", u"Local Drives > Drive > b"},
                                                                 {u"Forward", u"Favorites > a"}};
    for (const auto& [button, place] : steps) {
        Click(Button(button));
        SettlePanel();
        EXPECT_EQ(Where(), place);
    }
}

// The saved container

TEST_F(DirectoryTreeTest, TheSavedContainerIsReopenedOnItsBranchUnlessTheHostWantsAnother)
{
    // A quote, a byte that isn't valid UTF-8, a line break and a backslash: characters that a
    // saved text form has to escape or carry over for the path to return unchanged.
    const auto odd = mFolder.MakeFolder("a/\"odd\" \xff\n\\");
    const auto b = mFolder.MakeFolder("b");
    SetFavorites({mFolder.Path("a")});
    Start();
    Open(odd);
    const auto place = Where();
    EXPECT_TRUE(place.starts_with(u"Favorites > a > "));

    // Starts once without restoring. The saved place must survive that, since the start after it
    // is expected to find it.
    mConfiguration.mRestoreSavedContainer = false;
    ReopenPanel();
    EXPECT_EQ(Where(), u"");
    mConfiguration.mRestoreSavedContainer = true;
    ReopenPanel();
    EXPECT_EQ(Where(), place);
    EXPECT_EQ(mPanel->GetCurrentDirPath(), odd);

    // Asks for b before the start has settled, so the request competes with the saved container
    // and has to win.
    ShowPanel();
    Open(b);
    EXPECT_EQ(Where(), u"Local Drives > Drive > b");
}

TEST_F(DirectoryTreeTest, ADamagedSavedContainerCountsAsAbsent)
{
    const auto a = mFolder.MakeFolder("a");
    // Texts cut short, of the wrong outer type, with a wrong or absent member, null, and a byte
    // that isn't UTF-8. None may keep the panel from starting without a container.
    for (const char* text : {"[{\"mPath\":", "{}", "[1]", "[{\"mPath\":7}]", "[{}]", "null", "\xff"}) {
        SCOPED_TRACE(text);
        // Closes first, so that the text is in place before the panel that is to read it exists.
        ClosePanel();
        const auto properties = HSK::GetBackend().Query<HSK::IProperties>();
        properties->SetValue(ImmutableString("mediabrowser.container.current"), UTF8String(text),
                             HSK::Persistence::Session);
        Start();
        EXPECT_EQ(Where(), u"");
        // Shows that the panel still works after the damaged text, and leaves a valid container
        // for the next text to replace.
        Open(a);
    }
}

TEST_F(DirectoryTreeTest, TenThousandSubFoldersOpenAndKeepTheirRowsThroughAChange)
{
    constexpr int kCount = 10'000;
    Names names;
    // Runs from 10000 to 19999, so the names have equal lengths and sort as their numbers do;
    // 19999 is the last row.
    for (int number = kCount; number < 2 * kCount; ++number)
        names.push_back(vyrcore::ToDecimalString(number) + u"/");
    const auto drive = Serve("", names);
    const auto last = Serve("19999", {});
    Start();
    Open(last);
    const auto row = SelectedRow();
    EXPECT_EQ(DriveRow()->CountChildRows(), kCount);
    EXPECT_TRUE(Tree().IsRowVisible(row));

    // Drops 10000 to 14999 and keeps the upper half, so the selected row moves from the
    // ten-thousandth place to the five-thousandth.
    names.erase(names.begin(), names.begin() + kCount / 2);
    Serve("", names);
    AnnounceChange(drive);
    EXPECT_EQ(DriveRow()->CountChildRows(), kCount / 2);
    // The same row object must remain, not a new one for the same folder, and the folder's content
    // must not be read a second time.
    EXPECT_EQ(SelectedRow(), row);
    EXPECT_EQ(CountRequests(Read::Content, last), 1);
}

} // namespace
} // namespace support
