/*
 * Draws the small filled triangle that serves as a mark, in the theme's cell text colour and at a
 * fixed size whatever the box measures.
 */
#pragma once

#include <vyrui/Theme.h>

namespace vyrui::detail {

enum class Pointing { Up, Down, Right };

/// The mark of a disclosure or of a sort direction, in the middle of `box`.
inline void DrawTriangle(pintrix::Pintrix* context, const RectF& box, Pointing pointing)
{
    constexpr float kHalfBase = 4;
    constexpr float kHalfHeight = 2.5f;

    const PointF center{box.x + box.width / 2, box.y + box.height / 2};
    // `along` runs towards the tip. Around a centre of (10, 10), Down puts the tip at (10, 12.5)
    // and the base at y 7.5; Up mirrors that.
    const auto corner = [&](float along, float across) -> PointF {
        if (pointing == Pointing::Right)
            return {center.x + along, center.y + across};
        return {center.x + across, center.y + (pointing == Pointing::Down ? along : -along)};
    };

    pintrix::Path path;
    path.MoveTo(corner(kHalfHeight, 0));
    path.LineTo(corner(-kHalfHeight, kHalfBase));
    path.LineTo(corner(-kHalfHeight, -kHalfBase));
    path.Close();
    context->GetSurface()->FillPath({ui::GetColor(ui::ColorID::CellText)}, path);
}

} // namespace vyrui::detail
