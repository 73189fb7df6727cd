/*
 * Keeps a record for each tree row and finds it by row or by path. The map by row owns the
 * records, while the map by path only points to them and uses views of their paths as keys, so
 * both must be changed together and in the right order. A record also steers the watch on its
 * path, which runs only while it is wanted and the panel is visible.
 */
#include "shell/tree/DirectoryRows.h"

#include <PVD/ProviderWrapper.h>

#include <algorithm>

namespace vyrmediabrowser {

DirectoryRowRecord::DirectoryRowRecord(TreeRowPtr row, UTF16String path)
    : mRow(std::move(row))
    , mPath(std::move(path))
{}

DirectoryRowRecord::~DirectoryRowRecord()
{
    StopMonitoring();
    if (mPendingRequest)
        mPendingRequest.get()->Abort();
}

UTF16String DirectoryRowRecord::GetLabel() const
{
    if (mProvider && mProvider->DoesPathSupportVersionCommand(mPath, mProviderState))
        return mName + mProvider->GetVersionInfoString(mPath, mProviderState);
    return mName;
}

float DirectoryRowRecord::GetLabelWidth(const vyrui::pintrix::Font& font)
{
    // Measures again only when the text differs from the last one; the font isn't compared. On a
    // new record an empty label gives 0 without being measured.
    if (auto label = GetLabel(); label != mMeasuredLabel) {
        mLabelWidth = font.GetTextWidth(label);
        mMeasuredLabel = std::move(label);
    }
    return mLabelWidth;
}

void DirectoryRowRecord::StartMonitoring(PVD::ProviderWrapper* provider, bool panelIsVisible)
{
    if (provider && provider != mMonitorProvider) {
        // A watch can be ended only by the provider that began it.
        StopMonitoring();
        mMonitorProvider = provider;
    }
    // Goes through `Suspended` so that `FollowVisibility` alone decides whether the watch begins
    // now or when the panel is shown. A second call with the same provider finds another state and
    // does nothing.
    if (mMonitorProvider && mMonitorState == MonitorState::Unwatched) {
        mMonitorState = MonitorState::Suspended;
        FollowVisibility(panelIsVisible);
    }
}

void DirectoryRowRecord::StopMonitoring()
{
    FollowVisibility(false);
    // The provider is remembered, so that `StartMonitoring` can later be called with null.
    mMonitorState = MonitorState::Unwatched;
}

bool DirectoryRowRecord::FollowVisibility(bool panelIsVisible)
{
    // An unwatched record passes both tests untouched. The state changes along with each call to
    // the provider, so starts and stops stay paired.
    if (panelIsVisible && mMonitorState == MonitorState::Suspended) {
        mMonitorProvider->MonitorPath(mPath, mProviderState);
        mMonitorState = MonitorState::Watched;
        return true;
    }
    if (!panelIsVisible && mMonitorState == MonitorState::Watched) {
        mMonitorProvider->StopMonitoringPath(mPath, mProviderState);
        mMonitorState = MonitorState::Suspended;
    }
    return false;
}

DirectoryRowRecord& DirectoryRows::Add(const TreeRowPtr& row, UTF16String path)
{
    // Expects a row that has no record yet, since an earlier entry in `mByPath` isn't taken out
    // here.
    auto& record = mRecords[row.get()];
    record = std::make_unique<DirectoryRowRecord>(row, std::move(path));
    // The key must be a view of the record's own path, which is constant and stays in place on the
    // heap, and not of the argument, which has been moved from.
    mByPath.emplace(record->mPath, record.get());
    return *record;
}

void DirectoryRows::Remove(const TreeRowPtr& row)
{
    const auto* record = Find(row);
    if (!record)
        return;
    const auto [first, last] = mByPath.equal_range(record->mPath);
    // Rows can share a path, so the entry is found by its record. It has to go before the record
    // does, because its key lies in the record.
    mByPath.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == record; }));
    mRecords.erase(row.get());
}

DirectoryRowRecord* DirectoryRows::Find(const TreeRowPtr& row) const
{
    const auto found = mRecords.find(row.get());
    return found == mRecords.end() ? nullptr : found->second.get();
}

TreeRows DirectoryRows::FindByPath(UTF16View path) const
{
    TreeRows rows;
    // A multimap keeps equal keys in the order they were inserted, which gives the promised order.
    for (auto [entry, last] = mByPath.equal_range(path); entry != last; ++entry)
        rows.push_back(entry->second->mRow);
    return rows;
}

TreeRows DirectoryRows::FollowVisibility(bool panelIsVisible)
{
    TreeRows resumed;
    for (const auto& [path, record] : mByPath) {
        if (record->FollowVisibility(panelIsVisible))
            resumed.push_back(record->mRow);
    }
    return resumed;
}

} // namespace vyrmediabrowser
