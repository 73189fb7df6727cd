/*
 * Chooses what a new panel shows by trying places in turn: the given path, the saved container,
 * the home folder and last the volume list. Each attempt answers whether it succeeded, and the
 * first success ends the search.
 */
#include "StartLocation.h"

#include <HSK/Backend.h>
#include <KRB/Paths.h>
#include <PVD/ProviderHost.h>
#include <vyrcore/Files.h>
#include <vyrcore/JSON.h>

namespace host {
namespace {

using vyrcore::UTF16String;

/// The first path of the chain that the panel saves; empty when there is none, or it is damaged.
UTF16String ReadLastContainer()
{
    namespace json = vyrcore::serialization;

    vyrcore::UTF8String text;
    if (!HSK::GetBackend().Require<HSK::IProperties>()->GetValue(KRB::ImmutableString("mediabrowser.container.current"),
                                                                 text))
        return {};
    // A wrong type, an empty chain or a missing key throws here just as malformed text does, so
    // one handler covers them.
    try {
        const auto chain = boost::any_cast<json::JSONArray>(json::JSONParse(text));
        const auto container = boost::any_cast<json::JSONObject>(chain.at(0));
        return vyrcore::ToUTF16(boost::any_cast<vyrcore::UTF8String>(container.at("mPath")));
    } catch (const std::exception&) {
        return {};
    }
}

bool ShowRoot(vyrmediabrowser::MediaBrowserView& panel, const UTF16String& path)
{
    // Only these three list paths reach the panel; for others the comparison fails first and
    // nothing is opened.
    return (path == PVD::kVolumeListPath || path == PVD::kNetworkVolumeListPath || path == PVD::kFavoritesListPath) &&
           panel.OpenContainerNameListAndSelectPath({{.mPath = path}}, path, /*collapseOthers=*/false,
                                                    /*refreshFirst=*/false);
}

bool ShowPath(vyrmediabrowser::MediaBrowserView& panel, const UTF16String& path)
{
    PVD::ProviderHost::RevealFolder(path);
    return panel.SelectItemByPath(path, /*collapseOthers=*/false);
}

} // namespace

void ShowStartLocation(vyrmediabrowser::MediaBrowserView& panel, const UTF16String& path)
{
    // The home folder is within reach of its command, wherever it lies.
    const UTF16String home = vyrcore::filesupport::GetUserHomeDirectory();
    PVD::ProviderHost::RevealFolder(home);

    if (ShowPath(panel, path))
        return;
    const UTF16String last = ReadLastContainer();
    // Roots are tried before the directory test. A saved folder that is gone fails that test, so
    // it is not revealed and the home folder comes next.
    if (ShowRoot(panel, last) || (KRB::PathUtils::IsDirectory(last) && ShowPath(panel, last)))
        return;
    if (!ShowPath(panel, home))
        ShowRoot(panel, PVD::kVolumeListPath);
}

} // namespace host
