#include "tree/RowSelection.h"

#include <boost/unordered/unordered_flat_set.hpp>

namespace vyrui::detail {

TreeRows RowSelection::Get(std::size_t skipped) const
{
    if (skipped >= mRows.size())
        return {};
    return {std::prev(mRows.end(), static_cast<std::ptrdiff_t>(mRows.size() - skipped)), mRows.end()};
}

bool RowSelection::Add(const TreeRowPtr& row)
{
    if (row->mSelected)
        return false;
    row->mPlaceInSelection = mRows.insert(mRows.end(), row);
    row->mSelected = true;
    return true;
}

bool RowSelection::Remove(Row& row)
{
    if (!row.mSelected)
        return false;
    row.mSelected = false;
    mRows.erase(row.mPlaceInSelection);
    return true;
}

TreeRows RowSelection::KeepOnly(const TreeRows& kept)
{
    boost::unordered_flat_set<const Row*> staying;
    for (const auto& row : kept) {
        if (row->mSelected)
            staying.insert(row.get());
    }

    auto leaving = Get(0);
    std::erase_if(leaving, [&](const auto& row) { return staying.contains(row.get()); });
    for (const auto& row : leaving)
        Remove(*row);
    return leaving;
}

} // namespace vyrui::detail
