#include "tree/RowTree.h"

#include <algorithm>

namespace vyrui::detail {

RowTree::~RowTree()
{
    TreeRows removed;
    while (!mTopRows.empty())
        Remove(mTopRows.front(), removed);
}

TreeRowPtr RowTree::Append(Row* parent, bool open)
{
    const TreeRowPtr row(new Row);
    auto& siblings = GetChildren(parent);
    row->mPlaceAmongSiblings = siblings.insert(siblings.end(), row);
    row->mTree = &mOwner;
    row->mParent = parent;
    row->mOpen = open;
    ++mCount;
    mOpenedIsStale = true;
    return row;
}

void RowTree::Remove(TreeRowPtr row, TreeRows& removed)
{
    while (row->HasChild())
        Remove(row->mChildren.front(), removed);

    GetChildren(row->mParent).erase(row->mPlaceAmongSiblings);
    row->mTree = nullptr;
    row->mParent = nullptr;
    --mCount;
    mOpenedIsStale = true;
    removed.push_back(std::move(row));
}

void RowTree::SetOpen(Row& row, bool open)
{
    row.mOpen = open;
    if (row.HasChild())
        mOpenedIsStale = true;
}

const std::vector<Row*>& RowTree::GetOpened() const
{
    if (std::exchange(mOpenedIsStale, false)) {
        mOpened.clear();
        CollectOpened(mTopRows);
    }
    return mOpened;
}

void RowTree::CollectOpened(const Siblings& rows) const
{
    for (const auto& row : rows) {
        row->mOpenedIndex = static_cast<std::uint32_t>(mOpened.size());
        mOpened.push_back(row.get());
        if (row->mOpen)
            CollectOpened(row->mChildren);
    }
}

std::optional<std::size_t> RowTree::FindOpened(const Row& row) const
{
    // A row that is not opened keeps the index that it last had.
    const auto& opened = GetOpened();
    if (row.mOpenedIndex < opened.size() && opened[row.mOpenedIndex] == &row)
        return row.mOpenedIndex;
    return std::nullopt;
}

std::size_t RowTree::FindNearestOpened(const Row& row) const
{
    const auto index = FindOpened(row);
    return index ? *index : FindNearestOpened(*row.mParent);
}

void RowTree::Sort(const RowLess& less)
{
    SortFamilies(mTopRows, [&](Siblings& rows) {
        if (std::ranges::is_sorted(rows, std::cref(less)))
            return;
        rows.sort(std::cref(less));
        mOpenedIsStale = true;
    });
}

void RowTree::SortByText(const TextOfRow& textOfRow, const TextLess& less)
{
    struct Entry
    {
        UTF16String mText;
        Siblings::iterator mPlace;
    };

    SortFamilies(mTopRows, [&](Siblings& rows) {
        std::vector<Entry> entries;
        entries.reserve(rows.size());
        for (auto place = rows.begin(); place != rows.end(); ++place)
            entries.push_back({textOfRow(*place), place});
        if (std::ranges::is_sorted(entries, std::cref(less), &Entry::mText))
            return;

        std::ranges::stable_sort(entries, std::cref(less), &Entry::mText);
        for (const auto& entry : entries)
            rows.splice(rows.end(), rows, entry.mPlace);
        mOpenedIsStale = true;
    });
}

void RowTree::SortFamilies(Siblings& rows, const std::function<void(Siblings&)>& sort)
{
    sort(rows);
    for (const auto& row : rows) {
        if (row->HasChild())
            SortFamilies(row->mChildren, sort);
    }
}

int RowTree::GetDepth(const Row& row)
{
    return row.mParent ? GetDepth(*row.mParent) + 1 : 0;
}

} // namespace vyrui::detail
