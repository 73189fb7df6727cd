#pragma once

#include <KRB/Types.h>
#include <vyrui/NodeManager.h>

namespace vyrmediabrowser {

/// The base of the grid views. It turns the toolkit's events into plain operations with empty defaults, and keeps
/// the state of the pointer. Points are whole pixels of the view.
class IconViewBase : public vyrui::ui::UI_SubView
{
public:
    using Modifiers = vyrui::ui::Modifiers;
    using DropAction = vyrui::datatransfer::DropAction;
    using OS_ReceiveData = vyrui::datatransfer::OS_ReceiveData;

    ~IconViewBase() override;

    /// While the mouse is captured, moves with the left button held are delivered also outside the view.
    void CaptureMouse() { mMouseCaptured = true; }
    void ReleaseMouse() { mMouseCaptured = false; }
    bool IsMouseCaptured() const { return mMouseCaptured; }

    bool IsLeftButtonDown() const { return mLeftButtonDown; }
    bool IsRightButtonDown() const { return mRightButtonDown; }
    const KRB::ParamPoint& GetMouseDownPoint() const { return mMouseDownPoint; }
    const KRB::ParamPoint& GetMouseUpPoint() const { return mMouseUpPoint; }
    const KRB::ParamPoint& GetMouseMovePoint() const { return mMouseMovePoint; }
    /// Null except while `MouseMoved` runs.
    const vyrui::ui::OS_Event* GetOSEvent() const { return mOSEvent; }

    void WantDragDropEvents(bool wants) { mWantsDragDropEvents = wants; }
    /// Call it after running a drag from `MouseMoved`, once the mouse has been released: the drag swallowed the
    /// release of the button.
    void FinishDragAndDrop();

    /// `TimerNotify` is called at that interval until the timer is removed.
    void SetTimer(int timerID, unsigned milliseconds);
    bool RemoveTimer(int timerID);

    void SetLayoutFlags(bool left, bool top, bool right, bool bottom, bool horizontalCenter, bool verticalCenter);

    virtual void SetFocus();
    virtual void KillFocus();
    /// These draw under and over the children.
    virtual void Paint(vyrui::pintrix::Pintrix* context);
    virtual void AfterPaint(vyrui::pintrix::Pintrix* context);

    virtual void LeftButtonDown(KRB::ParamPoint point, Modifiers modifiers);
    /// Follows every `LeftButtonDown`, also when a drag, a menu or a dialog takes the pointer away.
    virtual void LeftButtonUp(KRB::ParamPoint point, Modifiers modifiers);
    virtual void LeftButtonDoubleClick(KRB::ParamPoint point, Modifiers modifiers);
    virtual void RightButtonDown(KRB::ParamPoint point, Modifiers modifiers);
    virtual void RightButtonUp(KRB::ParamPoint point, Modifiers modifiers);
    virtual void RightButtonDoubleClick(KRB::ParamPoint point, Modifiers modifiers);
    virtual bool SetCursor(KRB::ParamPoint point, Modifiers modifiers);
    virtual void MouseMoved(KRB::ParamPoint point, Modifiers modifiers);
    virtual void MouseLeave();
    virtual bool MouseWheel(KRB::ParamPoint point, Modifiers modifiers, int delta, vyrui::ui::WheelAxis axis,
                            bool inverted);
    virtual bool MagnifyGesture(float amount, Modifiers modifiers);
    virtual bool RotateGesture(float degrees, Modifiers modifiers);
    virtual bool ScrollGesture(KRB::ParamPoint point, KRB::ParamPoint amount);

    virtual bool KeyDown(char16_t character, std::uint16_t osCode, bool repeat);
    virtual bool KeyUp(char16_t character, std::uint16_t osCode, bool repeat);
    virtual bool CharTyped(char16_t character, bool repeat);

    /// When it is empty, the node's own tool tip is shown.
    virtual KRB::UTF16String GetToolTipText() const;
    virtual bool TimerNotify(int timerID);

    virtual DropAction DragEnter(const OS_ReceiveData& data, Modifiers modifiers, KRB::ParamPoint point);
    virtual DropAction DragOver(const OS_ReceiveData& data, Modifiers modifiers, KRB::ParamPoint point);
    virtual void DragLeave(const OS_ReceiveData& data);
    virtual bool Drop(const OS_ReceiveData& data, DropAction action, KRB::ParamPoint point);

    virtual bool WantsKeyboardFocus() const;
    virtual void VisibilityChanged(vyrui::ui::NodeChange change);
    virtual bool DisplaysToolTipForChild(const UI_Node* child) const;

    bool UI_SupportsPintrix() const override { return true; }
    void UI_Draw(vyrui::pintrix::Pintrix* context) override;
    bool UI_DoPointerEvent(UI_Node* target, const vyrui::ui::PointerEvent& event) override;
    bool UI_DoCursor(UI_Node* target, vyrui::PointF point, Modifiers modifiers) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return WantsKeyboardFocus(); }
    bool UI_DoTimerNotify(int timerID) override { return TimerNotify(timerID); }
    KRB::UTF16String UI_GetToolTip() const override;
    void UI_NodeChanged(vyrui::ui::NodeChange change) override;
    void UI_FocusChanged(vyrui::ui::FocusReason reason) override;
    bool UI_DisplaysToolTipForChild(const UI_Node* child) const override { return DisplaysToolTipForChild(child); }

    bool UI_WantsDragDropEvents() const override { return mWantsDragDropEvents; }
    bool UI_HandleDragEnter(vyrui::PointF point, const OS_ReceiveData& data, DropAction& action) override;
    bool UI_HandleDragOver(vyrui::PointF point, const OS_ReceiveData& data, DropAction& action) override;
    void UI_HandleDragLeave(const OS_ReceiveData& data) override { DragLeave(data); }
    bool UI_HandleDrop(vyrui::PointF point, const OS_ReceiveData& data, DropAction& action) override;

protected:
    IconViewBase() = default;

private:
    friend class SubViewMouseCaptureImpl;

    bool DispatchPress(const vyrui::ui::MouseEvent& event);
    bool DispatchRelease(const vyrui::ui::MouseEvent& event);
    void DispatchMove(const vyrui::ui::PointerEvent& event);
    bool DispatchGesture(const vyrui::ui::GestureEvent& event);

    bool mMouseCaptured = false;
    bool mWantsDragDropEvents = false;
    const vyrui::ui::OS_Event* mOSEvent = nullptr;
    bool mLeftButtonDown = false;
    bool mRightButtonDown = false;
    KRB::ParamPoint mMouseDownPoint;
    KRB::ParamPoint mMouseUpPoint;
    KRB::ParamPoint mMouseMovePoint;
};

} // namespace vyrmediabrowser
