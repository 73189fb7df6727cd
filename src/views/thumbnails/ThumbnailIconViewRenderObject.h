/*
 * Plugs thumbnail cells into the generic icon view by overriding its drawing, background and mouse
 * hooks, while holding no state of its own.
 */
#pragma once

#include "views/thumbnails/IconView.h"
#include "views/thumbnails/MediaBrowserThumbnailCell.h"

namespace vyrmediabrowser {

/// Draws the cells of the thumbnail grid; see `ThumbnailCellDrawing.h`.
class ThumbnailIconViewRenderObject final : public IconViewRenderObject<ThumbnailCellPtr>
{
public:
    bool DrawItem(vyrui::pintrix::Pintrix* context, const DataModel& model, const ThumbnailCellPtr& cell,
                  const KRB::ParamRect& cellRect, const ItemAppearance& appearance) override;
    vyrui::pintrix::ColorRGBA GetBackgroundColor() const override;
    // Returns false for each press, and neither the index, the point nor the model has any
    // influence on that.
    bool HandleMouseDown(std::int64_t, KRB::ParamPoint, const DataModel&) override { return false; }
    bool HitTestThumbnail(const DataModel& model, std::int64_t index, KRB::ParamPoint pointInCell,
                          vyrcore::geom::SizeT<int> cellSize) const override;
};

} // namespace vyrmediabrowser
