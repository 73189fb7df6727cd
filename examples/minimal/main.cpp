#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>
#include <vyrcore/Executor.h>
#include <vyrcore/Memory.h>
#include <vyrmediabrowser/MediaBrowserView.h>
#include <vyrmediabrowser/Preferences.h>
#include <vyrui/Embedding.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QWidget>

#include <exception>
#include <iostream>

using namespace vyrmediabrowser;

// Prints each folder that the panel opens, and saves the favourites as they change.
struct Listener : KRB::Listener
{
    void OnStationMessage(const KRB::Message& message) override
    {
        const auto* update = message.As<MediaBrowserUpdateCurrentDirectoryMessage>();
        if (update && !update->mContainers.empty())
            std::cout << vyrcore::ToUTF8(update->mContainers.front().mPath) << std::endl;
        if (message.As<PVD::FavoritesChanged>())
            WriteFavoritesPref();
    }
};

int main(int argc, char** argv)
{
    vyrcore::KeepFreedMemoryAtHand(); // Optional: thumbnails come sooner.
    const QApplication application(argc, argv);
    vyrui::StartToolkit();
    // Before the first panel: the folder of this program's state, here ~/.config/minimal/.
    KRB::DirectoryRegistry::RegisterDirectory(
        KRB::DirectoryRegistry::kUserProfile,
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdU16String());
    try {
        ReadFavoritesPref(); // The favourites are the host's to read, and to save.
    } catch (const std::exception&) {
        std::cerr << "The saved favourites are damaged, and were left out." << std::endl;
    }
    {
        MediaBrowserConfiguration configuration;
        configuration.mRestoreSavedContainer = false;
        const auto panel = vyrcore::utility::MakeRef<MediaBrowserView>(
            HSK::CreateProject(), "minimal", &configuration, /*checkBoxMode=*/false, /*selectionInfoMode=*/false);

        Listener listener;
        KRB::StationUtils::AddListener(panel->GetStationID(), &listener);
        KRB::StationUtils::AddListener(PVD::ProviderHost::sProviderHostStation, &listener);
        panel->SelectItemByPath(QDir::currentPath().toStdU16String(), /*collapseOthers=*/false);

        const std::unique_ptr<QWidget> window(vyrui::CreateHostWidget(panel));
        window->resize(1000, 600);
        window->show();
        QApplication::exec();
    } // The panel has written its state within a second of each change, and once more as it closed.
    vyrcore::threads::WaitForIdleExecutors(std::chrono::seconds(2));
}
