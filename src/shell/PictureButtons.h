#pragma once

#include <vyrui/controls/Button.h>

namespace vyrmediabrowser {

using PictureButtonPtr = boost::intrusive_ptr<vyrui::controls::UI_PictureButton>;

/// Makes it a button of the panel's bars: borderless, reached by Tab, and leaving the focus where it is when clicked.
void SetUpPictureButton(vyrui::controls::UI_PictureButton& button);

/// Such a button, shown, with one of the library's icons and the localised tool tip.
PictureButtonPtr MakePictureButton(vyrcore::UTF8String imageBaseName, std::string_view toolTipKey,
                                   std::function<void()> onClick);

} // namespace vyrmediabrowser
