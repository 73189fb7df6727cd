#pragma once

#include <vyrmediabrowser/Types.h>

#include <KRB/Types.h>

namespace vyrmediabrowser {

/// Where equal cells lie in a view that fills them in row by row and scrolls. Points and rectangles are in the
/// view's pixels, and a position counts the cells from the first.
///
/// A cell is asked for at some width. The grid takes as many columns as it needs to cover the view with such cells,
/// and narrows the cells until those columns fit.
class GridLayout
{
public:
    using Position = std::int64_t;

    static constexpr Position kNoPosition = -1;

    /// What decides the size of a cell that is not square.
    struct CellShape
    {
        int mMinimumWidth = 1;
        float mAspectRatio = 1;
        int mExtraHeight = 0; ///< Below the picture.
    };

    /// What to make of a point outside the cells: take it as it is, or take the nearest column and row.
    enum class Clamp { No, Yes };

    /// These three leave the cells' size, the columns and the rows as they are.
    void SetViewSize(int width, int height);
    void SetIconViewType(MediaBrowserIconViewType type) { mIconViewType = type; }
    void SetOffset(KRB::ParamPoint offset) { mOffset = offset; }

    /// Sizes the cells, then does `UpdateGridExtent`. `requestedWidth` is at least 1.
    void FitCells(int requestedWidth, const CellShape& shape, Position cellCount);
    /// Works out the columns and rows, of which there is always at least one.
    void UpdateGridExtent(Position cellCount);

    MediaBrowserIconViewType GetIconViewType() const { return mIconViewType; }
    KRB::ParamRect GetViewRect() const { return {0, 0, mViewWidth, mViewHeight}; }
    /// The place in the content that is shown at the view's top left.
    KRB::ParamPoint GetOffset() const { return mOffset; }
    int GetRequestedCellWidth() const { return mRequestedCellWidth; }
    int GetCellWidth() const { return mCellWidth; }
    int GetCellHeight() const { return mCellHeight; }
    int GetColumns() const { return mColumns; }
    int GetContentWidth() const { return mColumns * mCellWidth; }
    int GetContentHeight() const { return mRows * mCellHeight; }

    /// How many whole cells fit across the view; may be 0.
    int GetColumnCount() const { return mViewWidth / mCellWidth; }
    bool AllCellsFit(Position cellCount, int extraWidth) const;

    /// Without the gap that parts it from its neighbours.
    KRB::ParamRect GetCellRect(Position position) const;
    /// May lie outside the cells at either end; `kNoPosition` to the right of the last column.
    Position GetPositionAt(KRB::ParamPoint point, Clamp clamp) const;
    /// The point, counted from the corner of the cell that it is in.
    KRB::ParamPoint ToCellPoint(KRB::ParamPoint point) const;

    /// The widths to ask for to get one column fewer, or one more.
    int GetNextLargerCellWidth(int maximumWidth) const;
    int GetNextSmallerCellWidth(int defaultWidth, Position cellCount) const;

private:
    static constexpr int kInitialCellSize = 74;

    int GetColumnsToCover() const;

    MediaBrowserIconViewType mIconViewType = MediaBrowserIconViewType_Standard;
    int mViewWidth = 0;
    int mViewHeight = 0;
    KRB::ParamPoint mOffset;
    int mRequestedCellWidth = kInitialCellSize;
    int mCellWidth = kInitialCellSize;
    int mCellHeight = kInitialCellSize;
    int mColumns = 1;
    int mRows = 1;
};

} // namespace vyrmediabrowser
