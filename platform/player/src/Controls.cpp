/*
 * Draws the play-or-pause sign centred in a button, recognises a left press, and holds the mouse
 * from such a press until the left button is released. HoldPress installs a PressCapture, which
 * passes moves on to an optional callback and swallows everything else.
 */
#include "Controls.h"

#include <vyrui/NodeManager.h>

#include <cmath>

namespace vyrmediaui {
namespace {

using namespace vyrui;
using namespace vyrui::ui;

constexpr float kSignSize = 10;
constexpr float kPauseBarWidth = 3;
constexpr float kSignMargin = 1;

class PressCapture final : public InputCapture
{
public:
    PressCapture(UI_Node& node, const MouseEvent& press, std::function<void(PointF)> onMove)
        : InputCapture(&node, press)
        , mOnMove(std::move(onMove))
    {}

    bool OnCapturedMouseEvent(const MouseEvent& event) override
    {
        if (event.GetAction() == PointerAction::Move && mOnMove)
            mOnMove(event.GetPosition());
        else if (event.GetAction() == PointerAction::Release && event.GetButton() == MouseButton::Left)
            UI_NodeManager::Get().EndInputCapture();
        // Events of other buttons are consumed as well, but only the release of the left one ends
        // the capture.
        return true;
    }

private:
    std::function<void(PointF)> mOnMove;
};

} // namespace

void DrawPlayButton(pintrix::Pintrix& context, const RectF& button, PlayerState state, const pintrix::ColorRGBA& color)
{
    // Rounding down keeps the sign steady on whole units. In a button of 24 by 18 at the origin,
    // it starts at x = 7 + 1 = 8 and y = 4, and is 8 wide and 10 high.
    const RectF sign{std::floor(button.x + (button.width - kSignSize) / 2) + kSignMargin,
                     std::floor(button.y + (button.height - kSignSize) / 2), kSignSize - 2 * kSignMargin, kSignSize};
    pintrix::Path path = context.GetSupplier()->NewPath();
    if (state == PlayerState::Playing) {
        path.AddRect({sign.x, sign.y, kPauseBarWidth, sign.height});
        // In that example the bars cover 8 to 11 and 13 to 16, leaving a gap of 2.
        path.AddRect({sign.Right() - kPauseBarWidth, sign.y, kPauseBarWidth, sign.height});
    } else {
        path.MoveTo({sign.x, sign.y});
        // The tip reaches into the right margin, to 17 in the same example.
        path.LineTo({sign.Right() + kSignMargin, sign.y + sign.height / 2});
        path.LineTo({sign.x, sign.Bottom()});
        path.Close();
    }
    context.GetSurface()->FillPath(context.GetSupplier()->NewBrush(color), path);
}

bool IsLeftPress(const MouseEvent& event)
{
    return event.GetAction() == PointerAction::Press && event.GetButton() == MouseButton::Left;
}

void HoldPress(UI_Node& node, const MouseEvent& press, const PlayerOwner& owner, std::function<void(PointF)> onMove)
{
    owner.GetView()->UI_GainKeyboardFocus(FocusReason::Pointer);
    UI_NodeManager::Get().BeginInputCapture(vyrcore::utility::MakeRef<PressCapture>(node, press, std::move(onMove)));
}

} // namespace vyrmediaui
