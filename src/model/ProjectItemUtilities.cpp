#include "model/FileUtilities.h"
#include "model/HookCalls.h"

#include <KRB/Paths.h>
#include <PVD/Provider.h>
#include <PVD/ProviderHost.h>
#include <PVD/ProviderWrapper.h>

namespace vyrmediabrowser {
namespace {

// Never destroyed: a worker may still be looking at a clip when the process exits.
const ImmutableString& kPropertyKey_IsMergedClip = *new ImmutableString("HSK.Sequence.IsMergedClip");

template <class Object>
bool HasFlag(const KRB::InterfaceRef<Object>& object, const ImmutableString& key)
{
    const auto properties = object.template Query<HSK::IProperties>();
    bool value = false;
    return properties && properties->GetValue(key, value) && value;
}

bool EndsInNumber(const UTF16String& fileName)
{
    const auto dot = fileName.rfind(u'.');
    return dot != UTF16String::npos && dot > 0 && fileName[dot - 1] >= u'0' && fileName[dot - 1] <= u'9';
}

} // namespace

void GetProviderList(const MediaBrowserConfiguration& configuration, bool includeUnselectable,
                     std::vector<PVD::ProviderWrapper*>& providers)
{
    providers = PVD::ProviderHost::GetAllProviders();
    std::erase_if(providers, [&](const PVD::ProviderWrapper* provider) {
        if (!includeUnselectable && !provider->IsSelectable())
            return true;
        return configuration.mIsMediaOnlyView ? provider->IsProjectBasedProvider()
                                              : provider->IsRestrictedToMediaOnlyViews();
    });
}

HSK::ProjectItems FilterProjectItemsForImport(HSK::ProjectItems items)
{
    std::erase_if(items,
                  [](const auto& item) { return HasFlag(item, HSK::kProjectItemMarkedForNotImportPropertyKey); });
    return items;
}

bool IsMergedClip(const HSK::MasterClipRef& clip)
{
    return HSK::MasterClipUtils::GetContentType(clip) == HSK::ContentType::Sequence &&
           HasFlag(HSK::MasterClipUtils::GetSequence(clip), kPropertyKey_IsMergedClip);
}

void UpdateProjectItemInOutPoints(TickTime in, TickTime out, const HSK::ProjectItems& items)
{
    if (!items.empty())
        HSK::ProjectItemUtils::UpdateProjectItemWithInOutPoints(items.front(), in, out);
}

KRB::Result GetProjectItemsFromProvider(const std::vector<UTF16String>& paths, bool forPreview,
                                        const PVD::ProviderWrapper* provider, HSK::ProjectItems& items,
                                        bool allowImport)
{
    if (!provider)
        return kResult_NoProjectItem;
    if (const auto itemProvider = provider->GetProjectItemProvider())
        return itemProvider->GetProjectItems(paths, forPreview, items);

    KRB::Result result = kResult_NoProjectItem;
    if (allowImport) {
        for (const auto& path : paths) {
            result = ImportOneFile(path, /*asStillsSequence=*/false, items, /*quietly=*/true, /*outsideProject=*/true,
                                   /*ingest=*/false, forPreview, /*replaceExisting=*/false);
        }
    }
    return result;
}

KRB::Result GetProjectItemFromProvider(const UTF16String& path, bool forPreview, const PVD::ProviderWrapper* provider,
                                       HSK::ProjectItems& items, bool allowImport)
{
    return GetProjectItemsFromProvider({path}, forPreview, provider, items, allowImport);
}

bool IsStillsAsSequenceCandidate(const std::vector<UTF16String>& paths)
{
    if (paths.size() != 1 || KRB::PathUtils::IsDirectory(paths.front()) ||
        !EndsInNumber(KRB::PathUtils::GetFullFilePart(paths.front())))
        return false;
    return KRB::CreateClassInstanceRef(QRW::kStillsSequenceClassID)
        .Require<QRW::IStillsSequence>()
        ->CanImportAsSequence(paths);
}

} // namespace vyrmediabrowser
