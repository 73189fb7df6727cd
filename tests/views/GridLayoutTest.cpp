/*
 * Checks the cell grid's arithmetic, the placing of a picture in its area and the order a
 * selection keeps, all without a window. The layout tests build a fresh layout through MakeLayout,
 * whose fixed minimum width, aspect ratio and extra height lie behind the expected numbers. The
 * selection test instead drives the chain beside a plain vector and compares the two after each
 * random change.
 */
#include "views/thumbnails/GridLayout.h"
#include "views/thumbnails/SelectionChain.h"
#include "views/thumbnails/ThumbnailCellDrawing.h"

#include "support/Support.h"

#include <climits>
#include <random>

namespace vyrmediabrowser {
namespace {

using KRB::ParamRect;

// A Standard cell is as high as 9/16 of its width, rounded down, plus 30: a width of 168 gives 94
// + 30 = 124.
GridLayout MakeLayout(int viewWidth, int requestedWidth, int cellCount,
                      MediaBrowserIconViewType type = MediaBrowserIconViewType_Standard)
{
    GridLayout layout;
    layout.SetViewSize(viewWidth, 600);
    layout.SetIconViewType(type);
    layout.FitCells(requestedWidth, {.mMinimumWidth = 100, .mAspectRatio = 16.0f / 9.0f, .mExtraHeight = 30},
                    cellCount);
    return layout;
}

TEST(GridLayoutTest, CellsAreNarrowedUntilTheirColumnsFit)
{
    // A cell may not be wider than requested: 200 in 1010 takes six columns of 168, since five
    // would be 202 wide. A request of 60 is raised to the minimum of 100, which leaves three
    // columns in 350. Five cells of 200 already fit in one row, while an empty grid is laid out
    // like a full one. A view without width still gets one column.
    const struct
    {
        int view, requested, count;
        MediaBrowserIconViewType type;
        int columns, width, height;
    } cases[] = {
        {1010, 200, 40, MediaBrowserIconViewType_Standard, 6, 168, 124},
        {1010, 200, 0, MediaBrowserIconViewType_Standard, 6, 168, 124},
        {1010, 200, 5, MediaBrowserIconViewType_Standard, 5, 200, 142}, // A few cells keep their width.
        {350, 60, 40, MediaBrowserIconViewType_Standard, 3, 100, 86},
        {350, 30, 40, MediaBrowserIconViewType_Square, 7, 50, 50},
        {0, 200, 40, MediaBrowserIconViewType_Standard, 1, 100, 86},
        {800, INT_MAX, 40, MediaBrowserIconViewType_Standard, 1, 800, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " cells of " << c.requested << " in " << c.view);
        const GridLayout layout = MakeLayout(c.view, c.requested, c.count, c.type);
        EXPECT_EQ(layout.GetColumns(), c.columns);
        EXPECT_EQ(layout.GetCellWidth(), c.width);
        EXPECT_EQ(layout.GetCellHeight(), c.height);
    }
}

TEST(GridLayoutTest, CellsAndPointsMapToEachOther)
{
    using Clamp = GridLayout::Clamp;
    GridLayout layout = MakeLayout(1010, 200, 40);
    layout.SetOffset({0, 100});

    // Position 11 is column 5 of row 1. That row starts at 124, so an inset of 1 and the scroll of
    // 100 put the top at 25.
    EXPECT_EQ(layout.GetCellRect(11), (ParamRect{842, 25, 1009, 147})); // The row ends at the view's edge.
    EXPECT_EQ(layout.GetPositionAt({900, 30}, Clamp::No), 11);
    // The right edge is exclusive: 1009 belongs to no cell, and only clamping gives it to 11.
    EXPECT_EQ(layout.GetPositionAt({1009, 30}, Clamp::No), GridLayout::kNoPosition);
    EXPECT_EQ(layout.GetPositionAt({1009, 30}, Clamp::Yes), 11);
    EXPECT_EQ(layout.GetPositionAt({-500, -500}, Clamp::Yes), 0);

    EXPECT_EQ(MakeLayout(350, 60, 40).GetCellRect(2), (ParamRect{203, 1, 302, 85})); // This one ends short of it.
    // Square cells of 120 are inset by 10 on each side, so cell 5, in column 1 of row 1, spans 130
    // to 230.
    EXPECT_EQ(MakeLayout(480, 120, 40, MediaBrowserIconViewType_Square).GetCellRect(5),
              (ParamRect{130, 130, 230, 230}));
}

TEST(GridLayoutTest, AZoomStepIsOneColumnOrElseAHundredPixels)
{
    // At 200 there are five columns; 299 gives four of 250. A request of 249 is just too narrow
    // for those four and brings five back.
    EXPECT_EQ(MakeLayout(1000, 200, 40).GetNextLargerCellWidth(600), 299);
    EXPECT_EQ(MakeLayout(1000, 299, 40).GetNextSmallerCellWidth(200, 40), 249);
    // With one column, or with cells that all fit in one row, there is no column to lose or gain,
    // so the width moves by 100 and stops at the limit: 250 becomes 200, not 150. INT_MAX must end
    // at the maximum without overflowing.
    EXPECT_EQ(MakeLayout(300, 350, 40).GetNextLargerCellWidth(600), 450);
    EXPECT_EQ(MakeLayout(300, INT_MAX, 40).GetNextLargerCellWidth(600), 600);
    EXPECT_EQ(MakeLayout(1000, 350, 2).GetNextSmallerCellWidth(200, 2), 250);
    EXPECT_EQ(MakeLayout(1000, 250, 2).GetNextSmallerCellWidth(200, 2), 200);
}

TEST(GridLayoutTest, APictureIsNeverEnlargedToFitItsArea)
{
    const ParamRect area{10, 10, 110, 70};
    // The area is 100 by 60. Letterbox scales 600 x 300 to 100 x 50 and centres it, hence the top
    // at 15. CropToSquare cuts the middle 300 x 300 out of the frame instead. A 1 x 600 frame
    // would shrink to a tenth of a pixel, so its width is held at one.
    const struct
    {
        ParamRect frame;
        PictureFit fit;
        PicturePlacement expected;
    } cases[] = {
        {{0, 0, 40, 20}, PictureFit::Letterbox, {{0, 0, 40, 20}, {40, 30, 80, 50}}},
        {{0, 0, 40, 20}, PictureFit::CropToSquare, {{0, 0, 40, 20}, {40, 30, 80, 50}}},
        {{0, 0, 600, 300}, PictureFit::Letterbox, {{0, 0, 600, 300}, {10, 15, 110, 65}}},
        {{0, 0, 300, 600}, PictureFit::Letterbox, {{0, 0, 300, 600}, {45, 10, 75, 70}}},
        {{0, 0, 1, 600}, PictureFit::Letterbox, {{0, 0, 1, 600}, {59, 10, 60, 70}}},
        {{0, 0, 600, 300}, PictureFit::CropToSquare, {{150, 0, 450, 300}, area}},
        {{0, 0, 300, 600}, PictureFit::CropToSquare, {{0, 150, 300, 450}, area}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlacePicture(c.frame, area, c.fit), c.expected) << c.frame.Width() << " x " << c.frame.Height();
}

TEST(SelectionChainTest, AgreesWithAPlainListThroughRandomChanges)
{
    using Index = SelectionChain::Index;
    const auto isEven = [](Index index) { return index % 2 == 0; };
    // The fixed seed makes a failing step fail again on the next run.
    std::mt19937 random(1);
    SelectionChain chain;
    std::vector<Index> model;

    for (int step = 0; step < 2000; ++step) {
        // With just twelve indices, selecting a cell twice and deselecting one that is not
        // selected both come up often.
        const Index index = random() % 12;
        const unsigned change = random() % 20;
        // Erasing first serves every branch: a deselected index is gone, and one selected again
        // moves to the end instead of standing there twice.
        std::erase(model, index);
        if (change == 0) {
            chain.Clear();
            model.clear();
        } else if (change < 8) {
            chain.Deselect(index);
        } else {
            chain.Select(index);
            model.push_back(index);
        }

        std::vector<Index> inOrder;
        chain.GetInOrderOfSelection(inOrder);
        ASSERT_EQ(inOrder, model);
        ASSERT_EQ(chain.GetLast(), model.empty() ? SelectionChain::kNone : model.back());
        // Only accepted indices are counted: in the order 3, 4, 7, 2 the numbers are 1 for 4 and 2
        // for 2, and the odd ones get none.
        int number = 0;
        for (const Index each : model)
            ASSERT_EQ(chain.GetNumber(each, isEven), isEven(each) ? ++number : SelectionChain::kNoNumber);

        // What the list held before stays in front.
        std::vector<Index> ascending{99};
        chain.GetAscending(ascending);
        std::ranges::sort(inOrder);
        inOrder.insert(inOrder.begin(), 99);
        ASSERT_EQ(ascending, inOrder);
    }
}

} // namespace
} // namespace vyrmediabrowser
