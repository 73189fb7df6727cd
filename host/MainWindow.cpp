/*
 * Builds the window and connects the panel to the rest of the host. The panel reports through the
 * callbacks set in SetUpPanel and through station messages, which OnStationMessage hands on by
 * type. Files to import and clips to open go through separate Importer objects, whose receivers
 * fill the project list or the monitor. The folder and the counts reported last are kept, so that
 * repeated reports can be told from changes. The callbacks hold a bare pointer to the window,
 * which is why the order of steps in the constructor and the destructor matters.
 */
#include "MainWindow.h"

#include "ListOrder.h"
#include "Menus.h"
#include "ProjectList.h"
#include "SourceMonitor.h"
#include "StartLocation.h"
#include "Texts.h"

#include <KRB/Paths.h>
#include <PVD/ProviderWrapper.h>
#include <vyrmediabrowser/Preferences.h>

#include <QInputDialog>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace host {
namespace {

using namespace vyrmediabrowser;
using vyrcore::MakeCallback;
using vyrcore::ToDecimalString;
using vyrcore::utility::MakeRef;

constexpr QSize kWindowSize(1280, 800);
constexpr QSize kSmallestPanel(690, 260); // The bottom bar fits, with the check buttons.
constexpr QSize kSmallestSidePart(240, 120);
constexpr float kTreeWidth = 232; // As much as leaves the list's default columns their room.
constexpr int kSideWidth = 340;
constexpr int kMonitorHeight = 262;
constexpr QMargins kTitleMargins(8, 7, 8, 6);

boost::intrusive_ptr<MediaBrowserView> MakePanel(const HSK::ProjectRef& project, const Options& options)
{
    MediaBrowserConfiguration configuration;
    configuration.mShowIngestOption = options.mIngest;
    configuration.mShowNumberedSequence = options.mNumbered;
    configuration.mRestoreSavedContainer = false; // See ShowStartLocation.
    return MakeRef<MediaBrowserView>(project, "Media Browser", &configuration, options.mCheckBoxes,
                                     options.mSelectionInfo);
}

// The layout makes the new part the parent of both label and content, so whoever takes the part
// owns all three.
QWidget* WithTitle(const QString& title, QWidget* content)
{
    auto* label = new QLabel(title);
    label->setContentsMargins(kTitleMargins);
    auto* part = new QWidget;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addWidget(content);
    part->setMinimumSize(kSmallestSidePart);
    return part;
}

/// When the window is resized, the part at `growing` takes the difference.
QSplitter* Split(Qt::Orientation orientation, QWidget* first, QWidget* second, const QList<int>& sizes, int growing)
{
    auto* splitter = new QSplitter(orientation);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(first);
    splitter->addWidget(second);
    // The other part keeps its stretch factor of 0, and with it its size while the window grows.
    // The splitter becomes the parent of both widgets.
    splitter->setStretchFactor(growing, 1);
    splitter->setSizes(sizes);
    return splitter;
}

// The order of the tests matters. A running import is reported first, and failures come before the
// empty case: 0 imported and 3 failed reads "Imported 0; 3 could not be read as media", so "no
// media" is said only when both counts are 0.
QString Describe(const Importer::Progress& progress)
{
    const UTF16String imported = ToDecimalString(static_cast<std::int64_t>(progress.mImported));
    const UTF16String failed = ToDecimalString(static_cast<std::int64_t>(progress.mFailed));
    if (!progress.mIsDone)
        return Localized("$$$/Host/Status/Importing=Importing... @0 so far", {imported});
    if (progress.mFailed > 0)
        return Localized("$$$/Host/Status/ImportedSome=Imported @0; @1 could not be read as media", {imported, failed});
    if (progress.mImported == 0)
        return Localized("$$$/Host/Status/ImportedNone=There was no media to import");
    return progress.mImported == 1 ? Localized("$$$/Host/Status/ImportedOne=Imported 1 item")
                                   : Localized("$$$/Host/Status/Imported=Imported @0 items", {imported});
}

} // namespace

// LayOut goes first because it creates the project list and the provider label, which the
// callbacks of SetUpPanel write to. The listeners are added before ShowStartLocation, so that the
// first folder's message can already set the title and reach the log. MakePanel can use mProject
// because that member is declared, and therefore initialized, before mPanel.
MainWindow::MainWindow(const Options& options)
    : mLog(options.mLogEvents)
    , mPanel(MakePanel(mProject, options))
    , mMonitor(MakeRef<SourceMonitor>())
    , mIngestLabel(Localized("$$$/Host/Ingest/DefaultLabel=Ingested"))
{
    setWindowTitle(Localized("$$$/Host/Title=Media Browser"));
    LayOut();
    SetUpPanel();
    AddMenus(*this, *mPanel, *this, options);

    KRB::StationUtils::AddListener(mPanel->GetStationID(), this);
    KRB::StationUtils::AddListener(mProject->GetStationID(), this);
    ShowStartLocation(*mPanel, options.mPath);
    mPanel->OnSelectMediaView();
}

// Cuts the panel's reports off first, since these callbacks write to the status bar and to the
// provider label. takeCentralWidget passes ownership to the caller, hence the delete. Left to the
// base class, the widgets would go only after the members, the hooks among them.
MainWindow::~MainWindow()
{
    KRB::StationUtils::RemoveListener(mPanel->GetStationID(), this);
    mPanel->SetMediaItemSelectedCallback(nullptr);
    mPanel->SetMediaBrowserNotifyViewRowChangedCallback(nullptr);
    // The widgets hold references too, and the panel is to go while the hooks are still there.
    delete takeCentralWidget();
}

void MainWindow::LayOut()
{
    QWidget* panel = vyrui::CreateHostWidget(mPanel);
    panel->setMinimumSize(kSmallestPanel);
    mProjectList = new ProjectList(mProject, *this);

    QWidget* monitor = WithTitle(Localized("$$$/Host/Monitor/Title=Source Monitor"), vyrui::CreateHostWidget(mMonitor));
    QWidget* project = WithTitle(Localized("$$$/Host/Project/Title=Project"), mProjectList);
    // The project list, at index 1, takes the height that is gained, and the monitor keeps its
    // own. In the outer splitter it is the panel, at index 0, that grows.
    QWidget* side = Split(Qt::Vertical, monitor, project, {kMonitorHeight, kSmallestSidePart.height()}, 1);
    setCentralWidget(Split(Qt::Horizontal, panel, side, {kSmallestPanel.width(), kSideWidth}, 0));

    mProviderLabel = new QLabel;
    // A permanent widget stays visible beside the messages of ShowStatus, which would cover an
    // ordinary one.
    statusBar()->addPermanentWidget(mProviderLabel);
    statusBar()->setSizeGripEnabled(false);
    mProviderLabel->setContentsMargins(kTitleMargins.left(), 0, kTitleMargins.right(), 0);
    resize(kWindowSize);
}

void MainWindow::SetUpPanel()
{
    using Manager = MediaBrowserContentManager;
    using vyrui::ui::KeyboardEvent;

    // The default views without the custom UI, and with the zoom buttons added.
    mPanel->SetVisibleViews((VisibleView_Default & ~VisibleView_CustomUI) | VisibleView_ZoomButtons);
    mPanel->SetDirectoryWidth(kTreeWidth);
    mPanel->SetThumbnailSortingStatus(true);
    // The list sorts by the same rule that orders found files, so files are imported in the order
    // that a list sorted by name shows.
    mPanel->SetStringListSortCallback(MakeCallback<bool(const UTF16String&, const UTF16String&)>(SortsBefore));

    mPanel->SetMediaItemSelectedCallback(MakeCallback<Manager::ItemSelectedSignature>(
        [this](const UTF16String& path, const auto*) { ShowStatus(vyrui::ToDisplayText(path)); }));
    // Passes the path alone, without a request of the panel's, so the importer reads the file by
    // the host's own way.
    mPanel->SetMediaItemDoubleClickedCallback(MakeCallback<Manager::ItemDoubleClickedSignature>(
        [this](const UTF16String& path, const auto*, TickTime, TickTime) { OpenInSourceMonitor({{path}}); }));
    mPanel->SetKeyboardEventCallback(
        MakeCallback<MediaBrowserView::KeyboardEventSignature>([this](auto*, const KeyboardEvent& event) {
            // TogglePlay stands last so that it runs only for a fresh press of the space bar; a
            // key held down would otherwise switch back and forth. Its answer becomes that of the
            // callback.
            return event.GetType() == vyrui::ui::KeyboardEventType::KeyDown && !event.IsRepeat() &&
                   event.CompareShortcut(vyrui::ui::KeyboardCode::Space) && mMonitor->TogglePlay();
        }));
    mPanel->SetMediaBrowserNotifyViewRowChangedCallback(MakeCallback<void(bool)>([this](bool) {
        // Without a current provider the label keeps its last text.
        if (const auto* provider = mPanel->GetCurrentProvider())
            mProviderLabel->setText(vyrui::ToDisplayText(provider->GetUIString()));
    }));
}

void MainWindow::Import(PanelItems items)
{
    // Read when the import is asked for, so changing the setting later doesn't affect jobs that
    // already wait.
    const auto stills = GetImportStillsAsSequence() ? Importer::Stills::AsSequence : Importer::Stills::Singly;
    mImporter.Import(std::move(items.mPaths), stills, std::move(items.mRequest),
                     [this](const auto& imported, const auto& progress) { OnImported(imported, progress); });
}

void MainWindow::OnImported(const HSK::ProjectItems& items, const Importer::Progress& progress)
{
    // Runs once for each batch. Ingest state and label are looked up each time, so a change during
    // a long import applies from the next batch on.
    mProjectList->Add(items, mProject->GetIngestSettings()->IsEnabled() ? mIngestLabel : QString());
    // Only at the end, so that a user who scrolls during the import isn't pulled down by every
    // batch.
    if (progress.mIsDone)
        mProjectList->scrollToBottom();
    ShowStatus(Describe(progress));
    for (const auto& item : items)
        mLog.Write("imported", GetFilePath(item));
}

// Needs at least one path. The receiver copies the first one for its messages before the list is
// moved into the importer.
void MainWindow::OpenInSourceMonitor(PanelItems items)
{
    const auto open = [this, path = items.mPaths.front()](const HSK::ProjectItems& found, const auto&) {
        if (found.empty()) {
            ShowStatus(Localized("$$$/Host/Status/Unreadable=@0 could not be read as media",
                                 {KRB::PathUtils::GetFullFilePart(path)}));
            return;
        }
        mMonitor->Open(found.front());
        mLog.Write("opened", path);
    };
    // Emplacing destroys the previous opener, so a clip asked for earlier can't arrive late and
    // replace the newer one.
    mOpener.emplace().Import(std::move(items.mPaths), Importer::Stills::Singly, std::move(items.mRequest), open);
}

void MainWindow::EditIngestSettings()
{
    bool confirmed = false;
    const QString label =
        QInputDialog::getText(this, Localized("$$$/Host/Ingest/Title=Ingest Settings"),
                              Localized("$$$/Host/Ingest/Prompt=Label for items imported with ingest on:"),
                              QLineEdit::Normal, mIngestLabel, &confirmed);
    // Cancelling keeps the old label, while confirming an empty text sets an empty one.
    if (confirmed) {
        mIngestLabel = label;
        ShowIngestState();
    }
}

// Hears both the panel's station and the project's, as the constructor subscribes to the two.
// Messages of other types are ignored.
void MainWindow::OnStationMessage(const KRB::Message& message)
{
    if (const auto* directory = message.As<MediaBrowserUpdateCurrentDirectoryMessage>()) {
        OnDirectoryChanged(directory->mContainers);
    } else if (const auto* selection = message.As<MediaSelectionChangedMessage>()) {
        OnSelectionChanged(selection->mSelectedCount);
    } else if (message.As<MediaBrowserCheckStatusChanged>()) {
        OnCheckStatusChanged();
    } else if (message.As<HSK::IngestSettingsChangedMessage>()) {
        ShowIngestState();
    }
}

void MainWindow::OnDirectoryChanged(const ContainerChain& chain)
{
    // The panel announces a container again after each refresh and import.
    if (chain.empty() || chain.front().mPath == mDirectory)
        return;
    // Empty at the start, so the first folder announced passes the test above.
    mDirectory = chain.front().mPath;
    // Qt takes "[*]" in a title for its mark of unsaved changes, unless it is doubled.
    setWindowTitle(Localized("$$$/Host/TitleWithFolder=@0 - Media Browser", {chain.front().mName})
                       .replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
    mLog.Write("directory", mDirectory);
}

// The exchange stands first in its test, so the new count is stored in every case. Going from 3 to
// 0 clears the status and logs "0", while 0 after 0 does nothing. A count of 1 is logged, but
// leaves the status to the item-selected callback.
void MainWindow::OnSelectionChanged(std::uint32_t count)
{
    // Each rebuild of the content says again that nothing is selected.
    if (std::exchange(mSelectedCount, count) == 0 && count == 0)
        return;
    // One file's path comes by the item-selected callback, which a view that drops its selection doesn't always
    // call, and then the path of an item that is no longer selected would stay.
    if (count > 1)
        ShowStatus(Localized("$$$/Host/Status/Selected=@0 items selected", {ToDecimalString(count)}));
    else if (count == 0)
        ShowStatus({});
    mLog.Write("selected", ToDecimalString(count));
}

void MainWindow::OnCheckStatusChanged()
{
    // Collecting the checked items serves the log alone, so it is skipped when nothing would be
    // written.
    if (!mLog.IsEnabled())
        return;
    ItemList checked;
    mPanel->OnGetChecked(checked);
    // The exchange must stay on the left, where it always runs. Going from 2 to 0 writes "0" once,
    // and a further 0 writes nothing.
    if (std::exchange(mCheckedCount, checked.size()) > 0 || !checked.empty())
        mLog.Write("checked", ToDecimalString(std::ssize(checked)));
}

void MainWindow::ShowIngestState()
{
    ShowStatus(mProject->GetIngestSettings()->IsEnabled()
                   ? Localized("$$$/Host/Ingest/On=Ingest is on: imported items are labeled \"@0\"",
                               {mIngestLabel.toStdU16String()})
                   : Localized("$$$/Host/Ingest/Off=Ingest is off"));
}

void MainWindow::ShowStatus(const QString& text)
{
    // Without a timeout the text stays until the next message replaces it, and an empty text
    // clears it.
    statusBar()->showMessage(text);
}

void MainWindow::showEvent(QShowEvent*)
{
    mPanel->OnVisibilityChanged(true);
}

void MainWindow::hideEvent(QHideEvent*)
{
    mPanel->OnVisibilityChanged(false);
}

} // namespace host
