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

    os::Volumes Update()
    {
        const std::lock_guard lock(mMutex);
        os::Volumes volumes = os::ReadVolumes();
        if (mKnown && *mKnown != volumes)
            Announce(*mKnown, volumes);
        mKnown = volumes;
        return volumes;
    }

private:
    static void Announce(const os::Volumes& before, const os::Volumes& after)
    {
        KRB::StationUtils::PostMessageToUIThread(ProviderHost::sProviderHostStation, TXV::VolumeChangedMessage(),
                                                 vyrcore::threads::Lane::Normal);
        if (before.mLocal != after.mLocal)
            FolderWatcher::Get().NoteChange(kVolumeListPath);
        if (before.mNetwork != after.mNetwork)
            FolderWatcher::Get().NoteChange(kNetworkVolumeListPath);
    }

    std::mutex mMutex;
    std::optional<os::Volumes> mKnown;
};

} // namespace

os::Volumes GetVolumes()
{
    static auto& sTracker = *new VolumeTracker;
    return sTracker.Update();
}

} // namespace PVD
