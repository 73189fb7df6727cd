#pragma once

#include <vyrui/Node.h>

class QAbstractButton;

namespace vyrui::detail {

struct DropDownEntry
{
    /// Empty for a separator.
    UTF16String mText;
    bool mEnabled = true;
    bool mChecked = false;
    bool mBold = false;
};

/// Opens a menu below the node's widget and returns at once; `opener` looks pressed until the menu closes.
/// A choice reaches `onChosen` only if the node still exists. Without entries nothing opens.
void ShowDropDown(ui::UI_Node& node, QAbstractButton& opener, const std::vector<DropDownEntry>& entries,
                  const std::function<void(int index)>& onChosen);

/// Whether it is the key that opens a menu from the keyboard.
bool IsDropDownKey(const ui::KeyboardEvent& event);

} // namespace vyrui::detail
