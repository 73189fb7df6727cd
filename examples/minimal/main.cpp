#include <vyrcore/Executor.h>
#include <vyrcore/Memory.h>
#include <vyrmediabrowser/MediaBrowserView.h>
#include <vyrui/Embedding.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <iostream>

using namespace vyrmediabrowser;

struct FolderPrinter : KRB::Listener
{
    void OnStationMessage(const KRB::Message& message) override
    {
        const auto* update = message.As<MediaBrowserUpdateCurrentDirectoryMessage>();
        if (update && !update->mContainers.empty())
            std::cout << vyrcore::ToUTF8(update->mContainers.front().mPath) << std::endl;
    }
};

int main(int argc, char** argv)
{
    vyrcore::KeepFreedMemoryAtHand(); // Optional: thumbnails come sooner.
    const QApplication application(argc, argv);
    vyrui::StartToolkit();
    {
        MediaBrowserConfiguration configuration;
        configuration.mRestoreSavedContainer = false;
        const auto panel = vyrcore::utility::MakeRef<MediaBrowserView>(
            HSK::CreateProject(), "minimal", &configuration, /*checkBoxMode=*/false, /*selectionInfoMode=*/false);

        FolderPrinter printer;
        KRB::StationUtils::AddListener(panel->GetStationID(), &printer);
        panel->SelectItemByPath(QDir::currentPath().toStdU16String(), /*collapseOthers=*/false);

        const std::unique_ptr<QWidget> window(vyrui::CreateHostWidget(panel));
        window->resize(1000, 600);
        window->show();
        QApplication::exec();
    } // The panel saves its state as it goes.
    vyrcore::threads::WaitForIdleExecutors(std::chrono::seconds(2));
}
