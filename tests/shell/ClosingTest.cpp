// A host may close the panel from anything that the panel tells it, at any moment, and hears nothing more of it.

#include "shell/ShellFixture.h"
#include "support/Gate.h"
#include "support/TestClips.h"

#include <HSK/Project.h>
#include <KRB/BatchOperation.h>
#include <TXV/Messages.h>
#include <vyrmediabrowser/Hooks.h>
#include <vyrmediaui/PlayerOwner.h>
#include <vyrui/DragDrop.h>
#include <vyrui/Embedding.h>

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdlib>

#include <sys/wait.h>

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

/// A host's main window. It holds the panel, whose widget is its child, and keeps in its members what the panel
/// tells it. From the moment its destruction begins, whatever reaches it counts in `heardWhileDestroyed` instead.
class HostWindow final : public QWidget
{
public:
    HostWindow(PanelPtr panel, bool& destroyed, std::size_t& heardWhileDestroyed)
        : mPanel(std::move(panel))
        , mDestroyed(destroyed)
    {
        const auto hear = [this, &destroyed, &heardWhileDestroyed] {
            if (destroyed)
                ++heardWhileDestroyed;
            else
                ++mHeard;
        };
        mPanel->SetMediaItemSelectedCallback(
            MakeCallback<MediaBrowserContentManager::ItemSelectedSignature>([hear](auto&, auto*) { hear(); }));
        mPanel->SetMediaBrowserNotifyViewRowChangedCallback(MakeCallback<void(bool)>([hear](bool) { hear(); }));
    }

    ~HostWindow() override { mDestroyed = true; }

    /// Deletes the panel's widget, at once or later, and lets go of the panel.
    void ClosePanel(bool later)
    {
        if (later)
            mPanelWidget->deleteLater();
        else
            delete mPanelWidget.data();
        mPanel.reset();
    }

    /// As the host closes the panel from a timer of its own.
    void ClosePanelSoon(bool later)
    {
        QTimer::singleShot(0, this, [this, later] { ClosePanel(later); });
    }

    QPointer<QWidget> mPanelWidget;
    std::size_t mHeard = 0;

private:
    PanelPtr mPanel;
    bool& mDestroyed;
};

/// A host's project, which a panel holds until it is destroyed. It notes its own destruction.
class CountedProject final : public KRB::Implements<CountedProject, HSK::IProject>
{
public:
    explicit CountedProject(bool& destroyed)
        : mDestroyed(destroyed)
    {}

    ~CountedProject() override { mDestroyed = true; }

    KRB::InterfaceRef<HSK::IIngestSettings> GetIngestSettings() override { return mProject->GetIngestSettings(); }
    ImmutableString GetStationID() const override { return mProject->GetStationID(); }
    const HSK::ProjectItems& GetItems() const override { return mProject->GetItems(); }
    void AddItem(HSK::ProjectItemRef item) override { mProject->AddItem(std::move(item)); }

private:
    const HSK::ProjectRef mProject = HSK::CreateProject();
    bool& mDestroyed;
};

/// A host's player: the platform's, which tells the host each time it is stopped.
class TellingPlayer final : public vyrmediaui::PlayerOwner
{
public:
    TellingPlayer(vyrmediaui::PlayerOwnerPtr player, std::function<void()> stopped)
        : mPlayer(std::move(player))
        , mStopped(std::move(stopped))
    {}

    vyrui::ui::UI_Node* GetView() const override { return mPlayer->GetView(); }
    TickTime GetDuration() const override { return mPlayer->GetDuration(); }
    vyrmediatypes::FrameRate GetFrameRate() const override { return mPlayer->GetFrameRate(); }
    std::optional<vyrmediaui::TimeRange> GetInOutRange() const override { return mPlayer->GetInOutRange(); }
    TickTime GetCurrentTime() const override { return mPlayer->GetCurrentTime(); }
    void SetCurrentTime(TickTime time) override { mPlayer->SetCurrentTime(time); }
    vyrmediaui::PlayerState GetState() const override { return mPlayer->GetState(); }
    void Play() override { mPlayer->Play(); }
    void Stop() override
    {
        mPlayer->Stop();
        mStopped();
    }
    void Close() override { mPlayer->Close(); }

private:
    const vyrmediaui::PlayerOwnerPtr mPlayer;
    const std::function<void()> mStopped;
};

/// A host's window that it lays out itself: its panels' widgets side by side in a row, and a status bar of its own
/// beneath. It closes a panel by deleting the panel's widget and letting go of the panel, and counts what a closed
/// panel tells it.
class LaidOutHost final : public QWidget
{
public:
    explicit LaidOutHost(const std::vector<PanelPtr>& panels)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins({});
        auto* row = new QHBoxLayout;
        column->addLayout(row);
        for (const auto& panel : panels) {
            panel->UI_Show(true);
            const std::size_t index = mPanels.size();
            mPanels.push_back({panel, vyrui::CreateHostWidget(panel, this)});
            row->addWidget(mPanels.back().mWidget);
            panel->SetMediaBrowserNotifyViewRowChangedCallback(MakeCallback<void(bool)>([this, index](bool) {
                if (IsClosed(index))
                    ++mHeardAfterTheClose;
                else if (mOnRowChanged)
                    mOnRowChanged(index);
            }));
        }
        mStatusBar = new QLabel(QStringLiteral("Ready"), this);
        column->addWidget(mStatusBar);
    }

    void Close(std::size_t index)
    {
        delete mPanels.at(index).mWidget.data();
        mPanels.at(index).mPanel.reset();
    }

    bool IsClosed(std::size_t index) const { return !mPanels.at(index).mPanel; }
    QWidget& PanelWidget(std::size_t index) const { return *mPanels.at(index).mWidget; }
    const QLabel& StatusBar() const { return *mStatusBar; }

    /// Which panel's row-changed callback it heard, while the panel is open.
    std::function<void(std::size_t index)> mOnRowChanged;
    std::size_t mHeardAfterTheClose = 0;

private:
    struct Shown
    {
        PanelPtr mPanel;
        QPointer<QWidget> mWidget;
    };
    std::vector<Shown> mPanels;
    QLabel* mStatusBar = nullptr;
};

/// A host's operation that counts how often it is finished.
class CountedOperation final : public KRB::Implements<CountedOperation, KRB::IBatchOperation>
{
public:
    ImmutableString GetStationID() const override { return mStation; }
    void Finish() override { ++mFinished; }

    KRB::UniqueStation mStation;
    int mFinished = 0;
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

    /// Shows the panel in a host's window, which holds it, with `mCard` open in `view` and all three of its clips
    /// selected. The test still holds the panel too, until it lets go.
    HostWindow& ShowInHostWindow(MediaBrowserViewType view, bool& destroyed, std::size_t& heardWhileDestroyed)
    {
        ClosePanel();
        if (const auto third = mFolder.NativePath("card/d.mov"); !std::filesystem::exists(third))
            WriteClip(third);
        mPanel = MakePanel();
        mPanel->UI_Show(true);
        auto window = std::make_unique<HostWindow>(mPanel, destroyed, heardWhileDestroyed);
        HostWindow& host = *window;
        host.mPanelWidget = &WindowTest::ShowInHostWindow(std::move(window), mPanel, kPanelWidth, kPanelHeight);
        SettlePanel();
        Open(mCard);
        SwitchTo(view);
        mPanel->OnSelectAll();
        SettlePanel();
        return host;
    }

    /// On the picture of a thumbnail, which are in one row at the panel's size.
    Spot OnThumbnail(int index) const
    {
        constexpr float kCellWidth = 200;
        constexpr float kPictureTop = 50;
        return {ActiveView(), {kCellWidth / 2 + kCellWidth * static_cast<float>(index), kPictureTop}};
    }

    ~ClosingTest() override
    {
        SetRequestMBPlayerOwnerSharedFxn(MakeCallback<RequestMBPlayerOwnerFxn>(&vyrmediaui::CreatePlayerOwner));
    }

    /// The platform's players, through a host's hook that counts those asked for by a closed panel.
    static void CountPlayersOfClosedPanels(std::size_t& count)
    {
        SetRequestMBPlayerOwnerSharedFxn(MakeCallback<RequestMBPlayerOwnerFxn>(
            [&count](auto* parent, auto item, bool hoverOnly, auto rect, auto part) {
                count += parent->UI_IsClosed() ? 1 : 0;
                return vyrmediaui::CreatePlayerOwner(parent, std::move(item), hoverOnly, rect, part);
            }));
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

TEST_F(ClosingTest, TheHostMayCloseThePanelWhileItsMenuOrTheEditColumnsDialogIsOpen)
{
    const struct
    {
        const char* mName;
        MediaBrowserViewType mView;
        bool mLater;
        bool mInTheDialog;
    } cases[] = {
        {"the menu of a thumbnail, deleted at once", MediaBrowserViewType_Thumbnail, false, false},
        {"the menu of a thumbnail, deleted later", MediaBrowserViewType_Thumbnail, true, false},
        {"the menu of a row, deleted at once", MediaBrowserViewType_List, false, false},
        {"the menu of a row, deleted later", MediaBrowserViewType_List, true, false},
        {"the edit-columns dialog, deleted at once", MediaBrowserViewType_List, false, true},
        {"the edit-columns dialog, deleted later", MediaBrowserViewType_List, true, true},
    };
    for (const auto& [name, view, later, inTheDialog] : cases) {
        SCOPED_TRACE(name);
        bool destroyed = false;
        std::size_t heardWhileDestroyed = 0;
        HostWindow& host = ShowInHostWindow(view, destroyed, heardWhileDestroyed);
        const Spot item = view == MediaBrowserViewType_List ? SpotOfListRow(0).Moved(40, 0) : OnThumbnail(0);
        const std::size_t heardBefore = host.mHeard;
        const vyrui::ui::WeakNodePtr<MediaBrowserView> panel(mPanel.get());
        mPanel.reset();
        mMenuHandler->mCommands.clear();
        const auto hostCloses = [&] {
            host.ClosePanelSoon(later);
            ProcessEvents();
            EXPECT_FALSE(host.mPanelWidget) << "the host's timer did not run";
            EXPECT_FALSE(QApplication::activePopupWidget() || QApplication::activeModalWidget())
                << "the panel's menu or dialog stayed open after the panel had closed";
        };

        bool opened = false;
        if (inTheDialog) {
            opened = DriveDialog([&] { PickFromMenu([&] { RightClick(item); }, u"Edit Columns..."); },
                                 [&](vyrui::ui::UI_Node&) {
                                     hostCloses();
                                     PressKey(KeyboardCode::Return);
                                 });
        } else {
            opened = DriveMenu([&] { RightClick(item); },
                               [&](const std::vector<MenuItem>& items) {
                                   hostCloses();
                                   return static_cast<int>(std::ranges::find(items, u"Import", &MenuItem::mText) -
                                                           items.begin());
                               });
        }
        SettlePanel();
        EXPECT_TRUE(opened);
        EXPECT_FALSE(panel.Get());
        EXPECT_THAT(mMenuHandler->mCommands, IsEmpty()) << "the host ran a command of a closed panel";
        EXPECT_EQ(host.mHeard, heardBefore) << "the host heard from a closed panel";
        CloseWindow();
        EXPECT_EQ(heardWhileDestroyed, 0u);
    }
}

TEST_F(ClosingTest, TheHostMayDestroyItsWindowWhileAThumbnailIsPressedOrAMarqueeIsDrawn)
{
    for (const bool marquee : {false, true}) {
        SCOPED_TRACE(marquee ? "from its listener of the selection, during a marquee" : "while a press is held");
        bool destroyed = false;
        std::size_t heardWhileDestroyed = 0;
        ShowInHostWindow(MediaBrowserViewType_Thumbnail, destroyed, heardWhileDestroyed);
        ASSERT_EQ(SelectedNames().size(), 3u);
        const Spot empty = OnThumbnail(3).Moved(0, 300);
        const Spot secondPicture = OnThumbnail(1);
        const Spot firstPicture = OnThumbnail(0);
        // The window's listener of the selection, which closes it once the marquee has reached a thumbnail; the press
        // that starts the marquee has emptied the selection.
        const auto marqueeSelects = [&](const KRB::Message& message) {
            const auto* selection = message.As<MediaSelectionChangedMessage>();
            return marquee && selection && selection->mSelectedCount > 0;
        };
        ListeningHost listener(
            *mPanel, marqueeSelects, [this] { DestroyWindow(/*later=*/true); }, destroyed);
        mPanel.reset();

        if (marquee) {
            Drag(empty, secondPicture);
        } else {
            // Pressed on one of several selected, the thumbnail would be selected alone on release.
            Press(firstPicture);
            DestroyWindow();
        }
        SettlePanel();
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(heardWhileDestroyed + listener.mHeardAfterTheClose, 0u)
            << "the panel called into a window that was being destroyed";
        CloseWindow();
    }
}

TEST_F(ClosingTest, TheHostMayCloseThePanelFromItsSelectionDragHook)
{
    const auto restore = qScopeGuard([] { SetSelectionDragSharedFxn(nullptr); });
    for (const auto view : {MediaBrowserViewType_List, MediaBrowserViewType_Thumbnail}) {
        SCOPED_TRACE(view == MediaBrowserViewType_List ? "rows" : "thumbnails");
        bool projectIsGone = false;
        mProject = KRB::Make<CountedProject>(projectIsGone);
        bool destroyed = false;
        std::size_t heardWhileDestroyed = 0;
        HostWindow& host = ShowInHostWindow(view, destroyed, heardWhileDestroyed);
        const Spot item = view == MediaBrowserViewType_List ? SpotOfListRow(0).Moved(40, 0) : OnThumbnail(0);
        mPanel.reset();
        mProject = HSK::CreateProject();
        const std::size_t heardBefore = host.mHeard;

        std::size_t playersOfAClosedPanel = 0;
        CountPlayersOfClosedPanels(playersOfAClosedPanel);
        // The panel's code is still running when the hook returns: what it holds must last until then.
        std::optional<bool> wasGoneInTheHook;
        SetSelectionDragSharedFxn(MakeCallback<SelectionDragFxn>([&](auto& sendData, auto& dragData, auto, auto*) {
            sendData.SetFilePaths(dragData.GetPaths());
            host.ClosePanel(/*later=*/false);
            wasGoneInTheHook = projectIsGone;
        }));
        CatchDrag([&] { Drag(item, item.Moved(0, 200)); });
        SettlePanel();
        EXPECT_EQ(wasGoneInTheHook, false) << "the panel was destroyed under its own code";
        EXPECT_TRUE(projectIsGone) << "the panel was not destroyed at all";
        EXPECT_EQ(host.mHeard, heardBefore) << "the host heard from a closed panel";
        EXPECT_EQ(playersOfAClosedPanel, 0u) << "a player was made for the closed panel";
        CloseWindow();
    }
}

TEST_F(ClosingTest, WhatADragOverAClosedPanelHeldGoesWhenTheDragEndsElsewhere)
{
    const auto restore = qScopeGuard([] { SetSelectionDragSharedFxn(nullptr); });
    std::weak_ptr<ProjectItemRequestFunction> payload;
    SetSelectionDragSharedFxn(MakeCallback<SelectionDragFxn>([&](auto& sendData, auto&, auto requestItems, auto*) {
        const auto held = std::make_shared<ProjectItemRequestFunction>(std::move(requestItems));
        payload = held;
        sendData.SetPayload(held);
    }));
    bool destroyed = false;
    std::size_t heardWhileDestroyed = 0;
    HostWindow& host = ShowInHostWindow(MediaBrowserViewType_Thumbnail, destroyed, heardWhileDestroyed);
    const Spot from = OnThumbnail(0);
    const Spot over = OnThumbnail(2);
    mPanel.reset();

    // The drag of a thumbnail moves over the panel; the host closes it; the user lets go outside the window.
    auto drag = CatchDrag([&] { Drag(from, from.Moved(0, 200)); }, over,
                          [&] {
                              host.ClosePanelSoon(/*later=*/false);
                              ProcessEvents();
                          });
    ASSERT_TRUE(drag);
    EXPECT_FALSE(drag->mDropped);
    drag.reset();
    SettlePanel();
    EXPECT_TRUE(payload.expired()) << "the payload, and with it the panel's content manager, is still held";
    CloseWindow();
}

TEST_F(ClosingTest, TheHostMayCloseThePanelFromWhatItHearsAsItsWindowIsResizedOrHidden)
{
    enum class Act { Narrow, HidePanel, HideWindow };
    const struct
    {
        const char* mName;
        int mPanelCount;
        Act mAct;
        std::vector<std::size_t> mClosedByTheFirst;
    } cases[] = {
        {"its row-changed callback, above the host's status bar, as the window narrows", 1, Act::Narrow, {0}},
        {"the first panel's row-changed callback closes the second, beside it", 2, Act::Narrow, {1}},
        {"the first panel's row-changed callback closes both", 2, Act::Narrow, {1, 0}},
        {"its player's stop, as the host hides the panel", 1, Act::HidePanel, {0}},
        {"its player's stop, as the host hides its window", 1, Act::HideWindow, {0}},
    };
    for (const auto& [name, panelCount, act, closedByTheFirst] : cases) {
        SCOPED_TRACE(name);
        ClosePanel();
        std::vector<PanelPtr> panels;
        std::vector<vyrui::ui::WeakNodePtr<MediaBrowserView>> weakPanels;
        for (int i = 0; i < panelCount; ++i) {
            panels.push_back(MakePanel());
            weakPanels.emplace_back(panels.back().get());
        }
        auto window = std::make_unique<LaidOutHost>(panels);
        LaidOutHost& host = *window;
        bool armed = false;
        const auto hostCloses = [&] {
            armed = false;
            for (const std::size_t index : closedByTheFirst)
                host.Close(index);
        };
        host.mOnRowChanged = [&](std::size_t index) {
            if (armed && index == 0)
                hostCloses();
        };
        std::size_t stops = 0;
        std::size_t stopsAfterTheClose = 0;
        SetRequestMBPlayerOwnerSharedFxn(MakeCallback<RequestMBPlayerOwnerFxn>(
            [&](auto* parent, auto item, bool hoverOnly, auto rect, auto part) -> vyrmediaui::PlayerOwnerPtr {
                auto player = vyrmediaui::CreatePlayerOwner(parent, std::move(item), hoverOnly, rect, part);
                if (!player)
                    return nullptr;
                return vyrcore::utility::MakeRef<TellingPlayer>(std::move(player), [&] {
                    if (host.IsClosed(0)) {
                        ++stopsAfterTheClose;
                        return;
                    }
                    ++stops;
                    if (armed)
                        hostCloses();
                });
            }));
        ShowHostWindow(std::move(window), kPanelWidth * panelCount, kPanelHeight);
        // The first panel shows the card's thumbnails, one of them with its player.
        mPanel = panels.front();
        Open(mCard);
        SwitchTo(MediaBrowserViewType_Thumbnail);
        Click(OnThumbnail(0));
        SettlePanel();
        mPanel.reset();
        panels.clear();

        armed = true;
        stops = 0;
        switch (act) {
        case Act::Narrow:
            ResizeWindow(kPanelWidth * panelCount - kPanelWidth / 4, kPanelHeight);
            break;
        case Act::HidePanel:
            host.PanelWidget(0).hide();
            break;
        case Act::HideWindow:
            host.hide();
            break;
        }
        SettlePanel();
        for (const std::size_t index : closedByTheFirst) {
            EXPECT_TRUE(host.IsClosed(index)) << "the host did not close panel " << index;
            EXPECT_FALSE(weakPanels[index].Get()) << "panel " << index << " is still there";
        }
        EXPECT_EQ(host.mHeardAfterTheClose + stopsAfterTheClose, 0u) << "a closed panel told the host more";
        if (act == Act::Narrow)
            EXPECT_EQ(host.StatusBar().width(), host.width()) << "the host's layout stopped half way";
        else
            EXPECT_GT(stops, 0u) << "the hidden panel's player was not stopped";
        CloseWindow();
    }
}

TEST_F(ClosingTest, TheClickOfAClosedPanelOpensNoPlayerAndTakesNoFocus)
{
    const struct
    {
        const char* mName;
        bool mReplaces;
    } cases[] = {
        {"the host closes it in its double-click callback, and runs a modal loop there", false},
        {"the host closes it in its double-click callback, makes a new panel in its place and focuses that, and "
         "runs a modal loop there",
         true},
    };
    mConfiguration.mOpenItemMode = OpenItemMode::Containers;
    WriteClip(mFolder.NativePath("card/d.mov"));
    mProvider.SetItems(mCard, ScriptedProvider::Files(mCard, {u"a.mov", u"b.mov", u"d.mov"}));
    for (const auto& [name, replaces] : cases) {
        SCOPED_TRACE(name);
        // The clip of the click comes only once the host has closed the panel.
        Gate gate;
        std::atomic<bool> itemsWait = false;
        mProvider.SetProjectItems([&itemsWait, wait = gate.GetWaiter()](const UTF16String& path, bool) {
            if (itemsWait)
                wait();
            return HSK::ProjectItemFactory::CreateProjectItemForFile(path);
        });
        bool destroyed = false;
        std::size_t heardWhileDestroyed = 0;
        HostWindow& host = ShowInHostWindow(MediaBrowserViewType_Thumbnail, destroyed, heardWhileDestroyed);
        std::size_t playersOfAClosedPanel = 0;
        CountPlayersOfClosedPanels(playersOfAClosedPanel);
        PanelPtr replacement;
        mPanel->SetMediaItemDoubleClickedCallback(
            MakeCallback<MediaBrowserContentManager::ItemDoubleClickedSignature>([&](auto&, auto*, TickTime, TickTime) {
                host.ClosePanel(/*later=*/false);
                if (replaces) {
                    replacement = MakePanel();
                    replacement->UI_Show(true);
                    QWidget* widget = vyrui::CreateHostWidget(replacement, &host);
                    host.layout()->addWidget(widget);
                    widget->show();
                    replacement->SelectItemByPath(mCard, /*collapseOthers=*/false);
                    replacement->OnSelectMediaView();
                }
                // The host's modal loop, which runs until the panels' work is done.
                itemsWait = false;
                gate.Open();
                SettlePanel();
            }));
        const Spot first = OnThumbnail(0);
        mPanel.reset();
        itemsWait = true;
        DoubleClick(first);
        SettlePanel();
        EXPECT_TRUE(destroyed || !host.mPanelWidget) << "the double-click callback did not run";
        EXPECT_EQ(playersOfAClosedPanel, 0u) << "a player was made for the closed panel";
        if (replaces) {
            ASSERT_TRUE(replacement);
            replacement->OnSelectAll();
            EXPECT_TRUE(replacement->UI_Contains(vyrui::ui::UI_GetKeyboardFocusLeafNode()))
                << "the new panel lost the focus";
            EXPECT_EQ(replacement->GetPathsOfSelectedClips().size(), 3u);
        }
        CloseWindow();
        replacement.reset();
        SettlePanel();
    }
}

TEST_F(ClosingTest, ThePanelFinishesTheBatchOperationsThatItHoldsAsItCloses)
{
    mProvider.SetItems(mCard, ScriptedProvider::Files(mCard, {u"a.mov", u"b.mov"}));
    const struct
    {
        const char* mName;
        bool mParentIsOpen;
        UTF16String mPath;
    } cases[] = {
        {"a clip in a folder that the tree has yet to open", false, mCard + u"/a.mov"},
        {"a folder in the one that is open", true, mCard},
    };
    for (const auto& [name, parentIsOpen, path] : cases) {
        SCOPED_TRACE(name);
        Start();
        if (parentIsOpen)
            Open(mFolder.Path());
        mProvider.Hold(Read::Content);
        const auto operation = KRB::Make<CountedOperation>();
        mPanel->SelectAndOpenItem(path, operation);
        SettlePanel();
        ASSERT_EQ(operation->mFinished, 0) << "the content came after all";
        ClosePanel();
        SettlePanel();
        EXPECT_EQ(operation->mFinished, 1);
        mProvider.ReleaseAll(Read::Content);
        SettlePanel();
        EXPECT_EQ(operation->mFinished, 1) << "finished again after the close";
    }
}

TEST_F(ClosingTest, APanelThatGoesLeavesTheProgressOfAnotherAsItIs)
{
    const auto project = mFolder.WriteFile("work/cut.zolta");
    mProvider.SetItems(project, ScriptedProvider::Files(project, {u"scene.mov"}));
    // Another panel of the host's, which it closes while this one reads a slow container.
    PanelPtr other = MakePanel();
    mProvider.Hold(Read::Content);
    Start();
    mPanel->SelectAndOpenItem(project, {});
    const auto reply = mProvider.TakeHeld(Read::Content, project);
    reply.ReportProgress(u"Unpacking", 0.5);
    other.reset();
    AdvanceClock(4s);
    SettlePanel();
    EXPECT_THAT(GetShownTexts(*mPanel), Contains(u"Unpacking"));
    reply.Release();
    SettlePanel();
}

// Any code but a crash's: the child's exit status is not looked at.
constexpr int kQuitCode = 3;

TEST_F(ClosingTest, AHostThatEndsTheProcessFromTheKeyboardCallbackKeepsThePanelsState)
{
    // The host's quit command: it lets go of the panel and ends the process at once, from within the callback.
    // The child's exit tears down what is static, the test's usual profile among them, but not this one.
    const TemporaryProfile profile;
    Start();
    Open(mCard);
    mPanel->OnNewRecentDirectory();
    Open(mFolder.Path("other"));
    SwitchTo(MediaBrowserViewType_List);
    mPanel->OnSelectMediaView();
    mPanel->SetKeyboardEventCallback(MakeCallback<MediaBrowserView::KeyboardEventSignature>([this](auto*, auto&) {
        ClosePanel();
        std::exit(kQuitCode);
        return true;
    }));
    // The child is a copy of this process, with the same profile and folders, in which the quit happens.
    GTEST_FLAG_SET(death_test_style, "fast");
    // It ends by the host's exit, not by a crash. Its code may be the leak checker's, which sees the pool's threads
    // missing from the copy and what they held as lost.
    EXPECT_EXIT(
        PressKey('Q', Modifier::Toggle), [](int status) { return WIFEXITED(status); }, "");

    // This panel stays open, unsaved, while another reads what the child left, as the next run of the host would.
    const PanelPtr first = std::exchange(mPanel, nullptr);
    CloseWindow();
    Profile().Restart();
    Start();
    SettlePanel();
    EXPECT_TRUE(ProcessEventsUntil([&] { return mPanel->GetCurrentDirPath() == mFolder.Path("other"); }))
        << "the folder that was open is not open again";
    std::vector<UTF16String> recent;
    for (const auto& item : ReadMenu([&] { Click(Popup(u"Recent directories")); }))
        recent.push_back(item.mText);
    EXPECT_THAT(recent, Contains(u"card"));
    ClosePanel();
}

} // namespace
} // namespace support
