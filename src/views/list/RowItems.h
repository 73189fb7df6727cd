#pragma once

#include <vyrmediabrowser/ItemHandle.h>

#include <vyrui/controls/MultiColumnTree.h>

#include <boost/unordered/unordered_flat_map.hpp>

namespace vyrmediabrowser {

/// Which item each row of the list shows, and whether it is checked; found by row or by item key in constant time.
class RowItems
{
public:
    using TreeRowPtr = vyrui::controls::TreeRowPtr;

    struct Entry
    {
        TreeRowPtr mRow;
        ItemHandle mItem;
        bool mChecked = false;
    };

    bool IsEmpty() const { return mEntries.empty(); }

    /// Null when there is none. An entry is good until the next `Assign`.
    const Entry* FindByRow(const TreeRowPtr& row) const;
    const Entry* FindByKey(UTF16View itemKey) const;

    /// Gives each item the row, and the check, that its path had before, or else a row from `makeRow`.
    /// Returns the rows that are left over.
    vyrui::controls::TreeRows Assign(const std::vector<ItemHandle>& items, const std::function<TreeRowPtr()>& makeRow);

    void SetChecked(const TreeRowPtr& row, bool checked);
    void SetAllChecked(bool checked);

private:
    class OldRows;

    /// The texts are the items' own.
    using TextIndex = boost::unordered_flat_map<UTF16View, std::size_t, std::hash<UTF16View>>;

    std::vector<Entry> mEntries;
    boost::unordered_flat_map<const vyrui::controls::UI_MultiColumnTreeRow*, std::size_t> mIndexByRow;
    TextIndex mIndexByKey;
};

} // namespace vyrmediabrowser
