/*
 * Checks the helpers around the browser's content: telling files apart by path, merging path
 * lists, choosing providers for a panel, getting project items with the host's import as a
 * fallback, reading drag data and calling host hooks. Scripted providers can be found by the
 * provider list while their objects live, which lets a test decide what is on offer. The import
 * callback is shared state, so the test that sets it also takes it away again.
 */
#include "ContentFixture.h"

#include "model/FileUtilities.h"
#include "model/HookCalls.h"

namespace vyrmediabrowser {
namespace {

using support::ScriptedProvider;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(FileKindsTest, EachTestHoldsForItsOwnPathsOnly)
{
    // A real folder is needed because a directory named a.mov must not pass as a media file, which
    // its name alone cannot tell. Many of the other paths need not exist.
    const support::TemporaryFolder folder;
    const struct
    {
        bool (*mTest)(const UTF16String&);
        Texts mYes;
        Texts mNo;
    } cases[] = {
        {IsRemoteAssetPath, {u"http://host/a", u"https://host/a", u"ktasset://a", u"ktproduction://a"}, {u"/http://a"}},
        {IsHostProjectFile, {u"/a.kzp", u"/a.tgproj"}, {u"/a.KZP", u"https://host/a.kzp", u"LXSource://a.kzp"}},
        {IsEditDecisionList, {u"/a.edl"}, {u"/a.EDL", u"https://host/a.edl", u"LXSource://a.edl"}},
        {IsCaptionFile, {u"/a.srt", u"https://host/a.dfxp"}, {u"/a.SRT"}},
        {IsMediaFile, {u"/a.mov", u"/a.SRT"}, {u"/a.srt", u"/a.kzp", u"/a.edl", u"/a.xmp", folder.MakeFolder("a.mov")}},
        {IsRawCameraFile, {u"/a.DNG", u"/a.r3d"}, {u"/a.dng.bak", u""}},
        {IsXMPSupportedFile, {u"/a.ari"}, {u"/missing.mov", folder.WriteFile("b.mov")}},
        {IsVirtualListPath, {PVD::kVolumeListPath, PVD::kNBLibrariesPath}, {PVD::kNBLibrariesPath + u"/a", u"/"}},
        {IsLocalFilePath, {u"/a.mov"}, {u"http://host/a", u"LXSource://a", PVD::kNBLibrariesPath + u"/a"}},
    };
    // Case matters in some tests and not in others. The caption test refuses /a.SRT, which the
    // media test then accepts, while the raw camera test takes both .DNG and .r3d.
    for (const auto& [test, yes, no] : cases) {
        EXPECT_THAT(yes, testing::Each(testing::Truly(test)));
        EXPECT_THAT(no, testing::Each(testing::Not(testing::Truly(test))));
    }
}

TEST(FileKindsTest, OnlyOneNumberedStillCanStartASequence)
{
    const support::TemporaryFolder folder;
    const auto first = folder.WriteFile("shot1.png"), second = folder.WriteFile("shot2.png");
    EXPECT_TRUE(IsStillsAsSequenceCandidate({first}));
    // In turn: no path, two paths, a still without a number, a numbered file that is not a still,
    // and a folder with a numbered still's name.
    for (const Texts& paths : {Texts{}, Texts{first, second}, Texts{folder.WriteFile("shot.png")},
                               Texts{folder.WriteFile("shot1.mov")}, Texts{folder.MakeFolder("take1.png")}})
        EXPECT_FALSE(IsStillsAsSequenceCandidate(paths)) << testing::PrintToString(paths);
}

TEST(PathListsTest, MergingAddsEachNewFileOnceAsItWasGiven)
{
    Texts target{u"/a/known"};
    // Names that differ only in case are different files here.
    MergeNormalizedPaths(target, {u"/a//known", u"/a/./new", u"/a/new", u"/a/excluded", u"/a/Known", u"/a/last"},
                         {u"/a/b/../excluded"});
    // Paths are compared in normalized form but added as given. So /a//known counts as present,
    // /a/./new goes in with its dot, /a/new is then a duplicate of it, and /a/b/../excluded keeps
    // /a/excluded out.
    EXPECT_THAT(target, ElementsAre(u"/a/known", u"/a/./new", u"/a/Known", u"/a/last"));
}

TEST(ProviderListTest, APanelOffersTheProvidersThatSuitIt)
{
    // Takes a pointer to a member so that each provider differs from the standard description in a
    // single flag.
    const auto describe = [](const UTF16String& id, bool PVD::ProviderDescription::*flag, bool value) {
        auto description = ScriptedProvider::Describe(id);
        description.*flag = value;
        return description;
    };
    using Description = PVD::ProviderDescription;
    const ScriptedProvider hidden(describe(u"hidden", &Description::mIsSelectable, false));
    const ScriptedProvider project(describe(u"project", &Description::mIsProjectBased, true));
    const ScriptedProvider media(describe(u"media", &Description::mIsRestrictedToMediaOnlyViews, true));
    const auto offered = [](bool mediaOnly, bool includeUnselectable) {
        MediaBrowserConfiguration configuration;
        configuration.mIsMediaOnlyView = mediaOnly;
        // The list starts with a null entry that the call has to clear away; the loop below would
        // otherwise dereference it.
        std::vector<PVD::ProviderWrapper*> providers{nullptr};
        GetProviderList(configuration, includeUnselectable, providers);
        Texts ids;
        for (const auto* provider : providers) {
            // Providers with this prefix are left out, so the expectations cover the three made
            // here.
            if (!provider->GetIdentification().starts_with(u"pvd."))
                ids.push_back(provider->GetIdentification());
        }
        return ids;
    };
    // A normal view leaves out the unselectable provider and the one restricted to media-only
    // views. A media-only view leaves out the project-based one, even when unselectable providers
    // are included.
    EXPECT_THAT(offered(false, false), ElementsAre(u"project"));
    EXPECT_THAT(offered(true, false), ElementsAre(u"media"));
    EXPECT_THAT(offered(true, true), ElementsAre(u"hidden", u"media"));
}

TEST(ProjectItemsFromProviderTest, WithoutItemsOfItsOwnAProviderFallsBackOnTheHostsImport)
{
    ScriptedProvider provider;
    HSK::ProjectItems items;
    const auto get = [&](const Texts& paths, bool allowImport) {
        items.clear();
        return GetProjectItemsFromProvider(paths, true, provider.GetWrapper(), items, allowImport);
    };
    // Without a provider there is no item, although import is allowed.
    EXPECT_EQ(GetProjectItemFromProvider(u"/a", true, nullptr, items, true), kResult_NoProjectItem);
    // No import callback is set yet, so the fallback fails, which is a different result from
    // finding no item.
    EXPECT_EQ(get({u"/a"}, true), KRB::kResult_Failure);

    // A code of its own shows that the callback's result is passed on unchanged.
    static constexpr KRB::Result kRefused = -7;
    SetImportOneFileSharedFxn(
        vyrcore::MakeCallback<ImportOneFileFxn>([](const UTF16String& path, bool, HSK::ProjectItems& out, auto...) {
            if (path == u"/bad")
                return kRefused;
            out.push_back(MakeSoundItem(path));
            return KRB::kSuccess;
        }));
    EXPECT_EQ(get({u"/a"}, false), kResult_NoProjectItem);
    EXPECT_EQ(get({}, true), kResult_NoProjectItem);
    // In these two calls the result follows the last path: a good one and then /bad is refused,
    // while /bad followed by two good ones succeeds with two items.
    EXPECT_EQ(get({u"/a", u"/bad"}, true), kRefused);
    EXPECT_EQ(get({u"/bad", u"/a", u"/b"}, true), KRB::kSuccess);
    EXPECT_EQ(items.size(), 2u);

    provider.SetProjectItems([](const UTF16String& path, bool) { return MakeSoundItem(path); });
    // The provider now makes items itself, so the callback that refuses /bad no longer decides.
    EXPECT_EQ(get({u"/bad"}, true), KRB::kSuccess);
    // The callback is shared, so it must not stay set for later tests.
    SetImportOneFileSharedFxn({});
}

TEST(DragDataTest, ItTellsWhatStillHasToBeImported)
{
    const auto known = MakeSoundItem(u"/known.wav"), additional = MakeSoundItem(u"/additional.wav");
    ContentViewDragItem clip(u"/known.wav", {});
    clip.AddProjectItem(known);
    ContentViewDragData data;
    data.AddDragItem(clip);
    data.AddDragItem({u"/title.vantl", {}});
    data.AddDragItem({u"/new.mov", TypeErasedValue(5), TickTime(1), TickTime(2)});

    ContentViewItems items;
    EXPECT_THAT(data.GetPaths(), ElementsAre(u"/known.wav", u"/title.vantl", u"/new.mov"));
    EXPECT_THAT(data.GetCapsulePathsOnly(), ElementsAre(u"/title.vantl"));
    // The flag leaves capsules out. The items are filled to match the returned paths and replace
    // those of the call before, so after the second call just the state 5 of /new.mov remains.
    EXPECT_THAT(data.GetPathsWithoutProjectItems(items, false), ElementsAre(u"/title.vantl", u"/new.mov"));
    EXPECT_THAT(data.GetPathsWithoutProjectItems(items, true), ElementsAre(u"/new.mov"));
    ASSERT_THAT(GetStates(items), ElementsAre(TypeErasedValue(5)));
    EXPECT_EQ(items.front().mOutPoint, TickTime(2));

    // Additional items come first in the list and count for the whole drag: no path is left to
    // import, and the items from the earlier call are cleared.
    data.SetAdditionalProjectItems({additional});
    EXPECT_THAT(data.GetProjectItems(), ElementsAre(additional, known));
    EXPECT_THAT(data.GetPathsWithoutProjectItems(items, false), IsEmpty());
    EXPECT_THAT(items, IsEmpty());
}

TEST(HooksTest, OneThatIsMissingOrWithdrawnIsNotCalled)
{
    // No hook is set at this point; the call has to return without doing anything.
    NotifySharedIngestSettingsButtonClicked();
    EXPECT_FALSE(NotifySharedIngestEnabledCheckboxChanged(nullptr, true));

    const auto hook =
        vyrcore::MakeCallback<IngestEnabledCheckboxChangedFxn>([](auto, bool checked) { return checked; });
    SetSharedIngestEnabledCheckboxChangedFxn(hook);
    EXPECT_TRUE(NotifySharedIngestEnabledCheckboxChanged(nullptr, true));
    // Clearing empties the callback while it stays registered, so the notifier must check the
    // function inside as well as the pointer to it.
    hook->clear();
    EXPECT_FALSE(NotifySharedIngestEnabledCheckboxChanged(nullptr, true));
}

} // namespace
} // namespace vyrmediabrowser
