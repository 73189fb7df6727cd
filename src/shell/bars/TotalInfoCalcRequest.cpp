/*
 * Turns the checked items on show into one message of totals for the UI thread. The constructor
 * fixes the paths and the item count, and Process works from those, filling one Totals that the
 * helpers share. A single item takes its size straight from the content manager, while several
 * have their files gathered and measured on disk. Durations are added only if no folder has turned
 * up by then. The helpers stop early on an abort, so the totals may be partial until the last
 * check before posting.
 */
#include "shell/bars/TotalInfoCalcRequest.h"

#include "model/FileUtilities.h"

#include <KRB/Paths.h>
#include <vyrcore/Files.h>

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using namespace vyrmediatypes;
using KRB::PathUtils::IsDirectory;

/// The one value of a series, or `none` when it holds several. Leading `none`s don't count.
template <class T>
class CommonValue
{
public:
    explicit CommonValue(T none)
        : mNone(none)
        , mValue(none)
    {}

    void Add(T value)
    {
        // The first value that isn't `none` becomes the common one, and from then on even a `none`
        // differs from it: none, 25, 25 gives 25, but 25, none gives `none`.
        if (mValue == mNone)
            mValue = value;
        mIsMixed = mIsMixed || value != mValue;
    }

    T Get() const { return mIsMixed ? mNone : mValue; }

private:
    T mNone;
    T mValue;
    bool mIsMixed = false;
};

} // namespace

TotalInfoCalcRequest::TotalInfoCalcRequest(ImmutableString stationID, ContentManagerPtr contentManager,
                                           std::uint64_t calculation)
    : mStationID(std::move(stationID))
    , mContentManager(std::move(contentManager))
    , mItemCount(mContentManager->GetItemCount())
    , mCalculation(calculation)
{
    // The checks of items that a search hides, or that lie in containers seen before, are kept for when those are
    // shown again. The bar speaks of the items on show, which are in the order of their keys.
    const auto& shown = mContentManager->GetFilteredItems();
    const auto& checked = mContentManager->GetSavedChecked();
    mCheckedItems.reserve(checked.size());
    for (const auto& [path, itemKey] : checked) {
        // The search gives the first key that isn't less than the wanted one, so the key is
        // compared again. The path must match as well, or a check kept for another container could
        // count for an item that has the same key here.
        const auto item = std::ranges::lower_bound(shown, itemKey, {}, &ItemHandle::GetKey);
        if (item != shown.end() && item->GetKey() == itemKey && item->GetPath() == path)
            mCheckedItems.push_back(path);
    }
}

void TotalInfoCalcRequest::Process()
{
    if (IsAborted())
        return;

    Totals totals;
    totals.mCalculation = mCalculation;
    totals.mItemCount = mItemCount;
    totals.mCheckedCount = mCheckedItems.size();
    if (mCheckedItems.size() == 1)
        TakeSingleItem(totals);
    else
        AddUpSizes(totals);
    if (!totals.mHasFolder)
        AddUpDurations(totals);

    // The helpers return from an abort with half-added sums, which must not reach the bar.
    if (IsAborted())
        return;
    KRB::StationUtils::PostMessageToUIThread(mStationID, totals, vyrcore::threads::Lane::Background);
    SetDone();
}

void TotalInfoCalcRequest::TakeSingleItem(Totals& totals) const
{
    const auto& path = mCheckedItems.front();
    totals.mHasFolder = IsDirectory(path);
    if (totals.mHasFolder)
        return;
    const auto size = mContentManager->GetItemFilesSize(path);
    // A negative size means that it isn't known. It is replaced before the cast, which would
    // otherwise turn it into a huge number of bytes.
    totals.mTotalFileSize = size < 0 ? Totals::kUnknownSize : static_cast<std::uint64_t>(size);
    totals.mTotalDuration = mContentManager->GetItemDurationTimecode(path);
}

void TotalInfoCalcRequest::AddUpSizes(Totals& totals) const
{
    std::vector<UTF16String> extraPaths;
    for (const auto& path : mCheckedItems) {
        if (IsAborted())
            return;
        if (IsDirectory(path)) {
            totals.mHasFolder = true;
            return;
        }
        // One unknown size makes the whole total unknown, since a sum without it would read as
        // complete.
        if (mContentManager->GetItemFilesSize(path) < 0) {
            totals.mTotalFileSize = Totals::kUnknownSize;
            return;
        }
        std::ranges::move(mContentManager->GetItemExtraPaths(path), std::back_inserter(extraPaths));
    }

    // The items' own totals can't be added, since two items may share a file.
    std::vector<UTF16String> files;
    MergeNormalizedPaths(files, extraPaths, {});
    MergeNormalizedPaths(files, mCheckedItems, {});
    for (const auto& path : files) {
        if (IsAborted())
            return;
        const auto status = vyrcore::filesupport::File(path).GetStatus();
        // An extra path may name a directory even though no checked item does at this point; it
        // adds nothing to the size.
        if (status.mKind != vyrcore::filesupport::FileKind::Directory)
            totals.mTotalFileSize += status.mSize;
    }
}

void TotalInfoCalcRequest::AddUpDurations(Totals& totals) const
{
    TickTime total = kTime_Zero;
    CommonValue rate(kFrameRate_Zero);
    CommonValue format(TimeDisplay::Unspecified);
    for (const auto& path : mCheckedItems) {
        if (IsAborted())
            return;
        if (IsDirectory(path)) {
            totals.mHasFolder = true;
            break;
        }
        const auto duration = mContentManager->GetItemDurationTimecode(path);
        // An invalid time has two meanings, told apart by the frame rate. With a zero rate the
        // item has no duration at all, and the total is marked unavailable; with another rate the
        // duration isn't known yet, and the total becomes invalid until it is.
        if (duration.GetTime() == kTime_Invalid) {
            totals.mDurationUnavailable = duration.GetFrameRate() == kFrameRate_Zero;
            if (!totals.mDurationUnavailable)
                total = kTime_Invalid;
            break;
        }
        total = total + duration.GetTime();
        rate.Add(duration.GetFrameRate());
        format.Add(duration.GetFormat());
    }
    totals.mTotalDuration.SetTime(total);
    // Items at 24 and 25 have no common rate, so the total is given at kFrameRate_Video30; two
    // items at 25 keep 25. The fallback also serves when no item has a rate.
    totals.mTotalDuration.SetFormat(format.Get(), rate.Get() == kFrameRate_Zero ? kFrameRate_Video30 : rate.Get());
}

} // namespace vyrmediabrowser
