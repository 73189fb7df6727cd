/*
 * Makes the good and bad media of the robustness tests, and checks that the good ones are on
 * screen. The constructor writes a green and a blue clip into mMasters; MakeGoodFolder copies them
 * into folders of mFolder, and ExpectGoodClips then looks for both colours in the active view.
 */
#include "robustness/HostileFixture.h"

#include <PVD/ProviderHost.h>
#include <QRW/FileTypes.h>

namespace robustness {

using namespace support;

std::string Garble(std::string bytes, Dice& dice, int count)
{
    while (count-- > 0) {
        const int place = dice.Below(bytes.size());
        // Half the throws give any byte, the others a value at the edge of a signed or unsigned
        // range. A place can come up twice and a new byte can equal the old one, so count is the
        // most that changes, not the exact number.
        bytes[place] = static_cast<char>(dice.Flip() ? dice.Below(256) : dice.Pick({0x00, 0x7F, 0x80, 0xFF}));
    }
    return bytes;
}

HostileTest::HostileTest()
{
    mCheckBoxMode = true;
    mSelectionInfoMode = true;
    WriteClip(mMasters.NativePath(kFirstClip), {.mPaint = Solid(kClipGreen)});
    WriteClip(mMasters.NativePath(kLastClip), {.mPaint = Solid(kClipBlue)});
    // The tree then needn't pass through the machine's temporary folder, which other tests keep changing.
    PVD::ProviderHost::ModifyFavorites({mFolder.Path()}, PVD::ProviderHost::FavoritesChange::Replace);
}

HostileTest::~HostileTest()
{
    // The favorites belong to the host and not to this fixture, so they would otherwise still name
    // its folder in the next test.
    PVD::ProviderHost::ModifyFavorites({}, PVD::ProviderHost::FavoritesChange::Replace);
}

UTF16String HostileTest::MakeGoodFolder(const std::string& name) const
{
    for (const auto* clip : {kFirstClip, kLastClip})
        mFolder.WriteFile(name + '/' + clip, mMasters.ReadFile(clip));
    return mFolder.Path(name);
}

std::string HostileTest::MakeMedia(const std::string& extension) const
{
    const std::string name = "master." + extension;
    // Each format is made once per fixture; later calls read the same file again.
    if (!mMasters.Holds(name)) {
        switch (QRW::GetMediaKindOfName(vyrcore::ToUTF16(name))) {
        case QRW::MediaKind::Still:
            WriteStill(mMasters.NativePath(name));
            break;
        case QRW::MediaKind::Audio:
            WriteSound(mMasters.NativePath(name), 0.1);
            break;
        default:
            WriteClip(mMasters.NativePath(name), {.mFrameCount = 25, .mSound = SoundRecipe()});
            break;
        }
    }
    return mMasters.ReadFile(name);
}

bool HostileTest::Shows(ClipColor color)
{
    // More than any icon has, and fewer than the smallest clip.
    constexpr int kLeastPixels = 1500;
    constexpr int kTolerance = 12;
    const auto drawn = vyrui::pintrix::ColorRGBA{color.red, color.green, color.blue};
    return TakePicture(ActiveView()).Count(drawn, kTolerance) >= kLeastPixels;
}

void HostileTest::ExpectGoodClips()
{
    EXPECT_TRUE(ProcessEventsUntil([this] { return Shows(kClipGreen) && Shows(kClipBlue); }))
        << "The good clips don't show in " << vyrcore::ToUTF8(mPanel->GetCurrentDirPath());
}

} // namespace robustness
