#pragma once

#include <vyrmediabrowser/Types.h>

#include <PVD/Requests.h>
#include <vyrui/controls/MultiColumnTree.h>

#include <map>
#include <unordered_map>

namespace vyrmediabrowser {

using vyrui::controls::TreeRowPtr;
using vyrui::controls::TreeRows;

/// What the directory tree knows of one row. Its end aborts the row's thumbnail request and ends its watch,
/// which is why it can't be copied.
class DirectoryRowRecord
{
public:
    DirectoryRowRecord(TreeRowPtr row, UTF16String path);
    DirectoryRowRecord(const DirectoryRowRecord&) = delete;
    DirectoryRowRecord& operator=(const DirectoryRowRecord&) = delete;
    ~DirectoryRowRecord();

    /// The name, with the provider's version text when it has one.
    UTF16String GetLabel() const;
    float GetLabelWidth(const vyrui::pintrix::Font& font);

    /// Has `provider`, or the one that did so last, watch the path; while the panel is hidden that is only noted.
    void StartMonitoring(PVD::ProviderWrapper* provider, bool panelIsVisible);
    void StopMonitoring();

    /// Suspends the watch or takes it up again, and answers whether it was taken up.
    bool FollowVisibility(bool panelIsVisible);

    const TreeRowPtr mRow;
    const UTF16String mPath;
    UTF16String mName;
    UTF16String mItemKey; ///< Under which the container stood in the reply that made the row.
    TypeErasedValue mProviderState;
    PVD::ProviderWrapper* mProvider = nullptr; ///< Whose reply made the row.
    TXV::VideoFrameRef mThumbnail;
    PVD::ProviderRequestRef mPendingRequest; ///< For the thumbnail.
    bool mChildrenMayBeStale = false;        ///< The row has been closed, and so unwatched, since they were read.

private:
    enum class MonitorState { Unwatched, Watched, Suspended };

    PVD::ProviderWrapper* mMonitorProvider = nullptr;
    MonitorState mMonitorState = MonitorState::Unwatched;
    UTF16String mMeasuredLabel;
    float mLabelWidth = 0;
};

/// The records of a tree's rows, by row and by path. A folder can have several rows: one under its drive,
/// and one under each favourite that holds it.
class DirectoryRows
{
public:
    DirectoryRowRecord& Add(const TreeRowPtr& row, UTF16String path);
    void Remove(const TreeRowPtr& row);

    /// Null for a null row, and for one that has gone.
    DirectoryRowRecord* Find(const TreeRowPtr& row) const;

    /// The oldest first.
    TreeRows FindByPath(UTF16View path) const;

    /// Tells every record, and answers the rows whose watch was taken up again.
    TreeRows FollowVisibility(bool panelIsVisible);

private:
    std::unordered_map<const vyrui::controls::UI_MultiColumnTreeRow*, std::unique_ptr<DirectoryRowRecord>> mRecords;
    std::multimap<UTF16View, DirectoryRowRecord*> mByPath;
};

} // namespace vyrmediabrowser
