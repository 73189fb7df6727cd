// A stand-in for a video application: just enough of one that everything the panel does can be used and seen.

#include "CardProvider.h"
#include "MainWindow.h"
#include "Options.h"
#include "Process.h"

#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>
#include <vyrcore/Error.h>
#include <vyrcore/Memory.h>
#include <vyrmediabrowser/Preferences.h>
#include <vyrui/Embedding.h>

#include <QApplication>

#include <cstdio>

namespace host {
namespace {

constexpr int kUsageStatus = 2;

/// Reads the favourites, and saves each change of them for as long as it lives.
class SavedFavorites final : private KRB::Listener
{
public:
    SavedFavorites()
    {
        try {
            vyrmediabrowser::ReadFavoritesPref();
        } catch (const std::exception&) {
            vyrcore::LogError("the saved favorites are damaged, and were left out");
        }
        KRB::StationUtils::AddListener(PVD::ProviderHost::sProviderHostStation, this);
    }

    ~SavedFavorites() override
    {
        // The last change may still be on its way here.
        constexpr std::chrono::milliseconds kAmpleTime(200);
        vyrcore::threads::MainThreadQueue::Drain(kAmpleTime);
    }

private:
    void OnStationMessage(const KRB::Message& message) override
    {
        if (message.As<PVD::FavoritesChanged>())
            vyrmediabrowser::WriteFavoritesPref();
    }
};

void Run(const Options& options)
{
    const auto application = StartApplication();
    vyrui::StartToolkit();
    if (!options.mProfile.empty())
        KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kUserProfile, options.mProfile);
    PVD::ProviderHost::RegisterProvider(std::make_shared<CardProvider>());
    {
        const SavedFavorites favorites;
        MainWindow window(options);
        window.show();
        QApplication::exec();
    }
    FinishBackgroundWork();
}

} // namespace
} // namespace host

int main(int argc, char** argv)
{
    vyrcore::KeepFreedMemoryAtHand();
    try {
        const host::Options options = host::ParseOptions(std::span(argv, argc).subspan(argc > 0 ? 1 : 0));
        if (options.mHelp)
            std::fputs(host::kHelpText, stdout);
        else if (options.mVersion)
            std::puts("mediabrowser " MEDIABROWSER_VERSION);
        else
            host::Run(options);
        return EXIT_SUCCESS;
    } catch (const host::UsageError& error) {
        vyrcore::LogError(error.what());
        return host::kUsageStatus;
    } catch (const std::exception& error) {
        vyrcore::LogError(error.what());
        return EXIT_FAILURE;
    }
}
