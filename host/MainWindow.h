#pragma once

#include "EventLog.h"
#include "Options.h"
#include "PanelHooks.h"

#include <vyrmediabrowser/MediaBrowserView.h>

#include <QMainWindow>

class QLabel;

namespace host {

class ProjectList;
class SourceMonitor;

/// The panel, and beside it the source monitor and the project. The panel saves its state when this is destroyed.
class MainWindow final : public QMainWindow, private Workspace, private KRB::Listener
{
public:
    explicit MainWindow(const Options& options);
    ~MainWindow() override;

private:
    void SetUpPanel();
    void LayOut();

    void Import(PanelItems items) override;
    void OpenInSourceMonitor(PanelItems items) override;
    void EditIngestSettings() override;
    void OnImported(const HSK::ProjectItems& items, const Importer::Progress& progress);

    void OnStationMessage(const KRB::Message& message) override;
    void OnDirectoryChanged(const vyrmediabrowser::ContainerChain& chain);
    void OnSelectionChanged(std::uint32_t count);
    void OnCheckStatusChanged();
    void ShowIngestState();
    void ShowStatus(const QString& text);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    const EventLog mLog;
    const HSK::ProjectRef mProject = HSK::CreateProject();
    const PanelHooks mHooks{*this};
    const boost::intrusive_ptr<vyrmediabrowser::MediaBrowserView> mPanel;
    const boost::intrusive_ptr<SourceMonitor> mMonitor;
    ProjectList* mProjectList = nullptr;
    QLabel* mProviderLabel = nullptr;

    Importer mImporter;
    std::optional<Importer> mOpener; ///< Of the clip that was asked for last; it doesn't wait behind imports.
    QString mIngestLabel;

    // As the panel reported them last.
    vyrcore::UTF16String mDirectory;
    std::uint32_t mSelectedCount = 0;
    std::size_t mCheckedCount = 0;
};

} // namespace host
