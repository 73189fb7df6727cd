/*
 * Each grid cell is drawn in two layers, a plain fill and then the thumbnail cell on top, and
 * clicks are tested against the picture area.
 */
#include "views/thumbnails/ThumbnailIconViewRenderObject.h"

#include "views/thumbnails/ThumbnailCellDrawing.h"

#include <vyrui/Theme.h>

namespace vyrmediabrowser {

using vyrui::ui::ColorID;

bool ThumbnailIconViewRenderObject::DrawItem(vyrui::pintrix::Pintrix* context, const DataModel&,
                                             const ThumbnailCellPtr& cell, const KRB::ParamRect& cellRect,
                                             const ItemAppearance& appearance)
{
    // A selected cell gets the highlight colour only in the standard view type; otherwise it is
    // filled like its neighbours.
    const bool highlighted = appearance.mSelected && appearance.mIconViewType == MediaBrowserIconViewType_Standard;
    const vyrui::RectF rect = ToFloatRect(cellRect);
    context->GetSurface()->FillRect(
        highlighted ? vyrui::ui::GetColor(ColorID::SelectedCellBackground) : GetBackgroundColor(), rect);
    PaintThumbnailCell(*cell, context, rect, appearance);
    return true;
}

vyrui::pintrix::ColorRGBA ThumbnailIconViewRenderObject::GetBackgroundColor() const
{
    return vyrui::ui::GetColor(ColorID::ContentBackground);
}

bool ThumbnailIconViewRenderObject::HitTestThumbnail(const DataModel&, std::int64_t, KRB::ParamPoint pointInCell,
                                                     vyrcore::geom::SizeT<int> cellSize) const
{
    // The point is relative to the cell, so the rectangle tested starts at 0,0 whatever the cell's
    // place in the grid.
    return ContainsInclusive(GetThumbnailHitRect({0, 0, cellSize.width, cellSize.height}), pointInCell);
}

} // namespace vyrmediabrowser
