#pragma once

#include <vyrmediaui/PlayerOwner.h>

#include <functional>

/// What the control strip and the transport bar share.
namespace vyrmediaui {

/// The sign of what a click would do: a triangle while stopped, two bars while playing.
void DrawPlayButton(vyrui::pintrix::Pintrix& context, const vyrui::RectF& button, PlayerState state,
                    const vyrui::pintrix::ColorRGBA& color);

bool IsLeftPress(const vyrui::ui::MouseEvent& event);

/// Keeps the rest of a press from the node's ancestors, which would take its release for a click of their own, and
/// gives the focus to the owner's view so that the space bar goes on working. `onMove` may be empty.
void HoldPress(vyrui::ui::UI_Node& node, const vyrui::ui::MouseEvent& press, const PlayerOwner& owner,
               std::function<void(vyrui::PointF)> onMove = {});

} // namespace vyrmediaui
