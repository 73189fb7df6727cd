/*
 * Remembers which indices are selected and in what order, as a doubly linked list laid over a
 * vector with one link for each index. Selecting and deselecting relink neighbours without moving
 * anything, and both discard the sequence numbers, which GetNumber works out again on demand.
 */
#include "views/thumbnails/SelectionChain.h"

#include <algorithm>
#include <utility>

namespace vyrmediabrowser {

bool SelectionChain::Contains(Index index) const
{
    return index >= 0 && index < std::ssize(mLinks) && mLinks[index].mIsSelected;
}

// Selecting an index again moves it to the end: 4, 2, 7 becomes 2, 7, 4 when 4 is selected once
// more. It must be unlinked first, or as the last one it would be linked to itself. The index must
// not be negative.
void SelectionChain::Select(Index index)
{
    Deselect(index);
    if (index >= std::ssize(mLinks))
        mLinks.resize(index + 1);

    mLinks[index] = {.mPrevious = mLast, .mIsSelected = true};
    (mLast == kNone ? mFirst : mLinks[mLast].mNext) = index;
    mLast = index;
    ++mCount;
    ForgetNumbers();
}

void SelectionChain::Deselect(Index index)
{
    if (!Contains(index))
        return;

    // The link is copied out and reset, then its neighbours are joined. Taking 2 out of 4, 2, 7
    // makes 7 follow 4; at either end mFirst or mLast is moved instead.
    const Link link = std::exchange(mLinks[index], {});
    (link.mPrevious == kNone ? mFirst : mLinks[link.mPrevious].mNext) = link.mNext;
    (link.mNext == kNone ? mLast : mLinks[link.mNext].mPrevious) = link.mPrevious;
    --mCount;
    ForgetNumbers();
}

void SelectionChain::Clear()
{
    while (!IsEmpty())
        Deselect(mFirst);
}

void SelectionChain::GetInOrderOfSelection(std::vector<Index>& indices) const
{
    indices.reserve(indices.size() + mCount);
    for (Index index = mFirst; index != kNone; index = mLinks[index].mNext)
        indices.push_back(index);
}

void SelectionChain::GetAscending(std::vector<Index>& indices) const
{
    GetInOrderOfSelection(indices);
    // Sorts just the mCount indices appended above, leaving alone what the caller already had in
    // the vector.
    std::sort(indices.end() - mCount, indices.end());
}

int SelectionChain::GetNumber(Index index, const std::function<bool(Index)>& counts) const
{
    if (!Contains(index))
        return kNoNumber;

    // Numbers are worked out for the whole chain at once and then reused, so counts is not asked
    // again until they are forgotten. For 4, 2, 7 with 2 not counting, 4 gets 1, 7 gets 2 and 2
    // gets kNoNumber.
    if (!std::exchange(mIsNumbered, true)) {
        int number = 0;
        for (Index each = mFirst; each != kNone; each = mLinks[each].mNext)
            mLinks[each].mNumber = counts(each) ? ++number : kNoNumber;
    }
    return mLinks[index].mNumber;
}

} // namespace vyrmediabrowser
