#include "model/ItemInfoRequests.h"

#include "model/ContentMessages.h"
#include "model/FileUtilities.h"
#include "model/MasterClips.h"

#include <KRB/Paths.h>
#include <vyrcore/Files.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using vyrcore::filesupport::File;
using vyrcore::filesupport::FileSizeSelector;
using vyrcore::threads::Lane;

/// A sidecar of the same name belongs to a clip, not to a document that lies beside it.
constexpr UTF16View kDocumentExtensions[] = {u".xml", u".txt", u".doc"};

bool IsDocument(const UTF16String& path)
{
    const UTF16String extension = KRB::PathUtils::GetExtensionPart(path);
    return std::ranges::any_of(kDocumentExtensions, [&](UTF16View document) {
        return vyrcore::utility::EqualsIgnoringAsciiCase(extension, document);
    });
}

void CollectPaths(const TypeErasedValue& value, std::set<UTF16String>& paths)
{
    if (const auto* path = value.GetIf<UTF16String>()) {
        paths.insert(*path);
    } else if (const auto* list = value.GetIf<PVD::ValueList>()) {
        for (const auto& element : *list)
            CollectPaths(element, paths);
    }
}

/// A file that is no clip gets a rate of zero, which tells a duration that can't be measured from one yet to be.
std::optional<KRB::Timecode> FindDuration(const HSK::ProjectItems& projectItems)
{
    const auto clip = projectItems.empty() ? nullptr : HSK::ProjectItemUtils::GetMasterClip(projectItems.front());
    if (!clip)
        return KRB::Timecode(vyrmediatypes::kTime_Invalid, vyrmediatypes::kFrameRate_Zero);
    auto track = clip->GetClip(HSK::kMediaType_Video);
    if (!track)
        track = clip->GetClip(HSK::kMediaType_Audio);
    if (!track)
        return std::nullopt;
    return MakeClipTimecode(*clip, *track, track->GetDuration());
}

} // namespace

void FileSizeCalcRequest::Initialize(ItemInfoDestination destination, PVD::ItemFields item, bool forceSidecar)
{
    mDestination = std::move(destination);
    mItem = std::move(item);
    mForceSidecar = forceSidecar;
}

std::set<UTF16String> FileSizeCalcRequest::FindCompanions() const
{
    const UTF16String& path = mItem.GetPath();
    std::set<UTF16String> companions;
    CollectPaths(mItem.Get(PVD::kExtraPathField), companions);

    if (!IsDocument(path) && (mForceSidecar || !IsXMPSupportedFile(path)) && !IsAborted()) {
        if (auto sidecar = GetXMPSidecarPath(path); KRB::PathUtils::ExistsOnDisk(sidecar))
            companions.insert(std::move(sidecar));
    }
    companions.erase(path);
    return companions;
}

void FileSizeCalcRequest::Process()
{
    if (IsAborted())
        return;
    const UTF16String& path = mItem.GetPath();
    const auto companions = FindCompanions();
    if (IsAborted())
        return;

    std::uint64_t bytes = File(path).Size(FileSizeSelector::Logical);
    std::vector<UTF16String> extraPaths;
    for (const auto& companion : companions) {
        if (KRB::PathUtils::GetFullFilePart(companion).starts_with(u'.'))
            continue;
        extraPaths.push_back(companion);
        if (!KRB::PathUtils::IsDirectory(companion))
            bytes += File(companion).Size(FileSizeSelector::Logical);
    }
    if (IsAborted())
        return;

    mDestination.mCache->UpdateExtraPaths(mDestination.mGeneration, path, static_cast<std::int64_t>(bytes),
                                          std::move(extraPaths));
    if (IsAborted())
        return;
    KRB::StationUtils::PostMessageToUIThread(mDestination.mStation, MediaBrowserFileSizeUpdated(path),
                                             Lane::Background);
    SetDone();
}

SubItemsCalcRequest::SubItemsCalcRequest(ItemInfoDestination destination, UTF16String path)
    : mDestination(std::move(destination))
    , mPath(std::move(path))
{}

void SubItemsCalcRequest::Process()
{
    if (IsAborted())
        return;
    const auto count = std::ssize(KRB::Directory::GetContainedPaths(mPath, KRB::Directory::Depth::Direct));
    if (IsAborted())
        return;

    mDestination.mCache->UpdateFolderSubItemsCount(mDestination.mGeneration, mPath, count);
    if (IsAborted())
        return;
    KRB::StationUtils::PostMessageToUIThread(mDestination.mStation, MediaBrowserSubItemsUpdated(mPath),
                                             Lane::Background);
    SetDone();
}

ProjectItemsCompletion MakeDurationCompletion(ItemInfoDestination destination, PVD::ItemFields item)
{
    return [destination = std::move(destination), item = std::move(item)](const HSK::ProjectItems& projectItems) {
        const auto duration = FindDuration(projectItems);
        if (!duration)
            return;
        destination.mCache->UpdateItemDurationTimecode(destination.mGeneration, item.GetPath(), *duration);
        KRB::StationUtils::PostMessageToUIThread(destination.mStation, MediaBrowserClipDurationUpdated(item.GetPath()),
                                                 Lane::Background);
    };
}

} // namespace vyrmediabrowser
