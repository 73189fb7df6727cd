/*
 * Paints one cell of the grid and works out which part of a frame lands where in it.
 * `PaintThumbnailCell` hands a cell with a check box to its own painter, and otherwise paints
 * square or standard content and then lays the selection number, corners, outline or dividers over
 * it. Painting changes state as well: it stores the rectangles of the picture and the check box in
 * the cell, may place and show the transport bar, and broadcasts requests for frames.
 * `DrawCellPicture` takes the view type from the cell, so that has to be set before the content is
 * painted.
 */
#include "views/thumbnails/ThumbnailCellDrawing.h"

#include "views/LabelText.h"
#include "views/thumbnails/ThumbnailMessages.h"

#include <vyrmediabrowser/FrameDrawing.h>

#include <vyrcore/Localizer.h>
#include <vyrmediaui/ThumbnailTransportControlView.h>
#include <vyrui/Theme.h>
#include <vyrui/controls/Checkbox.h>

namespace vyrmediabrowser {
namespace {

using vyrui::RectF;
using vyrui::pintrix::ColorRGBA;
using vyrui::pintrix::Pintrix;
using vyrui::pintrix::TextAlignment;
using vyrui::ui::ColorID;
using vyrui::ui::GetColor;

constexpr std::string_view kWaitingText =
    "$$$/Halvoren/SharedView/MediaBrowser/ThumbnailView/thumbnail/WaitingString=Processing...";
constexpr std::string_view kFolderText =
    "$$$/Halvoren/SharedView/MediaBrowser/ThumbnailView/thumbnail/FolderAlternativeText=Folder";

constexpr float kPadding = 5;
constexpr float kBottomLabelMargin = 4;
constexpr float kWaitingTextOverlap = 2; // With the bottom of the picture.
constexpr float kBadgeSize = 14;
constexpr float kBadgeTextPadding = 2;
constexpr float kCornerRadius = 5;
constexpr float kFocusRingWidth = 2;
constexpr float kCheckSize = vyrui::controls::kDefaultCheckSize;

// Behind a label that lies on the picture, which may be as white as the text.
constexpr ColorRGBA kLabelShade{0, 0, 0, 0.55f};

// What a name leaves to the check box, and to the padding around both.
constexpr float kWidthBesideName = 34;

// Of the cell's width and height, on each side.
constexpr double kHitMargin = 0.05;

// Edges may touch, so a square cell's picture, which is the whole cell, still fits. An empty
// rectangle fits nowhere, and what would go there is skipped.
bool FitsIn(const RectF& rect, const RectF& area)
{
    return !rect.IsEmpty() && rect.x >= area.x && rect.y >= area.y && rect.Right() <= area.Right() &&
           rect.Bottom() <= area.Bottom();
}

ColorRGBA GetFocusColor()
{
    return GetColor(vyrui::skins::core::utilities::GetFocusColorID());
}

/// Writes the texts of one cell.
class Pen
{
public:
    // Holds the context as a plain pointer, so a pen must not outlive the paint that it was made
    // for. The context cannot be null, since the font comes from its supplier.
    explicit Pen(Pintrix* context)
        : mContext(context)
        , mFont(vyrui::ui::NewThemeFont(*context->GetSupplier()))
    {}

    float GetLineHeight() const { return mFont.GetAscent() + mFont.GetDescent(); }
    float GetWidth(UTF16View text) const { return mFont.GetTextWidth(text); }

    void Write(UTF16View text, const RectF& rect, TextAlignment horizontal,
               VerticalAlignment vertical = VerticalAlignment::Top, ColorID color = ColorID::LabelText) const
    {
        // Text too long for the rectangle loses its middle, which keeps both the start and the end
        // of a file name readable.
        if (!text.empty())
            DrawLabelText(mContext, mFont, rect, text, GetColor(color), horizontal, vertical,
                          vyrui::pintrix::TextTruncation::Middle);
    }

    /// Leaves out a label that would stick out of its cell.
    void WriteLabel(UTF16View text, const RectF& rect, const RectF& cellRect, TextAlignment horizontal) const
    {
        // The rectangle is tested, not the text, because `Write` shortens the text to the
        // rectangle anyway.
        if (FitsIn(rect, cellRect))
            Write(text, rect, horizontal);
    }

private:
    Pintrix* mContext;
    vyrui::pintrix::Font mFont;
};

void PlaceAndDrawPicture(MediaBrowserThumbnailCell& cell, Pintrix* context, const RectF& picture, const RectF& cellRect)
{
    if (FitsIn(picture, cellRect))
        DrawCellPicture(cell, context, picture);
    // Stored even when nothing was drawn, because `DrawSelectionNumber` is placed by it later in
    // the same paint and would otherwise use the place from an earlier one.
    cell.SetPictureRect(picture);
}

void RequestFrameIfWanted(const MediaBrowserThumbnailCell& cell, const Pen& pen, const RectF& picture)
{
    if (!cell.WantsRequestedFrame())
        return;
    // The waiting text shows only until there is a frame, but the request below goes out on each
    // paint for as long as the cell wants one.
    if (!cell.GetRequestedFrame()) {
        const RectF line{picture.x, picture.Bottom() - kWaitingTextOverlap, picture.width, pen.GetLineHeight()};
        pen.Write(vyrcore::ZString(kWaitingText), line, TextAlignment::Center, VerticalAlignment::Bottom);
    }
    KRB::StationUtils::BroadcastMessage(cell.GetOwnerStation(), ThumbnailRequestedForPath(cell.GetFilePath()));
}

void WriteNameAndDuration(const MediaBrowserThumbnailCell& cell, const Pen& pen, const RectF& rect)
{
    RectF label{rect.x + kCellPictureMargin, rect.Bottom() - kBottomLabelMargin - pen.GetLineHeight(),
                rect.width - 2 * kCellPictureMargin, pen.GetLineHeight()};

    const UTF16String& duration = cell.GetDurationText();
    if (!duration.empty()) {
        pen.WriteLabel(duration, label, rect, TextAlignment::Right);
        // The name gets what the duration leaves. In a cell 200 wide the label is 200 - 18 = 182,
        // and a duration 40 wide leaves 182 - 40 - 5 = 137.
        label.width -= pen.GetWidth(duration) + kPadding;
    }
    // Beside a duration the name starts at the left, since centring it in the narrowed rectangle
    // would look lopsided.
    pen.WriteLabel(cell.GetName(), label, rect, duration.empty() ? TextAlignment::Center : TextAlignment::Left);
}

void PaintSquareContent(MediaBrowserThumbnailCell& cell, Pintrix* context, const Pen& pen, const RectF& rect)
{
    const float line = pen.GetLineHeight();
    // The picture comes first because it covers the whole cell, and the shade and label have to
    // lie on top of it.
    PlaceAndDrawPicture(cell, context, rect, rect);

    const RectF label{rect.x + kPadding, rect.Bottom() - line - kPadding, rect.width - 2 * kPadding, line};
    const UTF16String& text = cell.GetDurationText().empty() ? cell.GetName() : cell.GetDurationText();
    // The width is measured before the text is shortened, so it is limited to the label. In a cell
    // 100 wide a long name gives min(text, 90) + 4 = 94, which leaves 3 free on either side.
    const float shadeWidth = std::min(pen.GetWidth(text), label.width) + 2 * kBadgeTextPadding;
    context->GetSurface()->FillRect(kLabelShade, {label.x - kBadgeTextPadding, label.y, shadeWidth, label.height});
    pen.Write(text, label, TextAlignment::Left, VerticalAlignment::Top, ColorID::OverlayText);

    // The picture is passed on two lines shorter than it is, which lifts the waiting text off the
    // cell's bottom edge, where the label is.
    RequestFrameIfWanted(cell, pen, {rect.x, rect.y, rect.width, rect.height - 2 * line});
}

void PaintStandardContent(MediaBrowserThumbnailCell& cell, Pintrix* context, const Pen& pen, const RectF& rect,
                          const ItemAppearance& appearance)
{
    const float margin = appearance.mIconViewType == MediaBrowserIconViewType_Standard ? kCellPictureMargin : 0;
    const float width = rect.width - 2 * margin;
    // The height follows from the width alone. A standard cell 178 wide has a picture 160 wide and
    // 160 / (16 / 9) = 90 high, whatever the height of the cell.
    const RectF picture{rect.x + margin, rect.y + margin, width, width / kCellPictureAspectRatio};
    PlaceAndDrawPicture(cell, context, picture, rect);

    const auto& bar = cell.GetTransportBar();
    // The bar takes the place of the name and duration, and only for a selected cell without a
    // selection number whose clip is known.
    if (bar && cell.GetMasterClip() && appearance.mShowTransportBar && appearance.mSelected &&
        appearance.mSelectionNumber == IconGridView::kNoSelectionNumber) {
        const float height = bar->UI_GetFrameF().height;
        // The bar keeps its own height and is stretched to the cell's width along the bottom edge.
        bar->UI_SetLocalRectF({rect.x, rect.Bottom() - height, rect.width, height});
        bar->UI_Show(true);
    } else {
        WriteNameAndDuration(cell, pen, rect);
    }

    RequestFrameIfWanted(cell, pen, picture);
}

void DrawSelectionNumber(Pintrix* context, const Pen& pen, const RectF& picture, int number)
{
    const UTF16String text = vyrcore::ToDecimalString(number);
    // One narrow digit gives a square badge: a text 8 wide needs 10 and gets 14. A text 20 wide
    // gets 22, and the badge grows to the left because its right edge is fixed.
    const float width = std::max(pen.GetWidth(text) + kBadgeTextPadding, kBadgeSize);
    const RectF badge{picture.Right() - width - kPadding, picture.y + kPadding, width, kBadgeSize};
    context->GetSurface()->FillRect(GetFocusColor(), badge);
    pen.Write(text, badge, TextAlignment::Center, VerticalAlignment::Top, ColorID::OverlayText);
}

} // namespace

// Makes a font of its own because there is no drawing context here. The sum must stay the same as
// in `Pen::GetLineHeight`, or the hit rectangle would no longer match the painted label.
float GetCellLineHeight()
{
    const auto font = vyrui::ui::NewThemeFont(*vyrui::pintrix::NewOSSupplier());
    return font.GetAscent() + font.GetDescent();
}

void PaintThumbnailCell(MediaBrowserThumbnailCell& cell, Pintrix* context, const RectF& rect,
                        const ItemAppearance& appearance)
{
    // Such a cell ignores the appearance altogether, so it gets no number and no outline, and
    // keeps the view type that it has.
    if (cell.HasCheckBox()) {
        PaintCheckBoxThumbnailCell(cell, context, rect);
        return;
    }

    cell.SetIconViewType(appearance.mIconViewType);
    const Pen pen(context);
    if (appearance.mIconViewType == MediaBrowserIconViewType_Square)
        PaintSquareContent(cell, context, pen, rect);
    else
        PaintStandardContent(cell, context, pen, rect, appearance);

    // This has to follow the content, which has just stored the picture's rectangle and would
    // paint over the badge.
    if (appearance.mSelected && appearance.mSelectionNumber > 0 && appearance.mShowNumberedSequence)
        DrawSelectionNumber(context, pen, ToFloatRect(cell.GetPictureRect()), appearance.mSelectionNumber);

    if (appearance.mIconViewType == MediaBrowserIconViewType_Standard) {
        DrawCellDividers(context, rect);
    } else {
        // The corners are not clipped but painted over in the colour of the grid. The outline
        // comes after them, since they would cover its bends.
        FillRoundedCorners(context, rect, kCornerRadius, GetColor(ColorID::GridBackground), kCorner_All);
        if (appearance.mSelected)
            vyrui::ui::DrawOutline(context, rect, GetFocusColor(), kCornerRadius, kFocusRingWidth);
    }
}

void PaintCheckBoxThumbnailCell(MediaBrowserThumbnailCell& cell, Pintrix* context, const RectF& rect)
{
    const Pen pen(context);
    const float line = pen.GetLineHeight();
    const float left = rect.x + kPadding;
    const float labelsTop = rect.Bottom() - 2 * line - 2 * kPadding;

    const float checkBoxHeight = kPadding + kCheckSize + line;
    const KRB::ParamRect checkBox = ToIntRect(
        {rect.Right() - kPadding - kCheckSize, rect.Bottom() - kPadding - checkBoxHeight, kCheckSize, checkBoxHeight});
    // It takes clicks beside both lines, but is drawn beside the name, clear of the size below.
    const RectF square = ToFloatRect({checkBox.left, checkBox.top, checkBox.right, checkBox.top + checkBox.Width()});
    vyrui::controls::UI_Checkbox::Draw(context,
                                       {.mLayoutRect = square, .mCheckSize = kCheckSize, .mChecked = cell.IsChecked()});
    cell.SetCheckBoxRect(checkBox);

    pen.WriteLabel(cell.GetName(), {left, labelsTop, rect.width - kWidthBesideName, line}, rect, TextAlignment::Left);

    float sizeLeft = left;
    if (const UTF16String& duration = cell.GetDurationText(); !duration.empty()) {
        const float width = std::min(pen.GetWidth(duration), rect.width);
        pen.WriteLabel(duration, {left, rect.Bottom() - kBottomLabelMargin - line, width, line}, rect,
                       TextAlignment::Left);
        // The size starts after the duration, or at the left edge when there is none, and ends at
        // the right edge of the check box.
        sizeLeft += width + kPadding;
    }
    pen.WriteLabel(cell.GetSizeText(),
                   {sizeLeft, rect.Bottom() - kPadding - line, static_cast<float>(checkBox.right) - sizeLeft, line},
                   rect, TextAlignment::Right);

    const float top = rect.y + kPadding;
    // A strip as high as the transport control stays free between the picture and the labels.
    const float bottom = labelsTop - vyrmediaui::ThumbnailTransportControlView::GetControlHeight();
    const RectF picture{left, top, rect.width - 2 * kPadding, bottom - top};
    PlaceAndDrawPicture(cell, context, picture, rect);
    RequestFrameIfWanted(cell, pen, picture);
    DrawCellDividers(context, rect);
}

void DrawCellPicture(const MediaBrowserThumbnailCell& cell, Pintrix* context, const RectF& rect)
{
    // A requested frame wins over the thumbnail. With neither, a folder shows its name for the
    // kind of item and anything else stays blank.
    const bool requested = static_cast<bool>(cell.GetRequestedFrame());
    const TXV::VideoFrameRef& frame = requested ? cell.GetRequestedFrame() : cell.GetThumbnailFrame();
    if (!frame) {
        if (cell.GetItem().IsFolder())
            Pen(context).Write(vyrcore::ZString(kFolderText), rect, TextAlignment::Center, VerticalAlignment::Middle);
        return;
    }

    // In a square cell a clip's frame lies under the label, and an icon keeps clear of it.
    const bool square = cell.GetIconViewType() == MediaBrowserIconViewType_Square;
    KRB::ParamRect area = ToIntRect(rect);
    if (square && !requested)
        area.bottom = static_cast<int>(static_cast<float>(area.bottom) - 2 * Pen(context).GetLineHeight());
    // A low square cell may have no height left once the two lines are taken off.
    if (area.IsEmpty() || frame->GetBounds().IsEmpty())
        return;

    const PicturePlacement placement =
        PlacePicture(frame->GetBounds(), area, square && requested ? PictureFit::CropToSquare : PictureFit::Letterbox);
    BlitFrame(frame, placement.mSource, context, placement.mDestination, 1.0f);
}

// Works on rectangles alone and draws nothing. Both must not be empty, which `DrawCellPicture`
// checks before it calls.
PicturePlacement PlacePicture(const KRB::ParamRect& frame, const KRB::ParamRect& area, PictureFit fit)
{
    int width = frame.Width();
    int height = frame.Height();

    if (width > area.Width() || height > area.Height()) {
        if (fit == PictureFit::CropToSquare) {
            // Only the longer side is cut, by half the difference at each end. A frame of 1920 by
            // 1080 loses 420 left and right, which leaves 1080 by 1080. An odd difference leaves
            // the source one pixel off square.
            const int dx = std::max(width - height, 0) / 2;
            const int dy = std::max(height - width, 0) / 2;
            return {{frame.left + dx, frame.top + dy, frame.right - dx, frame.bottom - dy}, area};
        }
        // Compares the proportions by cross-multiplying, so no fraction is lost. For 1920 by 1080
        // in 160 by 160, 172800 is not above 307200, so the width becomes 160 and the height 1080
        // * 160 / 1920 = 90.
        if (height * area.Width() > width * area.Height()) {
            // At least one pixel is kept: a frame of 2 by 4000 in an area 90 high would otherwise
            // come out 2 * 90 / 4000 = 0 wide.
            width = std::max(width * area.Height() / height, 1);
            height = area.Height();
        } else {
            height = std::max(height * area.Width() / width, 1);
            width = area.Width();
        }
    }

    // Halves are rounded down, so an odd pixel of space ends up at the right or the bottom.
    const int left = area.left + (area.Width() - width) / 2;
    const int top = area.top + (area.Height() - height) / 2;
    return {frame, {left, top, left + width, top + height}};
}

void FillRoundedCorners(Pintrix* context, const RectF& rect, float radius, const ColorRGBA& color, unsigned corners)
{
    // A rectangle no larger than the radius has no room for the arcs and stays as it is.
    if (rect.width <= radius || rect.height <= radius)
        return;

    constexpr float kQuarterTurn = 90;
    const auto brush = context->GetSupplier()->NewBrush(color);
    const auto fill = [&](CornerMask corner, vyrui::PointF tip, vyrui::PointF arcStart, vyrui::PointF center,
                          float startDegrees) {
        if ((corners & corner) == 0)
            return;
        // The shape runs from the tip of the corner along one edge to the arc, follows the arc to
        // the other edge and closes back to the tip.
        auto path = context->GetSupplier()->NewPath();
        path.MoveTo(tip);
        path.LineTo(arcStart);
        path.AddArc(center, radius, startDegrees, kQuarterTurn);
        path.Close();
        context->GetSurface()->FillPath(brush, path);
    };

    const float left = rect.x;
    const float top = rect.y;
    const float right = rect.Right();
    const float bottom = rect.Bottom();
    // Angles start at the right and run clockwise, since y grows downwards. Each start point must
    // be the point of the circle at its start angle: here 180 degrees is the leftmost point, and
    // the arc ends at the top one.
    fill(kCorner_TopLeft, {left, top}, {left, top + radius}, {left + radius, top + radius}, 2 * kQuarterTurn);
    fill(kCorner_TopRight, {right, top}, {right - radius, top}, {right - radius, top + radius}, 3 * kQuarterTurn);
    fill(kCorner_BottomLeft, {left, bottom}, {left + radius, bottom}, {left + radius, bottom - radius}, kQuarterTurn);
    fill(kCorner_BottomRight, {right, bottom}, {right, bottom - radius}, {right - radius, bottom - radius}, 0);
}

KRB::ParamRect GetThumbnailHitRect(const KRB::ParamRect& cellRect)
{
    const auto dx = static_cast<int>(cellRect.Width() * kHitMargin);
    const auto dy = static_cast<int>(cellRect.Height() * kHitMargin);
    const auto line = static_cast<int>(GetCellLineHeight());
    // The label's line comes off the bottom in addition to the margin. With a line of 14, a cell
    // of 200 by 150 loses 10 at each side, 7 at the top and 21 at the bottom.
    return {cellRect.left + dx, cellRect.top + dy, cellRect.right - dx, cellRect.bottom - line - dy};
}

} // namespace vyrmediabrowser
