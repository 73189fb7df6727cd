#pragma once

#include "shell/tree/DirectoryRows.h"

/// The directory tree's context for its requests. It knows its own replies by these types.
namespace vyrmediabrowser {

struct DirectoryViewContentRequestData : PVD::DefaultContentRequestData
{
    using DefaultContentRequestData::DefaultContentRequestData;

    TreeRowPtr mRow; ///< Null for a root container that is read for its own sake.
    bool mOpenRow = true;

    /// To be selected once the content is there, unless the user has left `mSelectedAtRequest` meanwhile.
    UTF16String mSelectPath;
    UTF16String mSelectedAtRequest;

    /// The chain that is being opened, level by level.
    ContainerChain mRemainingContainers;
};

struct DirectoryViewHasPossibleContentRequestData : PVD::HasPossibleDirectoryContentRequestData
{
    explicit DirectoryViewHasPossibleContentRequestData(const DirectoryRowRecord& record)
        : HasPossibleDirectoryContentRequestData(record.mPath, record.mProviderState)
        , mRow(record.mRow)
    {}

    TreeRowPtr mRow;
    KRB::Guid mRequestID = KRB::Guid::CreateUnique();
};

struct DirectoryViewThumbnailRequestData : PVD::ProviderThumbnailRequestData
{
    DirectoryViewThumbnailRequestData(const UTF16String& containerPath, const DirectoryRowRecord& record,
                                      std::uint32_t size)
        : ProviderThumbnailRequestData(containerPath, record.mItemKey, record.mProviderState, size, size)
        , mRow(record.mRow)
    {}

    TreeRowPtr mRow;
};

} // namespace vyrmediabrowser
