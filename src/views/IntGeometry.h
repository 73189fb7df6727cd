#pragma once

#include <KRB/Types.h>
#include <vyrui/Node.h>

/// Between the toolkit's {x, y, width, height} in floats and the views' {left, top, right, bottom} in whole pixels.
namespace vyrmediabrowser {

/// Each edge or coordinate is truncated toward zero.
KRB::ParamRect ToIntRect(const vyrui::RectF& rect);
KRB::ParamPoint ToIntPoint(vyrui::PointF point);

vyrui::RectF ToFloatRect(const KRB::ParamRect& rect);
vyrui::PointF ToFloatPoint(KRB::ParamPoint point);

inline KRB::ParamPoint GetTopLeft(const KRB::ParamRect& rect)
{
    return {rect.left, rect.top};
}

/// With `Nearest`, halves go up.
enum class Rounding { Outward = 0, Inward = 1, Nearest = 2 };

vyrui::RectI RoundToIntRect(const vyrui::RectF& rect, Rounding mode);

/// The smallest rectangle that holds both pixels.
KRB::ParamRect RectFromPoints(KRB::ParamPoint p, KRB::ParamPoint q);

/// Whether the point lies in the rectangle, its right and bottom edges counting as inside.
bool ContainsInclusive(const KRB::ParamRect& rect, KRB::ParamPoint point);

/// Whether the two overlap, or only touch.
bool MeetsInclusive(const KRB::ParamRect& a, const KRB::ParamRect& b);

/// The rectangle with each edge moved inward.
KRB::ParamRect Inset(const KRB::ParamRect& rect, int distance);

KRB::ParamRect GetIntLocalRect(const vyrui::ui::UI_Node& node);
void InvalidateIntRect(vyrui::ui::UI_Node& node, const KRB::ParamRect& rect);
void LocalToGlobalIntPoint(const vyrui::ui::UI_Node& node, KRB::ParamPoint& point);
void GlobalToLocalIntPoint(const vyrui::ui::UI_Node& node, KRB::ParamPoint& point);

} // namespace vyrmediabrowser
