#pragma once

namespace vyrui::detail {

/// Gives all of the application's widgets the theme's colours, font and flat look.
void ApplyTheme();

} // namespace vyrui::detail
