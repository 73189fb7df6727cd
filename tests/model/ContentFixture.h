#pragma once

#include "model/ContentMessages.h"
#include "support/ScriptedProvider.h"
#include "support/Support.h"

#include <vyrmediabrowser/MediaBrowserContentManager.h>

namespace vyrmediabrowser {

using Texts = std::vector<UTF16String>;

/// The item of a sound file that need not exist.
inline HSK::ProjectItemRef MakeSoundItem(const UTF16String& path, double seconds = 1)
{
    return HSK::ProjectItemFactory::CreateClipProjectItem(
        HSK::CreateMasterClip({.mPath = path,
                               .mDuration = TickTime::FromSeconds(seconds),
                               .mAudio = QRW::AudioStreamInfo{vyrmediatypes::FrameRate(48'000, 1)}}));
}

/// A content manager beside a scripted provider, with the test in the place of the panel.
class ContentFixture : public testing::Test
{
protected:
    using ScriptedProvider = support::ScriptedProvider;
    using Read = ScriptedProvider::Read;

    struct Modes
    {
        bool mCheckBoxes = false;
        bool mSelectionInfo = false;
    };

    ContentFixture() { MakeManager({}); }

    /// Closes the panel before it, if any.
    void MakeManager(Modes modes)
    {
        mManager.reset();
        mManager = MediaBrowserContentManager::Create(&mConfiguration, {}, {}, modes.mCheckBoxes, modes.mSelectionInfo);
        mMessages.ListenTo(mManager->GetStationID());
    }

    void Serve(const UTF16String& container, const Texts& names)
    {
        mProvider.SetItems(container, ScriptedProvider::Files(container, names));
    }

    /// Waits for the content, but not for the background work that follows it.
    void Open(const UTF16String& path, OpenPathOptions options = {}, TypeErasedValue state = {})
    {
        const auto arrivals = mMessages.Count<MediaBrowserContentChanged>();
        mManager->OpenPath(path, std::move(state), options);
        mMessages.WaitFor<MediaBrowserContentChanged>(arrivals + 1);
    }

    /// As the panel's station would.
    void Tell(const KRB::Message& message) { mManager->DispatchMessage(message); }

    Texts Shown() const
    {
        Texts keys;
        for (const ItemHandle& item : mManager->GetFilteredItems())
            keys.push_back(item.GetKey());
        return keys;
    }

    support::TemporaryFolder mFolder;
    ScriptedProvider mProvider;
    MediaBrowserConfiguration mConfiguration;
    support::MessageRecorder mMessages;
    ContentManagerPtr mManager;
};

} // namespace vyrmediabrowser
