#include "model/PathMonitor.h"

#include <KRB/Paths.h>
#include <PVD/ProviderWrapper.h>
#include <vyrcore/Executor.h>
#include <vyrcore/Files.h>

#include <boost/algorithm/string/split.hpp>

namespace vyrmediabrowser {
namespace {

using namespace KRB::PathUtils;

/// Nothing for a folder that has gone, or is none.
std::optional<std::vector<UTF16String>> ListFoldersBelow(const UTF16String& folder)
{
    using namespace KRB::Directory;
    try {
        return GetContainedPaths(folder, Depth::Recursive, Contents::FoldersOnly);
    } catch (const KRB::NoLongerValidException&) {
    } catch (const KRB::NotADirectoryException&) {
    }
    return std::nullopt;
}

/// Adds each folder on the way down from the container to the item, with all the folders in it.
void WatchFoldersOfItem(const UTF16String& container, const UTF16String& itemPath, std::set<UTF16String>& folders)
{
    using vyrcore::utility::FoldCase;

    if (!IsValidPath(itemPath))
        return;
    const UTF16String parent = RemoveTrailingSlash(GetFullDirectoryPart(itemPath));
    if (FoldCase(parent) == FoldCase(container))
        return;
    const UTF16String target = ToNormalizedPath(parent);
    if (folders.contains(target))
        return;

    UTF16String folder = ToNormalizedPath(container);
    UTF16String relative;
    if (!ArePathsRelative(AddTrailingSlash(folder), AddTrailingSlash(target), relative) ||
        relative.find(u"..") != UTF16String::npos)
        return;

    std::vector<UTF16String> names;
    boost::split(names, relative, [](char16_t unit) { return unit == vyrcore::filesupport::kPathSeparator; });
    for (const UTF16String& name : names) {
        if (name.empty() || name == u".")
            continue;
        folder = ToNormalizedPath(AddTrailingSlash(folder).append(name));
        if (folders.contains(folder))
            continue;
        if (const auto below = ListFoldersBelow(folder)) {
            folders.insert(folder);
            folders.insert(below->begin(), below->end());
        }
    }
}

} // namespace

PathMonitor::PathMonitor(StateOfPath stateOfPath)
    : mStateOfPath(std::move(stateOfPath))
{}

PathMonitor::~PathMonitor()
{
    SetProvider(nullptr);
}

void PathMonitor::SetProvider(const PVD::ProviderWrapper* provider)
{
    StopMonitoring();
    StopMonitoringContainer();
    mProvider = provider;
}

bool PathMonitor::SetVisible(bool visible)
{
    if (std::exchange(mVisible, visible) == visible)
        return false;
    for (const Watch& watch : mWatchedPaths)
        SetMonitored(watch, visible);
    if (mContainer)
        SetMonitored(*mContainer, visible);
    return visible && mContainer;
}

void PathMonitor::StartMonitoringContainer(const UTF16String& path)
{
    if (!mProvider || mContainer)
        return;
    mContainer.emplace(path, mStateOfPath(path));
    if (mVisible)
        SetMonitored(*mContainer, true);
}

void PathMonitor::StopMonitoringContainer()
{
    CancelSearches();
    if (mContainer && mVisible)
        SetMonitored(*mContainer, false);
    mContainer.reset();
}

void PathMonitor::WatchAllFolders(const UTF16String& container)
{
    WatchInBackground(
        [container](const auto&) { return ListFoldersBelow(container).value_or(std::vector<UTF16String>()); });
}

void PathMonitor::WatchFoldersOfItems(const UTF16String& container, PVD::SharedItemMap items)
{
    WatchInBackground([container, items = std::move(items)](const SearchTicket& ticket) {
        std::set<UTF16String> folders;
        for (const auto& [key, fields] : *items) {
            if (ticket.expired())
                break;
            WatchFoldersOfItem(container, fields.GetPath(), folders);
        }
        return std::vector(folders.begin(), folders.end());
    });
}

void PathMonitor::StopMonitoring()
{
    CancelSearches();
    if (mVisible) {
        for (const Watch& watch : mWatchedPaths)
            SetMonitored(watch, false);
    }
    mWatchedPaths.clear();
}

void PathMonitor::WatchInBackground(FolderSearch search)
{
    using namespace vyrcore::threads;

    if (!mSearchesWanted)
        mSearchesWanted = std::make_shared<bool>();
    CreateIOBoundExecutor()->CallAsynchronously(
        [this, search = std::move(search), ticket = SearchTicket(mSearchesWanted)] {
            AsyncCallFromMainThread(
                [this, ticket, folders = search(ticket)] {
                    // Tickets expire on this thread, at the latest with the monitor.
                    if (ticket.expired())
                        return;
                    for (const auto& folder : folders)
                        StartMonitoringPath(folder);
                },
                Lane::Background);
        });
}

void PathMonitor::StartMonitoringPath(const UTF16String& path)
{
    if (!mProvider)
        return;
    const auto [watch, isNew] = mWatchedPaths.try_emplace(path, mStateOfPath(path));
    if (isNew && mVisible)
        SetMonitored(*watch, true);
}

void PathMonitor::SetMonitored(const Watch& watch, bool monitored) const
{
    const auto& [path, state] = watch;
    if (monitored)
        mProvider->MonitorPath(path, state);
    else
        mProvider->StopMonitoringPath(path, state);
}

} // namespace vyrmediabrowser
