/*
 * Checks how the context menu of a browser panel is joined from several sources and how a picked
 * entry finds its way back to its source. A fake host handler, a scripted provider and the
 * edit-columns callbacks on the manager supply the entries, and each records what it is told.
 * Tests pass mShow to the support helpers, which run it to read the menu or pick from it. The
 * handler is not set on the manager but through a free function, so the fixture has to take it
 * back at the end.
 */
#include "model/Properties.h"
#include "support/ScriptedProvider.h"
#include "support/Support.h"
#include "support/Window.h"

#include <vyrmediabrowser/Hooks.h>
#include <vyrmediabrowser/MediaBrowserContentManager.h>

#include <vyrui/Node.h>

namespace vyrmediabrowser {
namespace {

using support::MenuItem;
using testing::ElementsAre;
using testing::IsEmpty;
using vyrcore::MakeCallback;

constexpr unsigned kMenuItemID_Reveal = 40001;
constexpr unsigned kMenuItemID_Eject = 40002;

class Host final : public MenuEntryHandler
{
public:
    using MenuEntryHandler::OnMenuEntry;
    using MenuEntryHandler::OnMenuEntryStatus;

    std::vector<PVD::MenuEntry> GetMenuEntries() override
    {
        return {{kMenuItemID_Import, u"Import"},
                {kMenuItemID_OpenInSourceMonitor, u"Open"},
                {kMenuItemID_Reveal, u"Reveal"}};
    }

    PVD::MenuEntry GetMenuEntryForID(unsigned id) override { return {id, {}}; }

    bool OnMenuEntryStatus(const PVD::MenuEntry& entry, const std::vector<UTF16String>&, const PVD::ValueList&,
                           const PVD::ProviderWrapper*) override
    {
        // Reports one entry as disabled, which is why Entries() yields "(Open)" for it.
        return entry.GetMenuItemID() != kMenuItemID_OpenInSourceMonitor;
    }

    bool OnMenuEntry(const PVD::MenuEntry& entry, const std::vector<UTF16String>& paths, const PVD::ValueList&,
                     const PVD::ProviderWrapper*, const ProjectItemRequestFunction& requestItems) override
    {
        // The call to at() throws on an empty list, so a choice that comes without a path is never
        // recorded.
        mCommands.emplace_back(entry.GetMenuItemID(), paths.at(0));
        // Kept beyond this call so that a test can use it after the manager has been shut down.
        mRequestItems = requestItems;
        return true;
    }

    std::vector<std::pair<unsigned, UTF16String>> mCommands;
    ProjectItemRequestFunction mRequestItems;
};

class ContextMenuTest : public support::WindowTest
{
protected:
    ContextMenuTest()
    {
        ShowInWindow(mNode);
        SetMenuEntryHandler(mHost);
        mProvider.SetMenuEntries({{kMenuItemID_Eject, u"Eject"}});
        // The increment comes first, so the callback counts its calls and returns true from the
        // first one on.
        mManager->SetEditColumnsCallback(MakeCallback<bool()>([this] { return ++mColumnEdits > 0; }));
        // Reads mCanEditColumns at each call, so a test can change the answer between two
        // showings.
        mManager->SetEditColumnsStatusCallback(MakeCallback<MediaBrowserContentManager::CommandStatusSignature>(
            [this](bool& enabled, bool&, UTF16String&) {
                enabled = mCanEditColumns;
                return true;
            }));
    }

    ~ContextMenuTest() override { SetMenuEntryHandler(nullptr); }

    bool ShowMenu(const PVD::ProviderWrapper* provider)
    {
        return mManager->DoContextMenu({10, 10}, mNode.get(), {{u"/a.mov", {}}}, provider);
    }

    /// Those that are disabled are in brackets.
    std::vector<UTF16String> Entries()
    {
        std::vector<UTF16String> texts;
        for (const MenuItem& item : ReadMenu(mShow)) {
            if (!item.mText.empty())
                texts.push_back(item.mEnabled ? item.mText : u"(" + item.mText + u")");
        }
        return texts;
    }

    support::ScriptedProvider mProvider;
    const boost::intrusive_ptr<Host> mHost = vyrcore::utility::MakeRef<Host>();
    const vyrui::ui::UI_NodePtr mNode = vyrcore::utility::MakeRef<vyrui::ui::UI_SubView>();
    ContentManagerPtr mManager = MediaBrowserContentManager::Create(nullptr, {}, {}, false, false);
    // Expects the menu to be accepted. Tests of a refused menu therefore call ShowMenu() directly.
    const Action mShow = [this] { EXPECT_TRUE(ShowMenu(mProvider.GetWrapper())); };
    bool mCanEditColumns = true;
    int mColumnEdits = 0;
};

TEST_F(ContextMenuTest, ItJoinsTheEntriesOfTheHostTheProviderAndThePanel)
{
    EXPECT_THAT(Entries(), ElementsAre(u"Import", u"(Open)", u"Reveal", u"Eject", u"Edit Columns..."));
    // Unlike the disabled entry of the host, which stays in brackets, a disabled "Edit Columns..."
    // is left out.
    mCanEditColumns = false;
    EXPECT_THAT(Entries(), ElementsAre(u"Import", u"(Open)", u"Reveal", u"Eject"));

    mCanEditColumns = true;
    // The host still returns all three of its entries, and the manager drops two of them. "Edit
    // Columns..." goes too, although its status callback enables it again.
    mManager->SetMediaBrowserConfiguration({.mShowImportAndOpenMenuEntries = false, .mAllowEditColumns = false});
    EXPECT_THAT(Entries(), ElementsAre(u"Reveal", u"Eject"));
    EXPECT_THAT(mHost->mCommands, IsEmpty());
}

TEST_F(ContextMenuTest, AChoiceGoesOnlyToItsOwner)
{
    // One pick for each owner. The counts of exactly one below show that no choice reached a
    // second owner.
    for (const auto* text : {u"Eject", u"Edit Columns...", u"Import"})
        PickFromMenu(mShow, text);
    EXPECT_EQ(mProvider.GetMenuChoices().size(), 1u);
    EXPECT_EQ(mColumnEdits, 1);
    EXPECT_THAT(mHost->mCommands, ElementsAre(testing::Pair(kMenuItemID_Import, u"/a.mov")));

    // The exchange gives up the reference of the fixture, so the stored function is called without
    // a manager behind it in the test.
    std::exchange(mManager, nullptr)->Shutdown();
    std::atomic<bool> answered = false;
    mHost->mRequestItems(
        {u"/a.mov"}, [&](const auto&) { answered = true; }, GetProjectItem_Intent_General);
    // The callback refers to a local variable, so the request has to be answered before the test
    // returns.
    support::Settle();
    EXPECT_TRUE(answered) << "the host may ask for the items after the panel has closed";
}

TEST_F(ContextMenuTest, ThereIsNoneWithoutAProviderOrAHandlerOrWhenSuppressed)
{
    EXPECT_FALSE(ShowMenu(nullptr));
    // Suppression is not a refusal: mShow still expects true, and only the list of entries is
    // empty.
    WriteProperty(RequireProperties(), kPropertyKey_kMediaBrowserSuppressContextMenus, true);
    EXPECT_THAT(Entries(), IsEmpty());

    WriteProperty(RequireProperties(), kPropertyKey_kMediaBrowserSuppressContextMenus, false);
    SetMenuEntryHandler(nullptr);
    EXPECT_FALSE(ShowMenu(mProvider.GetWrapper()));
}

} // namespace
} // namespace vyrmediabrowser
