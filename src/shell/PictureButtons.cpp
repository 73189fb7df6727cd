/*
 * Builds the small icon buttons of the panel's bars, giving each its picture source, click
 * handler, tool tip and common focus behaviour.
 */
#include "shell/PictureButtons.h"

#include "shell/MediaBrowserImageResources.h"

#include <vyrcore/Localizer.h>

namespace vyrmediabrowser {

void SetUpPictureButton(vyrui::controls::UI_PictureButton& button)
{
    button.SetDisplayBorderAlways(false);
    button.SetWantsKeyboardFocus(true);
    // With no permanent border, the focus mark is what shows a keyboard user where they are.
    button.SetSuppressFocusDrawing(false);
    button.SetChangeFocusOnClick(false);
}

PictureButtonPtr MakePictureButton(vyrcore::UTF8String imageBaseName, std::string_view toolTipKey,
                                   std::function<void()> onClick)
{
    auto button = vyrcore::utility::MakeRef<vyrui::controls::UI_PictureButton>();
    button->SetImageBaseName(std::move(imageBaseName));
    // The icon is looked up by the base name set above, in the cache that all these buttons share.
    button->SetImageSupplyFunction(MediaBrowserImageResources::GetInstance().MakeImageSupplyFunction());
    button->NotifyWhenChanged(std::move(onClick));
    SetUpPictureButton(*button);
    button->UI_SetToolTip(vyrcore::ZString(toolTipKey));
    button->UI_Show(true);
    return button;
}

} // namespace vyrmediabrowser
