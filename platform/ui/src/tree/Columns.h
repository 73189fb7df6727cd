#pragma once

#include <vyrui/controls/MultiColumnTree.h>

namespace vyrui::detail {

using controls::ColumnID;

/// The columns of one tree, and the order in which they are displayed.
class Columns
{
public:
    /// Wide enough to be found and grabbed again.
    static constexpr int kMinimumWidth = 20;
    /// Far more than any screen, and little enough that the sum of all widths fits an `int`.
    static constexpr int kMaximumWidth = 100'000;

    struct Column
    {
        UTF16String mName;
        float mWidth = 100;
    };

    explicit Columns(unsigned count);

    unsigned Count() const { return static_cast<unsigned>(mColumns.size()); }

    /// These throw `std::out_of_range` for a column or a position that isn't there.
    Column& Get(ColumnID column) { return mColumns.at(column); }
    const Column& Get(ColumnID column) const { return mColumns.at(column); }
    ColumnID GetColumnAt(unsigned position) const { return mOrder.at(position); }
    unsigned GetPosition(ColumnID column) const;
    void Move(unsigned from, unsigned to);

    /// As displayed: in whole pixels, and within the limits.
    int GetWidthAt(unsigned position) const;
    int GetLeftAt(unsigned position) const;

    ColumnID mSortColumn = 0;
    controls::SortDirection mSortDirection = controls::SortDirection::Ascending;

private:
    std::vector<Column> mColumns;
    std::vector<ColumnID> mOrder;
};

} // namespace vyrui::detail
