#include "Volumes.h"

#include "FolderWatcher.h"
#include "PendingRequest.h"

#include <PVD/ProviderHost.h>
#include <TXV/Messages.h>

namespace PVD {
namespace {

/// Most mounts are of no interest to the user, so a change of the mounts is announced only when the drives differ.
class VolumeTracker
{
public:
    VolumeTracker()
    {
        FolderWatcher::Get().SetMountsChangedHandler(
            [this] { GetExecutor(ReadQueue::Roots).CallAsynchronously([this] { Update(); }); });
    }

    system::Volumes Update()
    {
        const std::lock_guard lock(mMutex);
        system::Volumes volumes = system::ReadVolumes();
        if (mKnown && *mKnown != volumes)
            Announce(*mKnown, volumes);
        mKnown = volumes;
        return volumes;
    }

private:
    static void Announce(const system::Volumes& before, const system::Volumes& after)
    {
        KRB::StationUtils::PostMessageToUIThread(ProviderHost::sProviderHostStation, TXV::VolumeChangedMessage(),
                                                 vyrcore::threads::Lane::Normal);
        if (before.mLocal != after.mLocal)
            FolderWatcher::Get().NoteChange(kVolumeListPath);
        if (before.mNetwork != after.mNetwork)
            FolderWatcher::Get().NoteChange(kNetworkVolumeListPath);
    }

    std::mutex mMutex;
    std::optional<system::Volumes> mKnown;
};

} // namespace

system::Volumes GetVolumes()
{
    static auto& sTracker = *new VolumeTracker;
    return sTracker.Update();
}

} // namespace PVD
