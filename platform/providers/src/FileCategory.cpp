/*
 * Sorts items into categories by their state first and, for plain files, by the name: a media kind
 * wins over a project extension, and a name that matches neither is Other.
 */
#include "FileCategory.h"

#include <KRB/Paths.h>
#include <QRW/FileTypes.h>

#include <algorithm>

namespace PVD {
namespace {

FileCategory GetCategoryOfName(UTF16View path)
{
    switch (QRW::GetMediaKindOfName(path)) {
    case QRW::MediaKind::Video:
        return FileCategory::Video;
    case QRW::MediaKind::Audio:
        return FileCategory::Audio;
    case QRW::MediaKind::Still:
        return FileCategory::Still;
    case QRW::MediaKind::None:
        break;
    }
    return HasProjectExtension(path) ? FileCategory::Project : FileCategory::Other;
}

} // namespace

bool HasProjectExtension(UTF16View path)
{
    // Matched as suffixes, with case: .kzpx needs its own entry because it does not end in .kzp.
    constexpr UTF16View kExtensions[] = {u".kzp", u".kzpx", u".kzcap", u".kzgraphic", u".hvproj", u".tgproj"};
    return std::ranges::any_of(kExtensions, [path](UTF16View extension) { return path.ends_with(extension); });
}

FileCategory GetFileCategory(FileState state, UTF16View path)
{
    switch (state) {
    case FileState::Folder:
        return FileCategory::Folder;
    case FileState::Volume:
        return FileCategory::Drive;
    case FileState::NetworkVolume:
        return FileCategory::NetworkDrive;
    case FileState::File:
        break;
    }
    return GetCategoryOfName(path);
}

bool IsFolder(const UTF16String& path, const TypeErasedValue& state)
{
    // GetIf only tests whether the state holds a FileState at all; which one it is gets judged by
    // IsFileState.
    return state.GetIf<FileState>() ? !IsFileState(state) : KRB::PathUtils::IsDirectory(path);
}

} // namespace PVD
