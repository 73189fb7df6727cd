#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vyrmediabrowser {

/// The selected indices of a grid, in the order in which the user selected them. Selecting an index again moves it
/// to the end. Selecting, deselecting and asking about one index take constant time.
class SelectionChain
{
public:
    using Index = std::int64_t;

    static constexpr Index kNone = -1;
    static constexpr int kNoNumber = -1;

    bool IsEmpty() const { return mCount == 0; }
    Index GetCount() const { return mCount; }
    bool Contains(Index index) const;

    /// Each is `kNone` when there is no such index.
    Index GetFirst() const { return mFirst; }
    Index GetLast() const { return mLast; }
    Index GetNext(Index index) const { return Contains(index) ? mLinks[index].mNext : kNone; }

    /// `index` is not negative.
    void Select(Index index);
    void Deselect(Index index);
    void Clear();

    /// Both append.
    void GetInOrderOfSelection(std::vector<Index>& indices) const;
    void GetAscending(std::vector<Index>& indices) const;

    /// The place, from 1, of `index` among the selected indices that count; `kNoNumber` for any other. The whole
    /// chain is numbered by the first call after a change, so call `ForgetNumbers` when `counts` changes its mind.
    int GetNumber(Index index, const std::function<bool(Index)>& counts) const;
    void ForgetNumbers() const { mIsNumbered = false; }

private:
    struct Link
    {
        Index mPrevious = kNone;
        Index mNext = kNone;
        bool mIsSelected = false;
        mutable int mNumber = kNoNumber;
    };

    std::vector<Link> mLinks; ///< By index, up to the highest that was ever selected.
    Index mFirst = kNone;
    Index mLast = kNone;
    Index mCount = 0;
    mutable bool mIsNumbered = false;
};

} // namespace vyrmediabrowser
