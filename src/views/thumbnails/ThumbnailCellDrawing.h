#pragma once

#include "views/thumbnails/IconView.h"
#include "views/thumbnails/MediaBrowserThumbnailCell.h"

/// How a cell of the thumbnail grid looks. A painter leaves in the cell where it put the picture and the check box,
/// and asks for a frame of the clip when the cell wants one.
namespace vyrmediabrowser {

/// The shape of the picture in a standard cell.
inline constexpr float kCellPictureAspectRatio = 16.0f / 9.0f;

/// Between the picture of a standard cell and the cell's top and sides.
inline constexpr int kCellPictureMargin = 9;

/// Of a cell's labels; for use outside a paint.
float GetCellLineHeight();

void PaintThumbnailCell(MediaBrowserThumbnailCell& cell, vyrui::pintrix::Pintrix* context, const vyrui::RectF& rect,
                        const ItemAppearance& appearance);
void PaintCheckBoxThumbnailCell(MediaBrowserThumbnailCell& cell, vyrui::pintrix::Pintrix* context,
                                const vyrui::RectF& rect);
void DrawCellPicture(const MediaBrowserThumbnailCell& cell, vyrui::pintrix::Pintrix* context, const vyrui::RectF& rect);

/// Which part of a frame goes where.
struct PicturePlacement
{
    KRB::ParamRect mSource;
    KRB::ParamRect mDestination;

    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;
};

/// What becomes of a frame that is too large: all of it is shown in its own proportions, or its central square
/// fills the area.
enum class PictureFit { Letterbox, CropToSquare };

/// A frame that fits in the area keeps its size, and is centred.
PicturePlacement PlacePicture(const KRB::ParamRect& frame, const KRB::ParamRect& area, PictureFit fit);

enum CornerMask : unsigned {
    kCorner_TopLeft = 1,
    kCorner_TopRight = 2,
    kCorner_BottomLeft = 4,
    kCorner_BottomRight = 8,
    kCorner_All = 255,
};

/// Fills what rounding those corners would cut off the rectangle.
void FillRoundedCorners(vyrui::pintrix::Pintrix* context, const vyrui::RectF& rect, float radius,
                        const vyrui::pintrix::ColorRGBA& color, unsigned corners);

/// The part of a cell that takes clicks and starts a preview: all but a margin and the label.
KRB::ParamRect GetThumbnailHitRect(const KRB::ParamRect& cellRect);

} // namespace vyrmediabrowser
