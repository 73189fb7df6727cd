#include "DirectoryProvider.h"

#include "Containers.h"
#include "FileCategory.h"
#include "FolderWatcher.h"
#include "ProviderRegistry.h"
#include "RevealedFolders.h"
#include "Volumes.h"

#include <KRB/Paths.h>
#include <PVD/FileItems.h>
#include <PVD/ProviderHost.h>
#include <QRW/FileTypes.h>
#include <QRW/Metadata.h>
#include <vyrcore/Localizer.h>

#include <algorithm>

namespace PVD {
namespace {

using namespace vyrcore::filesupport;
using vyrcore::ZString;

// Several reports a second from a slow network drive, and no cost worth naming on a fast disk.
constexpr std::size_t kEntriesPerProgressReport = 500;

using NameSet = std::set<UTF16String, std::less<>>;
using EntryFilter = std::function<bool(const DirEntry&)>;

/// Passes the entries of a folder that the tree shows: folders, and files that another provider opens as containers.
EntryFilter MakeContainerFilter(const UTF16String& folder, bool mediaOnly)
{
    ProviderList others = ProviderRegistry::Get().GetAll();
    std::erase_if(others, [mediaOnly](const ProviderWrapper* provider) {
        return provider->GetIdentification() == kDirectoryProviderID ||
               (mediaOnly && provider->IsProjectBasedProvider());
    });
    return [others, prefix = KRB::PathUtils::AddTrailingSlash(folder),
            state = TypeErasedValue(FileState::File)](const DirEntry& entry) {
        return entry.mKind == FileKind::Directory || std::ranges::any_of(others, [&](const ProviderWrapper* provider) {
                   const UTF16String path = prefix + entry.mName;
                   return provider->CanProvideFor(path, state, DirectoryContents(path), {}) != Suitability::None;
               });
    };
}

UTF16String GetDisplayName(const UTF16String& folder)
{
    const UTF16String name = KRB::PathUtils::GetFullFilePart(folder);
    if (!name.empty())
        return name;
    return IsFileSystemPath(folder) ? ZString("$$$/PVD/DirectoryProvider/RootVolume=File System") : folder;
}

UTF16String ExplainUnreadable(std::error_code error)
{
    if (error == std::errc::no_such_file_or_directory)
        return ZString("$$$/PVD/DirectoryProvider/Missing=This folder no longer exists.");
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return ZString("$$$/PVD/DirectoryProvider/NoPermission=You don't have permission to read this folder.");
    if (error == std::errc::not_a_directory)
        return ZString("$$$/PVD/DirectoryProvider/NotAFolder=This is not a folder.");
    return ZString("$$$/PVD/DirectoryProvider/Unreadable=This folder can't be read: @0.",
                   {vyrcore::ToUTF16(error.message())});
}

/// `prefix` ends in a separator.
UTF16String JoinPath(const UTF16String& prefix, const UTF16String& name)
{
    // Sized exactly: concatenation would leave each kept path up to twice as large.
    UTF16String path;
    path.reserve(prefix.size() + name.size());
    path.append(prefix).append(name);
    return path;
}

/// The files that can be companions: a clip is never another's.
NameSet GetNonMediaNames(const std::vector<DirEntry>& entries)
{
    NameSet names;
    for (const DirEntry& entry : entries) {
        if (entry.mKind == FileKind::Regular && QRW::GetMediaKindOfName(entry.mName) == QRW::MediaKind::None)
            names.insert(entry.mName);
    }
    return names;
}

/// The items are incomplete when the request was aborted.
ItemMap MakeItems(const UTF16String& folder, std::vector<DirEntry> entries, FileItemFactory& factory,
                  const ContentReply& reply)
{
    const UTF16String prefix = KRB::PathUtils::AddTrailingSlash(folder);
    const NameSet candidates = factory.NeedsCompanions() ? GetNonMediaNames(entries) : NameSet();
    const std::function<bool(UTF16View)> isCandidate = [&](UTF16View name) { return candidates.contains(name); };

    // In this order each item goes to the map's end, without a search.
    std::ranges::sort(entries, {}, &DirEntry::mName);

    ItemMap items;
    for (DirEntry& entry : entries) {
        if (reply.IsAborted())
            break;
        const FileState state = entry.mKind == FileKind::Directory ? FileState::Folder : FileState::File;
        std::vector<UTF16String> companions;
        if (state == FileState::File && !candidates.empty()) {
            for (const UTF16String& name : QRW::MetadataManager::GetAssociatedNames(entry.mName, isCandidate))
                companions.push_back(JoinPath(prefix, name));
        }
        ItemFields fields = factory.Make(JoinPath(prefix, entry.mName), entry.mName, state, entry.mStatus, companions);
        items.emplace_hint(items.end(), std::move(entry.mName), std::move(fields));
    }
    return items;
}

/// An empty filter passes everything.
ItemMap ListFolder(const UTF16String& folder, const ContentQuery& query, const EntryFilter& filter,
                   const ContentReply& reply)
{
    const FolderWatcher::Reading reading(query.mPath);
    FileItemFactory factory(query.mFields);

    std::vector<DirEntry> entries;
    const auto collect = [&](DirEntry&& entry) {
        if (!IsHiddenName(entry.mName) && (!filter || filter(entry))) {
            entries.push_back(std::move(entry));
            if (entries.size() % kEntriesPerProgressReport == 0) {
                const UTF16String count = vyrcore::ToDecimalString(std::ssize(entries));
                reply.ReportProgress(ZString("$$$/PVD/DirectoryProvider/ReadingCount=Reading... @0 items", {count}),
                                     kUnknownProgress);
            }
        }
        return !reply.IsAborted();
    };
    const EntryDetail detail = factory.NeedsStatus() ? EntryDetail::Status : EntryDetail::Kind;
    if (const std::error_code error = Dir(folder).ForEachEntry(detail, collect)) {
        reply.ReportUnavailable(ExplainUnreadable(error));
        return {};
    }
    return MakeItems(folder, std::move(entries), factory, reply);
}

/// The items of a root container that is no folder. They are keyed by path, as their names need not differ, and come
/// without a status: one dead drive must not hold up the list.
ItemMap ListRoot(const ContentQuery& query)
{
    std::vector<UTF16String> paths;
    FileState state = FileState::Folder;
    if (query.mPath == kFavoritesListPath) {
        paths = ProviderHost::GetFavorites();
    } else if (query.mPath == kVolumeListPath) {
        paths = GetVolumes().mLocal;
        state = FileState::Volume;
    } else if (query.mPath == kNetworkVolumeListPath) {
        paths = GetVolumes().mNetwork;
        state = FileState::NetworkVolume;
    }

    FileItemFactory factory(query.mFields);
    ItemMap items;
    for (const UTF16String& path : paths)
        items.emplace(path, factory.Make(path, GetDisplayName(path), state));
    return items;
}

} // namespace

DirectoryProvider::DirectoryProvider()
    : Provider({.mIdentification = kDirectoryProviderID,
                .mUIString = ZString("$$$/PVD/DirectoryProvider/Name=Files and Folders"),
                .mColumns = GetFileColumns(),
                .mListsContainers = true})
{}

Suitability DirectoryProvider::CanProvideFor(const UTF16String& path, const TypeErasedValue& state,
                                             const DirectoryContents&, const AbortFunction&) const
{
    // It has nothing to show for the servers and the libraries, and so leaves them to anyone who has.
    const bool serves = IsRootContainer(path) ? path != kKTServerListPath && path != kNBLibrariesPath
                                              : IsFileSystemPath(path) && IsFolder(path, state);
    return serves ? Suitability::General : Suitability::None;
}

void DirectoryProvider::ReadContent(const ContentQuery& query, ContentReply reply)
{
    reply.ReportProgress(ZString("$$$/PVD/DirectoryProvider/Reading=Reading..."), kUnknownProgress);
    const UTF16String folder = GetFolderOfContainer(query.mPath);
    reply.Answer(folder.empty() ? ListRoot(query) : ListFolder(folder, query, {}, reply));
}

void DirectoryProvider::ReadContainers(const ContentQuery& query, ContentReply reply)
{
    const UTF16String folder = GetFolderOfContainer(query.mPath);
    if (folder.empty()) {
        reply.Answer(ListRoot(query));
        return;
    }

    ItemMap items = ListFolder(folder, query, MakeContainerFilter(folder, query.mMediaOnly), reply);
    FileItemFactory factory(query.mFields);
    for (const UTF16String& path : GetRevealedFoldersIn(folder)) {
        const UTF16String name = KRB::PathUtils::GetFullFilePart(path);
        items.try_emplace(name, factory.Make(path, name, FileState::Folder));
    }
    reply.Answer(std::move(items));
}

void DirectoryProvider::ReadHasContainers(const ContentQuery& query, PossibleContentReply reply)
{
    const UTF16String folder = GetFolderOfContainer(query.mPath);
    if (folder.empty()) {
        reply.Answer(!ListRoot(query).empty());
        return;
    }

    const EntryFilter isContainer = MakeContainerFilter(folder, query.mMediaOnly);
    bool found = false;
    const std::error_code error = Dir(folder).ForEachEntry(EntryDetail::Kind, [&](DirEntry&& entry) {
        found = !IsHiddenName(entry.mName) && isContainer(entry);
        return !found && !reply.IsAborted();
    });
    reply.Answer((found && !error) || !GetRevealedFoldersIn(folder).empty());
}

const ProjectItemProvider* DirectoryProvider::GetProjectItemProvider() const
{
    return &GetFileProjectItemProvider();
}

bool DirectoryProvider::DependsOn(const UTF16String& container, const UTF16String& changedPath) const
{
    if (changedPath == container)
        return true;

    // Nothing that lies below a folder shows in its listing, so a busy folder that the tree watches down there must
    // not reload it again and again. A root container, though, is announced for the whole folder that it stands for.
    return IsRootContainer(changedPath) && IsSameOrBelow(container, GetFolderOfContainer(changedPath));
}

} // namespace PVD
