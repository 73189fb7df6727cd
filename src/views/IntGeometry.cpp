/*
 * Converts points and rectangles between floats and whole pixels, and tests and builds pixel
 * rectangles. Rectangles change form as well as type on the way, from a corner with a size to four
 * edges or back. The node helpers at the end apply these conversions around the toolkit's own
 * float calls.
 */
#include "views/IntGeometry.h"

#include <algorithm>
#include <cmath>

namespace vyrmediabrowser {

KRB::ParamRect ToIntRect(const vyrui::RectF& rect)
{
    // Truncates the edges and not the size. An x of 1.6 with a width of 2.6 ends at 4.2 and gives
    // 1 to 4, three pixels wide, where truncating the width would give two.
    const KRB::ParamPoint start = ToIntPoint({rect.x, rect.y});
    const KRB::ParamPoint end = ToIntPoint({rect.Right(), rect.Bottom()});
    return {start.x, start.y, end.x, end.y};
}

KRB::ParamPoint ToIntPoint(vyrui::PointF point)
{
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

vyrui::RectF ToFloatRect(const KRB::ParamRect& rect)
{
    return {static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.Width()),
            static_cast<float>(rect.Height())};
}

vyrui::PointF ToFloatPoint(KRB::ParamPoint point)
{
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

vyrui::RectI RoundToIntRect(const vyrui::RectF& rect, Rounding mode)
{
    const auto round = [mode](float edge, bool isStart) {
        // Floor after adding a half takes 2.5 to 3 and -2.5 to -2.
        if (mode == Rounding::Nearest)
            return static_cast<int>(std::floor(edge + 0.5f));
        // Inward raises the start and lowers the end, and Outward does the reverse. The edges 1.2
        // and 4.8 become 2 and 4 inward, 1 and 5 outward.
        const bool goesUp = (mode == Rounding::Inward) == isStart;
        return static_cast<int>(goesUp ? std::ceil(edge) : std::floor(edge));
    };
    const int left = round(rect.x, true);
    const int top = round(rect.y, true);
    // The size comes from the rounded edges. Inward can make it negative for a thin rectangle: 1.2
    // to 1.8 gives a left of 2 and a width of -1.
    return {left, top, round(rect.Right(), false) - left, round(rect.Bottom(), false) - top};
}

KRB::ParamRect RectFromPoints(KRB::ParamPoint p, KRB::ParamPoint q)
{
    // The right and bottom edges lie one past the last pixel, so two equal points still give a
    // rectangle of one pixel.
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x) + 1, std::max(p.y, q.y) + 1};
}

bool ContainsInclusive(const KRB::ParamRect& rect, KRB::ParamPoint point)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

bool MeetsInclusive(const KRB::ParamRect& a, const KRB::ParamRect& b)
{
    return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

KRB::ParamRect Inset(const KRB::ParamRect& rect, int distance)
{
    // Nothing stops the edges from crossing: a distance of 3 on a width of 4 leaves the right edge
    // 2 to the left of the left one. A negative distance enlarges the rectangle.
    return {rect.left + distance, rect.top + distance, rect.right - distance, rect.bottom - distance};
}

KRB::ParamRect GetIntLocalRect(const vyrui::ui::UI_Node& node)
{
    return ToIntRect(node.UI_GetLocalRectF());
}

void InvalidateIntRect(vyrui::ui::UI_Node& node, const KRB::ParamRect& rect)
{
    node.UI_Invalidate({rect.left, rect.top, rect.Width(), rect.Height()});
}

void LocalToGlobalIntPoint(const vyrui::ui::UI_Node& node, KRB::ParamPoint& point)
{
    // The point is both input and result. Fractions are cut off, so going to global and back need
    // not return the same pixel.
    point = ToIntPoint(node.UI_LocalToGlobal(ToFloatPoint(point)));
}

void GlobalToLocalIntPoint(const vyrui::ui::UI_Node& node, KRB::ParamPoint& point)
{
    point = ToIntPoint(node.UI_GlobalToLocal(ToFloatPoint(point)));
}

} // namespace vyrmediabrowser
