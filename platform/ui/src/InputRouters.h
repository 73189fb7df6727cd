#pragma once

#include <vyrui/NodeManager.h>

#include <QPointer>
#include <QWidget>

class QDropEvent;
class QInputEvent;
class QSinglePointEvent;

/// The routers see each of Qt's input events before its receiver does, and offer it to nodes. An answer of true
/// means that a node took it.
namespace vyrui::detail {

/// Follows one event as Qt passes it from the widget that ignored it to that widget's parent, and so on,
/// so that each node on the way is asked once.
class EventRoute
{
public:
    /// The node to ask now that the event has reached `receiver`; null when there is none.
    ui::UI_Node* Advance(const QWidget& receiver, const QInputEvent& event);
    /// The node that the event reached first; null if that has gone.
    ui::UI_Node* GetTarget() const { return mTarget.Get(); }

private:
    ui::WeakNodePtr<ui::UI_Node> mTarget;
    QPointer<const QWidget> mLastReceiver;
    const ui::UI_Node* mLastAsked = nullptr;
    quint64 mTimestamp = 0;
};

/// The mouse and the touch pad: routing, click counting, the input capture and the cursor.
class PointerRouter
{
public:
    static PointerRouter& Get();

    /// Events are captured as they reach the window, where it doesn't matter what became of the pressed widget.
    bool OnWindowMouseEvent(const QMouseEvent& event);
    bool OnMouseEvent(QWidget& receiver, const QMouseEvent& event);
    bool OnWheelEvent(const QWidget& receiver, const QWheelEvent& event);
    bool OnGestureEvent(const QWidget& receiver, const QSinglePointEvent& event);
    void OnLeave(QWidget& receiver);

    const boost::intrusive_ptr<ui::InputCapture>& GetCapture() const { return mCapture; }
    void BeginCapture(boost::intrusive_ptr<ui::InputCapture> capture);
    void EndCapture(ui::CaptureEnd how);

    ui::Cursor GetCursor() const { return mCursor; }
    void SetCursor(ui::Cursor cursor);

private:
    ui::MouseEvent ToMouseEvent(const QMouseEvent& event, const ui::UI_Node& node) const;
    void CountClick(const QMouseEvent& press);
    ui::WheelTurn CountNotches(const QWheelEvent& event);
    void ChooseCursor(ui::UI_Node& target, const QMouseEvent& move);
    void ApplyCursor();
    bool Offer(ui::UI_Node& node, ui::UI_Node* target, const ui::PointerEvent& event);

    EventRoute mRoute;
    boost::intrusive_ptr<ui::InputCapture> mCapture;
    /// The buttons whose release the nodes are still to get.
    Qt::MouseButtons mHeldButtons;

    int mClickCount = 0;
    Qt::MouseButton mClickButton = Qt::NoButton;
    QPointF mClickPosition;
    quint64 mClickTimestamp = 0;

    ui::WheelTurn mWheelTurn;
    int mUnusedWheelAngle = 0;

    ui::Cursor mCursor = ui::Cursor::Default;
    QPointer<QWidget> mWidgetUnderPointer;
    QPointer<QWidget> mWidgetWithCursor;
};

/// Keys go to the input capture, or else to the filter nodes, the focused node and its ancestors.
class KeyboardRouter
{
public:
    static KeyboardRouter& Get();

    bool OnKeyEvent(const QWidget& receiver, const QKeyEvent& event);

    void AddFilter(ui::UI_Node& node);
    void RemoveFilter(const ui::UI_Node* node);

private:
    bool OfferToFilters(ui::UI_Node& target, const ui::KeyboardEvent& event) const;

    EventRoute mRoute;
    std::vector<ui::WeakNodePtr<ui::UI_Node>> mFilters;
};

/// A drag belongs to the nearest view under the pointer that wants drags.
class DropRouter
{
public:
    static DropRouter& Get();

    bool OnEnter(const QWidget& receiver, QDropEvent& event);
    bool OnMoveOrDrop(const QWidget& receiver, QDropEvent& event);
    bool OnLeave(const QWidget& receiver);
    /// The node's widget is going, and with it the leave that would have ended the drag for it; a target that has
    /// gone already counts too. What the router holds for the drag goes, since it may hold the target's owner.
    void OnWidgetGone(const ui::UI_Node& node);

private:
    ui::UI_SubView* GetTarget(const QWidget& receiver) const;

    ui::WeakNodePtr<ui::UI_SubView> mTarget;
    /// Read once, as the drag enters: it may name a great many files.
    std::shared_ptr<const datatransfer::OS_ReceiveData> mData;
};

} // namespace vyrui::detail
