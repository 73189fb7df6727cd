/*
 * Supplies the fixed colours and the font that the rest of the interface draws with. The free
 * functions are shortcuts to the one shared Theme and to the font constants, so a change here
 * reaches everything that asks through them.
 */
#include <vyrui/Theme.h>

namespace vyrui::ui {
namespace {

constexpr UTF16View kFontName = u"Inter";
constexpr float kFontSize = 12;

} // namespace

const Theme& Theme::Get()
{
    // Built on the first call; the language makes this happen once even when threads race.
    static const Theme theme;
    return theme;
}

// Near-neutral greys, so that nothing tints the eye that judges a picture; the one blue marks selection and focus.
pintrix::ColorRGBA Theme::GetColor(ColorID id) const
{
    switch (id) {
    case ColorID::PanelBackground:
        return {37, 37, 40};
    case ColorID::Divider:
        return {56, 56, 61};
    case ColorID::Focus:
        return {52, 134, 235};
    // A control brightens in even steps as it is used: its red goes from 54 to 68 when hovered and
    // to 82 when pressed.
    case ColorID::Control:
        return {54, 54, 59};
    case ColorID::ControlHovered:
        return {68, 68, 74};
    case ColorID::ControlPressed:
        return {82, 82, 90};
    case ColorID::ControlBorder:
        return {76, 76, 83};
    case ColorID::FieldBackground:
        return {22, 22, 24};
    case ColorID::DisabledText:
        return {108, 108, 114};
    case ColorID::SecondaryText:
        return {160, 160, 167};
    case ColorID::SelectedCellBackground:
        return {42, 72, 114};
    case ColorID::GridBackground:
        return {25, 25, 27};
    case ColorID::SelectedRow:
        return {40, 82, 140};
    case ColorID::SelectedRowWithoutFocus:
        return {62, 62, 68};
    case ColorID::ContentBackground:
        return {30, 30, 32};
    case ColorID::CellText:
        return {214, 214, 218};
    case ColorID::LabelText:
        return {224, 224, 228};
    case ColorID::MarqueeFill:
        return {70, 148, 240};
    case ColorID::MarqueeBorder:
        return {112, 174, 250};
    case ColorID::OverlayText:
        return {250, 250, 252};
    }
    // Reached only for a value that has no case above. Without a default label, compilers can warn
    // when a new ColorID is left out.
    return pintrix::kBlack;
}

pintrix::ColorRGBA GetColor(ColorID id)
{
    return Theme::Get().GetColor(id);
}

// The id makes no difference: each FontID gets the same name, and GetFontSize likewise returns one
// size.
UTF16View GetFontName(FontID)
{
    return kFontName;
}

float GetFontSize(FontID)
{
    return kFontSize;
}

pintrix::Font NewThemeFont(const pintrix::SupplierInterface& supplier, FontID id)
{
    // Asks through the two functions rather than the constants, so a font that later differs by id
    // needs no change here.
    return supplier.NewFont(GetFontName(id), GetFontSize(id));
}

} // namespace vyrui::ui
