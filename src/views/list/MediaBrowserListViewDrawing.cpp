/*
 * Draws one cell of a row at a time. In the first column a running offset places the selection
 * number, the thumbnail and the text from left to right; the other columns hold text only. The
 * width left for the thumbnail is a variable shared by all lists, so what a row without a
 * thumbnail leaves free depends on what was drawn before it.
 */
#include "views/list/MediaBrowserListView.h"

#include "views/IntGeometry.h"
#include "views/LabelText.h"

#include <vyrmediabrowser/FrameDrawing.h>

#include <algorithm>
#include <cmath>

namespace vyrmediabrowser {
namespace {

using namespace vyrui;

constexpr float kTextOffset = 4.0f;
constexpr float kTextOffsetWithCheckBoxes = 24.0f;
constexpr float kVerticalTextOffset = -6.0f;

constexpr float kNumberBoxSize = 14.0f;
constexpr float kNumberPadding = 2.0f;
constexpr float kNumberAdvance = 22.0f;

constexpr float kThumbnailMargin = 6.0f;

/// The room that the thumbnail drawn last took, in any list. A row without one leaves as much, so the names line up.
float sThumbnailAdvance = 0.0f;

// An extent of 0 gives 1 instead of a division by zero. A wanted 64 for an extent of 128 gives
// 0.5.
float GetScale(std::uint32_t wanted, std::int32_t extent)
{
    return extent == 0 ? 1.0f : static_cast<float>(wanted) / static_cast<float>(extent);
}

} // namespace

void MediaBrowserListView::OnDrawCellOfRow(pintrix::Pintrix* context, const TreeRowPtr& row, unsigned position,
                                           const RectF& cell)
{
    float offset = mCheckBoxMode ? kTextOffsetWithCheckBoxes : kTextOffset;
    if (position == 0) {
        // The offset grows for every row while numbers are shown, also for rows that have none, so
        // the names stay aligned.
        if (GetConfiguration().mShowNumberedSequence && (mInSelectMode || mTree->CountSelectedRows() > 1)) {
            DrawSelectionNumber(context, row, cell);
            offset += kNumberAdvance;
        }
        // The call comes before the offset is advanced because it may change `sThumbnailAdvance`.
        DrawProviderThumbnail(context, row, cell, offset);
        offset += sThumbnailAdvance;
    }
    DrawCellText(context, cell, {offset, kVerticalTextOffset}, GetTextOfCell(row, position));
}

void MediaBrowserListView::DrawSelectionNumber(pintrix::Pintrix* context, const TreeRowPtr& row, const RectF& cell)
{
    // Truncating keeps the box a whole number of pixels below the cell's top: a cell 25 high gives
    // 5, not 5.5.
    RectF box{cell.x, cell.y + std::trunc((cell.height - kNumberBoxSize) * 0.5f), kNumberBoxSize, kNumberBoxSize};
    const unsigned number = mSelectionNumbers.GetSelectionNumber(row);
    // Unselected rows have no number, nor do selected ones that show no media file. They get an
    // empty check box in select mode and nothing otherwise.
    if (number == 0) {
        if (mInSelectMode)
            controls::UI_Checkbox::Draw(context, {.mLayoutRect = box, .mCheckSize = kNumberBoxSize});
        return;
    }

    const auto font = ui::NewThemeFont(*context->GetSupplier());
    const auto text = vyrcore::ToDecimalString(number);
    // The box widens for long numbers: text 11 wide keeps it at 14, text 15 wide makes it 17.
    box.width = std::max(kNumberBoxSize, font.GetTextWidth(text) + kNumberPadding);
    context->GetSurface()->FillRect(ui::GetColor(skins::core::utilities::GetFocusColorID()), box);
    DrawLabelText(context, font, box, text, pintrix::kWhite, pintrix::TextAlignment::Center, VerticalAlignment::Top,
                  pintrix::TextTruncation::Middle);
}

void MediaBrowserListView::DrawProviderThumbnail(pintrix::Pintrix* context, const TreeRowPtr& row, const RectF& cell,
                                                 float offset) const
{
    const auto* entry = mRowItems.FindByRow(row);
    const auto frame = entry ? mContentManagerPtr->GetCachedThumbnail(entry->mItem.GetKey()) : TXV::VideoFrameRef();
    if (!frame)
        return;

    KRB::ParamDimension wanted;
    GetThumbnailSize(wanted);
    const auto bounds = frame->GetBounds();
    // The smaller scale fits both sides and keeps the proportions. A frame of 128 by 96 in a
    // wanted 64 by 64 has scales of 0.5 and 0.67, so it is drawn at 64 by 48 and the advance
    // becomes 64 + 6 + 4 = 74.
    const float scale = std::min(GetScale(wanted.height, bounds.Height()), GetScale(wanted.width, bounds.Width()));
    const float width = static_cast<float>(bounds.Width()) * scale;
    const float height = static_cast<float>(bounds.Height()) * scale;

    const RectF place{cell.x + offset, cell.y + std::floor((cell.height - height) * 0.5f), width, height};
    BlitFrame(frame, bounds, context, ToIntRect(place), 1.0f);
    sThumbnailAdvance = width + kThumbnailMargin + kTextOffset;
}

} // namespace vyrmediabrowser
