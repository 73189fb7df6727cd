#pragma once

#include <vyrui/Node.h>

#include <QPoint>

namespace vyrui::detail {

/// Shows the tool tip of the node, or of the ancestor that shows one for it; false when there is none.
bool ShowToolTip(const ui::UI_Node& node, QPoint globalPosition);
/// Takes down the tool tip that is showing, if it is this node's.
void HideToolTipOf(const ui::UI_Node& node);

} // namespace vyrui::detail
