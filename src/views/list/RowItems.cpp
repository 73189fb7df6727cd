#include "views/list/RowItems.h"

namespace vyrmediabrowser {

/// The entries from before an `Assign`. One whose row has been taken out is not found again.
class RowItems::OldRows
{
public:
    explicit OldRows(std::vector<Entry> entries)
        : mEntries(std::move(entries))
        , mIndexByPath(mEntries.size())
    {
        for (std::size_t index = 0; index < mEntries.size(); ++index)
            mIndexByPath.emplace(mEntries[index].mItem.GetPath(), index);
    }

    Entry* FindRowByPath(UTF16View path)
    {
        const auto found = mIndexByPath.find(path);
        return found != mIndexByPath.end() && mEntries[found->second].mRow ? &mEntries[found->second] : nullptr;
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
    std::vector<Entry> mEntries;
    TextIndex mIndexByPath;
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
