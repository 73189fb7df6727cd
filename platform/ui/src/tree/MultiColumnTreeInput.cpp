#include "Widgets.h"
#include "tree/TreeInput.h"
#include "tree/TreeWidget.h"

namespace vyrui::controls {
namespace {

using datatransfer::DropAction;
using datatransfer::OS_ReceiveData;

bool AskDropSupport(const detail::TreeState& state, DropPhase phase, DropSupportData data)
{
    return state.mDropSupport && state.mDropSupport(phase, &data);
}

} // namespace

bool UI_MultiColumnTree::UI_DoMouseEvent(ui::UI_Node* /*target*/, const ui::MouseEvent& event)
{
    const auto* widget = detail::TreeWidget::Of(*this);
    const auto point = widget ? widget->MapToRows(event.GetPosition()) : std::nullopt;
    if (!point || event.GetAction() != ui::PointerAction::Press)
        return false;

    const vyrcore::threads::UserInterfaceCall call;
    if (event.GetButton() == ui::MouseButton::Left) {
        detail::HandleLeftPress(*mState, event, *point);
        return true;
    }
    return event.GetButton() == ui::MouseButton::Right && mState->mRowContextMenu &&
           mState->mRowContextMenu(mState->GetRowAt(point->y), event.GetPosition(), *this);
}

bool UI_MultiColumnTree::UI_DoKeyboardEvent(ui::UI_Node* /*target*/, const ui::KeyboardEvent& event)
{
    return event.GetType() == ui::KeyboardEventType::KeyDown && HandleArrowKeysToSelectRow(event);
}

bool UI_MultiColumnTree::HandleArrowKeysToSelectRow(const ui::KeyboardEvent& event)
{
    return detail::HandleArrowKey(*mState, event.GetKeyboardCode(), event.GetModKey());
}

bool UI_MultiColumnTree::UI_WantsDragDropEvents() const
{
    return static_cast<bool>(mState->mDropSupport);
}

bool UI_MultiColumnTree::UI_HandleDragEnter(PointF point, const OS_ReceiveData& data, DropAction& action)
{
    return AskDropSupport(*mState, DropPhase::Enter, {point, data, action});
}

bool UI_MultiColumnTree::UI_HandleDragOver(PointF point, const OS_ReceiveData& data, DropAction& action)
{
    return AskDropSupport(*mState, DropPhase::Over, {point, data, action});
}

void UI_MultiColumnTree::UI_HandleDragLeave(const OS_ReceiveData& /*data*/)
{
    if (mState->mDropSupport)
        mState->mDropSupport(DropPhase::Leave, nullptr);
}

bool UI_MultiColumnTree::UI_HandleDrop(PointF point, const OS_ReceiveData& data, DropAction& action)
{
    return AskDropSupport(*mState, DropPhase::Drop, {point, data, action});
}

void UI_MultiColumnTree::SetRowDoubleClickedCallback(RowFunction callback)
{
    mState->mRowDoubleClicked = std::move(callback);
}

void UI_MultiColumnTree::SetSelectedRowsBeingDraggedCallback(RowsDraggedFunction callback)
{
    mState->mRowsBeingDragged = std::move(callback);
}

void UI_MultiColumnTree::SetRowContextMenuCallback(ContextMenuFunction callback)
{
    mState->mRowContextMenu = std::move(callback);
}

void UI_MultiColumnTree::SetDropSupportCallback(DropSupportFunction callback)
{
    mState->mDropSupport = std::move(callback);
}

} // namespace vyrui::controls
