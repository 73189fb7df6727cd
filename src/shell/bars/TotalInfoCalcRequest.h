#pragma once

#include "model/TaskQueue.h"

#include <vyrmediabrowser/MediaBrowserContentManager.h>

namespace vyrmediabrowser {

/// The totals of the checked items, posted to the selection-information bar.
struct MediaBrowserTotalInfoUpdated : KRB::MessageImpl<MediaBrowserTotalInfoUpdated>
{
    static constexpr std::uint64_t kUnknownSize = std::numeric_limits<std::uint64_t>::max();

    std::uint64_t mCalculation = 0; ///< The number that the request was given.
    std::uint64_t mItemCount = 0;
    std::uint64_t mCheckedCount = 0;
    KRB::Timecode mTotalDuration; ///< Its time is invalid while an item's is unknown.
    std::uint64_t mTotalFileSize = 0;
    bool mHasFolder = false;           ///< Then neither total means anything.
    bool mDurationUnavailable = false; ///< An item has no duration, and never will.
};

/// Adds up the shown items that are checked when it is made. It reads only the content manager's locked item
/// information.
class TotalInfoCalcRequest final : public KRB::Implements<TotalInfoCalcRequest, ITaskRequest>
{
public:
    static constexpr KRB::Guid kClassID = KRB::Guid::StringToGUID("E5A0742C-9B18-4D63-8F4E-21C7D6B09A35");

    TotalInfoCalcRequest(ImmutableString stationID, ContentManagerPtr contentManager, std::uint64_t calculation);

    void Process() override;

private:
    using Totals = MediaBrowserTotalInfoUpdated;

    void TakeSingleItem(Totals& totals) const;
    void AddUpSizes(Totals& totals) const;
    void AddUpDurations(Totals& totals) const;

    const ImmutableString mStationID;
    const ContentManagerPtr mContentManager;
    std::vector<UTF16String> mCheckedItems; ///< Their paths.
    const std::uint64_t mItemCount;
    const std::uint64_t mCalculation;
};

} // namespace vyrmediabrowser
