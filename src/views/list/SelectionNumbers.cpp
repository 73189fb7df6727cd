/*
 * Keeps the numbers up to date on demand: both queries first call `CatchUp`, which reads on from
 * `mRowsSeen`, and `Forget` makes the next one start over.
 */
#include "views/list/SelectionNumbers.h"

#include "model/FileUtilities.h"

namespace vyrmediabrowser {

unsigned SelectionNumbers::GetSelectionNumber(const vyrui::controls::TreeRowPtr& row)
{
    CatchUp();
    const auto found = mNumbers.find(row.get());
    return found == mNumbers.end() ? 0 : found->second;
}

unsigned SelectionNumbers::Count()
{
    CatchUp();
    return static_cast<unsigned>(mNumbers.size());
}

void SelectionNumbers::Forget()
{
    mNumbers = decltype(mNumbers)();
    mRowsSeen = 0;
}

void SelectionNumbers::CatchUp()
{
    for (const auto& row : mTree.GetSelectedRows(mRowsSeen)) {
        const auto* entry = mItems.FindByRow(row);
        if (entry && !entry->mItem.GetPath().empty() && IsMediaFile(entry->mItem.GetPath(), entry->mItem.IsFolder()))
            mNumbers.emplace(row.get(), static_cast<unsigned>(mNumbers.size() + 1));
        // Rows without a number count too, as this is a place in the tree's selection: folder,
        // clip, clip ends at 3.
        ++mRowsSeen;
    }
}

} // namespace vyrmediabrowser
