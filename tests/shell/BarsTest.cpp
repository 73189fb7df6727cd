/*
 * Drives the panel's navigation bar, option bar and selection-information bar through clicks, keys
 * and menus, and compares the texts, file names and sizes that result with expected ones. The
 * tests read a popup by opening it anew for each look, so they see what a user would see at that
 * moment. The recent-folder tests share one saved file between panels, and the order in which
 * panels are opened, set aside and destroyed decides what that file holds. The totals tests check
 * items, let the timers and the measuring finish, and then compare the bar's three lines. Files
 * and folders are mostly made before the panel starts.
 */
#include "shell/ShellFixture.h"
#include "support/BytesRead.h"
#include "support/PeakMemory.h"
#include "support/TestClips.h"

#include <HSK/XMLFiles.h>
#include <PVD/CustomUIView.h>
#include <vyrcore/Files.h>
#include <vyrmediabrowser/Hooks.h>
#include <vyrui/controls/Checkbox.h>

#include <filesystem>

namespace support {
namespace {

using namespace std::chrono_literals;
using namespace vyrmediabrowser;
using namespace testing;
using vyrcore::MakeCallback;

// The names by which the tests find the three popups. Entries and Pick take one of them as their
// first argument.
constexpr auto kRecent = u"Recent directories";
constexpr auto kFileTypes = u"File types displayed";
constexpr auto kProviders = u"Directory viewers";

class BarsTest : public ShellTest
{
protected:
    // The popup is looked up when the action runs, not when it is made, so it is found in the
    // panel that is open by then. Only the pointer is captured, so the text must outlive the
    // action, as a string literal does.
    Action Opening(const char16_t* popup)
    {
        return [this, popup] { Click(Popup(popup)); };
    }

    /// The texts of the entries for which `counts` holds.
    Names Entries(
        const char16_t* popup, const std::function<bool(const MenuItem&)>& counts = [](auto&) { return true; })
    {
        // A pointer to a data member, such as &MenuItem::mChecked, also serves as `counts`, since
        // std::function applies it to the item. Items with an empty text are kept too.
        Names texts;
        for (const auto& item : ReadMenu(Opening(popup))) {
            if (counts(item))
                texts.push_back(item.mText);
        }
        return texts;
    }

    // A template, so that an entry can be named by its text or by its position from 0. The panel
    // is settled afterwards, so the caller can check the outcome at once.
    template <class Entry>
    void Pick(const char16_t* popup, const Entry& entry)
    {
        PickFromMenu(Opening(popup), entry);
        SettlePanel();
    }
};

// The navigation bar

class NavigationBarTest : public BarsTest
{
protected:
    // The folder must be open before OnNewRecentDirectory is called, because that call names no
    // folder. MakeFolder is also called here for folders that StartWith has already made.
    void Visit(std::string_view name)
    {
        Open(mFolder.MakeFolder(name));
        mPanel->OnNewRecentDirectory();
    }

    // The recent folders are what follows the clear command: a menu that ends in "Clear Recent
    // Directories", "b" gives just "b". Without the command the result is empty. The first entry
    // with that text is taken, so no folder on the open path may bear the same name.
    Names RecentNames()
    {
        const auto entries = Entries(kRecent);
        const auto clear = std::ranges::find(entries, u"Clear Recent Directories");
        return {clear == entries.end() ? clear : clear + 1, entries.end()};
    }

    /// Takes the panel out of the window, so that another can be shown while it lives on.
    PanelPtr SetAside()
    {
        // The window is closed while mPanel still holds the panel. mPanel is then left null, so
        // that Start can fill it with another panel, and the caller decides when the first one is
        // destroyed.
        CloseWindow();
        return std::exchange(mPanel, nullptr);
    }

    /// Makes the folders before the tree lists the drive.
    void StartWith(const std::vector<std::string>& folders)
    {
        for (const auto& name : folders)
            mFolder.MakeFolder(name);
        Start();
    }
};

TEST_F(NavigationBarTest, BackAndForwardWalkTheHistoryAndANewFolderCutsTheWayForward)
{
    StartWith({"a", "b", "c", "d"});
    // Puts the bar into one string: "< " when Back is enabled, the open folder's name, and " >"
    // when Forward is. With a, b and c visited and b open, that is "< b >".
    const auto state = [&] {
        SettlePanel();
        return (Button(u"Back").UI_IsEnabled() ? u"< " : u"") + Popup(kRecent).GetValueString() +
               (Button(u"Forward").UI_IsEnabled() ? u" >" : u"");
    };
    EXPECT_EQ(state(), u"");
    for (const auto* name : {"a", "b", "c"})
        Open(mFolder.Path(name));
    EXPECT_EQ(state(), u"< c");
    Click(Button(u"Back"));
    EXPECT_EQ(state(), u"< b >");
    mPanel->OpenPreviousContainerFromHistory();
    EXPECT_EQ(state(), u"a >");
    Click(Button(u"Forward"));
    EXPECT_EQ(state(), u"< b >");

    // From a, with b and c ahead, opening b only steps forward. The " >" shows that c is still
    // ahead; a newly added b would have cut it off.
    Click(Button(u"Back"));
    Open(mFolder.Path("b"));
    EXPECT_EQ(state(), u"< b >") << "a folder that is in the history is found there, not added again";
    Click(Button(u"Back"));
    EXPECT_EQ(state(), u"a >");
    // The folder d is not in the history, so it takes the place of b and c, which lay ahead of a.
    // The history is now a, d, and Forward is disabled.
    Open(mFolder.Path("d"));
    EXPECT_EQ(state(), u"< d");
    Click(Button(u"Back"));
    EXPECT_EQ(state(), u"a >");
}

TEST_F(NavigationBarTest, ThePopupLeadsUpThePathToRecentFoldersAndHome)
{
    // Copied into a string, because the pointer from getenv may not survive the setenv that
    // follows. The checks below are EXPECTs, which don't leave the test, so a failed one still
    // lets the last line restore the variable.
    const std::string home = std::getenv("HOME");
    ::setenv("HOME", mFolder.NativePath("home").c_str(), true);
    mFolder.WriteFile("a/b/clip.mov");
    StartWith({"home"});
    EXPECT_THAT(Entries(kRecent), ElementsAre(u"Home Directory"));

    Open(mFolder.Path("a/b/clip.mov"));
    mPanel->OnSelectMediaView();
    mPanel->OnImportFromBrowser();
    // The path comes first, from the top down to the open folder, then the home folder, then the
    // clear command with the recent folders. The empty texts stand between these groups.
    EXPECT_THAT(Entries(kRecent), ElementsAre(u"Local Drives", u"Drive", u"a", u"b", u"", u"Home Directory", u"",
                                              u"Clear Recent Directories", u"b"));
    // The order matters. By the time "b" is picked, the home folder is open and b is no longer on
    // the path, so the only entry with that text is the recent one, which must lead back to a/b.
    for (const auto& [entry, folder] : {std::pair(u"a", "a"), {u"Home Directory", "home"}, {u"b", "a/b"}}) {
        Pick(kRecent, entry);
        EXPECT_EQ(mPanel->GetCurrentDirPath(), mFolder.Path(folder));
    }

    Pick(kRecent, u"Clear Recent Directories");
    EXPECT_THAT(RecentNames(), IsEmpty());
    // Clearing also empties the history that the picks above have built up, while the folder that
    // is open stays open.
    EXPECT_TRUE(Button(u"Back").UI_IsDisabled());
    EXPECT_EQ(Popup(kRecent).GetValueString(), u"b");
    ::setenv("HOME", home.c_str(), true);
}

TEST_F(NavigationBarTest, AFolderNamedLikeACommandIsOpenedAsAFolder)
{
    StartWith({"Clear Recent Directories/Home Directory/a"});
    Visit("Clear Recent Directories/Home Directory/a");
    // Picked by position, since the text would fit both the folder and the command. The entries
    // are Local Drives at 0, Drive at 1, and then the path, which puts the folder "Clear Recent
    // Directories" at 2 and "Home Directory" at 3.
    Pick(kRecent, 3);
    EXPECT_EQ(mPanel->GetCurrentDirPath(), mFolder.Path("Clear Recent Directories/Home Directory"));
    Pick(kRecent, 2);
    EXPECT_EQ(mPanel->GetCurrentDirPath(), mFolder.Path("Clear Recent Directories"));
    // The recent folder is still listed, so picking the folder named like the clear command did
    // not clear anything.
    EXPECT_EQ(Entries(kRecent).back(), u"a");
}

TEST_F(NavigationBarTest, TheTenNewestRecentFoldersAreKeptAndSavedWhenConfiguredTo)
{
    const std::vector<std::string> folders{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    StartWith(folders);
    for (const auto& name : folders)
        Visit(name);
    // Eleven visits have left k down to b, with a dropped as the oldest. Visiting e again moves it
    // to the front instead of adding it twice, so there are still ten and b stays.
    Visit("e");
    const Names expected{u"e", u"k", u"j", u"i", u"h", u"g", u"f", u"d", u"c", u"b"};
    EXPECT_EQ(RecentNames(), expected);

    // With saving off, a panel still shows the saved list, but what it does to the list is not
    // kept: after the clear and another reopening, c can be picked again.
    mConfiguration.mSaveRecentDirectories = false;
    ReopenPanel();
    EXPECT_EQ(RecentNames(), expected);
    Pick(kRecent, u"Clear Recent Directories");
    ReopenPanel();
    Pick(kRecent, u"c");
    EXPECT_EQ(mPanel->GetCurrentDirPath(), mFolder.Path("c"));
}

TEST_F(NavigationBarTest, AProfileOfFiftyThousandRecentFoldersGivesTheTenNewest)
{
    constexpr std::uint32_t kSavedCount = 50'000;
    const auto writer = KRB::CreateClassInstanceRef(HSK::kXMLFileWriterClassID).Require<HSK::IXMLFileWriter>();
    HSK::XMLNode& top = writer->GetRoot().CreateChild("recentcontainers");
    top.SetKind(HSK::XMLNode::Kind::List);
    top.SetValue("containercount", kSavedCount);
    // Each saved entry is a chain of folders, here of just one. The entries are numbered from 0,
    // and the first in the file counts as the newest.
    for (std::uint32_t number = 0; number < kSavedCount; ++number) {
        HSK::XMLNode& chain = top.CreateChild(HSK::CreateKeyWithIndex("container.", number));
        chain.SetValue("containeritemcount", std::uint32_t{1});
        HSK::XMLNode& folder = chain.CreateChild(HSK::CreateKeyWithIndex("containeritem.", 0));
        folder.SetValue("containername", "day " + std::to_string(number));
        folder.SetValue("containerpath", "/Xdays/X" + std::to_string(number));
    }
    ASSERT_FALSE(KRB::Failed(writer->WriteFile(Profile().Path("Recent Directories"))));

    Start();
    EXPECT_THAT(RecentNames(), ElementsAre(u"day 0", u"day 1", u"day 2", u"day 3", u"day 4", u"day 5", u"day 6",
                                           u"day 7", u"day 8", u"day 9"));
    // Closing the panel writes the list back, now cut to the ten that it kept.
    ClosePanel();
    const std::string file = Profile().ReadFile("Recent Directories");
    std::size_t chains = 0;
    // Each chain holds this key once, so its occurrences give the number of chains. The search
    // resumes one character past the last find, or it would find the same one forever.
    for (auto at = file.find("containeritemcount"); at != file.npos; at = file.find("containeritemcount", at + 1))
        ++chains;
    EXPECT_EQ(chains, 10U) << file.size() << " bytes";
    // The quotation marks are part of what is sought, so that only the whole name matches.
    EXPECT_THAT(file, AllOf(HasSubstr(R"(data="day 9")"), Not(HasSubstr(R"(data="day 10")"))));
}

TEST_F(NavigationBarTest, TwoPanelsKeepEachOthersRecentFolders)
{
    StartWith({"a", "b", "c", "d"});
    Visit("d");
    ReopenPanel();
    Visit("a");
    Visit("c");
    // The first panel started from the saved d and has added a and c. It must outlive the second
    // one, so that both have additions of their own to the same file.
    PanelPtr first = SetAside();
    Start();
    Visit("b");
    Visit("c");
    ClosePanel();
    // The first panel is destroyed last, so its additions go above what the second has saved. That
    // gives c, a, b, d, with c listed once although both panels visited it.
    first.reset();

    ReopenPanel();
    EXPECT_THAT(RecentNames(), ElementsAre(u"c", u"a", u"b", u"d"));
}

TEST_F(NavigationBarTest, WhatAPanelClearedStaysClearedButNotWhatAnotherAddedSince)
{
    StartWith({"a", "b"});
    Visit("a");
    ReopenPanel();
    PanelPtr first = SetAside();
    Start();
    Visit("b");
    ClosePanel();

    // This panel has read only a. The second has since saved b, which the first never saw, so its
    // clear removes a and leaves b.
    ShowPanel(std::move(first));
    Pick(kRecent, u"Clear Recent Directories");
    ReopenPanel();
    EXPECT_THAT(RecentNames(), ElementsAre(u"b"));
}

TEST_F(NavigationBarTest, AClearUndoesOnlyWhatWasThereWhenItWasMade)
{
    StartWith({"x", "y"});
    Visit("x");
    ReopenPanel();
    Pick(kRecent, u"Clear Recent Directories");
    PanelPtr first = SetAside();

    // The panel that cleared the list is still alive here, so the empty list shows that a clear is
    // saved at once and not only when its panel closes.
    Start();
    EXPECT_THAT(RecentNames(), IsEmpty()) << "a panel opened after the clear";
    Visit("y");
    Visit("x");
    ClosePanel();
    // The file now holds x again, visited after the clear. The first panel's end must not apply
    // its clear a second time and take x out.
    first.reset();

    ReopenPanel();
    EXPECT_THAT(RecentNames(), ElementsAre(u"x", u"y"));
}

TEST_F(NavigationBarTest, AFileDamagedWhileThePanelIsOpenGetsWhatThePanelReadWithItsOwnAdditions)
{
    StartWith({"a", "b", "c"});
    Visit("a");
    Visit("b");
    ReopenPanel();
    Visit("c");
    // The panel read b and a before this and has added c. It can't merge c into a file that
    // doesn't parse, so it must write all three from what it holds.
    Profile().WriteFile("Recent Directories", "<not xml");
    ReopenPanel();
    EXPECT_THAT(RecentNames(), ElementsAre(u"c", u"b", u"a"));
}

TEST_F(NavigationBarTest, TheHostMayCloseThePanelWhenItHearsOfAStepBack)
{
    StartWith({"a", "b"});
    Open(mFolder.Path("a"));
    Open(mFolder.Path("b"));
    // The panel is closed from within the click below, while its own code is still running. After
    // the click, mPanel may only be tested for null.
    ClosingHost host([&] { ClosePanel(); });
    KRB::StationUtils::AddListener(mPanel->GetStationID(), &host);
    Click(Button(u"Back"));
    EXPECT_FALSE(mPanel);
}

TEST_F(NavigationBarTest, ALineSetsItOffFromTheOptionBar)
{
    Start();
    const auto& bar = *Popup(kRecent).UI_GetParent();
    // Columns run from 0 to width - 1, so this looks at the last one inside the bar's right edge,
    // ten down from the top.
    EXPECT_EQ(PixelAt({bar, {bar.UI_GetFrameF().width - 1, 10}}),
              vyrui::ui::GetColor(vyrui::skins::core::utilities::GetDividerColorID()));
}

// The option bar

using OptionBarTest = BarsTest;

TEST_F(OptionBarTest, FileTypesCombineAndTheTwoAllChoicesStandAlone)
{
    for (const auto* name : {"a.mov", "b.wav", "c.png", "d.txt", "e.own", "f.zolta"})
        mFolder.WriteFile(name);
    mConfiguration.mAdditionalFileExtension = u".own";
    Start();
    Open(mFolder.Path());
    // d.txt is missing, as it has no supported type, while e.own is there only because of the
    // extension added to the configuration.
    const Names supported{u"a.mov", u"b.wav", u"c.png", u"e.own", u"f.zolta"};
    EXPECT_EQ(ShownNames(), supported);

    std::map<UTF16String, QRW::FilterDescriptor> types;
    QRW::ImportableFileTypeUtils::GetFileExtensionSets(mConfiguration.mImportableFileType, types);
    // Finds a type's label by one of its extensions, so that the test needn't spell out the label.
    // The extension is given in capitals and must belong to one of the types, as the result of the
    // search is dereferenced.
    const auto labelOf = [&](const char16_t* extension) {
        return std::ranges::find_if(types, [&](auto& type) { return type.second.mExtensions.contains(extension); })
            ->first;
    };
    const auto movies = labelOf(u"MOV");
    const auto sounds = labelOf(u"WAV");
    const auto restingIcon = TakePicture(Popup(kFileTypes));

    // Picking a type switches it on or off. Movies and then sounds show both; movies again leaves
    // sounds; and once the last one is off, all supported files return.
    Pick(kFileTypes, movies);
    EXPECT_THAT(ShownNames(), ElementsAre(u"a.mov"));
    Pick(kFileTypes, sounds);
    EXPECT_THAT(ShownNames(), ElementsAre(u"a.mov", u"b.wav"));
    EXPECT_THAT(Entries(kFileTypes, &MenuItem::mChecked), UnorderedElementsAre(movies, sounds));
    // Takes the pointer off the popup, so that a difference between the pictures comes from the
    // chosen types and not from hovering.
    LeaveWindow();
    EXPECT_NE(TakePicture(Popup(kFileTypes)), restingIcon);
    Pick(kFileTypes, movies);
    EXPECT_THAT(ShownNames(), ElementsAre(u"b.wav"));
    Pick(kFileTypes, sounds);
    EXPECT_EQ(ShownNames(), supported);
    Pick(kFileTypes, u"All Files");
    EXPECT_THAT(ShownNames(), SizeIs(6));
    // This choice replaces "All Files" instead of adding to it: one file is left of six. The space
    // at the end belongs to the label.
    Pick(kFileTypes, u"Quarm Rough Cut File ");
    EXPECT_THAT(ShownNames(), ElementsAre(u"f.zolta"));

    mConfiguration.mImportableFileType = QRW::ImportableFileType::MediaOnly;
    ReopenPanel();
    EXPECT_THAT(Entries(kFileTypes),
                AllOf(Contains(movies), Not(Contains(u"All Files")), Not(Contains(u"Quarm Rough Cut File "))));
}

TEST_F(OptionBarTest, ThePopupOffersTheFoldersProvidersAndTheChoiceIsKept)
{
    auto description = ScriptedProvider::Describe(u"Unfiltered");
    description.mChecksFilter = false;
    ScriptedProvider unfiltered(description);
    const auto card = mFolder.MakeFolder("card");
    mFolder.WriteFile("card/on disk.mov");
    // The provider gives this folder an item that isn't on the disk, so the names shown tell which
    // provider is in use.
    unfiltered.SetItems(card, ScriptedProvider::Files(card, {u"take.xyz"}), PVD::Suitability::Alternative);
    Start();
    EXPECT_TRUE(Popup(kProviders).UI_IsDisabled());

    Open(card);
    EXPECT_THAT(Entries(kProviders), ElementsAre(u"Files and Folders", u"Unfiltered", u"scripted"));
    // The fixture's own provider is listed but can't be chosen, as it serves nothing for this
    // folder.
    EXPECT_THAT(Entries(kProviders, &MenuItem::mEnabled), ElementsAre(u"Files and Folders", u"Unfiltered"));
    Pick(kProviders, u"Unfiltered");
    EXPECT_THAT(ShownNames(), ElementsAre(u"take.xyz"));
    // The provider says that it doesn't check the filter, so a choice of file types would have no
    // effect and the popup is disabled.
    EXPECT_TRUE(Popup(kFileTypes).UI_IsDisabled());

    ReopenPanel();
    EXPECT_THAT(Entries(kProviders, &MenuItem::mChecked), ElementsAre(u"Unfiltered"));
    Pick(kProviders, u"Files and Folders");
    EXPECT_THAT(ShownNames(), ElementsAre(u"on disk.mov"));
    EXPECT_TRUE(Popup(kFileTypes).UI_IsEnabled());
    // The panel must go before the local provider does. Local variables are destroyed as the
    // test's body ends, which is before the fixture is torn down.
    ClosePanel();
}

TEST_F(OptionBarTest, AProvidersButtonShowsItsViewWhoseRoomIsGivenBackWhenItGoes)
{
    struct SideView : PVD::CustomUIView
    {
        float GetPreferredWidth() const override { return 150; }
        void SetPath(const UTF16String&, const TypeErasedValue&) override {}
    };
    mProvider.SetCustomView([](auto&, auto&) { return vyrcore::utility::MakeRef<SideView>(); });
    const auto card = Serve("card", {u"a.mov"});
    Start();
    Open(mFolder.Path());
    auto& button = Button(u"Scripted view");
    // The full width is captured when the lambda is made, before the side view is ever shown. The
    // room is how much narrower the content has become since then.
    const auto room = [&, full = ActiveView().UI_GetFrameF().width] {
        return full - ActiveView().UI_GetFrameF().width;
    };
    EXPECT_TRUE(button.UI_IsDisabled());

    Open(card);
    EXPECT_EQ(room(), 0);
    // Three clicks end with the view shown, which the steps below rely on. The room is then 156:
    // the 150 that the view prefers and 6 more.
    for (const bool shown : {true, false, true}) {
        Click(button);
        EXPECT_EQ(Find<SideView>(*mPanel).UI_IsViewVisible(), shown);
        EXPECT_EQ(button.GetDownState(), shown);
        EXPECT_EQ(room(), shown ? 156 : 0);
    }

    Open(mFolder.Path());
    EXPECT_EQ(room(), 0);
    // The view comes back without a click, so that it was shown is remembered while a folder
    // without it is open.
    Open(card);
    EXPECT_EQ(room(), 156);

    // The provider gives up the folder while it is open. The announcement makes the panel look
    // again, and the view, its room and the button's use must all go.
    mProvider.SetItems(card, {}, PVD::Suitability::None);
    ScriptedProvider::AnnounceChange(card);
    SettlePanel();
    EXPECT_EQ(room(), 0);
    EXPECT_TRUE(button.UI_IsDisabled());
}

TEST_F(OptionBarTest, TheIngestBoxShowsWhatTheHostMadeOfAClick)
{
    bool hostAgrees = false;
    int settingsOpened = 0;
    // The hook's answer says whether the host accepted the click. The box must follow the host:
    // after a refusal it stays unchecked, and after consent it is checked.
    SetSharedIngestEnabledCheckboxChangedFxn(
        MakeCallback<IngestEnabledCheckboxChangedFxn>([&](const HSK::ProjectRef& project, bool checked) {
            if (hostAgrees)
                project->GetIngestSettings()->SetEnabled(checked);
            return hostAgrees;
        }));
    SetSharedIngestSettingsButtonClickedFxn(MakeCallback<IngestSettingsButtonClickedFxn>([&] { ++settingsOpened; }));
    mConfiguration.mShowIngestOption = true;
    Start();
    auto& box = Find<vyrui::controls::UI_Checkbox>(*mPanel);

    for (const bool agrees : {false, true}) {
        hostAgrees = agrees;
        Click(box);
        EXPECT_EQ(box.GetValue(), agrees);
    }
    // The settings are changed here without a click, and the box must follow them all the same.
    mProject->GetIngestSettings()->SetEnabled(false);
    EXPECT_FALSE(box.GetValue());
    Click(Button(u"Open Ingest Settings"));
    EXPECT_EQ(settingsOpened, 1);

    // The panel is gone by the time this hook returns, so the code that called it must not touch
    // the box any more.
    SetSharedIngestEnabledCheckboxChangedFxn(
        MakeCallback<IngestEnabledCheckboxChangedFxn>([&](const HSK::ProjectRef&, bool) {
            ClosePanel();
            return false;
        }));
    Click(box);
    EXPECT_FALSE(mPanel) << "the host may close the panel from its hook";

    // The hooks are shared by the whole program and refer to this test's local variables, so they
    // are taken out before those variables end.
    SetSharedIngestEnabledCheckboxChangedFxn(nullptr);
    SetSharedIngestSettingsButtonClickedFxn(nullptr);
}

TEST_F(OptionBarTest, TypingFiltersAtOnceAndAnotherFolderEndsTheSearch)
{
    for (const auto* name : {"beach.mov", "bird.mov", "city.mov", "more/zoo.mov"})
        mFolder.WriteFile(name);
    Start();
    Open(mFolder.Path());
    mPanel->OnSearch();
    Type(u"B");
    EXPECT_THAT(ShownNames(), ElementsAre(u"beach.mov", u"bird.mov"));
    // The second letter is added to the first. city.mov has an "i" too, so only the joined text
    // "Bi" leaves bird.mov alone.
    Click(SearchBox());
    Type(u"i");
    EXPECT_THAT(ShownNames(), ElementsAre(u"bird.mov"));
    // Return commits the search, which is what the menu of earlier searches offers further down.
    PressKey(KeyboardCode::Return);

    Open(mFolder.Path("more"));
    EXPECT_EQ(SearchBox().GetValue(), u"");
    EXPECT_THAT(ShownNames(), ElementsAre(u"zoo.mov"));

    Open(mFolder.Path());
    mPanel->OnSearch();
    PickFromMenu([&] { PressKey(KeyboardCode::Down); }, u"Bi");
    EXPECT_THAT(ShownNames(), ElementsAre(u"bird.mov"));

    mPanel->SetSearchStringAppliesToDirectories(false);
    mPanel->SetSearchEditText(u"city");
    // While editing is off, neither the new text nor the clearing takes effect, so "city" still
    // filters. The folder "more" is shown because the search no longer applies to folders.
    mPanel->SetSearchEditEnabled(false);
    mPanel->SetSearchEditText(u"beach");
    mPanel->ClearSearchEditText(/*applyFilter=*/true);
    EXPECT_THAT(ShownNames(), UnorderedElementsAre(u"city.mov", u"more"));
}

TEST_F(OptionBarTest, TheHostMayCloseThePanelWhenItHearsWhatTypingChanged)
{
    for (const auto* name : {"bird.mov", "city.mov"})
        mFolder.WriteFile(name);
    auto hosts = HostsThatCloseOnASelection();
    hosts.emplace_back("the rows' callback", [&](const Action& type) {
        mPanel->SetMediaBrowserNotifyViewRowChangedCallback(MakeCallback<void(bool)>([&](bool) { ClosePanel(); }));
        type();
    });
    for (const auto& [name, hearing] : hosts) {
        SCOPED_TRACE(name);
        Start();
        // Opening the clip selects it. Typing "c" then hides it, so both the selection and the
        // rows change and each kind of host has something to hear.
        Open(mFolder.Path("bird.mov"));
        mPanel->OnSearch();
        hearing([&] { Type(u"c"); });
        SettlePanel();
        EXPECT_FALSE(mPanel);
    }
}

TEST_F(OptionBarTest, ANarrowBarNarrowsTheSearchBoxAndThenHidesIt)
{
    // What the window needs beyond the bar. The widths below are the bar's, while ResizeWindow
    // takes the window's.
    constexpr int kBesideTheBar = 206;
    Start();
    // Between the limits the box is 84 narrower than the bar: 150 gives 66 and 114 gives 30. At
    // 300 it would be 216 but is 200, and at 113 it would be 29 and is hidden instead.
    for (const auto& [barWidth, boxWidth] : {std::pair(300, 200), {150, 66}, {114, 30}, {113, 0}}) {
        ResizeWindow(kBesideTheBar + barWidth, kPanelHeight);
        EXPECT_EQ(SearchBox().UI_IsViewVisible() ? SearchBox().UI_GetFrameF().width : 0, boxWidth);
    }
}

// The selection-information bar, under either view

class TotalsBarTest : public BarsTest
{
protected:
    void StartIn(const UTF16String& folder, MediaBrowserViewType view)
    {
        // Both modes must be set before Start, which makes the panel with them. The ASSERT at the
        // end leaves only this method, so a test goes on after it fails.
        mCheckBoxMode = true;
        mSelectionInfoMode = true;
        Start();
        SwitchTo(view);
        ASSERT_TRUE(mPanel->SelectItemByPath(folder, /*collapseOthers=*/false));
    }

    // Selects exactly these items and then applies the check to the selection. Checks from an
    // earlier call don't remain: after a.mov and a.mp4, checking a.mov and fast.mov gives 2 items,
    // not 3.
    void Check(const UTF16String& folder, const Names& names)
    {
        ItemList items;
        for (const auto& name : names)
            items.emplace_back((folder + u'/').append(name), name);
        ActiveView().SetSelection(items);
        mPanel->SetSelectedItemsCheck();
    }

    // The panel's size texts are compared with those of the platform's own formatter, so sizes are
    // told apart only as finely as it shows them.
    static UTF16String Bytes(std::uint64_t count)
    {
        return vyrcore::utility::FileUtils::GetDisplayStringOfFileSize(count);
    }

    // The lines stand in the order in which the bar shows them. ShownDuration and the tests that
    // look at a single line rely on that order.
    static Names Totals(const UTF16String& count, const UTF16String& duration, const UTF16String& size)
    {
        return {count + u" items checked", u"Total checked Duration: " + duration, u"Total checked File Size: " + size};
    }

    // The first settling finishes the work under way, the second on the clock lets waiting timers
    // run, and the last settling finishes what those started.
    Names SettledTexts()
    {
        SettlePanel();
        AdvanceClock(1s);
        SettlePanel();
        return GetShownTexts(*mPanel);
    }
};

// Runs each of its tests once in the list and once among thumbnails. Its StartIn hides the
// inherited one and fills in the view from the parameter.
class TotalsTest : public TotalsBarTest, public WithParamInterface<MediaBrowserViewType>
{
protected:
    void StartIn(const UTF16String& folder) { TotalsBarTest::StartIn(folder, GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Views, TotalsTest, Values(MediaBrowserViewType_List, MediaBrowserViewType_Thumbnail));

TEST_P(TotalsTest, TheCheckedItemsAreAddedUpWithASharedSidecarCountedOnce)
{
    constexpr std::uint64_t kSidecar = 100'000;
    WriteClip(mFolder.NativePath("a.mov"), {.mRateFrames = 25, .mFrameCount = 30});
    WriteClip(mFolder.NativePath("a.mp4"), {.mRateFrames = 25, .mFrameCount = 10});
    WriteClip(mFolder.NativePath("fast.mov"), {.mRateFrames = 50, .mFrameCount = 15});
    // The sidecar shares its name with a.mov and a.mp4, so it is added to the size of either, but
    // once when both are checked. It isn't an item itself: the five are four clips and a folder.
    mFolder.WriteFileOfSize("a.xmp", kSidecar);
    mFolder.WriteFileOfSize("broken.mov", 3000);
    mFolder.MakeFolder("more");
    const auto size = [&](const char* name) { return std::filesystem::file_size(mFolder.NativePath(name)); };
    StartIn(mFolder.Path());
    WaitForContainer(mFolder.Path());

    // 30 frames at 25 a second are 00:00:01:05, and 10 more make 40, or 00:00:01:15. With fast.mov
    // the rates differ: 1.2 and 0.3 seconds make 1.5, and half a second is 15 frames at 30 a
    // second. One item without a duration makes the whole duration unavailable, and a folder does
    // the same to the size.
    const std::pair<Names, Names> cases[] = {
        {{u"a.mov"}, Totals(u"1 of 5", u"00:00:01:05", Bytes(size("a.mov") + kSidecar))},
        {{u"a.mov", u"a.mp4"}, Totals(u"2 of 5", u"00:00:01:15", Bytes(size("a.mov") + size("a.mp4") + kSidecar))},
        {{u"a.mov", u"fast.mov"},
         Totals(u"2 of 5", u"00:00:01:15", Bytes(size("a.mov") + size("fast.mov") + kSidecar))},
        {{u"broken.mov", u"fast.mov"}, Totals(u"2 of 5", u"not available", Bytes(3000 + size("fast.mov")))},
        {{u"a.mov", u"more"}, Totals(u"2 of 5", u"not available", u"not available")},
    };
    for (const auto& [names, totals] : cases) {
        Check(mFolder.Path(), names);
        EXPECT_EQ(SettledTexts(), totals);
    }
    Click(Button(u"Uncheck All"));
    EXPECT_EQ(SettledTexts(), Totals(u"0 of 5", u"00:00:00:00", Bytes(0)));
    // Once the totals are settled, the panel must not keep a timer going for them.
    EXPECT_FALSE(IsAnyTimerRunning());
}

TEST_P(TotalsTest, AnAnimatedPictureCountsForAsLongAsItsPicturesLast)
{
    WriteClip(mFolder.NativePath("moving.png"),
              {.mRateFrames = 10, .mFrameCount = 30, .mEncoder = "apng", .mFormat = "apng"});
    StartIn(mFolder.Path());
    WaitForContainer(mFolder.Path());

    // 30 pictures at 10 a second last three seconds. Counted as a still, the file would last just
    // one frame.
    Check(mFolder.Path(), {u"moving.png"});
    EXPECT_EQ(SettledTexts(),
              Totals(u"1 of 1", u"00:00:03:00", Bytes(std::filesystem::file_size(mFolder.NativePath("moving.png")))));
}

TEST_P(TotalsTest, ATotalThatWaitsForAnItemFollowsOnceThatIsMeasured)
{
    WriteSound(mFolder.NativePath("sound.wav"), 2);
    const auto card = mFolder.MakeFolder("card");
    const auto companionFolder = mFolder.MakeFolder("card/proxies");
    PVD::ItemMap items;
    for (const auto* name : {"a.wav", "b.wav"}) {
        const auto path = mFolder.WriteFileOfSize(std::string("card/") + name, 2048);
        items[vyrcore::ToUTF16(name)] = {{PVD::kNameField, TypeErasedValue(vyrcore::ToUTF16(name))},
                                         {PVD::kPathField, TypeErasedValue(path)},
                                         {PVD::kExtraPathField, TypeErasedValue(companionFolder)}};
    }
    mProvider.SetItems(card, items);
    Gate slowDrive;
    // Measuring an item needs its project item, which the provider holds back until the gate
    // opens. Each item then yields the same sound of two seconds.
    mProvider.SetProjectItems([wait = slowDrive.GetWaiter(), sound = mFolder.Path("sound.wav")](auto&, bool) {
        wait();
        return HSK::ProjectItemFactory::CreateProjectItemForFile(sound);
    });
    StartIn(card);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !mPanel->GetItemExtraPaths(card + u"/b.wav").empty(); }));

    Click(Button(u"Check All"));
    // The size needs no project item, so 2048 twice is shown while the duration is still being
    // calculated. The clock is advanced inside the loop because the bar is brought up to date by a
    // timer.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        AdvanceClock(1s);
        return GetShownTexts(*mPanel) == Totals(u"2 of 2", u"calculating", Bytes(4096));
    }));
    slowDrive.Open();
    // Two items of two seconds each. The frames at the end aren't compared, and the text is
    // converted because HasSubstr is given a narrow string.
    EXPECT_THAT(SettledTexts().at(1),
                ResultOf([](auto& text) { return vyrcore::ToUTF8(text); }, HasSubstr("00:00:04")));
}

TEST_P(TotalsTest, ChecksAreForgottenHoweverAnotherFolderIsReached)
{
    for (const auto* name : {"a.mov", "more/a.mov"})
        mFolder.WriteFile(name);
    const auto more = mFolder.Path("more");
    StartIn(mFolder.Path());
    WaitForContainer(mFolder.Path());

    // The ways are taken in turn, each from where the last one ended: into "more", back to the
    // folder above, and into "more" again through the tree.
    const Action ways[] = {[&] {
                               ActiveView().SetSelection({{more, u"more"}});
                               ActiveView().OnSelectedDirectory();
                           },
                           [&] { Click(Button(u"Back")); }, [&] { ClickRow(DriveRow()->GetChildRows().at(0)); }};
    for (const auto& leave : ways) {
        const auto before = mPanel->GetCurrentDirPath();
        Click(Button(u"Check All"));
        SettlePanel();
        leave();
        EXPECT_TRUE(SettledTexts().at(0).starts_with(u"0 of "));
        // Makes sure that the folder was really left; otherwise the checks could be gone for
        // another reason.
        EXPECT_NE(mPanel->GetCurrentDirPath(), before);
        EXPECT_THAT(CheckedNames(), IsEmpty());
    }
}

TEST_P(TotalsTest, TheHostMayCloseThePanelWhenItHearsOfChecks)
{
    for (const auto* name : {"a.mov", "b.mov"})
        mFolder.WriteFile(name);
    const struct
    {
        const char* mName;
        bool mCheckedBefore;
        std::function<void()> mCheck;
    } cases[] = {
        {"Check All", false, [&] { Click(Button(u"Check All")); }},
        {"Uncheck All", true, [&] { Click(Button(u"Uncheck All")); }},
        {"a check box in the list", false, [&] { Click(SpotOfListRow(0).Moved(-21, 0)); }},
    };
    for (const auto& [name, checkedBefore, check] : cases) {
        SCOPED_TRACE(name);
        if (std::string_view(name).ends_with("list") && GetParam() != MediaBrowserViewType_List)
            continue;
        StartIn(mFolder.Path());
        WaitForContainer(mFolder.Path());
        // Unchecking must have something to change, or the host would hear nothing. The host
        // starts to listen only after this, so that this first click doesn't close the panel.
        if (checkedBefore) {
            Click(Button(u"Check All"));
            SettlePanel();
        }
        ClosingHost<MediaBrowserCheckStatusChanged> host([&] { ClosePanel(); });
        KRB::StationUtils::AddListener(mPanel->GetStationID(), &host);
        check();
        SettlePanel();
        EXPECT_FALSE(mPanel);
    }
}

TEST_P(TotalsTest, TheChecksOfAFolderThatWasLeftCountNowhereElse)
{
    for (const auto* name : {"a.mov", "b.mov", "more/c.mov"})
        mFolder.WriteFile(name);
    const auto more = mFolder.Path("more");
    StartIn(mFolder.Path());
    WaitForContainer(mFolder.Path());
    Click(Button(u"Check All"));
    // A search keeps aside the checks of the items that it hides.
    mPanel->SetSearchEditText(u"a.mov");
    mPanel->ClearSearchEditText(/*applyFilter=*/true);
    SettlePanel();

    ASSERT_TRUE(mPanel->SelectItemByPath(more, /*collapseOthers=*/false));
    WaitForContainer(more);
    // Both views are looked at whatever the parameter is, since checks left behind in the other
    // one would only show after switching.
    for (const auto view : {MediaBrowserViewType_List, MediaBrowserViewType_Thumbnail}) {
        SwitchTo(view);
        EXPECT_EQ(SettledTexts().at(0), u"0 of 1 items checked") << view;
        EXPECT_THAT(CheckedNames(), IsEmpty());
    }
}

// What the totals wait for, in folders of large files

/// Of the bar's texts, the total duration; nothing while the bar is hidden.
UTF16String ShownDuration(MediaBrowserView& panel)
{
    const auto texts = GetShownTexts(panel);
    constexpr std::size_t kDurationLine = 1;
    // With fewer than two texts the result is empty, so a loop can ask repeatedly before the bar
    // has appeared.
    return texts.size() > kDurationLine ? texts[kDurationLine] : UTF16String();
}

TEST_F(TotalsBarTest, ClipsAreMeasuredBesideLargeStillsWithoutTheirPixelsBeingRead)
{
    // Uncompressed 16-bit RGBA pictures of 900 MB, whose directory lies between their pixels, where neither end of the
    // file tells it. The disk holds almost none of them. Their names come first, so they are measured first.
    constexpr int kStills = 8;
    constexpr int kClips = 3;
    for (int i = 1; i <= kStills; ++i)
        WriteTiffOfZeros(mFolder.NativePath("scan " + std::to_string(i) + ".tif"), 10600, 10600, 4, 16);
    Names clips;
    for (int i = 1; i <= kClips; ++i) {
        const std::string name = "take " + std::to_string(i) + ".mov";
        WriteClip(mFolder.NativePath(name), {.mRateFrames = 25, .mFrameCount = 25});
        clips.push_back(vyrcore::ToUTF16(name));
    }
    // The headers and directories, the clips and what the panel reads and holds as it starts come to a few megabytes.
    // Reading a still whole, by any means, would take all of it into memory.
    constexpr int kPartOfOneStill = 10;
    // A still takes 10600 × 10600 × 4 × 2 bytes, about 900 MB, so the limit is about 90 MB: far
    // above a few megabytes and far below one still.
    const std::uint64_t little = std::filesystem::file_size(mFolder.NativePath("scan 1.tif")) / kPartOfOneStill;

    // The watches start once all files are written, so the making of the files doesn't count.
    const BytesReadWatch read;
    const PeakMemoryWatch memory;
    StartIn(mFolder.Path(), MediaBrowserViewType_List);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return mPanel->GetCurrentDirPath() == mFolder.Path() &&
               Find<vyrui::controls::UI_MultiColumnTree>(ActiveView()).CountRows() == kStills + kClips;
    }));
    Check(mFolder.Path(), clips);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        AdvanceClock(1s);
        return ShownDuration(*mPanel) == u"Total checked Duration: 00:00:03:00";
    }));
    EXPECT_LT(read.GetRise(), little);

    // Every still is measured too, at a frame each.
    Click(Button(u"Check All"));
    // The three seconds of the clips and one frame for each of the eight stills.
    EXPECT_THAT(SettledTexts(), Contains(u"Total checked Duration: 00:00:03:08"));
    EXPECT_LT(read.GetRise(), little);
    if (PeakMemoryWatch::kTellsWhatTheProgramHolds) {
        EXPECT_LT(memory.GetRise(), little);
    }
}

TEST_F(TotalsBarTest, TheAnimationsOfAFolderThatIsLeftAreReadThroughNoFurther)
{
    // Their headers don't say how long they last, so each is read through to count its pictures: 128 MB, about a
    // second. Links to one file cost the disk nothing more.
    constexpr int kPictures = 2'000'000;
    constexpr int kAnimations = 4;
    const auto animations = mFolder.MakeFolder("animations");
    const auto clips = mFolder.MakeFolder("clips");
    const auto animation = mFolder.NativePath("animations/1.png");
    WriteAnimationOfTinyPictures(animation, kPictures);
    for (int i = 2; i <= kAnimations; ++i)
        std::filesystem::create_hard_link(animation, mFolder.NativePath("animations/" + std::to_string(i) + ".png"));
    WriteClip(mFolder.NativePath("clips/take.mov"), {.mRateFrames = 25, .mFrameCount = 50});
    const std::uint64_t animationBytes = std::filesystem::file_size(animation);
    // Well under way, and far from through.
    constexpr int kBegunPart = 4;
    // Once the folder is left, what is read after the last look and the other folder's clip come to a few megabytes;
    // reading on would take the rest of each file under way.
    constexpr int kMostPartAfterLeaving = 2;

    const BytesReadWatch read;
    StartIn(animations, MediaBrowserViewType_List);
    // The folder is left only after a quarter of one file, about 32 MB, has been read, so
    // measuring is known to have begun.
    ASSERT_TRUE(ProcessEventsUntil([&] { return read.GetRise() > animationBytes / kBegunPart; }));
    const std::uint64_t readBeforeLeaving = read.GetRise();
    Open(clips);
    EXPECT_LT(read.GetRise() - readBeforeLeaving, animationBytes / kMostPartAfterLeaving);

    // The new folder's clip is still measured after the other work was given up: 50 frames at 25 a
    // second are two seconds.
    Check(clips, {u"take.mov"});
    EXPECT_EQ(SettledTexts(), Totals(u"1 of 1", u"00:00:02:00",
                                     Bytes(std::filesystem::file_size(mFolder.NativePath("clips/take.mov")))));
}

} // namespace
} // namespace support
