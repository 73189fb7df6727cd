#pragma once

#include <vyrui/Pintrix.h>

namespace vyrui::ui {

enum class ColorID {
    PanelBackground = 1,
    Divider = 2,
    Focus = 3,
    Control = 4,
    ControlHovered = 5,
    ControlPressed = 6,
    ControlBorder = 7,
    FieldBackground = 8,
    DisabledText = 9,
    SecondaryText = 10,
    SelectedCellBackground = 13,
    GridBackground = 125,
    SelectedRow = 234,
    SelectedRowWithoutFocus = 235,
    ContentBackground = 277,
    CellText = 282,
    LabelText = 305,
    MarqueeFill = 326,
    MarqueeBorder = 327,
    OverlayText = 339,
};

enum class FontID { Default = 0 };

/// The one set of colours, for controls and drawing alike. Any thread.
class Theme
{
public:
    static const Theme& Get();
    pintrix::ColorRGBA GetColor(ColorID id) const;
};

/// The current theme's colour.
pintrix::ColorRGBA GetColor(ColorID id);

UTF16View GetFontName(FontID id);
float GetFontSize(FontID id);

/// Short for `supplier.NewFont(GetFontName(id), GetFontSize(id))`.
pintrix::Font NewThemeFont(const pintrix::SupplierInterface& supplier, FontID id = FontID::Default);

} // namespace vyrui::ui

namespace vyrui::skins::core::utilities {

constexpr ui::ColorID GetFocusColorID()
{
    return ui::ColorID::Focus;
}

constexpr ui::ColorID GetDividerColorID()
{
    return ui::ColorID::Divider;
}

} // namespace vyrui::skins::core::utilities
