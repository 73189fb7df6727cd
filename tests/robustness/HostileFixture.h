#pragma once

#include "robustness/Dice.h"
#include "support/PanelFixture.h"
#include "support/TestClips.h"

namespace robustness {

using vyrcore::UTF16String;

/// Overwrites some of the bytes.
std::string Garble(std::string bytes, Dice& dice, int count);

/// A panel in the modes that look at every file, and two good clips to put on either side of whatever is bad.
class HostileTest : public support::PanelTest
{
protected:
    /// The first and the last of their folder, by name.
    static constexpr auto kFirstClip = "! good.mov";
    static constexpr auto kLastClip = "~ good.mp4";

    HostileTest();
    ~HostileTest() override;

    /// Makes a folder of `mFolder` with the two good clips in it.
    UTF16String MakeGoodFolder(const std::string& name) const;
    /// The bytes of a short, red clip, picture or sound, of the format that the extension names.
    std::string MakeMedia(const std::string& extension) const;

    /// Whether the active view has at least one picture of that colour on screen.
    bool Shows(support::ClipColor color);
    /// Waits for both pictures; it doesn't need the workers to come to rest.
    void ExpectGoodClips();

private:
    const support::TemporaryFolder mMasters;
};

} // namespace robustness
