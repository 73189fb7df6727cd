/*
 * Works out where the baseline of a single line starts from the rectangle, the alignments and the
 * font's metrics, then leaves the horizontal alignment and the width limit to the surface.
 */
#include "views/LabelText.h"

#include <vyrui/Theme.h>

namespace vyrmediabrowser {

using namespace vyrui::pintrix;

void DrawLabelText(Pintrix* context, const Font& font, const vyrui::RectF& rect, vyrui::UTF16View text,
                   const ColorRGBA& color, TextAlignment horizontal, VerticalAlignment vertical,
                   TextTruncation truncation)
{
    // Alpha is left out of the comparison, so a translucent white takes the theme colour too.
    const ColorRGBA opaque{color.red, color.green, color.blue};
    const bool usesTheme = opaque == kWhite || opaque == kBlack;
    const Brush brush = context->GetSupplier()->NewBrush(
        usesTheme ? vyrui::ui::Theme::Get().GetColor(vyrui::ui::ColorID::LabelText) : color);

    vyrui::PointF origin{rect.x, rect.y + font.GetAscent()};
    if (horizontal == TextAlignment::Center)
        origin.x = rect.x + rect.width / 2;
    else if (horizontal == TextAlignment::Right)
        origin.x = rect.Right();
    // With y 0, height 20, ascent 12 and descent 4 the baseline is 14, which leaves 2 above and
    // below.
    if (vertical == VerticalAlignment::Middle)
        origin.y = rect.y + (rect.height + font.GetAscent() - font.GetDescent()) / 2;
    else if (vertical == VerticalAlignment::Bottom)
        origin.y = rect.Bottom() - font.GetDescent();

    context->GetSurface()->SetAntiAliasing(AntiAliasing::On);
    context->GetSurface()->DrawString(brush, font, text, origin, horizontal, truncation, rect.width);
}

} // namespace vyrmediabrowser
