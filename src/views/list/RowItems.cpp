#include "views/list/RowItems.h"

#include <limits>

namespace vyrmediabrowser {

/// The entries from before an `Assign`. One whose row has been taken out is not found again, so that of several
/// items with one path, such as a file that a provider reports twice, each gets a row of its own.
class RowItems::OldRows
{
public:
    explicit OldRows(std::vector<Entry> entries)
        : mEntries(std::move(entries))
        , mNextWithSamePath(mEntries.size(), kNone)
        , mFirstByPath(mEntries.size())
    {
        // From the back, so that the entries of a path are found in their old order.
        for (std::size_t index = mEntries.size(); index-- > 0;) {
            const auto [first, isNew] = mFirstByPath.try_emplace(mEntries[index].mItem.GetPath(), index);
            if (!isNew)
                mNextWithSamePath[index] = std::exchange(first->second, index);
        }
    }

    Entry* FindRowByPath(UTF16View path)
    {
        const auto found = mFirstByPath.find(path);
        if (found == mFirstByPath.end())
            return nullptr;
        // The rows that have been taken out are passed over once, and forgotten.
        std::size_t& first = found->second;
        while (first != kNone && !mEntries[first].mRow)
            first = mNextWithSamePath[first];
        return first == kNone ? nullptr : &mEntries[first];
    }

    vyrui::controls::TreeRows GetRowsLeft() const
    {
        vyrui::controls::TreeRows rows;
        for (const auto& entry : mEntries) {
            if (entry.mRow)
                rows.push_back(entry.mRow);
        }
        return rows;
    }

private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    std::vector<Entry> mEntries;
    std::vector<std::size_t> mNextWithSamePath;
    TextIndex mFirstByPath;
};

const RowItems::Entry* RowItems::FindByRow(const TreeRowPtr& row) const
{
    const auto found = mIndexByRow.find(row.get());
    return found == mIndexByRow.end() ? nullptr : &mEntries[found->second];
}

const RowItems::Entry* RowItems::FindByKey(UTF16View itemKey) const
{
    const auto found = mIndexByKey.find(itemKey);
    return found == mIndexByKey.end() ? nullptr : &mEntries[found->second];
}

vyrui::controls::TreeRows RowItems::Assign(const std::vector<ItemHandle>& items,
                                           const std::function<TreeRowPtr()>& makeRow)
{
    OldRows before(std::exchange(*this, {}).mEntries);

    mEntries.reserve(items.size());
    mIndexByRow.reserve(items.size());
    mIndexByKey.reserve(items.size());
    for (const auto& item : items) {
        Entry* old = before.FindRowByPath(item.GetPath());
        Entry entry{old ? std::exchange(old->mRow, nullptr) : makeRow(), item, old && old->mChecked};
        mIndexByRow.emplace(entry.mRow.get(), mEntries.size());
        mIndexByKey.emplace(item.GetKey(), mEntries.size());
        mEntries.push_back(std::move(entry));
    }
    return before.GetRowsLeft();
}

void RowItems::SetChecked(const TreeRowPtr& row, bool checked)
{
    if (const auto found = mIndexByRow.find(row.get()); found != mIndexByRow.end())
        mEntries[found->second].mChecked = checked;
}

void RowItems::SetAllChecked(bool checked)
{
    for (auto& entry : mEntries)
        entry.mChecked = checked;
}

} // namespace vyrmediabrowser
