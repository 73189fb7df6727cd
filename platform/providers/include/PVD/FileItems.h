#pragma once

#include <PVD/Provider.h>

/// Items that stand for files and folders: the directory provider's, and those of any provider that wants the same.
namespace PVD {

inline const UTF16String kSizeField = u"size";         ///< A `Provider::ByteSize_t`; folders have none.
inline const UTF16String kModifiedField = u"modified"; ///< A text that sorts by time.
inline const UTF16String kTypeField = u"type";         ///< A text: "MOV Video", "Folder".

/// The provider state of such an item. It spares whoever is handed it a look at the disk.
enum class FileState { File, Folder, Volume, NetworkVolume };

/// Whether the state says that its item is a file. Any other state leaves the question open.
inline bool IsFileState(const TypeErasedValue& state)
{
    const auto* known = state.GetIf<FileState>();
    return known && *known == FileState::File;
}

/// Whether the file is named as one of the host's projects. The extension is compared exactly.
bool HasProjectExtension(UTF16View path);

/// Name, size, modified and type by default; the path on request.
std::vector<Column> GetFileColumns();

/// Makes the items of one listing, with only the fields that were asked for, sharing what they have in common.
/// One thread at a time.
class FileItemFactory
{
public:
    explicit FileItemFactory(const FieldSet& fields);

    /// Whether the items' status and companions are looked at; they cost something to find out.
    bool NeedsStatus() const { return mWantsSize || mWantsModified; }
    bool NeedsCompanions() const { return mWantsCompanions; }

    /// `companions` are paths. A status of the kind `Missing` leaves the size and the time empty.
    ItemFields Make(UTF16String path, UTF16String name, FileState state,
                    const vyrcore::filesupport::FileStatus& status = {},
                    const std::vector<UTF16String>& companions = {});

private:
    const TypeErasedValue& GetStateValue(FileState state);
    const TypeErasedValue& GetModifiedValue(std::int64_t nanos);
    const TypeErasedValue& GetTypeValue(FileState state, const UTF16String& path);

    const bool mWantsSize;
    const bool mWantsModified;
    const bool mWantsType;
    const bool mWantsCompanions;
    ItemFields::Names mNames;
    std::map<FileState, TypeErasedValue> mStates;
    std::int64_t mLastSecond = 0;
    TypeErasedValue mLastTime; ///< Files that were copied together follow one another, and share it.
    std::map<std::pair<FileState, UTF16String>, TypeErasedValue> mTypesByExtension;
};

} // namespace PVD
