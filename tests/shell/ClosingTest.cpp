// A host may close the panel from anything that the panel tells it, at any moment, and hears nothing more of it.

#include "shell/ShellFixture.h"
#include "support/TestClips.h"

#include <KRB/BatchOperation.h>
#include <TXV/Messages.h>
#include <vyrmediabrowser/Hooks.h>
#include <vyrmediaui/PlayerOwner.h>

namespace support {
namespace {

using namespace std::chrono_literals;
using namespace vyrmediabrowser;
using namespace testing;
using vyrcore::MakeCallback;

/// A host's listener on the panel's station and on those of its children that the host may know. It closes the
/// panel at the first message that `closesOn` picks, and counts what it hears once it has closed it.
class ListeningHost final : public KRB::Listener
{
public:
    ListeningHost(MediaBrowserView& panel, std::function<bool(const KRB::Message&)> closesOn,
                  std::function<void()> close, const bool& closed)
        : mClosesOn(std::move(closesOn))
        , mClose(std::move(close))
        , mClosed(closed)
    {
        for (const auto& station :
             {panel.GetStationID(), panel.GetMediaBrowserDirectoryViewStationID(),
              panel.GetMediaBrowserContentListViewStationID(), panel.GetMediaBrowserContentThumbnailViewStationID()})
            KRB::StationUtils::AddListener(station, this);
    }

    std::size_t mHeardAfterTheClose = 0;

private:
    void OnStationMessage(const KRB::Message& message) override
    {
        if (mClosed)
            ++mHeardAfterTheClose;
        else if (mClosesOn && mClosesOn(message))
            mClose();
    }

    std::function<bool(const KRB::Message&)> mClosesOn;
    std::function<void()> mClose;
    const bool& mClosed;
};

template <class Message>
bool Is(const KRB::Message& message)
{
    return message.As<Message>() != nullptr;
}

class ClosingTest : public ShellTest
{
protected:
    /// One way in which a host closes the panel: at the first message that it picks, or at the first call of a
    /// callback. A host that closes that way then takes note of anything more that the panel tells it.
    struct Way
    {
        const char* mName;
        std::function<bool(const KRB::Message&)> mClosesOn;
        enum Callback { None, ItemSelected, DoubleClicked, RowChanged, Key } mCallback = None;
    };

    static std::vector<Way> Ways()
    {
        return {
            {"a listener of the selection", Is<MediaSelectionChangedMessage>},
            {"a listener of the current folder", Is<MediaBrowserUpdateCurrentDirectoryMessage>},
            {"a listener of the check boxes", Is<MediaBrowserCheckStatusChanged>},
            {"a listener of the durations", Is<MediaBrowserClipsDurationUpdated>},
            {"a listener of the drives", Is<MediaBrowserDirectoryVolumeUpdatedMessage>},
            {"the item-selected callback", nullptr, Way::ItemSelected},
            {"the double-click callback", nullptr, Way::DoubleClicked},
            {"the row-changed callback", nullptr, Way::RowChanged},
            {"the keyboard callback", nullptr, Way::Key},
        };
    }

    /// Runs `act` while the host listens the given way, and says whether the host closed the panel. When it did,
    /// the panel must have gone, and the host heard nothing more.
    bool CloseWhile(const Way& way, const Action& act)
    {
        const vyrui::ui::WeakNodePtr<MediaBrowserView> panel(mPanel.get());
        std::size_t heardAfterTheClose = 0;
        bool closed = false;
        const auto close = [&] {
            if (closed) {
                ++heardAfterTheClose;
            } else if (mPanel) {
                ClosePanel();
                closed = true;
            }
        };
        ListeningHost host(*mPanel, way.mClosesOn, close, closed);
        SetRequestMBPlayerOwnerSharedFxn(
            MakeCallback<RequestMBPlayerOwnerFxn>([&](auto* parent, auto item, bool hoverOnly, auto rect, auto part) {
                heardAfterTheClose += closed ? 1 : 0;
                return vyrmediaui::CreatePlayerOwner(parent, std::move(item), hoverOnly, rect, part);
            }));
        switch (way.mCallback) {
        case Way::None:
            break;
        case Way::ItemSelected:
            mPanel->SetMediaItemSelectedCallback(
                MakeCallback<MediaBrowserContentManager::ItemSelectedSignature>([&](auto&, auto*) { close(); }));
            break;
        case Way::DoubleClicked:
            mPanel->SetMediaItemDoubleClickedCallback(
                MakeCallback<MediaBrowserContentManager::ItemDoubleClickedSignature>(
                    [&](auto&, auto*, TickTime, TickTime) { close(); }));
            break;
        case Way::RowChanged:
            mPanel->SetMediaBrowserNotifyViewRowChangedCallback(MakeCallback<void(bool)>([&](bool) { close(); }));
            break;
        case Way::Key:
            mPanel->SetKeyboardEventCallback(MakeCallback<MediaBrowserView::KeyboardEventSignature>([&](auto*, auto&) {
                close();
                return true;
            }));
            break;
        }

        act();
        SettlePanel();
        AdvanceClock(5s);
        SettlePanel();
        SetRequestMBPlayerOwnerSharedFxn(MakeCallback<RequestMBPlayerOwnerFxn>(&vyrmediaui::CreatePlayerOwner));
        if (closed || host.mHeardAfterTheClose > 0) {
            EXPECT_FALSE(panel.Get()) << "the panel is still there";
            EXPECT_EQ(heardAfterTheClose + host.mHeardAfterTheClose, 0u) << "the host heard more after the close";
        }
        return closed || !panel.Get();
    }

    /// Each way of closing, while the panel does one thing. The panel starts with `mCard` open, and `prepare` may
    /// set it up further before the host listens. Answers the names of the ways that closed the panel.
    std::vector<std::string> CloseEachWayWhile(const Action& prepare, const Action& act)
    {
        std::vector<std::string> closers;
        for (const auto& way : Ways()) {
            SCOPED_TRACE(way.mName);
            Start();
            Open(mCard);
            prepare();
            SettlePanel();
            if (CloseWhile(way, act))
                closers.emplace_back(way.mName);
            ClosePanel();
        }
        return closers;
    }

    void SetUp() override
    {
        mCheckBoxMode = true;
        mSelectionInfoMode = true;
        mCard = mFolder.MakeFolder("card");
        mFolder.MakeFolder("other");
        for (const auto* name : {"card/a.mov", "card/b.mov"})
            WriteClip(mFolder.NativePath(name));
    }

    UTF16String mCard;
};

TEST_F(ClosingTest, TheHostMayCloseThePanelWhileContentArrives)
{
    const auto selectAllIn = [this](MediaBrowserViewType view) {
        return [this, view] {
            SwitchTo(view);
            mPanel->OnSelectAll();
        };
    };
    const auto refresh = [this] { mPanel->OnRefresh(); };
    const auto changeOnDisk = [this] {
        WriteClip(mFolder.NativePath("card/c.mov"));
        ScriptedProvider::AnnounceChange(mCard);
    };
    const auto driveComes = [this] {
        mDrives->SetItems(PVD::kVolumeListPath,
                          {{u"drive", Container(u"Drive", mFolder.Path())}, {u"card", Container(u"Card", mCard)}});
        KRB::StationUtils::PostMessageToUIThread(PVD::ProviderHost::sProviderHostStation, TXV::VolumeChangedMessage(),
                                                 vyrcore::threads::Lane::Normal);
    };
    const std::vector<std::string> hearingOfTheContent = {"a listener of the selection", "the row-changed callback"};
    const struct
    {
        const char* mName;
        Action mPrepare;
        Action mAct;
        std::vector<std::string> mClosers;
    } cases[] = {
        {"a refresh among selected thumbnails", selectAllIn(MediaBrowserViewType_Thumbnail), refresh,
         hearingOfTheContent},
        {"a refresh among selected rows", selectAllIn(MediaBrowserViewType_List), refresh, hearingOfTheContent},
        {"a change on disk among selected thumbnails", selectAllIn(MediaBrowserViewType_Thumbnail), changeOnDisk,
         hearingOfTheContent},
        {"a change on disk among selected rows", selectAllIn(MediaBrowserViewType_List), changeOnDisk,
         hearingOfTheContent},
        {"a drive that comes", [] {}, driveComes, {"a listener of the drives"}},
    };
    for (const auto& [name, prepare, act, closers] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THAT(CloseEachWayWhile(prepare, act), IsSupersetOf(closers));
    }
}

TEST_F(ClosingTest, TheHostMayCloseThePanelAsTheUserSelectsAThumbnail)
{
    const auto inThumbnails = [this] {
        SwitchTo(MediaBrowserViewType_Thumbnail);
        mPanel->OnSelectMediaView();
    };
    EXPECT_THAT(CloseEachWayWhile(inThumbnails, [this] { PressKey(vyrui::ui::KeyboardCode::Right); }),
                IsSupersetOf({"a listener of the selection", "the item-selected callback"}));
}

TEST_F(ClosingTest, TheHostMayCloseThePanelWhenItHearsOfAKeyOrADoubleClick)
{
    mConfiguration.mOpenItemMode = OpenItemMode::Containers;
    const auto inTheList = [this] {
        SwitchTo(MediaBrowserViewType_List);
        mPanel->OnSelectMediaView();
    };
    EXPECT_THAT(CloseEachWayWhile(inTheList, [this] { PressKey('K', Modifier::Toggle); }),
                Contains("the keyboard callback"));

    // The first click of a double click would be the last for a host that closes the panel on a selection.
    Start();
    Open(mCard);
    inTheList();
    Click(SpotOfListRow(0).Moved(40, 0));
    SettlePanel();
    const auto ways = Ways();
    const auto& byDoubleClick =
        *std::ranges::find(ways, Way::DoubleClicked, [](const Way& way) { return way.mCallback; });
    EXPECT_TRUE(CloseWhile(byDoubleClick, [this] { DoubleClick(SpotOfListRow(0).Moved(40, 0)); }));
}

TEST_F(ClosingTest, TheHostMayCloseThePanelFromWithinEachCommandThatSelectsOrOpens)
{
    const auto nothing = [] {};
    const auto selectAll = [this] { mPanel->OnSelectAll(); };
    const auto clip = mCard + u"/b.mov";
    const struct
    {
        const char* mName;
        Action mPrepare;
        Action mCommand;
    } commands[] = {
        {"OnSelectAll", nothing, selectAll},
        {"OnDeselectAll", selectAll, [this] { mPanel->OnDeselectAll(); }},
        {"SetSelectedItemsCheck", selectAll, [this] { mPanel->SetSelectedItemsCheck(); }},
        {"OnCheckAllButtonClicked", nothing, [this] { mPanel->OnCheckAllButtonClicked(nullptr); }},
        {"OnViewSwitched", selectAll,
         [this] { mPanel->OnViewSwitched(MediaBrowserViewType_List, MediaBrowserIconViewType_Standard); }},
        {"OnRefresh", selectAll, [this] { mPanel->OnRefresh(); }},
        {"SelectItemByPath", nothing, [&] { mPanel->SelectItemByPath(clip, /*collapseOthers=*/true); }},
        {"SelectAndOpenItem", nothing, [this] { mPanel->SelectAndOpenItem(mFolder.Path(), {}); }},
        {"OnRecentDirectory", nothing,
         [this] {
             ContainerChain chain;
             mPanel->GetDirectoryNameList(chain);
             chain.erase(chain.begin());
             mPanel->OnRecentDirectory(chain);
         }},
        {"OpenPreviousContainerFromHistory", [this] { Open(mFolder.Path("other")); },
         [this] { mPanel->OpenPreviousContainerFromHistory(); }},
        {"SetSearchEditText", selectAll, [this] { mPanel->SetSearchEditText(u"a"); }},
    };
    for (const auto& [name, prepare, command] : commands) {
        SCOPED_TRACE(name);
        EXPECT_THAT(CloseEachWayWhile(prepare, command), Not(IsEmpty()));
    }
}

TEST_F(ClosingTest, TheHostMayCloseThePanelWhileTheProgressIsShownOrAThumbnailOrATotalArrives)
{
    // The host hears of the progress of its operation from the panel's timer.
    class Operation final : public KRB::Implements<Operation, KRB::IBatchOperation>
    {
    public:
        ImmutableString GetStationID() const override { return mStation; }
        void Finish() override {}

        KRB::UniqueStation mStation;
    };
    const auto project = mFolder.WriteFile("work/cut.zolta");
    mProvider.SetItems(project, ScriptedProvider::Files(project, {u"scene.mov"}));
    mProvider.Hold(Read::Content);
    ShowPanel();
    const auto operation = KRB::Make<Operation>();
    const vyrui::ui::WeakNodePtr<MediaBrowserView> panel(mPanel.get());
    ClosingHost<KRB::UpdateOperationDescriptionMessage> host([this] { ClosePanel(); });
    KRB::StationUtils::AddListener(operation->GetStationID(), &host);
    const MessageRecorder reports(operation->GetStationID());
    mPanel->SelectAndOpenItem(project, operation);
    const auto reply = mProvider.TakeHeld(Read::Content, project);
    reply.ReportProgress(u"Unpacking", 0.5);
    AdvanceClock(4s);
    SettlePanel();
    EXPECT_FALSE(panel.Get());
    const auto heard = reports.GetTypeIDs().size();
    EXPECT_GT(heard, 0u);
    reply.ReportProgress(u"Unpacking", 0.75);
    AdvanceClock(1s);
    reply.Release();
    SettlePanel();
    EXPECT_EQ(reports.GetTypeIDs().size(), heard) << "the operation heard more after the close";
    mProvider.ReleaseAll(Read::Content);

    // A clip's duration comes with its picture, and then the totals of what is checked.
    const auto checkAllThumbnails = [this] {
        SwitchTo(MediaBrowserViewType_Thumbnail);
        mPanel->OnCheckAllButtonClicked(nullptr);
    };
    const auto addClip = [this] {
        WriteClip(mFolder.NativePath("card/c.mov"));
        ScriptedProvider::AnnounceChange(mCard);
    };
    EXPECT_THAT(CloseEachWayWhile(checkAllThumbnails, addClip), Contains("a listener of the durations"));
}

} // namespace
} // namespace support
