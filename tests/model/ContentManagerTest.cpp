/*
 * Drives a content manager the way a panel does and checks what it shows, notifies, caches,
 * watches and saves. The scripted provider supplies the items and can hold its replies, so a test
 * decides when and in what order they arrive. Open returns once the content has come, while Settle
 * also lets thumbnail requests and folder monitoring finish. Most tests build each step on the
 * state left by the one before, so their lines cannot be reordered freely.
 */
#include "ContentFixture.h"

#include "model/SettingsFiles.h"

#include <vyrmediabrowser/Messages.h>

#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>
#include <PXZ/VideoFrames.h>

namespace vyrmediabrowser {
namespace {

using support::Settle;
using testing::ElementsAre;
using testing::IsEmpty;
using vyrcore::MakeCallback;
using Manager = MediaBrowserContentManager;

class ContentManagerTest : public ContentFixture
{
protected:
    // Each callback appends its word and a space to mLog, so one string shows both which
    // notifications came and in what order. The callbacks belong to the present manager; one made
    // later by MakeManager needs this call again.
    void LogNotifications()
    {
        const auto log = [this](const char* event) {
            return MakeCallback<void()>([this, event] { mLog += event + std::string(" "); });
        };
        mManager->SetClearContentCallback(log("clear"));
        mManager->SetStartGetContentProgressCallback(log("start"));
        mManager->SetEndGetContentProgressCallback(log("end"));
        mManager->SetUpdateProviderStateCallback(log("state"));
        mManager->SetInvalidateContentCallback(log("invalidate"));
        mManager->SetContentUpdatedCallback(log("updated"));
        mManager->SetProviderChangedCallback(MakeCallback<Manager::ProviderChangedSignature>(
            [this](const auto& from, const auto& to) { mLog += vyrcore::ToUTF8(from + u">" + to + u" "); }));
    }

    /// What was notified since the last call, once everything has come to rest.
    std::string TakeLog()
    {
        // Settling first credits late notifications to the step that caused them instead of the
        // next one.
        Settle();
        return std::exchange(mLog, {});
    }

    Texts ProviderIDs() const
    {
        Texts ids;
        for (const auto* provider : mManager->GetProviders())
            ids.push_back(provider->GetIdentification());
        return ids;
    }

    // The selection is expected to report true even for an ID that no provider has, as the test
    // with "unknown" relies on.
    void Choose(const UTF16String& providerID)
    {
        EXPECT_TRUE(mManager->SelectProvider(providerID));
        Settle();
    }

    // Reads the saved settings and not the manager, so a choice that is still only in memory does
    // not show up here.
    static ProviderExceptions SavedChoices()
    {
        ProviderExceptions choices;
        LoadProviderExceptions(choices);
        return choices;
    }

    std::string mLog;
};

TEST(CallbackListTest, CallsInOrderAllButThoseWithdrawnEvenWhileItChanges)
{
    CallbackList<void(std::string&)> list;
    const auto appending = [](char c) { return MakeCallback<void(std::string&)>([c](std::string& s) { s += c; }); };
    // Add returns the callback it was given, so this enters the same one twice, and it is called
    // twice in each pass.
    list.Add(list.Add(appending('a')));
    list.Add(nullptr);
    Callback<void(std::string&)> withdrawn;
    // Changes the list in the middle of a pass: "w", which is still to come, is withdrawn and a
    // new "n" is added at the end.
    list.Add(MakeCallback<void(std::string&)>([&](std::string&) {
        withdrawn->clear();
        list.Add(appending('n'));
    }));
    withdrawn = list.Add(appending('w'));
    list.Add(appending('z'));

    std::string calls;
    list.Invoke(calls);
    list.Invoke(calls);
    // The first pass gives "aaz", as "w" is already withdrawn and the new "n" has to wait. The
    // second gives "aazn"; the further "n" added during it is again too late.
    EXPECT_EQ(calls, "aazaazn");
}

TEST_F(ContentManagerTest, EachWayOfOpeningNotifiesInItsOrder)
{
    // The tail shared by each successful arrival; what precedes it tells the ways of opening
    // apart.
    const std::string arrival = "state invalidate updated end state ";
    Serve(u"/a", {u"1.mov"});
    Serve(u"/b", {u"2.mov"});
    LogNotifications();

    Open(u"/a");
    EXPECT_EQ(TakeLog(), "clear end start clear noprovider>scripted " + arrival);
    // Neither opening the current path again without force nor opening another path without a
    // request notifies anything.
    mManager->OpenPath(u"/a", {});
    mManager->OpenPath(u"/b", {}, {.mRequest = false});
    EXPECT_EQ(TakeLog(), "");
    // A forced reload of the same path sends no "clear", so the old items can stay in view until
    // the new ones arrive.
    Open(u"/a", {.mForce = true});
    EXPECT_EQ(TakeLog(), "end start " + arrival);
    Open(u"/b");
    EXPECT_EQ(TakeLog(), "clear end start " + arrival);
    // A change below the open container reloads it like a fresh opening, whereas the change to /a
    // afterwards has no effect because /a is no longer open.
    ScriptedProvider::AnnounceChange(u"/b/below");
    EXPECT_EQ(TakeLog(), "clear end start " + arrival);
    ScriptedProvider::AnnounceChange(u"/a");
    EXPECT_EQ(TakeLog(), "");
    mManager->ActivateView();
    // Activating a view repeats the provider change from "noprovider", although the provider is
    // the same, so that a new view learns the current state without a reload.
    EXPECT_EQ(TakeLog(), "noprovider>scripted updated ");

    // Opening without a request takes effect at the next activation, which leaves the container:
    // path, items and watches are all gone.
    mManager->OpenPath(u"/b", {}, {.mRequest = false});
    mManager->ActivateView();
    EXPECT_EQ(TakeLog(), "clear end state ");
    EXPECT_EQ(mManager->GetCurrentPath(), u"");
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());

    mManager->WithdrawHandlers();
    // Open still returns, since it waits for the station's message and not for the callbacks that
    // were just withdrawn.
    Open(u"/a");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ContentManagerTest, LateAndFailedRepliesAreDroppedSilently)
{
    Serve(u"/slow", {u"slow.mov"});
    Serve(u"/fast", {u"fast.mov"});
    mProvider.Hold(Read::Content);
    mManager->OpenPath(u"/slow", {});
    const auto slow = mProvider.TakeHeld(Read::Content);
    mManager->OpenPath(u"/fast", {});
    EXPECT_TRUE(slow.IsAborted());
    // The replies are released in reverse order, the newer first, so that the outdated one arrives
    // last and would overwrite the content if it were accepted.
    mProvider.TakeHeld(Read::Content).Release();
    slow.Release();
    Settle();
    EXPECT_THAT(Shown(), ElementsAre(u"fast.mov"));

    mManager->OpenPath(u"/fast", {}, {.mForce = true});
    const auto refresh = mProvider.TakeHeld(Read::Content);
    // The log starts only after the reload has been requested, which leaves out its opening
    // notifications and isolates the effect of the failure.
    LogNotifications();
    refresh.Fail();
    EXPECT_EQ(TakeLog(), "");
    EXPECT_THAT(Shown(), ElementsAre(u"fast.mov"));
}

TEST_F(ContentManagerTest, ACallbackMayReleaseTheManager)
{
    Serve(u"/a", {u"1.mov"});
    mManager->SetContentUpdatedCallback(MakeCallback<void()>([this] {
        mManager->WithdrawHandlers();
        // The fixture's pointer is emptied in the midst of a notification, so the manager has to
        // stay alive until that call has returned. Open survives this because it does not touch
        // mManager after it starts to wait.
        std::exchange(mManager, nullptr)->Shutdown();
    }));
    const boost::weak_ptr<Manager> weak = mManager;
    Open(u"/a");
    EXPECT_TRUE(weak.expired());
}

TEST_F(ContentManagerTest, QueriesKnowEveryItemAndTheFieldsThatWereAskedFor)
{
    const auto item = [](const char16_t* path, int state) {
        return PVD::ItemFields(
            {{PVD::kPathField, TypeErasedValue(UTF16String(path))}, {PVD::kStateField, TypeErasedValue(state)}},
            PVD::ItemKind::Folder);
    };
    // Items 1 and 2 share a path, item 3 has the path of the container itself, and item 4 has no
    // fields at all.
    mProvider.SetItems(u"/a", {{u"1", item(u"/a/x", 1)}, {u"2", item(u"/a/x", 2)}, {u"3", item(u"/a", 3)}, {u"4", {}}});
    mManager->SetFieldListCallback(
        MakeCallback<Manager::FieldListSignature>([](auto& fields) { fields.insert(u"reel"); }));
    // Hides every item, so the queries below can only succeed by looking at the unfiltered
    // content.
    mManager->SetSearchString(u"hides all");
    Open(u"/a", {}, TypeErasedValue(9));

    EXPECT_EQ(mManager->GetItemCount(), 0u);
    EXPECT_EQ(Manager::GetOverallFieldList(), (PVD::FieldSet{PVD::kPathField, PVD::kNameField, u"reel"}));
    EXPECT_EQ(mProvider.GetRequests(Read::Content).at(0).mProviderState, TypeErasedValue(9));
    EXPECT_EQ(mManager->GetPathState(u"1"), TypeErasedValue(1));
    EXPECT_TRUE(mManager->QueryFieldValue(u"1", u"reel").empty());
    EXPECT_TRUE(mManager->QueryFieldValue(u"5", PVD::kPathField).empty());
    // The first path is known from the items; the second is no item here but a real folder on
    // disk.
    EXPECT_TRUE(mManager->IsFolder(u"/a/x") && mManager->IsFolder(mFolder.Path()));

    PVD::ValueList states(1);
    mManager->GetProviderStatesForPaths({u"/a/x", u"/a", u"/A/x"}, states);
    // The list begins with one empty value, which stays, and one state per path is appended. For
    // /a/x the later item's 2 wins over 1; /a gives the 9 passed when opening, not item 3's state;
    // /A/x differs in case and finds nothing.
    EXPECT_EQ(states, (PVD::ValueList{{}, TypeErasedValue(2), TypeErasedValue(9), {}}));

    EXPECT_EQ(mManager->GetFieldList(u"scripted"), mProvider.GetWrapper()->GetFieldList());
    EXPECT_THAT(mManager->GetDefaultFieldList(u"other"), IsEmpty());
    EXPECT_EQ(mManager->GetMaximumThumbnailHeight(32, u"other"), 0u);
}

TEST_F(ContentManagerTest, TheSearchAndTheFileTypeFilterChooseWhatIsShown)
{
    auto items = ScriptedProvider::Files(u"/a", {u"abc.mov", u"b.MP4", u"dir/", u"plain"});
    // The name and the file name in the path differ on purpose, to show that a search looks at
    // both: "ABC" finds the first and "0001" the second.
    items[u"named"] = {{PVD::kPathField, TypeErasedValue(UTF16String(u"/a/0001.mov"))},
                       {PVD::kNameField, TypeErasedValue(UTF16String(u"Take AbC"))}};
    items[u"pathless"] = {{PVD::kNameField, TypeErasedValue(UTF16String(u"abc"))}};
    mProvider.SetItems(u"/a", items);
    Open(u"/a");

    // The search ignores case and skips the folder part of a path, so "/a" finds nothing. An item
    // without a path is shown only while neither search nor filter is set. Folders pass the type
    // filter, and pass the search too when it does not apply to them. An empty extension stands
    // for files without one, hence "plain". With both set, both must match: "b" occurs in abc.mov,
    // but MP4 rules it out.
    const struct
    {
        UTF16String mSearch;
        bool mSearchFolders;
        QRW::ExtensionSet mExtensions;
        Texts mShown;
    } cases[] = {
        {u"", true, {}, {u"abc.mov", u"b.MP4", u"dir", u"named", u"pathless", u"plain"}},
        {u"ABC", true, {}, {u"abc.mov", u"named"}},
        {u"0001", false, {}, {u"dir", u"named"}},
        {u"/a", true, {}, {}},
        {u"", true, {u"MOV"}, {u"abc.mov", u"dir", u"named"}},
        {u"", true, {u""}, {u"dir", u"plain"}},
        {u"b", true, {u"MP4"}, {u"b.MP4"}},
    };
    for (const auto& [search, searchFolders, extensions, shown] : cases) {
        mManager->SetSearchString(search);
        mManager->SetSearchStringAppliesToDirectories(searchFolders);
        mManager->SetFileTypeFilter(extensions, {});
        EXPECT_EQ(Shown(), shown);
    }

    // The last case's search "b" and MP4 filter are still in force. For a provider described as
    // not checking the filter only the search counts, so b.txt stays and c.txt goes.
    auto description = ScriptedProvider::Describe(u"unfiltered");
    description.mChecksFilter = false;
    ScriptedProvider unfiltered(description);
    unfiltered.SetItems(u"/b", ScriptedProvider::Files(u"/b", {u"b.txt", u"c.txt"}));
    Open(u"/b");
    EXPECT_THAT(Shown(), ElementsAre(u"b.txt"));
}

TEST_F(ContentManagerTest, ChecksOfItemsThatAreNotShownAccumulate)
{
    const ItemPair a1{u"/a/1.mov", u"1.mov"}, a2{u"/a/2.mov", u"2.mov"}, b3{u"/b/3.mov", u"3.mov"};
    Serve(u"/a", {u"1.mov", u"2.mov"});
    Serve(u"/b", {u"3.mov"});
    MakeManager({.mCheckBoxes = true});
    // Plays the part of a view that leaves its checked items behind; activating the next view
    // merges them with those remembered from other containers.
    const auto switchViewWith = [&](ItemList checked) {
        mManager->GetSavedChecked() = std::move(checked);
        mManager->ActivateView();
        return mManager->GetSavedChecked();
    };

    Open(u"/a");
    // The duplicate a2 is dropped and the order of first appearance is kept.
    EXPECT_THAT(switchViewWith({a2, a1, a2}), ElementsAre(a2, a1));
    Open(u"/b");
    EXPECT_THAT(switchViewWith({b3}), ElementsAre(a2, a1, b3));
    Open(u"/a");
    // a2 is shown here but no longer checked, so it is forgotten, while b3 is not shown and
    // therefore survives.
    EXPECT_THAT(switchViewWith({a1}), ElementsAre(a1, b3));

    ItemList checkedInView{a1, a2};
    mManager->SetGetCheckedCallback(
        MakeCallback<Manager::GetCheckedSignature>([&](auto& out) { out = checkedInView; }));
    mManager->GetSavedSelection() = {a1};
    // The search hides a1, which keeps its check although the view later reports none. a2 is still
    // shown, so the empty report removes its check. The selection has no such memory and loses the
    // hidden a1.
    mManager->SetSearchString(u"2");
    mManager->RefilterContents();
    checkedInView = {};
    mManager->RefilterContents();
    EXPECT_THAT(mManager->GetSavedChecked(), ElementsAre(a1, b3));
    EXPECT_THAT(mManager->GetSavedSelection(), IsEmpty());
}

TEST_F(ContentManagerTest, EachItemOfAHugeContainerIsAskedForItsPictureUnlessTheContainerIsLeft)
{
    Texts names;
    for (int number = 0; number < 2500; ++number)
        names.push_back(vyrcore::ToDecimalString(number));
    Serve(u"/huge", names);
    Serve(u"/left", names);
    Serve(u"/empty", {});

    Open(u"/huge");
    Settle();
    // Equality rules out both items that were passed over and items asked for twice.
    EXPECT_EQ(mProvider.GetRequests(Read::Thumbnail).size(), names.size());
    EXPECT_TRUE(std::ranges::all_of(names, [&](const auto& key) { return !!mManager->GetCachedThumbnail(key); }));

    // Leaves /left by a deferred call, outside the notification itself. The callback runs again
    // once /empty arrives, but opening the current path again does nothing.
    mManager->SetContentUpdatedCallback(MakeCallback<void()>(
        [&] { vyrcore::threads::AsyncCallFromMainThread([&] { mManager->OpenPath(u"/empty", {}, {}); }); }));
    Open(u"/left");
    Settle();
    // The requests for /huge are counted too, so a total below 5000 means that part of /left was
    // not asked for.
    EXPECT_LT(mProvider.GetRequests(Read::Thumbnail).size(), 2 * names.size());
}

TEST_F(ContentManagerTest, ProviderThumbnailsAreKeptByWidthWhileTheirItemsStay)
{
    // Serves both as the width to request and as the width looked up, since the manager asks the
    // callback for it each time a view's size matters.
    std::uint32_t wantedWidth = 96;
    mManager->SetGetThumbnailSizeCallback(
        MakeCallback<Manager::ThumbnailSizeSignature>([&](auto& size) { size.width = wantedWidth; }));
    Texts refreshed;
    mManager->SetRefreshThumbnailCallback(
        MakeCallback<Manager::RefreshThumbnailSignature>([&](const auto& key) { refreshed.push_back(key); }));
    mProvider.SetThumbnails([](const PVD::ProviderThumbnailRequestData& request) {
        TXV::VideoFrameRef frame;
        // "blank" gets an empty frame, which is neither cached nor announced as a refresh.
        if (request.mItemKey != u"blank")
            PXZ::CreateVideoFrame(frame, TXV::kPixelFormat_BGRA_4444_8u, request.mSize.width, request.mSize.height, {});
        return frame;
    });
    const auto cachedWidth = [&](const UTF16String& key, std::uint32_t width) {
        wantedWidth = width;
        const auto frame = mManager->GetCachedThumbnail(key);
        return frame ? frame->GetBounds().Width() : 0;
    };
    const auto switchViewTo = [&](std::uint32_t width) {
        wantedWidth = width;
        refreshed.clear();
        mManager->ActivateView();
        Settle();
    };

    Serve(u"/a", {u"blank", u"goes", u"stays"});
    Open(u"/a");
    Settle();
    EXPECT_THAT(refreshed, ElementsAre(u"goes", u"stays"));
    EXPECT_EQ(mProvider.GetRequests(Read::Thumbnail).at(0).mSize, (KRB::ParamDimension{96, 32}));
    // Only frames 96 wide exist so far, and one of those is given for a wanted 48 rather than
    // nothing.
    EXPECT_EQ(cachedWidth(u"stays", 48), 96);
    switchViewTo(64);
    // The list of refreshed items is cleared at each switch, so its being empty afterwards shows
    // that the frames 96 wide were kept while the view used 64.
    switchViewTo(96);
    EXPECT_THAT(refreshed, IsEmpty());
    EXPECT_EQ(cachedWidth(u"stays", 96), 96);
    // 80 is equally far from the cached 64 and 96, and the narrower frame is the one returned.
    EXPECT_EQ(cachedWidth(u"stays", 80), 64);
    EXPECT_EQ(cachedWidth(u"blank", 96), 0);

    mProvider.Hold(Read::Thumbnail);
    Serve(u"/a", {u"stays"});
    Open(u"/a", {.mForce = true});
    // While the new thumbnail is held, the item that stayed keeps its old frame, and the one that
    // disappeared has lost its own.
    EXPECT_EQ(cachedWidth(u"stays", 96), 96);
    EXPECT_EQ(cachedWidth(u"goes", 96), 0);

    const auto late = mProvider.TakeHeld(Read::Thumbnail);
    // The other container uses the same key, so a late frame from /a would be shown for the wrong
    // item if it were accepted. Thumbnails are still held, so /b has no frame of its own yet.
    Serve(u"/b", {u"stays"});
    Open(u"/b");
    EXPECT_TRUE(late.IsAborted());
    late.Release();
    Settle();
    EXPECT_EQ(cachedWidth(u"stays", 96), 0);
}

TEST_F(ContentManagerTest, TheVolumeListShowsLibrariesWhenConfiguredTo)
{
    Serve(PVD::kVolumeListPath, {u"both", u"drive"});
    mProvider.SetLibraryItems(ScriptedProvider::Files(u"/libraries", {u"both", u"library"}));
    Open(PVD::kVolumeListPath);
    EXPECT_THAT(Shown(), ElementsAre(u"both", u"drive"));

    mConfiguration.mShowLibraryItemsInVolumeList = true;
    mManager->SetMediaBrowserConfiguration(mConfiguration);
    // The path is already open, so without force the new configuration would not lead to another
    // read.
    Open(PVD::kVolumeListPath, {.mForce = true});
    EXPECT_THAT(Shown(), ElementsAre(u"both", u"drive", u"library"));
    // "both" exists as a volume and as a library but is listed once, and the volume's entry wins.
    EXPECT_EQ(mManager->FindItem(u"both").GetPath(), PVD::kVolumeListPath + u"/both");
}

// Choosing a provider

TEST_F(ContentManagerTest, AChoiceOfProviderIsSavedWhenThePanelClosesAndNotAgain)
{
    // The scripted provider and the real folder list different files, so the names shown tell
    // which provider is in use.
    Serve(mFolder.Path(), {u"scripted.mov"});
    mFolder.WriteFile("real.mov");
    Open(mFolder.Path());
    // An unknown ID leaves the current provider and its content as they were.
    Choose(u"unknown");
    EXPECT_THAT(Shown(), ElementsAre(u"scripted.mov"));
    Choose(PVD::kDirectoryProviderID);
    EXPECT_THAT(Shown(), ElementsAre(u"real.mov"));

    // Stands for a function that outlives the panel and may keep parts of the first manager in use
    // after its shutdown.
    auto keptByTheHost = mManager->MakeProjectItemRequestFunction();
    const boost::weak_ptr<Manager> first = mManager;
    mManager->Shutdown();
    MakeManager({});
    Open(mFolder.Path());
    EXPECT_THAT(Shown(), ElementsAre(u"real.mov"));

    Choose(u"scripted");
    mManager->Shutdown();
    // The first manager had the directory provider chosen. Its late release must not write that
    // choice over the newer state, in which none is left.
    keptByTheHost.clear();
    EXPECT_TRUE(first.expired()) << "the providers must not hold it";
    EXPECT_THAT(SavedChoices(), IsEmpty());
}

TEST_F(ContentManagerTest, AChoiceThatIsNoLongerOfferedGivesTheFirstProvider)
{
    SaveProviderExceptions({{mFolder.Path(), u"uninstalled"}});
    MakeManager({});
    Serve(mFolder.Path(), {});
    Open(mFolder.Path());
    EXPECT_EQ(mManager->GetCurrentProviderIdentification(), u"scripted");
}

TEST_F(ContentManagerTest, AConfiguredProviderComesFirstAndChoicesThenLastOnlyAsLongAsThePanel)
{
    Serve(mFolder.Path(), {});
    // Set before the manager is made, and it puts the directory provider ahead of the scripted
    // one, which comes first without it.
    mConfiguration.mDefaultProviderID = PVD::kDirectoryProviderID;
    MakeManager({});
    Open(mFolder.Path());
    EXPECT_EQ(ProviderIDs().at(0), PVD::kDirectoryProviderID);
    EXPECT_EQ(mManager->GetCurrentProviderIdentification(), PVD::kDirectoryProviderID);

    Choose(u"scripted");
    EXPECT_EQ(mManager->GetCurrentProviderIdentification(), u"scripted");
    mManager.reset();
    // With a configured provider, a choice works for the open panel but leaves nothing in the
    // saved settings.
    EXPECT_THAT(SavedChoices(), IsEmpty());
}

TEST_F(ContentManagerTest, AMediaOnlyViewKeepsAProjectBasedProviderOnlyWhenItIsAlone)
{
    const auto projectBased = [](const UTF16String& id) {
        auto description = ScriptedProvider::Describe(id);
        description.mIsProjectBased = true;
        return description;
    };
    // Both are project based. /alone is served by one of them, /both by the two together, and
    // /mixed by one and the ordinary scripted provider.
    ScriptedProvider one(projectBased(u"one")), two(projectBased(u"two"));
    for (const auto* path : {u"/alone", u"/both", u"/mixed"})
        one.SetItems(path, {});
    two.SetItems(u"/both", {});
    mProvider.SetItems(u"/mixed", {}, PVD::Suitability::Alternative);
    mConfiguration.mIsMediaOnlyView = true;
    MakeManager({});

    // Open is not used because it waits for content, and no provider remains here to deliver any.
    mManager->OpenPath(u"/both", {});
    Settle();
    EXPECT_EQ(mManager->GetCurrentProviderIdentification(), u"noprovider");
    Open(u"/alone");
    EXPECT_THAT(ProviderIDs(), ElementsAre(u"one"));
    Open(u"/mixed");
    EXPECT_THAT(ProviderIDs(), ElementsAre(u"scripted"));
}

TEST_F(ContentManagerTest, ProgressReachesThePanelThatAskedEvenAfterAnotherUsedTheProvider)
{
    Serve(u"/a", {});
    Texts texts;
    mManager->SetGetContentProgressCallback(
        MakeCallback<Manager::ProgressSignature>([&](const auto& text, double) { texts.push_back(text); }));
    mManager->SetGetContentUnavailableCallback(
        MakeCallback<Manager::UnavailableSignature>([&](const auto& text) { texts.push_back(text); }));
    Open(u"/a");
    {
        // A second manager uses the same provider and is gone by the end of the block; the
        // progress reported later must still find the first.
        const auto other = Manager::Create(nullptr, {}, {}, false, false);
        other->OpenPath(u"/a", {});
        Settle();
    }

    mProvider.Hold(Read::Content);
    mManager->OpenPath(u"/a", {}, {.mForce = true});
    const auto held = mProvider.TakeHeld(Read::Content);
    held.ReportProgress(u"half way", 0.5);
    held.ReportUnavailable(u"offline");
    EXPECT_THAT(texts, ElementsAre(u"half way", u"offline"));
}

// Monitoring

TEST_F(ContentManagerTest, FoldersThatLeadToDeepItemsAreWatchedWhileThePanelIsVisible)
{
    const UTF16String root = mFolder.Path();
    mFolder.MakeFolder("card/clips/proxy");
    mFolder.MakeFolder("card/sound");
    mFolder.MakeFolder("unrelated");
    mFolder.WriteFile("file");
    // Only "card" leads to a deep item through a real folder inside the root. "file" is not a
    // folder, "gone" does not exist, and the last item lies outside.
    Serve(root, {u"top.mov", u"card/clips/1.mov", u"file/2.mov", u"gone/3.mov", u"../outside/4.mov"});
    // Below "card" the whole tree is watched, including "proxy" and "sound", which hold no listed
    // item; "unrelated" is left out.
    const Texts watched{root, root + u"/card", root + u"/card/clips", root + u"/card/clips/proxy",
                        root + u"/card/sound"};
    Open(root);
    Settle();
    EXPECT_EQ(mProvider.GetMonitoredPaths(), watched);

    Tell(MediaBrowserVisibilityChangedMessage(false));
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());
    Open(root, {.mForce = true});
    Settle();
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());

    mMessages.Clear();
    Tell(MediaBrowserVisibilityChangedMessage(true));
    // The watches are back before any settling. The single reload that follows picks up what may
    // have changed while nothing was watched.
    EXPECT_EQ(mProvider.GetMonitoredPaths(), watched);
    Settle();
    EXPECT_EQ(mMessages.Count<MediaBrowserContentChanged>(), 1u);

    // Empties the log, so that the count afterwards covers only the closing: one entry for each
    // watched folder, and no second withdrawal when the manager is destroyed.
    mProvider.TakeMonitoringLog();
    mManager->Shutdown();
    mManager.reset();
    EXPECT_EQ(mProvider.TakeMonitoringLog().size(), watched.size());
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());
}

TEST_F(ContentManagerTest, NoWatchIsLeftBehindWhenTheContainerOrItsProviderChanges)
{
    const UTF16String root = mFolder.Path(), card = mFolder.MakeFolder("card"),
                      clips = mFolder.MakeFolder("card/clips");
    ScriptedProvider other(ScriptedProvider::Describe(u"other"));
    Serve(root, {});
    Serve(card, {u"1.mov"});
    other.SetItems(card, ScriptedProvider::Files(card, {u"1.mov"}));

    Open(root);
    Settle();
    EXPECT_THAT(mProvider.GetMonitoredPaths(), ElementsAre(root, card, clips)) << "nothing to show yet: watch it all";
    // This container has an item directly in it, so the empty "clips" below it is no longer
    // watched.
    Open(card);
    Settle();
    EXPECT_THAT(mProvider.GetMonitoredPaths(), ElementsAre(card));

    // The path stays the same, but the watch has to move from the old provider to the new one.
    Choose(u"other");
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());
    EXPECT_THAT(other.GetMonitoredPaths(), ElementsAre(card));
}

TEST_F(ContentManagerTest, FoldersThatAreListedTooLateAreNotWatched)
{
    mFolder.MakeFolder("card");
    Serve(mFolder.Path(), {});
    // Shuts down as soon as the content is shown, before the subfolders have been listed. The log
    // then holds the root's watch and its withdrawal, but nothing for "card".
    mManager->SetContentUpdatedCallback(MakeCallback<void()>([this] { mManager->Shutdown(); }));
    Open(mFolder.Path());
    Settle();
    EXPECT_THAT(mProvider.TakeMonitoringLog(), ElementsAre(u"+" + mFolder.Path(), u"-" + mFolder.Path()));
}

TEST_F(ContentManagerTest, VersionsAndTheCapsulesFolderReloadOnlyTheirOwnContainer)
{
    // Clears the messages after counting, so each call reports the reloads since the one before.
    const auto reloads = [this] {
        Settle();
        const auto count = mMessages.Count<MediaBrowserContentChanged>();
        mMessages.Clear();
        return count;
    };
    KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kCapsules, mFolder.Path());
    Serve(PVD::kLocalCapsulesPath, {});
    Open(PVD::kLocalCapsulesPath, {}, TypeErasedValue(1));
    // Discards the message that the opening itself caused.
    reloads();

    // The container was opened with state 1, so news of version 2 does not concern it, while news
    // of version 1 reloads it.
    ScriptedProvider::AnnounceVersion(PVD::kLocalCapsulesPath, TypeErasedValue(2));
    EXPECT_EQ(reloads(), 0u);
    ScriptedProvider::AnnounceVersion(PVD::kLocalCapsulesPath, TypeErasedValue(1));
    EXPECT_EQ(reloads(), 1u);
    // The change is announced for the real folder, not for the path that is open; the registered
    // directory connects the two.
    ScriptedProvider::AnnounceChange(mFolder.Path());
    EXPECT_EQ(reloads(), 1u);
    // The registry is reached through static functions and outlives this test, so the temporary
    // folder must not stay registered.
    KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kCapsules, u"");
}

} // namespace
} // namespace vyrmediabrowser
