#pragma once

#include <vyrmediabrowser/Types.h>

#include <PVD/Requests.h>

#include <functional>
#include <memory>
#include <optional>

namespace vyrmediabrowser {

/// What a provider watches for one panel: the open container, and folders below it whose changes show in it.
///
/// Paths stay registered while the panel is hidden, but are monitored only while it is visible. Every start is
/// matched by one stop, with the same provider and the same state. User-interface thread only.
class PathMonitor
{
public:
    using StateOfPath = std::function<TypeErasedValue(const UTF16String& path)>;

    explicit PathMonitor(StateOfPath stateOfPath);
    PathMonitor(const PathMonitor&) = delete;
    PathMonitor& operator=(const PathMonitor&) = delete;
    ~PathMonitor();

    /// Ends all that the provider before it watches. Without a provider nothing can be registered.
    void SetProvider(const PVD::ProviderWrapper* provider);
    /// Answers true when this resumes the watch on the container, which may have changed unseen.
    bool SetVisible(bool visible);

    /// Does nothing while a container is registered.
    void StartMonitoringContainer(const UTF16String& path);
    void StopMonitoringContainer();

    /// Watches every folder below the container. The folders are listed on a worker thread, and registered later
    /// unless one of the two stops came first.
    void WatchAllFolders(const UTF16String& container);
    /// The same for the folders that lead down to the items, and all that those contain.
    void WatchFoldersOfItems(const UTF16String& container, PVD::SharedItemMap items);
    /// Stops watching the folders.
    void StopMonitoring();

private:
    using Watch = std::pair<const UTF16String, TypeErasedValue>;
    /// Expires when a search is no longer wanted.
    using SearchTicket = std::weak_ptr<const void>;
    using FolderSearch = std::function<std::vector<UTF16String>(const SearchTicket&)>;

    void WatchInBackground(FolderSearch search);
    void CancelSearches() { mSearchesWanted.reset(); }
    void StartMonitoringPath(const UTF16String& path);
    void SetMonitored(const Watch& watch, bool monitored) const;

    const StateOfPath mStateOfPath;
    const PVD::ProviderWrapper* mProvider = nullptr;
    bool mVisible = true;
    std::optional<Watch> mContainer;
    std::map<UTF16String, TypeErasedValue> mWatchedPaths;
    std::shared_ptr<const void> mSearchesWanted;
};

} // namespace vyrmediabrowser
