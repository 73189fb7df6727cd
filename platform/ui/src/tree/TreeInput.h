#pragma once

#include "tree/TreeState.h"

/// What the pointer and the keys do to a tree's rows.
namespace vyrui::detail {

/// `point` is where the left button went down, in the rows' coordinates.
void HandleLeftPress(TreeState& state, const ui::MouseEvent& press, PointF point);

/// The up and down arrows; and Home, End, Page Up and Page Down. Each answers false for any other key.
bool HandleArrowKey(TreeState& state, ui::KeyboardCode code, ui::Modifiers modifiers);
bool HandlePagingKey(TreeState& state, ui::KeyboardCode code, ui::Modifiers modifiers, int rowsPerPage);

} // namespace vyrui::detail
