/*
 * Checks how media files become project items and master clips, and which changes to clips and
 * projects are announced. The fixture writes a small video or sound file to its temporary folder
 * and has the factory make an item from it; the tests then query the clip and its tracks through
 * their interfaces. Message recorders listen at the station of the clip or project and must exist
 * before the change they are to hear.
 */
#include "support/Support.h"
#include "support/TestClips.h"

#include <HSK/Conform.h>
#include <QRW/FrameRenderer.h>

namespace {

using namespace HSK;
using namespace vyrmediatypes;
using support::MessageRecorder;

class ProjectItemTest : public testing::Test
{
protected:
    ProjectItemRef MakeVideoItem()
    {
        // The rate and the pixel shape are chosen so that the tests can recognize them in the
        // clip; the rest comes from the recipe's defaults.
        support::WriteClip(mFolder.NativePath("a.mov"), {.mRateFrames = 25, .mPixelWidth = 2});
        return ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("a.mov"));
    }

    ProjectItemRef MakeSoundItem()
    {
        support::WriteSound(mFolder.NativePath("a.wav"));
        return ProjectItemFactory::CreateProjectItemForFile(mFolder.Path("a.wav"));
    }

    support::TemporaryFolder mFolder;
};

TEST_F(ProjectItemTest, AVideoFileGivesAClipWhosePicturesCanBeRendered)
{
    const ProjectItemRef item = MakeVideoItem();
    EXPECT_EQ(item->GetName(), u"a.mov");

    const auto properties = item.Require<IProperties>();
    properties->SetValue(kProjectItemMarkedForNotImportPropertyKey, true, Persistence::Session);
    EXPECT_EQ(properties->FindValue(kProjectItemMarkedForNotImportPropertyKey), SerializeableValue(true));

    const MasterClipRef clip = ProjectItemUtils::GetMasterClip(item);
    EXPECT_EQ(MasterClipUtils::GetMediaFilePath(clip), mFolder.Path("a.mov"));
    // Five frames at 25 per second last 0.2 seconds.
    EXPECT_EQ(clip->GetDuration(kMediaType_Any), TickTime::FromSeconds(0.2));
    // A track that is missing has a duration of zero and a null clip; neither query fails.
    EXPECT_EQ(clip->GetDuration(kMediaType_Audio), kTime_Zero);
    EXPECT_FALSE(clip->GetClip(kMediaType_Audio));

    const auto video = clip->GetClip(kMediaType_Video).Require<IVideoClip>();
    EXPECT_EQ(video.Require<IClip>()->GetFrameRate(), FrameRate(25, 1));
    EXPECT_EQ(video->GetPixelAspectRatio(), (PixelAspectRatio{2, 1}));
    // The rectangle is in stored pixels: the pixel aspect ratio of 2 to 1 is reported separately
    // and does not widen it.
    EXPECT_EQ(video.Require<QRW::IFrameSource>()->GetFrameRect(), (KRB::ParamRect{0, 0, 64, 36}));
}

TEST_F(ProjectItemTest, ASoundFileGivesOnlyAnAudioTrack)
{
    const MasterClipRef clip = ProjectItemUtils::GetMasterClip(MakeSoundItem());
    EXPECT_FALSE(clip->GetClip(kMediaType_Video));
    // With no video track, asking for any type gives the audio track, whose frame rate is its
    // sample rate.
    EXPECT_EQ(clip->GetClip(kMediaType_Any).Require<IAudioClip>()->GetFrameRate(), FrameRate(48'000, 1));
    EXPECT_EQ(clip->GetTimeDisplay(), std::nullopt);
}

TEST_F(ProjectItemTest, WhatIsNotMediaGivesAnEmptyItemThatTheUtilitiesAccept)
{
    const ProjectItemRef item = ProjectItemFactory::CreateProjectItemForFile(mFolder.WriteFile("a.mov", "text"));
    // The item is null, and so the calls below show that the utilities take a null item, and the
    // clip got from it, without failing.
    EXPECT_FALSE(item);

    const MasterClipRef clip = ProjectItemUtils::GetMasterClip(item);
    EXPECT_EQ(MasterClipUtils::GetContentType(clip), ContentType::Unknown);
    EXPECT_EQ(MasterClipUtils::GetMediaInstanceString(clip), u"");
    // These three have no result to compare; the test is that they return.
    ProjectItemUtils::UpdateProjectItemWithInOutPoints(item, kTime_Zero, kTime_Zero);
    QRW::ConformUtils::InitiateAsyncConform(clip);
    QRW::ConformUtils::CancelConform(item);
}

TEST_F(ProjectItemTest, OnlyAChangeOfTheMarksIsAnnounced)
{
    const ProjectItemRef item = MakeVideoItem();
    const MasterClipRef clip = ProjectItemUtils::GetMasterClip(item);
    const MessageRecorder recorder(clip->GetStationID());
    const TickTime out = TickTime::FromSeconds(0.1);

    ProjectItemUtils::UpdateProjectItemWithInOutPoints(item, kTime_Invalid, out);
    // The same marks again are no change, so this call must send nothing.
    ProjectItemUtils::UpdateProjectItemWithInOutPoints(item, kTime_Invalid, out);
    // The message is read after settling, unlike that of the ingest settings, which must arrive
    // within the call.
    support::Settle();

    ASSERT_EQ(recorder.Count<MasterClipClipChangedMessage>(), 1U);
    EXPECT_EQ(recorder.Get<MasterClipClipChangedMessage>()[0].mMasterClip, clip);
    // An invalid time stands for a mark that is not set, and it is kept as given.
    EXPECT_EQ(clip->GetInPoint(), kTime_Invalid);
    EXPECT_EQ(clip->GetOutPoint(), out);
}

TEST_F(ProjectItemTest, OnlySoundIsConformedAndOnlyUntilCancelled)
{
    using namespace QRW::ConformUtils;
    const ProjectItemRef item = MakeSoundItem();
    const MasterClipRef sound = ProjectItemUtils::GetMasterClip(item);
    const MasterClipRef silent = ProjectItemUtils::GetMasterClip(MakeVideoItem());

    InitiateAsyncConform(sound);
    // A clip without an audio track has nothing to conform, so this call leaves no wish behind.
    InitiateAsyncConform(silent);
    support::Settle();
    EXPECT_TRUE(IsConformWanted(sound));
    EXPECT_FALSE(IsConformWanted(silent));

    // Conforming is asked for by clip but cancelled by project item; both must lead to the same
    // clip.
    CancelConform(item);
    EXPECT_FALSE(IsConformWanted(sound));
}

TEST(Project, AnnouncesAChangeOfItsIngestSettingsAtOnce)
{
    const ProjectRef project = CreateProject();
    const MessageRecorder recorder(project->GetStationID());

    // A new project is not enabled, so this changes nothing and the next line alone is announced.
    project->GetIngestSettings()->SetEnabled(false);
    project->GetIngestSettings()->SetEnabled(true);

    // Read without settling first, so the message must have been delivered before SetEnabled
    // returned.
    ASSERT_EQ(recorder.Count<IngestSettingsChangedMessage>(), 1U);
    EXPECT_TRUE(recorder.Get<IngestSettingsChangedMessage>()[0].mProject->GetIngestSettings()->IsEnabled());
}

} // namespace
