#pragma once

#include <vyrui/Pintrix.h>

namespace vyrmediabrowser {

enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

/// Draws one line of text, aligned in `rect` and no wider. Pure white and pure black stand for the theme's label
/// colour.
void DrawLabelText(vyrui::pintrix::Pintrix* context, const vyrui::pintrix::Font& font, const vyrui::RectF& rect,
                   vyrui::UTF16View text, const vyrui::pintrix::ColorRGBA& color,
                   vyrui::pintrix::TextAlignment horizontal, VerticalAlignment vertical,
                   vyrui::pintrix::TextTruncation truncation);

} // namespace vyrmediabrowser
