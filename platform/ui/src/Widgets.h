#pragma once

#include <vyrcore/MainThread.h>
#include <vyrui/Node.h>

#include <QPointer>
#include <QWidget>

#include <vector>

/// How a control puts a Qt widget behind its node.
///
/// The node holds the state; the widget is a view of it that may come late and go early. A control makes and connects
/// its widget in `NewWidget` and gives it the state in `UpdateWidget`; each of its setters stores the value and
/// ends with `StateChanged`:
///
///     QWidget* UI_Checkbox::NewWidget(QWidget* parent)
///     {
///         auto* box = new QCheckBox(parent);
///         Connect(box, &QCheckBox::clicked, this, [this](bool checked) { ... });
///         return box;
///     }
///
/// The toolkit then places, shows, enables, names and focuses the widget (through its focus proxy, if it has one),
/// shows the node's tool tip over it, and deletes it. Input to the widget or to any widget inside it is offered to the
/// node first (`UI_DoPointerEvent`, `UI_DoKeyboardEvent`), then to the widget; what the widget ignores goes on to
/// the parent node. `UI_Draw` is not called for a control: one that draws calls it itself, with a `PainterPintrix`.
///
/// A widget outlives its node until the event loop next turns, hidden and with its signals blocked. A widget class
/// that calls back into its node therefore holds it by a `WeakNodePtr`.
namespace vyrui::detail {

/// Null while the node has none.
QWidget* GetWidget(const ui::UI_Node& node);

/// The node whose widget this is or lies in, within the same window; null when there is none.
ui::UI_Node* FindNode(const QWidget* widget);

/// Makes a widget that Qt owns and lays out (the header of a view, a dialog's window) stand for the node. Input is
/// routed as for any other, the node's rectangle follows the widget's, and its children get their widgets in it;
/// but the toolkit doesn't place, show or delete it. A node that had adopted it before gives it up.
void AdoptWidget(ui::UI_Node& node, QWidget& widget);

/// Takes the widgets from the node and its descendants. They get new ones when they are next shown or added.
void ReleaseWidget(ui::UI_Node& node);

/// Deletes the widget once the outermost call into the user interface has returned, as a node is, and even then only
/// when the event loop next turns: Qt goes on using the receiver of an event after the routers have seen it, and a
/// menu, a dialog or a drag that the event has started turns the event loop in the middle of it.
void DeleteOnceCallsReturn(QWidget& widget);

/// Logs the exception that is being handled. None may pass through Qt: catch them wherever Qt calls a node.
void LogCurrentException();

/// Runs `function` as a call into the user interface, and logs what it throws. A handler may tell its owner something
/// on which the owner drops the whole tree that the node is in; the tree goes once the outermost call has returned.
template <class Function>
void CallHandler(Function&& function)
{
    const vyrcore::threads::UserInterfaceCall call;
    try {
        function();
    } catch (...) {
        LogCurrentException();
    }
}

/// Connects a signal to a handler that runs through `CallHandler`, and only while the node exists.
/// The handler takes all of the signal's arguments, or none.
template <class Sender, class Base, class... Arguments, class Handler>
void Connect(Sender* sender, void (Base::*signal)(Arguments...), ui::UI_Node* node, Handler handler)
{
    QObject::connect(sender, signal, sender, [weak = node->UI_GetWeakPtr(), handler](Arguments... arguments) {
        if (weak.Get()) {
            CallHandler([&] {
                if constexpr (std::is_invocable_v<Handler, Arguments...>)
                    handler(arguments...);
                else
                    handler();
            });
        }
    });
}

/// Call it before running a menu, a dialog or a drag: it cancels any input capture and forgets the held buttons.
void PrepareForModalLoop();

/// Marks the modal loop of a menu or a dialog that `node` runs, for as long as it lasts. When the node or an ancestor
/// closes meanwhile, the window is closed, as the user would dismiss it. Loops nest, and end in the reverse order.
class ModalLoop
{
public:
    ModalLoop(const ui::UI_Node& node, QWidget& window);
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;
    ~ModalLoop();
};

/// Closes the windows of the modal loops whose nodes have closed.
void DismissModalLoopsOfClosedNodes();

} // namespace vyrui::detail
