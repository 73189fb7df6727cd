#pragma once

#include <vyrui/controls/MultiColumnTree.h>

namespace vyrui::detail {

using Row = controls::UI_MultiColumnTreeRow;
using controls::TreeRowPtr;
using controls::TreeRows;

/// The rows of one tree. Siblings are linked, so a row leaves in constant time; the flat list of the opened rows is
/// made again when it is first needed after a change.
class RowTree
{
public:
    using RowLess = controls::UI_MultiColumnTree::RowSortingFunction;
    using TextOfRow = std::function<UTF16String(const TreeRowPtr&)>;
    using TextLess = std::function<bool(const UTF16String&, const UTF16String&)>;

    explicit RowTree(controls::UI_MultiColumnTree& owner)
        : mOwner(owner)
    {}
    RowTree(const RowTree&) = delete;
    RowTree& operator=(const RowTree&) = delete;
    ~RowTree();

    bool Contains(const TreeRowPtr& row) const { return row && row->mTree == &mOwner; }
    std::size_t Count() const { return mCount; }
    TreeRows GetTopRows() const { return {mTopRows.begin(), mTopRows.end()}; }

    TreeRowPtr Append(Row* parent, bool open);
    /// Takes out the row and its descendants, and appends them all to `removed`.
    void Remove(TreeRowPtr row, TreeRows& removed);
    void SetOpen(Row& row, bool open);

    const std::vector<Row*>& GetOpened() const;
    std::optional<std::size_t> FindOpened(const Row& row) const;
    /// The row itself when it is opened, else the closed ancestor that hides it.
    std::size_t FindNearestOpened(const Row& row) const;

    /// Both are stable.
    void Sort(const RowLess& less);
    void SortByText(const TextOfRow& textOfRow, const TextLess& less);

    static int GetDepth(const Row& row);

private:
    using Siblings = std::list<TreeRowPtr>;

    Siblings& GetChildren(Row* parent) { return parent ? parent->mChildren : mTopRows; }
    void CollectOpened(const Siblings& rows) const;
    void SortFamilies(Siblings& rows, const std::function<void(Siblings&)>& sort);

    controls::UI_MultiColumnTree& mOwner;
    Siblings mTopRows;
    std::size_t mCount = 0;
    mutable std::vector<Row*> mOpened;
    mutable bool mOpenedIsStale = false;
};

} // namespace vyrui::detail
