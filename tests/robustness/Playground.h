#pragma once

#include "robustness/Dice.h"
#include "support/ScriptedProvider.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <utility>

namespace robustness {

using vyrcore::UTF16String;

/// A few folders of clips that keep changing, one of which a second provider serves. The same few names are used in
/// every folder, so that whatever takes an item for its namesake is found out.
///
/// Its root is a favourite and the user's home, so that every way of getting somewhere leads into it.
class Playground
{
public:
    explicit Playground(Dice& dice);
    ~Playground();

    UTF16String GetRoot() const { return mFolder.Path(); }
    bool Contains(const UTF16String& path) const;
    const UTF16String& GetCardProviderID() const { return mCard.GetIdentification(); }

    /// Neither need exist.
    UTF16String PickFolder();
    UTF16String PickFile();

    /// These three answer what they did. A file is changed in `folder` when that is one of the playground's.
    std::string ChangeFile(const UTF16String& folder);
    std::string ChangeFolder();
    std::string ChangeCard();

    /// Whether a folder has come, gone or moved since the last call.
    bool HaveFoldersChanged() { return std::exchange(mFoldersHaveChanged, false); }

    /// The card's provider gives every answer that it has been keeping back.
    void AnswerEverything();

private:
    std::filesystem::path PickFolderPath();
    void WriteFile(const std::filesystem::path& path);
    void FillFolder(const std::filesystem::path& folder, int fileCount);
    void FillCard();

    Dice& mDice;
    const support::TemporaryFolder mFolder;
    const support::TemporaryFolder mMasters;
    support::ScriptedProvider mCard;
    const UTF16String mRealHome;
    bool mFoldersHaveChanged = false;
};

} // namespace robustness
