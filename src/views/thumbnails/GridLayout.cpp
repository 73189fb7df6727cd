/*
 * Works out the size of the cells and the number of columns and rows, and converts between
 * positions, rectangles and points. `FitCells` sets the sizes and then the extent; after a mere
 * change of the view's size or the cell count, `UpdateGridExtent` redoes the columns and rows. The
 * conversions divide by these values, which is why they are kept at 1 or more.
 */
#include "views/thumbnails/GridLayout.h"

#include "views/IntGeometry.h"

#include <algorithm>

namespace vyrmediabrowser {
namespace {

constexpr int kMinimumSquareCellWidth = 50;

// Standard cells leave room for their dividers; the others float apart.
constexpr int kStandardCellInset = 1;
constexpr int kSpacedCellInset = 10;

// The step of a zoom that can't change the number of columns.
constexpr int kZoomStep = 100;

std::int64_t DivideRoundingUp(std::int64_t dividend, std::int64_t divisor)
{
    // Holds for a dividend of 0 or more and a positive divisor: 10 by 4 gives 13 / 4 = 3, and 0
    // gives 0.
    return (dividend + divisor - 1) / divisor;
}

} // namespace

void GridLayout::SetViewSize(int width, int height)
{
    mViewWidth = std::max(width, 0);
    mViewHeight = std::max(height, 0);
}

void GridLayout::FitCells(int requestedWidth, const CellShape& shape, Position cellCount)
{
    mRequestedCellWidth = requestedWidth;
    const bool square = mIconViewType == MediaBrowserIconViewType_Square;
    const int columns = GetColumnsToCover();

    // Cells too few to fill one row keep the requested width. In a view 500 wide with 150
    // requested, four columns cover it and the cells become 125 wide, but three cells stay at 150.
    if (cellCount > 0 && cellCount < columns)
        mCellWidth = requestedWidth;
    else
        mCellWidth = std::max(mViewWidth / columns, square ? kMinimumSquareCellWidth : shape.mMinimumWidth);

    const float pictureHeight = static_cast<float>(mCellWidth) / shape.mAspectRatio;
    mCellHeight = square ? mCellWidth : static_cast<int>(pictureHeight + static_cast<float>(shape.mExtraHeight));
    mCellHeight = std::max(mCellHeight, 1);
    UpdateGridExtent(cellCount);
}

void GridLayout::UpdateGridExtent(Position cellCount)
{
    // A view narrower than one cell has a column count of 0, and `GetCellRect` divides by the
    // columns.
    mColumns = std::max(GetColumnCount(), 1);
    mRows = std::max(static_cast<int>(DivideRoundingUp(cellCount, mColumns)), 1);
}

bool GridLayout::AllCellsFit(Position cellCount, int extraWidth) const
{
    const Position columns = (mViewWidth + extraWidth) / mCellWidth;
    return columns * (mViewHeight / mCellHeight) >= cellCount;
}

KRB::ParamRect GridLayout::GetCellRect(Position position) const
{
    const auto row = static_cast<int>(position / mColumns);
    const auto column = static_cast<int>(position % mColumns);
    const int top = mCellHeight * row - mOffset.y;

    // The columns share out the pixels that are left over, so that a row ends at the view's edge.
    const double pitch = std::clamp<double>(static_cast<double>(mViewWidth) / mColumns, mCellWidth - 1, mCellWidth + 1);
    // Both edges come from the same product, so neighbours meet exactly before the inset. Four
    // columns in a view 503 wide have a pitch of 125.75 and edges at 0, 125, 251, 377 and 503.
    const KRB::ParamRect rect{static_cast<int>(column * pitch), top, static_cast<int>((column + 1) * pitch),
                              top + mCellHeight};
    return Inset(rect, mIconViewType == MediaBrowserIconViewType_Standard ? kStandardCellInset : kSpacedCellInset);
}

GridLayout::Position GridLayout::GetPositionAt(KRB::ParamPoint point, Clamp clamp) const
{
    int column = point.x / mCellWidth;
    int row = (point.y + mOffset.y) / mCellHeight;
    // The row is bounded only from above the first, so a point below the last row still gives a
    // position past the last cell.
    if (clamp == Clamp::Yes) {
        column = std::clamp(column, 0, mColumns - 1);
        row = std::max(row, 0);
    }
    return column < mColumns ? Position{mColumns} * row + column : kNoPosition;
}

KRB::ParamPoint GridLayout::ToCellPoint(KRB::ParamPoint point) const
{
    return {(mOffset.x + point.x) % mCellWidth, (mOffset.y + point.y) % mCellHeight};
}

int GridLayout::GetNextLargerCellWidth(int maximumWidth) const
{
    // With 500 pixels and four columns of 125 this gives 624 / 3 = 208, which needs three columns.
    // A single column can't become fewer, so there the width grows by the fixed step up to the
    // maximum.
    if (const int columns = GetColumnsToCover(); columns > 1)
        return (mCellWidth + mViewWidth - 1) / (columns - 1);
    return std::min(mRequestedCellWidth, maximumWidth - kZoomStep) + kZoomStep;
}

int GridLayout::GetNextSmallerCellWidth(int defaultWidth, Position cellCount) const
{
    // The same grid gives 624 / 5 = 124, which needs five columns. When all cells already fit in
    // one row, another column would change nothing, so the width shrinks by the step down to the
    // default.
    if (const int columns = GetColumnsToCover(); cellCount > columns)
        return (mCellWidth + mViewWidth - 1) / (columns + 1);
    return std::max(mRequestedCellWidth - kZoomStep, defaultWidth);
}

int GridLayout::GetColumnsToCover() const
{
    return std::max(static_cast<int>(DivideRoundingUp(mViewWidth, mRequestedCellWidth)), 1);
}

} // namespace vyrmediabrowser
