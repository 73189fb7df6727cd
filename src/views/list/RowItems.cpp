#include "views/list/RowItems.h"

namespace vyrmediabrowser {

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
    auto before = std::exchange(*this, {}).mEntries;
    TextIndex unusedByPath(before.size());
    for (std::size_t index = 0; index < before.size(); ++index)
        unusedByPath.emplace(before[index].mItem.GetPath(), index);

    mEntries.reserve(items.size());
    mIndexByRow.reserve(items.size());
    mIndexByKey.reserve(items.size());
    for (const auto& item : items) {
        Entry entry{nullptr, item};
        if (const auto found = unusedByPath.find(item.GetPath()); found != unusedByPath.end()) {
            entry.mRow = std::exchange(before[found->second].mRow, nullptr);
            entry.mChecked = before[found->second].mChecked;
            unusedByPath.erase(found);
        } else {
            entry.mRow = makeRow();
        }
        mIndexByRow.emplace(entry.mRow.get(), mEntries.size());
        mIndexByKey.emplace(item.GetKey(), mEntries.size());
        mEntries.push_back(std::move(entry));
    }

    vyrui::controls::TreeRows leftOver;
    for (auto& entry : before) {
        if (entry.mRow)
            leftOver.push_back(std::move(entry.mRow));
    }
    return leftOver;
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
