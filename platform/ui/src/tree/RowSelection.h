#pragma once

#include "tree/RowTree.h"

namespace vyrui::detail {

/// The selected rows of one tree, in the order in which they were selected. Each row knows its place in the order,
/// so it is found, added and taken out in constant time.
class RowSelection
{
public:
    static bool Contains(const Row& row) { return row.mSelected; }
    std::size_t Count() const { return mRows.size(); }
    TreeRows Get(std::size_t skipped) const;

    /// These two answer whether they changed anything.
    bool Add(const TreeRowPtr& row);
    bool Remove(Row& row);

    /// Takes out every row that is not among `kept`, and returns those.
    TreeRows KeepOnly(const TreeRows& kept);

private:
    std::list<TreeRowPtr> mRows;
};

} // namespace vyrui::detail
