/*
 * Stands in for the panel around a content view: it passes the manager's callbacks on to the view
 * and records what comes out. A test calls `CreateManager`, then `ShowView`, then `Open` or
 * `OpenFiles`, since the view is shown with the manager's help and opening waits for the manager's
 * report of new content. `mIsActive` decides whether content and provider changes reach the view,
 * while `mContentUpdates` counts updates either way. `ClosePanel` takes it all down in a fixed
 * order, and also runs before a new manager is made and when the test ends.
 */
#pragma once

#include "support/RecordingMenuHandler.h"
#include "support/ScriptedProvider.h"
#include "support/Support.h"
#include "support/Window.h"

#include <vyrmediabrowser/Hooks.h>
#include <vyrmediabrowser/MediaBrowserContentManager.h>
#include <vyrmediabrowser/MediaBrowserViewBase.h>
#include <vyrmediabrowser/Messages.h>

namespace support {

using vyrcore::UTF16String;

/// One content view in a window, wired to a real content manager as the panel would wire it.
///
///     mConfiguration.mAllowDrag = false;
///     ShowView(MakeRef<SomeView>(HSK::ProjectRef(), CreateManager(), false));
///     OpenFiles({u"a.mov", u"folder/"});
class ContentViewTest : public WindowTest
{
protected:
    using ViewPtr = boost::intrusive_ptr<vyrmediabrowser::MediaBrowserViewBase>;

    /// The container of `OpenFiles`, which `mProvider` serves.
    static inline const UTF16String kCard = u"/card";

    ContentViewTest() { vyrmediabrowser::SetMenuEntryHandler(mMenuHandler); }
    ~ContentViewTest() override
    {
        // The handlers are set for the whole process, so they stay until the panel has closed and
        // are then cleared for the next test.
        ClosePanel();
        vyrmediabrowser::SetMenuEntryHandler(nullptr);
        vyrmediabrowser::SetSelectionDragSharedFxn(nullptr);
    }

    /// From `mConfiguration`, in place of any earlier manager and its view.
    const vyrmediabrowser::ContentManagerPtr& CreateManager(bool checkBoxMode = false, bool selectionInfoMode = false)
    {
        using Manager = vyrmediabrowser::MediaBrowserContentManager;
        ClosePanel();
        // The manager is given the address of `mConfiguration`, not a temporary, so the fixture's
        // member has to outlive it.
        mManager = Manager::Create(&mConfiguration, {}, {}, checkBoxMode, selectionInfoMode);

        // The callbacks look up `mView` when they are called, so they can be set before there is a
        // view. Those that use it need `ShowView` to have run first.
        Wire(&Manager::SetClearContentCallback, [this] { mView->ClearContent(); });
        Wire(&Manager::SetFieldListCallback, [this](auto& fields) { mView->GetFieldList(fields); });
        Wire(&Manager::SetInvalidateContentCallback, [this] { mView->InvalidateContent(); });
        // An inactive view isn't told; it is left to `SetViewActive` to bring it up to date
        // through the manager.
        Wire(&Manager::SetProviderChangedCallback, [this](auto& before, auto& now) {
            if (mIsActive)
                mView->ProviderChanged(before, now);
        });
        Wire(&Manager::SetContentUpdatedCallback, [this] {
            // Counted even while the view is inactive, because `Open` waits for this number to
            // rise.
            ++mContentUpdates;
            if (mIsActive)
                mView->RefreshContent();
        });
        Wire(&Manager::SetRefreshThumbnailCallback, [this](auto& key) { mView->RefreshThumbnail(key); });
        Wire(&Manager::SetGetThumbnailSizeCallback, [this](auto& size) { mView->GetThumbnailSize(size); });
        Wire(&Manager::SetGetCheckedCallback, [this](auto& items) { items = Checked(); });
        Wire(&Manager::SetEditColumnsCallback, [this] { return mView->OnEditColumns(); });
        Wire(&Manager::SetEditColumnsStatusCallback, [this](bool& enabled, bool& checked, UTF16String& text) {
            return mView->OnEditColumnsStatus(enabled, checked, text);
        });
        // The host's side is only recorded; nothing is sent back to the view.
        Wire(&Manager::SetMediaItemSelectedCallback, [this](auto& path, auto*) { mReportedPaths.push_back(path); });
        Wire(&Manager::SetMediaItemDoubleClickedCallback,
             [this](auto& path, auto*, auto, auto) { mDoubleClickedPaths.push_back(path); });
        return mManager;
    }

    void ShowView(ViewPtr view, int width = 800, int height = 600)
    {
        mView = std::move(view);
        // Callback and listeners are in place before the window opens, so what the view reports
        // while it is being shown is recorded too.
        mView->SetMediaSelectionChangedCallback([this](unsigned count) { mSelectionCounts.push_back(count); });
        mMessages.ListenTo(mView->GetStationID());
        KRB::StationUtils::AddListener(mView->GetStationID(), mManager.get());
        mView->UI_Show(true);
        ShowInWindow(mView, width, height);
        SetViewActive(true);
    }

    /// As when the user switches to the view, or to the other one.
    void SetViewActive(bool active)
    {
        // Set before the calls below, so that a callback they set off already sees the new state.
        mIsActive = active;
        mView->SetCurrentView(active);
        if (active)
            mManager->ActivateView();
        ProcessEvents();
    }

    /// Drops the view, and then the manager, having the view save its state as the panel does when it closes.
    void ClosePanel()
    {
        // Makes a second call harmless, as when a test closes the panel and the destructor does so
        // again.
        if (!mManager)
            return;
        // There is no view yet if the test made a manager but never showed anything. Saving comes
        // first, while the manager still works.
        if (mView)
            mView->SaveState();
        // The manager stops before the view goes, since its callbacks use `mView` unchecked. The
        // window gives up its reference to the view next, then the fixture does, and the manager
        // is released last.
        mManager->WithdrawHandlers();
        mManager->Shutdown();
        CloseWindow();
        mView.reset();
        mManager.reset();
    }

    /// Opens the container, or reads it again, and waits for its content.
    void Open(const UTF16String& path)
    {
        // Taken before the path is opened, so that an update arriving during `OpenPath` counts as
        // well: from 4 to 5, the wait ends at once.
        const int before = mContentUpdates;
        mManager->OpenPath(path, {}, {.mForce = true});
        ASSERT_TRUE(ProcessEventsUntil([&] { return mContentUpdates > before; }));
        ProcessEvents();
    }

    /// A name that ends in "/" makes a folder.
    void OpenFiles(const std::vector<UTF16String>& names)
    {
        // The provider has to know the items before the container is read.
        mProvider.SetItems(kCard, ScriptedProvider::Files(kCard, names));
        Open(kCard);
    }

    // "a.mov" becomes "/card/a.mov".
    static UTF16String PathOf(const UTF16String& name) { return kCard + u"/" + name; }

    static vyrmediabrowser::ItemList Items(const std::vector<UTF16String>& names)
    {
        vyrmediabrowser::ItemList items;
        // An item pairs a path with a key: "a.mov" gives "/card/a.mov" and "a.mov". `Keys` reads
        // the second half back.
        for (const auto& name : names)
            items.emplace_back(PathOf(name), name);
        return items;
    }

    static std::vector<UTF16String> Keys(const vyrmediabrowser::ItemList& items)
    {
        std::vector<UTF16String> keys;
        for (const auto& item : items)
            keys.push_back(item.second);
        return keys;
    }

    vyrmediabrowser::ItemList Checked() const
    {
        vyrmediabrowser::ItemList items;
        // The view's method fills in settings too, which are dropped here.
        vyrmediabrowser::TranscodeSettings settings;
        mView->GetChecked(items, settings);
        return items;
    }

    /// The items' keys.
    std::vector<UTF16String> SelectedInOrder() const
    {
        vyrmediabrowser::ItemList items;
        mView->GetSelectedItemsInOrderOfSelection(items);
        return Keys(items);
    }

    /// Makes the one selected folder, which has that path, a favourite through the view, and then no longer one.
    void ExpectFavoritesCommandsToReach(const UTF16String& path)
    {
        const auto isEnabled = [&](unsigned id) {
            bool enabled = false;
            bool checked = false;
            UTF16String text;
            // A command counts as enabled only if the view both answers for it and sets the flag.
            return mView->OnModifyFavoritesStatus(enabled, checked, text, id) && enabled;
        };
        // The order matters: adding is what makes removing possible, and each command has to be
        // disabled once it has been carried out. The folder ends as it began, not a favourite.
        for (const unsigned id : {PVD::kMenuItemID_AddToFavorites, PVD::kMenuItemID_RemoveFromFavorites}) {
            EXPECT_TRUE(isEnabled(id));
            mView->OnModifyFavorites(id);
            EXPECT_FALSE(isEnabled(id));
            EXPECT_EQ(mProvider.GetMenuChoices().back().mID, id);
            EXPECT_THAT(mProvider.GetMenuChoices().back().mPaths, testing::ElementsAre(path));
        }
    }

    // Declared before the manager and the view, so that it is destroyed after them.
    ScriptedProvider mProvider;
    vyrmediabrowser::MediaBrowserConfiguration mConfiguration;
    vyrmediabrowser::ContentManagerPtr mManager;
    ViewPtr mView;

    // What has reached the host and the panel.
    const boost::intrusive_ptr<RecordingMenuHandler> mMenuHandler = vyrcore::utility::MakeRef<RecordingMenuHandler>();
    MessageRecorder mMessages;
    std::vector<UTF16String> mReportedPaths;
    std::vector<UTF16String> mDoubleClickedPaths;
    std::vector<unsigned> mSelectionCounts;
    // Only ever rises, even across managers, so compare it with an earlier value instead of
    // expecting a fixed number.
    int mContentUpdates = 0;

private:
    // `Signature` is deduced from the setter, which lets the callers pass lambdas with `auto`
    // parameters and still get the callback type that the setter takes.
    template <class Signature, class Function>
    void Wire(void (vyrmediabrowser::MediaBrowserContentManager::*set)(vyrcore::Callback<Signature>), Function function)
    {
        (*mManager.*set)(vyrcore::MakeCallback<Signature>(std::move(function)));
    }

    bool mIsActive = false;
};

} // namespace support
