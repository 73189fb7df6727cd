/*
 * Answers, from one table of the tree's top-level rows, which rows a configuration shows, how a
 * row is labelled and where it stands. The paths come straight from a walk over the table, while
 * label and rank first look the row up by its path. Nothing here changes the table, so the answers
 * depend on the arguments and, for labels, on the localizer.
 */
#include "shell/tree/RootContainers.h"

#include <KTCL/Client.h>
#include <PVD/Items.h>
#include <vyrcore/Localizer.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

struct RootContainer
{
    // A reference, so the string it names must outlive the table.
    const UTF16String& mPath;
    int mRank;
    bool MediaBrowserConfiguration::*mSwitch; ///< Null for one that is always shown.
    std::string_view mLabelKey;
    std::string_view mHostedLabelKey = {}; ///< For a label that depends on the kind of collaboration server.
};

// The order here is the order in which paths are asked for, and the second column is the place on
// screen. With the three switches off, the paths come out as volumes, network volumes, favorites,
// with ranks 2, 3, 1.
const RootContainer kRootContainers[] = {
    {PVD::kVolumeListPath, 2, nullptr,
     "$$$/vyr/quarm/tessaly/vyrmediabrowser/DirectoryView/VolumeContainer=Local Drives"},
    {PVD::kKTServerListPath, 4, &MediaBrowserConfiguration::mShowServerList,
     "$$$/vyrmediabrowser/OnPremises/OmnistraServerOrCrewspaceServer=Omnistra Server",
     "$$$/vyrmediabrowser/Hosted/OmnistraServerOrCrewspaceServer=Nimbrel"},
    {PVD::kNetworkVolumeListPath, 3, nullptr,
     "$$$/vyr/quarm/tessaly/vyrmediabrowser/DirectoryView/NetworkVolumeContainer=Network Drives"},
    {PVD::kFavoritesListPath, 1, nullptr, "$$$/vyr/quarm/tessaly/vyrmediabrowser/DirectoryView/Favorites=Favorites"},
    {PVD::kCloudSyncListPath, 5, &MediaBrowserConfiguration::mShowCloudSyncList,
     "$$$/vyr/quarm/tessaly/vyrmediabrowser/DirectoryView/CloudSync=Cloud Sync"},
    {PVD::kLocalCapsulesPath, 6, &MediaBrowserConfiguration::mShowLocalCapsulesList,
     "$$$/vyr/quarm/tessaly/vyrmediabrowser/DirectoryView/LocalCapsules=Local Capsules"},
    {PVD::kNBLibrariesPath, 7, &MediaBrowserConfiguration::mShowLibrariesList,
     "$$$/vyr/quarm/tessaly/vyrmediabrowser/DirectoryView/NBLibraries=Nimbrel Libraries"},
};

const RootContainer* FindRootContainer(const UTF16String& path)
{
    const auto* found = std::ranges::find_if(kRootContainers, [&](const auto& root) { return root.mPath == path; });
    return found == std::end(kRootContainers) ? nullptr : found;
}

} // namespace

std::vector<UTF16String> GetRootContainerPaths(const MediaBrowserConfiguration& configuration)
{
    std::vector<UTF16String> paths;
    for (const auto& root : kRootContainers) {
        // The null test has to come first, because a null member pointer must not be applied to
        // the configuration.
        if (!root.mSwitch || configuration.*root.mSwitch)
            paths.push_back(root.mPath);
    }
    return paths;
}

std::optional<UTF16String> GetRootContainerLabel(const UTF16String& path)
{
    const auto* root = FindRootContainer(path);
    if (!root)
        return std::nullopt;
    if (!root->mHostedLabelKey.empty())
        return KTCL::GetLocalizedBrandingString(root->mLabelKey, root->mHostedLabelKey);
    return vyrcore::ZString(root->mLabelKey);
}

int GetRootContainerRank(const UTF16String& path)
{
    const auto* root = FindRootContainer(path);
    // The ranks in the table run from 1 to 7, so 0 cannot be mistaken for a row's.
    return root ? root->mRank : 0;
}

} // namespace vyrmediabrowser
