#include <vyrui/Embedding.h>

#include "Conversions.h"
#include "InputRouters.h"
#include "KeyboardFocus.h"
#include "NodeAccess.h"
#include "ThemeStyle.h"
#include "TimerQueue.h"
#include "ToolTip.h"
#include "Widgets.h"

#include <vyrcore/Error.h>
#include <vyrcore/Time.h>

#include <QApplication>
#include <QTimer>
#include <QtEvents>

namespace vyrui {
namespace {

using namespace detail;
using namespace std::chrono_literals;
using vyrcore::utility::HighPrecisionTime;
namespace MainThreadQueue = vyrcore::threads::MainThreadQueue;

// Half a frame, so that a flood of results leaves room for input and painting.
constexpr auto kTimeSlice = 8ms;

bool IsMouseEvent(const QEvent& event)
{
    const QEvent::Type type = event.type();
    return type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

/// Accepts an event that a node took, so that Qt passes it no further.
bool AcceptIf(bool taken, QEvent& event)
{
    if (taken)
        event.accept();
    return taken;
}

void FollowAdoptedWidget(const QWidget& widget)
{
    ui::UI_Node* node = FindNode(&widget);
    if (node && GetWidget(*node) == &widget && NodeAccess::IsAdopted(*node))
        node->UI_SetLocalRectF(FromQt(QRectF(widget.geometry())));
}

bool OnToolTip(const QWidget& widget, const QHelpEvent& event)
{
    // Only the node under the pointer is asked, and a widget's own tool tip comes first.
    const ui::UI_Node* node = widget.childAt(event.pos()) || !widget.toolTip().isEmpty() ? nullptr : FindNode(&widget);
    return node && ShowToolTip(*node, event.globalPos());
}

bool Route(QWidget& widget, QEvent& event)
{
    if (IsMouseEvent(event))
        return AcceptIf(PointerRouter::Get().OnMouseEvent(widget, static_cast<QMouseEvent&>(event)), event);

    switch (event.type()) {
    case QEvent::Wheel:
        return AcceptIf(PointerRouter::Get().OnWheelEvent(widget, static_cast<QWheelEvent&>(event)), event);
    case QEvent::NativeGesture:
        return AcceptIf(PointerRouter::Get().OnGestureEvent(widget, static_cast<QNativeGestureEvent&>(event)), event);
    case QEvent::Leave:
        PointerRouter::Get().OnLeave(widget);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return AcceptIf(KeyboardRouter::Get().OnKeyEvent(widget, static_cast<QKeyEvent&>(event)), event);
    case QEvent::FocusIn:
        KeyboardFocus::Get().OnFocusIn(widget, static_cast<QFocusEvent&>(event).reason());
        return false;
    case QEvent::ToolTip:
        return AcceptIf(OnToolTip(widget, static_cast<QHelpEvent&>(event)), event);
    case QEvent::DragEnter:
        return DropRouter::Get().OnEnter(widget, static_cast<QDropEvent&>(event));
    case QEvent::DragMove:
    case QEvent::Drop:
        return DropRouter::Get().OnMoveOrDrop(widget, static_cast<QDropEvent&>(event));
    case QEvent::DragLeave:
        return AcceptIf(DropRouter::Get().OnLeave(widget), event);
    case QEvent::Move:
    case QEvent::Resize:
        FollowAdoptedWidget(widget);
        return false;
    case QEvent::WindowBlocked:
        // A modal dialog has opened, perhaps one of the host's own; the release will go there.
        PrepareForModalLoop();
        return false;
    default:
        return false;
    }
}

/// Joins the application's event loop to the routers, the timers and the posted calls. The application owns it.
class EventLoopBridge final : public QObject
{
public:
    explicit EventLoopBridge(QApplication& application)
        : QObject(&application)
    {
        application.installEventFilter(this);

        mTimer.setSingleShot(true);
        mTimer.setTimerType(Qt::PreciseTimer);
        connect(&mTimer, &QTimer::timeout, [] { TimerQueue::Get().RunDue(); });
        TimerQueue::Get().SetRescheduleFunction([this] { ScheduleTimer(); });

        // The queue asks again whenever a slice leaves calls waiting.
        MainThreadQueue::SetWakeUp([this] {
            QMetaObject::invokeMethod(
                this, [] { MainThreadQueue::Drain(kTimeSlice); }, Qt::QueuedConnection);
        });
    }

    ~EventLoopBridge() override
    {
        MainThreadQueue::SetWakeUp({});
        TimerQueue::Get().SetRescheduleFunction({});
    }

private:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Whatever a node does with the event, a host may close the panel meanwhile: the nodes and their widgets
        // stay until Qt has done with the event, and so do those of a menu, a dialog or a drag that it starts.
        const vyrcore::threads::UserInterfaceCall call;
        try {
            if (receiver->isWidgetType())
                return Route(*static_cast<QWidget*>(receiver), *event);
            return receiver->isWindowType() && IsMouseEvent(*event) &&
                   PointerRouter::Get().OnWindowMouseEvent(static_cast<QMouseEvent&>(*event));
        } catch (...) {
            LogCurrentException();
            return AcceptIf(true, *event);
        }
    }

    void ScheduleTimer()
    {
        const auto due = TimerQueue::Get().GetNextDue();
        if (!due || HighPrecisionTime::IsFrozen()) {
            mTimer.stop();
            return;
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - HighPrecisionTime::GetTickCount());
        mTimer.start(std::max(wait, 0ms));
    }

    QTimer mTimer;
};

/// How deep the handlers of host widgets go. User-interface thread only.
int sHostHandlerDepth = 0;

/// Marks a handler of the host widget: what the nodes do in it reaches the host only once it has returned, since the
/// host may delete the widget, or another in its layout, in the middle of Qt's handling of the event.
class HostHandler
{
public:
    HostHandler() { ++sHostHandlerDepth; }
    HostHandler(const HostHandler&) = delete;
    HostHandler& operator=(const HostHandler&) = delete;
    ~HostHandler() { --sHostHandlerDepth; }
};

class HostWidget final : public QWidget
{
public:
    HostWidget(ui::UI_NodePtr root, QWidget* parent)
        : QWidget(parent)
        , mRoot(std::move(root))
    {
        setAutoFillBackground(true);
        // The right button is the nodes'; the host's window must not open a menu of its own as well.
        setContextMenuPolicy(Qt::PreventContextMenu);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        NodeAccess::GetExtras(*mRoot).mHost = this;
        mRoot->UI_Show(true);
        NodeAccess::SyncWidget(*mRoot);
    }

    ~HostWidget() override
    {
        const HostHandler handler;
        // A capture would keep its node alive, with nothing left to end it. The press is abandoned, not finished: the
        // host may be destroying the window that holds this widget, and must hear nothing of the panel from here on.
        if (const auto capture = PointerRouter::Get().GetCapture(); capture && mRoot->UI_Contains(capture->GetNode()))
            CallHandler([] { PointerRouter::Get().EndCapture(ui::CaptureEnd::Abandoned); });
        KeyboardFocus::Get().TakeFrom(*mRoot);
        NodeAccess::GetExtras(*mRoot).mHost = nullptr;
        NodeAccess::GetExtras(*mRoot).mHostIsHidden = false;
        ReleaseWidget(*mRoot);
        // The host may delete this widget in the middle of an event of one of the nodes' widgets, which Qt goes on
        // handling afterwards: as children of this one they would go at once, so they go as released widgets do.
        for (QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            widget->setParent(nullptr);
            DeleteOnceCallsReturn(*widget);
        }
        // Here, so that a root that closes now tells its host of nothing while the host is deleting this widget.
        mRoot.reset();
    }

private:
    // The nodes follow at once, so that no frame shows them at the old size, and a hidden panel stops its players.
    void resizeEvent(QResizeEvent*) override
    {
        CallHandler([this] {
            const HostHandler handler;
            mRoot->UI_SetLocalRectF(FromQt(QRectF(rect())));
        });
    }

    void showEvent(QShowEvent*) override
    {
        CallHandler([this] {
            const HostHandler handler;
            SetHidden(false);
            KeyboardFocus::Get().SyncWidget();
        });
    }

    void hideEvent(QHideEvent*) override
    {
        CallHandler([this] {
            const HostHandler handler;
            SetHidden(true);
        });
    }

    void SetHidden(bool hidden)
    {
        if (std::exchange(NodeAccess::GetExtras(*mRoot).mHostIsHidden, hidden) != hidden)
            NodeAccess::NotifyTree(*mRoot, ui::NodeChange::Visibility);
    }

    ui::UI_NodePtr mRoot;
};

} // namespace

void StartToolkit()
{
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    VYR_REQUIRE(application != nullptr);

    static QPointer<EventLoopBridge> bridge;
    if (bridge)
        return;
    ApplyTheme();
    bridge = new EventLoopBridge(*application);
}

QWidget* CreateHostWidget(ui::UI_NodePtr root, QWidget* parent)
{
    VYR_REQUIRE(root && !root->UI_GetParent() && !GetWidget(*root));
    return new HostWidget(std::move(root), parent);
}

QString ToDisplayText(UTF16View text)
{
    return ToSingleLine(text);
}

namespace ui {

void UI_CallHost(std::function<void()> call)
{
    if (sHostHandlerDepth == 0)
        call();
    else
        vyrcore::threads::AsyncCallFromMainThread(std::move(call));
}

void UI_CallHost(const UI_Node& caller, std::function<void()> call)
{
    if (caller.UI_IsClosed())
        return;
    if (sHostHandlerDepth == 0) {
        call();
        return;
    }
    vyrcore::threads::AsyncCallFromMainThread([weak = caller.UI_GetWeakPtr(), call = std::move(call)] {
        if (weak.Get())
            call();
    });
}

} // namespace ui
} // namespace vyrui
