#pragma once

#include <vyrcore/RefCounted.h>
#include <vyrcore/WeakPtr.h>
#include <vyrui/DragDrop.h>
#include <vyrui/Events.h>
#include <vyrui/Pintrix.h>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vyrui::detail {
class NodeAccess;
struct NodeExtras;
} // namespace vyrui::detail

namespace vyrui::ui {

class UI_Container;
class UI_Node;

using UI_NodePtr = boost::intrusive_ptr<UI_Node>;

enum class FocusReason { Window = 0, Keyboard = 1, Pointer = 2, Program = 3 };

enum class FocusScope { NodeOrDescendant, NodeItself };

/// `Enabling` and `Visibility` also reach every descendant of the node that changed.
enum class NodeChange { ToolTip = 1, Enabling = 2, Visibility = 3 };

/// What stays as it is when the parent's size changes: the distance to each bound edge, or to the centre.
struct LayoutBinding
{
    bool mLeft = false;
    bool mTop = false;
    bool mRight = false;
    bool mBottom = false;
    bool mHorizontalCenter = false;
    bool mVerticalCenter = false;
};

/// The width at which a tool tip's lines are broken.
inline constexpr int kToolTipWidth = 400;

/// Sees a node's mouse events before the node does; it sets `handled` to keep one from going further.
using CustomMouseEventFunction = std::function<void(UI_Node* node, const MouseEvent& event, bool& handled)>;

/// A rectangle of the user interface that draws and takes input. Make one with `vyrcore::utility::MakeRef`.
///
/// A node starts hidden, enabled and empty. It is plain state until it first has to be seen, and only then gets a
/// widget of the window system. Its parent owns it, and it is destroyed on the user-interface thread whoever drops
/// the last reference. It may be hidden, moved or dropped from within its own handlers and paints.
///
/// When the last reference goes, the node is closed, and with it every descendant: each is cut off from its timers,
/// weak pointers, the focus and its widget, a menu or dialog that one of them has open is dismissed, and then each
/// hears `UI_Closing`, ancestors first. A child added to a closed node is closed as it comes. The node is destroyed at
/// once, or, while a call into the user interface is under way (`vyrcore::threads::UserInterfaceCall`: events,
/// timers, posted calls, broadcasts, a host's commands), once the outermost one has returned; until then its code and
/// its descendants' may still be running, and say nothing more.
///
/// An event goes to the node under the pointer or with the keyboard focus (its target), then to each ancestor,
/// until one answers true.
class UI_Node : public virtual vyrcore::utility::RefCountedInterface
{
public:
    UI_Node();
    ~UI_Node() override;

    UI_Container* UI_GetParent() const { return mParent; }
    /// Whether the node or an ancestor has been closed. A closed node tells nobody anything: no message, no callback.
    bool UI_IsClosed() const { return mIsClosed; }
    /// Takes no reference, so a destructor may call it. Nothing happens without a parent.
    void UI_RemoveFromParent();
    /// Whether `node` is this one or lies below it.
    bool UI_Contains(const UI_Node* node) const;

    /// A name by which tests and assistive tools find the node.
    void UI_SetNodeID(UTF8String id);
    std::string_view UI_GetNodeID() const;

    // Geometry

    /// Places the node in its parent. When that changes its size, `UI_SizeChanged` is called at once.
    void UI_SetLocalRectF(const RectF& frame);
    /// The node's own rectangle, from 0, 0.
    RectF UI_GetLocalRectF() const { return {0, 0, mFrame.width, mFrame.height}; }
    /// Its place in its parent.
    const RectF& UI_GetFrameF() const { return mFrame; }
    void UI_SetLayoutBinding(const LayoutBinding& binding);
    /// Global coordinates are the screen's.
    PointF UI_LocalToGlobal(PointF point) const;
    PointF UI_GlobalToLocal(PointF point) const;

    virtual SizeF UI_GetRecommendedSize() const;
    virtual void UI_SizeChanged(const RectF& localRect);

    // State

    virtual void UI_Show(bool show);
    void UI_Hide(bool hide) { UI_Show(!hide); }
    /// These two tell the node's own flag.
    bool UI_IsShown() const { return mShown; }
    bool UI_IsHidden() const { return !mShown; }
    /// False when an ancestor is hidden, the host has hidden the place where the tree stands, or the node is closed.
    bool UI_AreAllParentsVisible() const;
    bool UI_IsViewVisible() const { return mShown && UI_AreAllParentsVisible(); }

    void UI_SetDisabled(bool disabled);
    /// A node is disabled also when an ancestor is.
    bool UI_IsDisabled() const;
    bool UI_IsEnabled() const { return !UI_IsDisabled(); }

    virtual void UI_NodeChanged(NodeChange change);

    /// Plain text.
    void UI_SetToolTip(UTF16String text, int width = kToolTipWidth);
    virtual UTF16String UI_GetToolTip() const;
    /// Whether this node's tool tip is shown in place of the child's.
    virtual bool UI_DisplaysToolTipForChild(const UI_Node* child) const;

    // Drawing

    /// Whether `UI_Draw` is called; it is by default.
    virtual bool UI_SupportsPintrix() const;
    /// Draws in the node's own coordinates, clipped to its rectangle. This implementation stands for the children:
    /// what an override draws after calling it lies over them.
    virtual void UI_Draw(pintrix::Pintrix* context);
    const pintrix::SupplierInterface* UI_GetDrawSupplier() const;

    void UI_Invalidate();
    void UI_Invalidate(const RectI& rect);
    /// Has the node drawn as soon as the current event is done with. Any number of calls cost one paint.
    void UI_UpdateNow() { UI_Invalidate(); }

    // Pointer

    /// By default, hands a mouse event to `UI_DoMouseEvent`.
    virtual bool UI_DoPointerEvent(UI_Node* target, const PointerEvent& event);
    virtual bool UI_DoMouseEvent(UI_Node* target, const MouseEvent& event);
    /// Asked at each move. A node that answers true has chosen the cursor; when none does, it is the default one.
    virtual bool UI_DoCursor(UI_Node* target, PointF point, Modifiers modifiers);
    /// The functions run in the order in which they were added.
    void UI_AddCustomMouseEventFunction(CustomMouseEventFunction function);
    /// Whether the pointer is over the node or a descendant.
    bool UI_IsMouseOver() const;

    // Keyboard

    /// Whether Tab stops at the node, and a click focuses it; false by default.
    void SetWantsKeyboardFocus(bool wants);
    virtual bool UI_WantsKeyboardFocus() const;
    /// False leaves the focus where it is when the node is clicked.
    void SetChangeFocusOnClick(bool change);
    /// Works for any enabled node, also before it can be seen. When a node with the focus is hidden or removed,
    /// the focus passes to the nearest ancestor that wants it.
    void UI_GainKeyboardFocus(FocusReason reason);
    /// Neither an open menu nor a switch to another program changes the answer.
    bool UI_HasKeyboardFocus(FocusScope scope = FocusScope::NodeOrDescendant) const;
    /// Called on the node that lost the focus, the one that gained it, and their ancestors.
    virtual void UI_FocusChanged(FocusReason reason);

    /// Called on keyboard-event filter nodes (see `UI_NodeManager`) before the target sees the event.
    virtual bool UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event);
    virtual bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event);

    // Timers

    /// Calls `UI_DoTimerNotify` at that interval until it is removed or the node goes. The same id starts afresh.
    void UI_InstallTimer(float seconds, int timerID);
    /// False when there was none.
    bool UI_RemoveTimer(int timerID);
    virtual bool UI_DoTimerNotify(int timerID);

    /// See `WeakNodePtr` for one that keeps the node's class.
    vyrcore::utility::WeakPtr<UI_Node> UI_GetWeakPtr() const;

protected:
    /// For the toolkit's controls: makes the node's widget from its state. See `Widgets.h` in the toolkit's sources.
    virtual QWidget* CreateWidget(QWidget* parent);
    /// For the toolkit's controls: the last chance to read state back from the widget.
    virtual void WidgetWillGo();
    /// Called once, when the node or an ancestor has been closed: the time to stop telling anyone anything. It may let
    /// go of the functions that it was given, but call none: one of them may be what closed it.
    virtual void UI_Closing();
    /// For the toolkit's controls: the widget in which the children's widgets lie; by default the node's own.
    virtual QWidget* GetWidgetForChildren() const;
    /// Null until the node first has to be seen, and again after it has left its parent.
    QWidget* GetWidget() const { return mWidget; }

    void Destroy() const final;

private:
    friend class UI_Container;
    friend class detail::NodeAccess;

    detail::NodeExtras& GetExtras() const;

    UI_Container* mParent = nullptr;
    QWidget* mWidget = nullptr;
    mutable std::unique_ptr<detail::NodeExtras> mExtras;
    RectF mFrame;
    bool mShown = false;
    bool mDisabled = false;
    bool mWantsFocus = false;
    bool mFocusOnClick = true;
    bool mIsContainer = false;
    bool mIsClosed = false;
    bool mIsGoing = false; ///< Its destruction is on its way.
};

/// A node with children, the later ones in front.
class UI_Container : public UI_Node
{
public:
    UI_Container();
    ~UI_Container() override;

    /// A child that has another parent leaves it.
    void ChildPushBack(UI_NodePtr child);
    /// Nothing happens when it is not a child.
    void ChildRequestRemove(UI_Node* child);
    void DeleteChildren();
    const std::vector<UI_NodePtr>& GetChildren() const { return mChildren; }

private:
    std::vector<UI_NodePtr> mChildren;
};

/// The base of views: a container that can be a drop target.
class UI_SubView : public UI_Container, public UI_DragDropHandler
{};

/// The node that has the keyboard focus itself; null when none has.
UI_Node* UI_GetKeyboardFocusLeafNode();

/// Runs a call of the host's code, such as its callback or its player: at once, or, while the widget that the host
/// made with `CreateHostWidget` is in one of its own handlers (its resize, show, hide or destruction), as soon as that
/// has returned. The host may delete that widget, or another in its layout, from the call, and Qt would go on using
/// it. The call may run later, then, than what the node did after asking for it.
void UI_CallHost(std::function<void()> call);
/// The same for a call that `caller` makes: nothing is called once `caller` has closed.
void UI_CallHost(const UI_Node& caller, std::function<void()> call);

/// Points at a node without keeping it alive. It is made and followed on the user-interface thread (a constructor
/// may make one), and may be copied and destroyed on any.
template <class T>
class WeakNodePtr
{
public:
    WeakNodePtr() = default;
    explicit WeakNodePtr(T* node)
        : mAnchor(node ? node->UI_GetWeakPtr() : vyrcore::utility::WeakPtr<UI_Node>())
        , mNode(node)
    {}

    /// Null once the node has been closed.
    T* Get() const { return mAnchor.Get() ? mNode : nullptr; }

private:
    vyrcore::utility::WeakPtr<UI_Node> mAnchor;
    T* mNode = nullptr;
};

} // namespace vyrui::ui
