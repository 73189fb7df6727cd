/*
 * Builds a small tree of clip folders on disk and then changes it at random, along with the
 * replies of a scripted provider for the folder "card". The constructor writes one master file per
 * kind of media, and files made later are copies of these, so a change costs no encoding. All
 * choices come from the Dice that the caller lends and that has to outlive the playground. File
 * operations may hit paths that are no longer there, so their errors are dropped, and the text
 * returned tells what was tried. The home folder and the favourites belong to the whole process,
 * so the destructor sets them back.
 */
#include "robustness/Playground.h"

#include "support/TestClips.h"

#include <PVD/CustomUIView.h>
#include <PVD/ProviderHost.h>
#include <vyrcore/Files.h>

#include <gtest/gtest.h>

namespace robustness {
namespace {

namespace fs = std::filesystem;
using support::ScriptedProvider;
using vyrcore::ToUTF16;
using vyrcore::ToUTF8;
using Read = ScriptedProvider::Read;

constexpr std::array kFolderNames{"day 1", "day 2", "B-roll"};
// Awkward on purpose: two names that differ only in case, one with markup and a line break, one
// that is not valid UTF-8, and some whose extension has no master.
constexpr std::array kFileNames{"a.mov", "A.mov", "b.mov",   "c.mp4",      "d.mp4",    "e.png",     "f.wav",
                                "a.xmp", "g.txt", "cut.kzp", "<b>&\n.mov", "\xff.mp4", "broken.mov"};
constexpr std::array kReads{Read::Content, Read::Containers, Read::HasContainers, Read::Thumbnail};
constexpr auto kCardName = "card";

// Enough that both views have to scroll.
constexpr int kCrowdSize = 40;

class CardView final : public PVD::CustomUIView
{
    float GetPreferredWidth() const override { return 80; }
    void SetPath(const UTF16String&, const vyrcore::TypeErasedValue&) override {}
};

void SetHome(const UTF16String& path)
{
    ::setenv("HOME", ToUTF8(path).c_str(), true);
}

} // namespace

// The real home is read in the initialiser list, before the body points HOME at the playground.
Playground::Playground(Dice& dice)
    : mDice(dice)
    , mRealHome(vyrcore::filesupport::GetUserHomeDirectory())
{
    using namespace support;
    WriteClip(mMasters.NativePath("master.mov"), {.mFrameCount = 30, .mPaint = InTurn({kClipRed, kClipBlue}, 5)});
    WriteClip(mMasters.NativePath("master.mp4"), {.mWidth = 36, .mHeight = 64, .mPaint = Solid(kClipGreen)});
    WriteStill(mMasters.NativePath("master.png"));
    WriteSound(mMasters.NativePath("master.wav"));
    mMasters.WriteFile("nonsense", "Not what its name says.");

    const fs::path root = mFolder.NativePath();
    // Names are drawn with repetition, so 13 draws from the 13 names usually give fewer files, and
    // each folder lacks different ones.
    FillFolder(root, kFileNames.size());
    for (const auto* name : kFolderNames) {
        FillFolder(root / name, kFileNames.size());
        // The inner folder takes its name from the same three, so "day 1/day 1" can occur.
        FillFolder(root / name / mDice.Pick(kFolderNames), kFileNames.size());
    }
    for (int take = 0; take < kCrowdSize; ++take)
        WriteFile(root / kFolderNames[0] / ("take " + std::to_string(take) + ".mov"));

    // The card is also a real folder, filled independently of what its provider lists, so the two
    // providers can show different content for one path.
    FillFolder(root / kCardName, kFileNames.size());
    FillCard();
    mCard.SetProjectItems(
        [](const auto& path, bool) { return HSK::ProjectItemFactory::CreateProjectItemForFile(path); });
    mCard.SetCustomView([](const auto&, const auto&) { return vyrcore::utility::MakeRef<CardView>(); });

    SetHome(GetRoot());
    PVD::ProviderHost::ModifyFavorites({GetRoot()}, PVD::ProviderHost::FavoritesChange::Replace);
}

Playground::~Playground()
{
    PVD::ProviderHost::ModifyFavorites({}, PVD::ProviderHost::FavoritesChange::Replace);
    SetHome(mRealHome);
}

// The slash keeps out neighbours whose names merely begin alike: with the root "/tmp/x",
// "/tmp/x/card" is inside but "/tmp/x2" is not.
bool Playground::Contains(const UTF16String& path) const
{
    return path == GetRoot() || path.starts_with(GetRoot() + u'/');
}

fs::path Playground::PickFolderPath()
{
    fs::path folder = mFolder.NativePath(mDice.Pick(kFolderNames));
    return mDice.OneIn(3) ? folder / mDice.Pick(kFolderNames) : folder;
}

// One time in three this gives the card or the root, with equal chances. Otherwise it is one of
// the named folders, possibly a nested one.
UTF16String Playground::PickFolder()
{
    if (mDice.OneIn(3))
        return mFolder.Path(mDice.Flip() ? kCardName : "");
    return ToUTF16(PickFolderPath().native());
}

UTF16String Playground::PickFile()
{
    const UTF16String folder = PickFolder();
    return folder + u'/' + ToUTF16(mDice.Pick(kFileNames));
}

// The extension selects the master: "c.mp4" is a copy of master.mp4, while "g.txt", which has
// none, and "broken.mov" get the nonsense.
void Playground::WriteFile(const fs::path& path)
{
    fs::path master = mMasters.NativePath("master" + path.extension().native());
    if (path.stem() == "broken" || !fs::exists(master))
        master = mMasters.NativePath("nonsense");
    std::error_code ignored;
    fs::copy_file(master, path, fs::copy_options::overwrite_existing, ignored);
}

void Playground::FillFolder(const fs::path& folder, int fileCount)
{
    fs::create_directories(folder);
    while (fileCount-- > 0)
        WriteFile(folder / mDice.Pick(kFileNames));
}

void Playground::FillCard()
{
    std::vector<UTF16String> names;
    for (const auto* name : kFileNames) {
        if (mDice.Flip())
            names.push_back(ToUTF16(name));
    }
    const UTF16String card = mFolder.Path(kCardName);
    mCard.SetItems(card, ScriptedProvider::Files(card, names));
}

std::string Playground::ChangeFile(const UTF16String& folder)
{
    const fs::path place = ToUTF8(Contains(folder) ? folder : PickFolder());
    const fs::path file = place / mDice.Pick(kFileNames);
    // Printed in escaped form, since a name may hold a line break or a byte that is not UTF-8.
    const std::string name = testing::PrintToString(file.native());
    std::error_code ignored;
    switch (mDice.Below(6)) {
    case 0:
        fs::remove(file, ignored);
        return "remove " + name;
    case 1:
        fs::rename(file, place / mDice.Pick(kFileNames), ignored);
        return "rename " + name;
    case 2:
        // Up to 1999 bytes, which cuts a longer file off and pads a shorter one with zeros.
        fs::resize_file(file, mDice.Below(2000), ignored);
        return "truncate " + name;
    default:
        WriteFile(file);
        return "write " + name;
    }
}

std::string Playground::ChangeFolder()
{
    // Set before anything is tried, so it may report a change that failed. That costs a needless
    // refresh, whereas a missed one would leave a panel out of date.
    mFoldersHaveChanged = true;
    const fs::path folder = PickFolderPath();
    std::error_code ignored;
    switch (mDice.Below(6)) {
    case 0:
        fs::remove_all(folder, ignored);
        return "remove " + folder.native();
    case 1:
        fs::rename(folder, PickFolderPath(), ignored);
        return "rename " + folder.native();
    case 2:
        // The folder that comes back has the old path but is a new one to the file system, so a
        // watch on the old one does not carry over.
        fs::remove_all(folder, ignored);
        FillFolder(folder, kFileNames.size());
        return "replace " + folder.native();
    default:
        FillFolder(folder, kFileNames.size());
        return "fill " + folder.native();
    }
}

std::string Playground::ChangeCard()
{
    const Read read = mDice.Pick(kReads);
    switch (mDice.Below(4)) {
    case 0:
        mCard.Hold(read);
        return "hold the card's replies of kind " + std::to_string(static_cast<int>(read));
    case 1:
        AnswerEverything();
        return "release the card's replies";
    default:
        FillCard();
        ScriptedProvider::AnnounceChange(mFolder.Path(kCardName));
        return "change the card";
    }
}

void Playground::AnswerEverything()
{
    for (const Read read : kReads)
        mCard.ReleaseAll(read);
}

} // namespace robustness
