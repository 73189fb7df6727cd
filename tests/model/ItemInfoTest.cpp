/*
 * Checks what the manager finds out about listed items when selection information is on: sizes
 * with companion files, folder counts, durations and pictures. It also checks how the background
 * requests for these are ordered, dropped and ended. Tests fill a real folder or a scripted
 * provider, open it, let the work settle, and then read the getters of the manager or the recorded
 * messages. Where timing matters, a gate or a held read stops the work at a known point while the
 * test changes something, and is then released so that late results arrive.
 */
#include "ContentFixture.h"

#include "support/TestClips.h"

#include <vyrmediabrowser/Messages.h>
#include <vyrmediabrowser/ThumbnailRequestor.h>

#include <vyrcore/Executor.h>

#include <filesystem>

namespace vyrmediabrowser {
namespace {

using support::RunUntil;
using support::Settle;
using testing::ElementsAre;
using testing::IsEmpty;

/// Keeps whoever asks for its clip waiting.
class SlowItem final : public KRB::Implements<SlowItem, HSK::IProjectItem, HSK::IClipProjectItem>
{
public:
    SlowItem(HSK::ProjectItemRef item, support::Gate::Waiter wait)
        : mItem(std::move(item))
        , mWait(std::move(wait))
    {}

    Type GetType() const override { return mItem->GetType(); }
    UTF16String GetName() const override { return mItem->GetName(); }
    // Waits only here, after the provider has already handed out the item. The request is thus
    // caught in its later stage, whereas a wait in the provider function catches it in the earlier
    // one.
    HSK::MasterClipRef GetMasterClip() const override
    {
        mWait();
        return HSK::ProjectItemUtils::GetMasterClip(mItem);
    }

private:
    const HSK::ProjectItemRef mItem;
    const support::Gate::Waiter mWait;
};

class ItemInfoTest : public ContentFixture
{
protected:
    // Selection information is what makes the manager measure items. One test below replaces this
    // manager with one that lacks it.
    ItemInfoTest() { MakeManager({.mSelectionInfo = true}); }

    std::int64_t SizeOnDisk(std::string_view name) const
    {
        return std::filesystem::file_size(mFolder.NativePath(name));
    }

    double Seconds(std::string_view name) const
    {
        // Comes out negative for an item whose duration has not been measured.
        return mManager->GetItemDurationTimecode(mFolder.Path(name)).GetTime().GetSeconds();
    }

    static Texts ManyNames(int count)
    {
        Texts names;
        for (int i = 0; i < count; ++i)
            names.push_back(vyrcore::ToDecimalString(i) + u".wav");
        return names;
    }
};

TEST_F(ItemInfoTest, ARealFolderGivesItsItemsSizesCountsDurationsAndAPicture)
{
    support::WriteClip(mFolder.NativePath("clip.mov"), {.mFrameCount = 45});
    support::WriteSound(mFolder.NativePath("sound.wav"), 2);
    // Shares its stem with clip.mov. The filter keeps it out of the list, yet its size is added to
    // that of the clip and its path is among the extra paths.
    mFolder.WriteFile("clip.xmp", "<metadata/>");
    mFolder.WriteFile("broken.mp4", "not a clip");
    mFolder.WriteFile("takes/1.mov");
    mFolder.WriteFile("takes/old/2.mov");
    // The extensions are in capitals while the files have small letters, so the filter has to
    // ignore case.
    mManager->SetFileTypeFilter({u"MOV", u"MP4", u"WAV"}, {});
    Open(mFolder.Path());
    Settle();

    EXPECT_EQ(mManager->GetCurrentProviderIdentification(), PVD::kDirectoryProviderID);
    EXPECT_THAT(Shown(), ElementsAre(u"broken.mp4", u"clip.mov", u"sound.wav", u"takes"));
    EXPECT_EQ(mManager->GetItemFilesSize(mFolder.Path("clip.mov")), SizeOnDisk("clip.mov") + SizeOnDisk("clip.xmp"));
    EXPECT_THAT(mManager->GetItemExtraPaths(mFolder.Path("clip.mov")), ElementsAre(mFolder.Path("clip.xmp")));
    EXPECT_EQ(mManager->GetItemFilesSize(mFolder.Path("sound.wav")), SizeOnDisk("sound.wav"));
    // A folder has no size of its own, and -1 stands for that as it does for an item that is not
    // measured.
    EXPECT_EQ(mManager->GetItemFilesSize(mFolder.Path("takes")), -1);
    EXPECT_EQ(mManager->GetFolderSubItemsCount(mFolder.Path("takes")), 2);
    EXPECT_EQ(mMessages.WaitFor<MediaBrowserSubItemsUpdated>().mPath, mFolder.Path("takes"));
    // The clip has 45 frames, which at 30 frames a second is one second and 15 frames.
    EXPECT_EQ(mManager->GetItemDurationTimecode(mFolder.Path("clip.mov")).GetString(), u"00:00:01:15");
    EXPECT_DOUBLE_EQ(Seconds("sound.wav"), 2);
    // The extension alone gets this file listed, but its content yields no duration.
    EXPECT_EQ(mManager->GetItemDurationTimecode(mFolder.Path("broken.mp4")).GetTime(), vyrmediatypes::kTime_Invalid);
    EXPECT_TRUE(mManager->GetCachedThumbnail(u"takes"));

    ThumbnailRequestor requestor(mManager->MakeProjectItemRequestFunction());
    // Listening has to start before the request, or the completion could be sent unheard.
    mMessages.ListenTo(requestor.GetStationID());
    requestor.RequestThumbnail(mFolder.Path("clip.mov"));
    EXPECT_EQ(mMessages.WaitFor<ThumbnailRequestCompleted>().mFrame->GetBounds(), (KRB::ParamRect{0, 0, 64, 36}));

    // Opening another folder discards what was known about the items of the former one.
    Open(mFolder.Path("takes"));
    EXPECT_EQ(mManager->GetItemFilesSize(mFolder.Path("clip.mov")), -1);
}

TEST_F(ItemInfoTest, NothingIsMeasuredOutsideSelectionInformationMode)
{
    support::WriteSound(mFolder.NativePath("sound.wav"));
    MakeManager({});
    Open(mFolder.Path());
    Settle();
    EXPECT_EQ(mManager->GetItemFilesSize(mFolder.Path("sound.wav")), -1);
    EXPECT_LT(Seconds("sound.wav"), 0);
}

TEST_F(ItemInfoTest, ASizeCountsTheCompanionsThatBelongToTheClip)
{
    // The sizes of the first four files are powers of ten, so a sum shows which of them were
    // counted.
    const auto file = [this](std::string_view name, int size) { return mFolder.WriteFileOfSize(name, size); };
    const auto text = [](UTF16String value) { return TypeErasedValue(std::move(value)); };
    const auto clip = file("clip.MOV", 1), sidecar = file("clip.xmp", 10), sound = file("sound.wav", 100);
    const auto hidden = file(".hidden", 1000), notes = file("clip.TXT", 2), raw = file("clip.dng", 3);
    const auto proxies = mFolder.MakeFolder("proxies");
    // Lists may be nested, may name a folder and may hold values that are not text, such as the 7
    // here, which is passed over.
    const PVD::ValueList nested{text(sound), text(proxies), TypeErasedValue(7)};
    const PVD::ValueList extra{text(clip), text(hidden), text(sound), TypeErasedValue(nested)};
    // The folder "vanished/" is listed but was never made on disk.
    auto items = ScriptedProvider::Files(mFolder.Path(), {u"clip.TXT", u"clip.dng", u"vanished/"});
    items[u"clip"] = {{PVD::kPathField, text(clip)}, {PVD::kExtraPathField, TypeErasedValue(extra)}};
    mProvider.SetItems(mFolder.Path(), items);
    Open(mFolder.Path());
    Settle();

    // The sum is 1 for the clip, 10 for its sidecar and 100 for the sound. The sound is named
    // twice and the clip is among its own extra paths, but each counts once. The hidden file would
    // have added 1000.
    EXPECT_EQ(mManager->GetItemFilesSize(clip), 111);
    EXPECT_THAT(mManager->GetItemExtraPaths(clip), ElementsAre(sidecar, proxies, sound));
    EXPECT_EQ(mManager->GetItemFilesSize(notes), 2);
    EXPECT_EQ(mManager->GetItemFilesSize(raw), 3);
    // One message each for the clip, the notes and the raw file; the vanished folder causes none
    // of either kind.
    EXPECT_EQ(mMessages.Count<MediaBrowserFileSizeUpdated>(), 3u);
    EXPECT_EQ(mMessages.Count<MediaBrowserSubItemsUpdated>(), 0u);

    // The raw file was 3 bytes alone, and now the sidecar makes it 3 + 10.
    mManager->SelectProvider(PVD::kDirectoryProviderID);
    Settle();
    EXPECT_EQ(mManager->GetItemFilesSize(raw), 13) << "under the directory provider every format's sidecar counts";
}

TEST_F(ItemInfoTest, CheckedItemsAreMeasuredFirst)
{
    // All threads but one stay busy, so the requests finish in the order in which they start.
    const auto pool = vyrcore::threads::CreateIOBoundExecutor();
    // With 8 threads this makes 116 items, far more than can have started, so the place of one
    // item shows whether it was moved forward.
    const int count = 2 * pool->GetThreadCount() + 100;
    Serve(u"/a", ManyNames(count));
    // The content is held back so that the items arrive only once the threads are occupied and
    // their requests have to queue.
    mProvider.Hold(Read::Content);
    mManager->OpenPath(u"/a", {});
    const auto content = mProvider.TakeHeld(Read::Content);
    support::Gate others, last;
    for (int i = 1; i < pool->GetThreadCount(); ++i)
        pool->CallAsynchronously(others.GetWaiter());
    pool->CallAsynchronously(last.GetWaiter());
    ASSERT_TRUE(last.WaitForArrivals(1));
    content.Release();
    mMessages.WaitFor<MediaBrowserContentChanged>();

    // The last item would have its turn at the end if the order of the list decided.
    const ItemPair checked = mManager->GetFilteredItems().back().ToPair();
    mManager->GetSavedChecked() = {checked};
    // The message names no item, so the saved checks have to be in place before it is sent.
    Tell(MediaBrowserCheckStatusChanged(true));
    // The gate of the other threads stays shut, which leaves a single worker to go through the
    // queue.
    last.Open();
    mMessages.WaitFor<MediaBrowserFileSizeUpdated>(count);

    const auto updates = mMessages.Get<MediaBrowserFileSizeUpdated>();
    // If there were no message for the item, this would be the number of all updates, which is
    // above the limit, so the test would fail.
    const auto place = std::ranges::find(updates, checked.first, &MediaBrowserFileSizeUpdated::mPath) - updates.begin();
    EXPECT_LE(place, pool->GetThreadCount()) << "behind only those that had started";
}

TEST_F(ItemInfoTest, ABacklogOfDurationsHoldsUpNeitherAHoverPreviewNorTheNextFolder)
{
    support::Gate deadDrive;
    Serve(u"/dead", ManyNames(1000));
    Serve(u"/next", ManyNames(100));
    // The path decides whether a request gets stuck, so one function serves the dead folder, the
    // next folder and the hovered item.
    mProvider.SetProjectItems([wait = deadDrive.GetWaiter()](const UTF16String& path, bool) {
        if (path.starts_with(u"/dead"))
            wait();
        return MakeSoundItem(path, 3);
    });
    Open(u"/dead");
    ASSERT_TRUE(deadDrive.WaitForArrivals(1));

    // Shared with the callback, so the flag still exists however late the callback runs.
    const auto previewed = std::make_shared<std::atomic<bool>>();
    mManager->RequestProjectItems(
        {u"/hovered.wav"}, [previewed](const auto&) { *previewed = true; }, GetProjectItem_Intent_HoverPreview);
    // Waits for one condition, as the requests for the dead folder cannot finish while the gate is
    // shut.
    EXPECT_TRUE(RunUntil([&] { return previewed->load(); }));

    Open(u"/next");
    EXPECT_TRUE(RunUntil([&] {
        return std::ranges::all_of(mManager->GetFilteredItems(), [&](const ItemHandle& item) {
            return mManager->GetItemDurationTimecode(item.GetPath()).GetTime() == TickTime::FromSeconds(3);
        });
    }));
    deadDrive.Open();
    Settle();
    // Had the backlog been kept, opening the gate would have let all 1000 requests arrive.
    EXPECT_LT(deadDrive.GetArrivals(), 100) << "the rest were dropped";
}

TEST_F(ItemInfoTest, AResultThatIsTooLateToAbortDoesNotOverwriteThatOfTheNextContent)
{
    support::Gate gate;
    Serve(mFolder.Path(), {u"take.wav"});
    // The first item lasts one second and is stopped while its clip is fetched, so its duration
    // comes late.
    mProvider.SetProjectItems([wait = gate.GetWaiter()](const UTF16String& path, bool) -> HSK::ProjectItemRef {
        return KRB::Make<SlowItem>(MakeSoundItem(path, 1), wait);
    });
    Open(mFolder.Path());
    ASSERT_TRUE(gate.WaitForArrivals(1));

    // The path stays the same but the duration is now two seconds, so the late result can be told
    // apart only by its value. The open has to be forced because this folder is already open.
    mProvider.SetProjectItems([](const UTF16String& path, bool) { return MakeSoundItem(path, 2); });
    Open(mFolder.Path(), {.mForce = true});
    ASSERT_TRUE(RunUntil([&] { return Seconds("take.wav") == 2; }));
    gate.Open();
    Settle();
    // A value of 1 here would mean that the late result had replaced the newer one.
    EXPECT_EQ(Seconds("take.wav"), 2);
}

TEST_F(ItemInfoTest, AHugeFolderGetsEveryDurationButKeepsOnlySomeOfItsProjectItems)
{
    constexpr int kCount = 2500;
    constexpr int kKept = 2000;
    const auto made = std::make_shared<std::atomic<int>>();
    mProvider.SetProjectItems([made](const UTF16String& path, bool) {
        ++*made;
        return MakeSoundItem(path, 3);
    });
    Serve(u"/huge", ManyNames(kCount));
    // Asks for each item in a request of its own and returns how many the provider had to make.
    // Items that the manager had kept do not add to the count.
    const auto countMadeForRequests = [&] {
        *made = 0;
        for (const ItemHandle& item : mManager->GetFilteredItems())
            mManager->RequestProjectItems({item.GetPath()}, {}, GetProjectItem_Intent_General);
        Settle();
        return made->load();
    };

    // The second round shows that a forced refresh begins anew, with the same number of items
    // kept.
    for (const char* round : {"opened", "refreshed"}) {
        Open(u"/huge", {.mForce = true});
        Settle();
        for (const ItemHandle& item : mManager->GetFilteredItems())
            ASSERT_EQ(mManager->GetItemDurationTimecode(item.GetPath()).GetTime(), TickTime::FromSeconds(3)) << round;
        // Of 2500 items 2000 were kept, so 500 have to be made again, although every duration is
        // known.
        EXPECT_EQ(countMadeForRequests(), kCount - kKept) << round;
        // The requests just before were explicit ones, so even the items beyond the limit are now
        // there.
        EXPECT_EQ(countMadeForRequests(), 0) << "what somebody asked for is always kept";
    }
}

TEST_F(ItemInfoTest, TheManagerCanGoWithEveryKindOfRequestInFlight)
{
    support::Gate gate;
    support::WriteClip(mFolder.NativePath("clip.mov"));
    mFolder.MakeFolder("takes/old");
    Texts names = ManyNames(500);
    names.insert(names.end(), {u"takes/", u"takes/old/deep.mov"});
    Serve(mFolder.Path(), names);
    // Every request for an item stops here until the end of the test, so all of them are in flight
    // when the manager goes.
    mProvider.SetProjectItems([wait = gate.GetWaiter()](const UTF16String& path, bool) {
        wait();
        return HSK::ProjectItemFactory::CreateProjectItemForFile(path);
    });
    mProvider.Hold(Read::Thumbnail);
    Open(mFolder.Path());

    auto requestor = vyrcore::utility::MakeRef<ThumbnailRequestor>(mManager->MakeProjectItemRequestFunction());
    requestor->RequestThumbnail(mFolder.Path("0.wav"));
    requestor->RequestThumbnail(HSK::ProjectItemUtils::GetMasterClip(
        HSK::ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("clip.mov"))));
    std::atomic<int> completions = 0;
    for (const auto intent : {GetProjectItem_Intent_HoverPreview, GetProjectItem_Intent_HoverScrub})
        mManager->RequestProjectItems(
            {mFolder.Path("clip.mov")}, [&](const auto&) { ++completions; }, intent);
    mProvider.Hold(Read::Content);
    mManager->OpenPath(mFolder.Path(), {}, {.mForce = true});
    const auto content = mProvider.TakeHeld(Read::Content);
    mManager->ActivateView();

    // The last reference falls on a worker, which a callback's captured state bears witness to.
    std::optional<bool> destroyedOnMainThread;
    // A shared_ptr runs its deleter even when it holds a null pointer. The deleter therefore runs
    // when the callback that owns it is destroyed, and notes on which thread.
    const auto witness = [&](void*) { destroyedOnMainThread = vyrcore::threads::IsMainThread(); };
    mManager->SetClearContentCallback(
        vyrcore::MakeCallback<void()>([held = std::shared_ptr<void>(nullptr, witness)] {}));
    requestor.reset();
    support::Gate release;
    // Moving the manager into the task leaves the test without a reference, so the last one ends
    // with the task on a worker.
    vyrcore::threads::CreateIOBoundExecutor()->CallAsynchronously(
        [manager = std::move(mManager), wait = release.GetWaiter()] { wait(); });
    // The task has to be running on a worker before it is let go.
    ASSERT_TRUE(release.WaitForArrivals(1));
    release.Open();
    ASSERT_TRUE(RunUntil([&] { return destroyedOnMainThread.has_value(); }));
    // Although a worker drops the last reference, the destruction itself has to take place on the
    // main thread.
    EXPECT_TRUE(*destroyedOnMainThread);

    // Destroying the manager aborts the held read. Its progress, its result and all the other held
    // work then arrive with nobody left to receive them.
    EXPECT_TRUE(content.IsAborted());
    content.ReportProgress(u"too late", 1);
    content.Release();
    mProvider.ReleaseAll(Read::Thumbnail);
    gate.Open();
    Settle();
    // Neither hover request may call back, even after its item could be made.
    EXPECT_EQ(completions, 0);
    EXPECT_THAT(mProvider.GetMonitoredPaths(), IsEmpty());
}

} // namespace
} // namespace vyrmediabrowser
