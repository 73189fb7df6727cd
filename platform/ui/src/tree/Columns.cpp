/*
 * Keeps the columns by identifier and, apart from them, the order in which they are displayed.
 * Moving a column changes only mOrder, so identifiers stay valid; a position has to go through
 * GetColumnAt before it can be used with Get.
 */
#include "tree/Columns.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace vyrui::detail {

Columns::Columns(unsigned count)
    : mColumns(count)
    , mOrder(count)
{
    std::iota(mOrder.begin(), mOrder.end(), ColumnID{0});
}

unsigned Columns::GetPosition(ColumnID column) const
{
    const auto found = std::ranges::find(mOrder, column);
    if (found == mOrder.end())
        throw std::out_of_range("The tree has no such column");
    return static_cast<unsigned>(found - mOrder.begin());
}

void Columns::Move(unsigned from, unsigned to)
{
    const ColumnID column = GetColumnAt(from);
    mOrder.erase(mOrder.begin() + from);
    // The position counts after the removal: moving 0 to 2 turns A B C into B C A. A target past
    // the end means the last place.
    mOrder.insert(mOrder.begin() + std::min(to, Count() - 1), column);
}

int Columns::GetWidthAt(unsigned position) const
{
    const float width = std::ceil(Get(GetColumnAt(position)).mWidth);
    // Limited before the conversion, as a huge float would not fit an int. A width of 30.2 gives
    // 31; a negative one, or NaN, fails the comparison and gives the minimum.
    return width > kMinimumWidth ? static_cast<int>(std::min<float>(width, kMaximumWidth)) : kMinimumWidth;
}

int Columns::GetLeftAt(unsigned position) const
{
    int left = 0;
    for (unsigned before = 0; before < position; ++before)
        left += GetWidthAt(before);
    return left;
}

} // namespace vyrui::detail
