/*
 * Implements the default behaviour of a node in the tree and keeps its widget, its children and
 * the keyboard focus in step with its state. Setters typically store the value, bring the widget
 * in line through SyncWidget, and then tell the node or its whole subtree. Destruction has two
 * stages: Destroy closes the subtree while the objects are still whole, and deletes the node only
 * once running calls have returned. State that few nodes need is kept in NodeExtras, which is made
 * on first use.
 */
#include <vyrui/Node.h>

#include "Conversions.h"
#include "ImageSource.h"
#include "KeyboardFocus.h"
#include "NodeAccess.h"
#include "NodeWidget.h"
#include "PainterPintrix.h"
#include "ToolTip.h"
#include "Widgets.h"

#include <vyrcore/Error.h>

#include <algorithm>

namespace vyrui::ui {
namespace {

using detail::KeyboardFocus;
using detail::NodeAccess;

/// Moves or stretches one axis of a child whose parent has grown by `growth`.
void FollowParent(float& start, float& length, float growth, bool toStart, bool toEnd, bool toCenter)
{
    // A child bound to both edges stretches, one bound to the far edge moves along, and a centred
    // one moves half way; otherwise it stays. With a growth of 20, a child at 10 with length 50
    // gets length 70, start 30 or start 20. Centring counts only when neither edge is bound.
    if (toStart && toEnd)
        length += growth;
    else if (toEnd)
        start += growth;
    else if (toCenter && !toStart)
        start += growth / 2;
}

void ApplyLayoutBindings(const UI_Node& parent, SizeF growth)
{
    // By index, because a child's `UI_SizeChanged` may add or remove others.
    for (std::size_t i = 0; i < NodeAccess::GetChildren(parent).size(); ++i) {
        UI_Node& child = *NodeAccess::GetChildren(parent)[i];
        const auto* extras = NodeAccess::FindExtras(child);
        if (!extras || !extras->mBinding)
            continue;
        const LayoutBinding& bound = *extras->mBinding;
        RectF frame = child.UI_GetFrameF();
        FollowParent(frame.x, frame.width, growth.width, bound.mLeft, bound.mRight, bound.mHorizontalCenter);
        FollowParent(frame.y, frame.height, growth.height, bound.mTop, bound.mBottom, bound.mVerticalCenter);
        child.UI_SetLocalRectF(frame);
    }
}

} // namespace

UI_Node::UI_Node() = default;

UI_Node::~UI_Node()
{
    // Does nothing for a node that came through Destroy, which has closed it already.
    NodeAccess::Retire(*this);
}

void UI_Node::Destroy() const
{
    if (!vyrcore::threads::IsMainThread()) {
        // A reference for the way, so that the node is whole and countable until it has arrived.
        AddRef();
        // This Release leads back to Destroy on the main thread, unless somebody else holds the
        // node by then.
        vyrcore::threads::AsyncCallFromMainThread([this] { Release(); });
        return;
    }
    // A node that is held and let go again, as it may be while it closes, is on its way already.
    auto& node = const_cast<UI_Node&>(*this);
    if (std::exchange(node.mIsGoing, true))
        return;
    // Closed here and not in the destructor, where a virtual call such as UI_Closing would no
    // longer reach the derived class.
    NodeAccess::Close(node);
    vyrcore::threads::DestroyOnceCallsReturn([&node] { delete &node; });
}

void UI_Node::UI_Closing() {}

detail::NodeExtras& UI_Node::GetExtras() const
{
    if (!mExtras)
        mExtras = std::make_unique<detail::NodeExtras>();
    return *mExtras;
}

vyrcore::utility::WeakPtr<UI_Node> UI_Node::UI_GetWeakPtr() const
{
    // A closed node hands out only empty pointers; otherwise a late request would make the factory
    // anew after Close has reset it.
    if (mIsClosed)
        return {};
    auto& factory = GetExtras().mWeakPointers;
    if (!factory)
        factory.emplace(const_cast<UI_Node*>(this));
    return factory->GetWeakPtr();
}

void UI_Node::UI_RemoveFromParent()
{
    if (mParent)
        mParent->ChildRequestRemove(this);
}

bool UI_Node::UI_Contains(const UI_Node* node) const
{
    // A node contains itself, and no node contains null, so the answer is also right when nobody
    // has the focus.
    while (node && node != this)
        node = node->mParent;
    return node != nullptr;
}

void UI_Node::UI_SetNodeID(UTF8String id)
{
    GetExtras().mID = std::move(id);
    NodeAccess::SyncWidget(*this);
}

std::string_view UI_Node::UI_GetNodeID() const
{
    // The view points into the extras, so it must not be kept beyond the next UI_SetNodeID or the
    // life of the node.
    return mExtras ? std::string_view(mExtras->mID) : std::string_view();
}

void UI_Node::UI_SetLocalRectF(const RectF& frame)
{
    // Negative sizes become zero before anything is compared. A width of 30 that is set to -5 is
    // stored as 0, and the children see a growth of -30, not -35.
    const RectF placed{frame.x, frame.y, std::max(0.0f, frame.width), std::max(0.0f, frame.height)};
    if (placed == mFrame)
        return;
    const vyrcore::threads::UserInterfaceCall call;
    const SizeF growth{placed.width - mFrame.width, placed.height - mFrame.height};
    mFrame = placed;
    NodeAccess::SyncWidget(*this);
    if (growth != SizeF()) {
        // Bound children are placed before the node hears of its new size, so an override of
        // UI_SizeChanged finds them in position and may still adjust them. A mere move skips this,
        // since the children's frames are relative to this node.
        ApplyLayoutBindings(*this, growth);
        UI_SizeChanged(UI_GetLocalRectF());
    }
}

void UI_Node::UI_SetLayoutBinding(const LayoutBinding& binding)
{
    GetExtras().mBinding = binding;
}

PointF UI_Node::UI_LocalToGlobal(PointF point) const
{
    // The nearest widget on the way up does the mapping. Until one is found, frame offsets add up:
    // (5, 5) in a frame at (10, 20) is (15, 25) in the parent. With no widget at all, the result
    // is relative to whatever holds the root.
    if (mWidget)
        return detail::FromQt(mWidget->mapToGlobal(detail::ToQt(point)));
    const PointF inParent{point.x + mFrame.x, point.y + mFrame.y};
    return mParent ? mParent->UI_LocalToGlobal(inParent) : inParent;
}

PointF UI_Node::UI_GlobalToLocal(PointF point) const
{
    // The way up only shifts points as long as no widget scales or turns them, so subtracting the
    // origin undoes it. With the origin at (100, 40), the global point (130, 50) is (30, 10) here.
    const PointF origin = UI_LocalToGlobal({});
    return {point.x - origin.x, point.y - origin.y};
}

SizeF UI_Node::UI_GetRecommendedSize() const
{
    return {mFrame.width, mFrame.height};
}

void UI_Node::UI_SizeChanged(const RectF&) {}

void UI_Node::UI_Show(bool show)
{
    if (show == mShown)
        return;
    const vyrcore::threads::UserInterfaceCall call;
    mShown = show;
    // Taken before the widget is hidden, so that an ancestor that wants the focus gets it, and not
    // the widget that Qt would pick. The subtree is told last, when focus and widget agree with
    // the new state.
    if (!show)
        KeyboardFocus::Get().TakeFrom(*this);
    NodeAccess::SyncWidget(*this);
    NodeAccess::NotifyTree(*this, NodeChange::Visibility);
}

bool UI_Node::UI_AreAllParentsVisible() const
{
    if (mIsClosed)
        return false;
    // A root has no parent to ask, so the host decides, and counts as visible unless it is marked
    // hidden.
    return mParent ? mParent->UI_IsViewVisible() : !(mExtras && mExtras->mHostIsHidden);
}

void UI_Node::UI_SetDisabled(bool disabled)
{
    if (disabled == mDisabled)
        return;
    const vyrcore::threads::UserInterfaceCall call;
    mDisabled = disabled;
    // Qt moves the focus on to the next control, if there is one.
    NodeAccess::SyncWidget(*this);
    // If the focus has already moved out of this subtree, this changes nothing.
    if (disabled)
        KeyboardFocus::Get().TakeFrom(*this);
    NodeAccess::NotifyTree(*this, NodeChange::Enabling);
}

bool UI_Node::UI_IsDisabled() const
{
    // mDisabled holds only the node's own setting. Enabling a parent again therefore leaves a
    // child disabled that was disabled itself.
    return mDisabled || (mParent && mParent->UI_IsDisabled());
}

void UI_Node::UI_NodeChanged(NodeChange) {}

void UI_Node::UI_SetToolTip(UTF16String text, int width)
{
    auto& extras = GetExtras();
    // A new width alone is stored quietly; only a new text hides the tip on display and is
    // announced.
    extras.mToolTipWidth = width;
    if (text == extras.mToolTip)
        return;
    extras.mToolTip = std::move(text);
    detail::HideToolTipOf(*this);
    UI_NodeChanged(NodeChange::ToolTip);
}

UTF16String UI_Node::UI_GetToolTip() const
{
    return mExtras ? mExtras->mToolTip : UTF16String();
}

bool UI_Node::UI_DisplaysToolTipForChild(const UI_Node*) const
{
    return false;
}

bool UI_Node::UI_SupportsPintrix() const
{
    return true;
}

void UI_Node::UI_Draw(pintrix::Pintrix* context)
{
    // Marks the point at which the children come. What an override draws before it calls this lies
    // under them, and what it draws afterwards lies over them. A context without a PainterPintrix
    // ignores the mark.
    if (auto* painter = detail::PainterPintrix::From(context))
        painter->ReachedChildren();
}

const pintrix::SupplierInterface* UI_Node::UI_GetDrawSupplier() const
{
    return &pintrix::kSupplier;
}

void UI_Node::UI_Invalidate()
{
    if (mWidget)
        UI_Invalidate({0, 0, mWidget->width(), mWidget->height()});
}

void UI_Node::UI_Invalidate(const RectI& rect)
{
    if (!mWidget || rect.IsEmpty())
        return;
    // The area is clipped to the widget and then shifted for the inner one. If that lies at (2,
    // 3), an area at (10, 10) becomes (8, 7) there.
    const QRect area = QRect(rect.x, rect.y, rect.width, rect.height) & mWidget->rect();
    mWidget->update(area);
    // A scrolling control's viewport covers it, and is not repainted along with it.
    if (QWidget* inner = GetWidgetForChildren(); inner && inner != mWidget)
        inner->update(area.translated(-inner->mapTo(mWidget, QPoint())));
}

bool UI_Node::UI_DoPointerEvent(UI_Node* target, const PointerEvent& event)
{
    // An event that is not a mouse event gives null here and counts as unhandled, so an override
    // of UI_DoMouseEvent sees mouse events alone.
    const MouseEvent* mouse = MouseEvent::GetMouseEventForPointerEvent(event);
    return mouse && UI_DoMouseEvent(target, *mouse);
}

bool UI_Node::UI_DoMouseEvent(UI_Node*, const MouseEvent&)
{
    return false;
}

bool UI_Node::UI_DoCursor(UI_Node*, PointF, Modifiers)
{
    return false;
}

void UI_Node::UI_AddCustomMouseEventFunction(CustomMouseEventFunction function)
{
    GetExtras().mMouseFunctions.push_back(std::move(function));
}

bool UI_Node::UI_IsMouseOver() const
{
    return mWidget && mWidget->isVisible() && mWidget->underMouse();
}

void UI_Node::SetWantsKeyboardFocus(bool wants)
{
    mWantsFocus = wants;
    NodeAccess::SyncWidget(*this);
}

bool UI_Node::UI_WantsKeyboardFocus() const
{
    return mWantsFocus;
}

void UI_Node::SetChangeFocusOnClick(bool change)
{
    mFocusOnClick = change;
    NodeAccess::SyncWidget(*this);
}

void UI_Node::UI_GainKeyboardFocus(FocusReason reason)
{
    if (UI_IsEnabled() && !mIsClosed)
        KeyboardFocus::Get().GiveTo(*this, reason);
}

bool UI_Node::UI_HasKeyboardFocus(FocusScope scope) const
{
    const UI_Node* leaf = UI_GetKeyboardFocusLeafNode();
    // Without a leaf both forms are false, since neither this nor anything it contains is null.
    return scope == FocusScope::NodeItself ? leaf == this : UI_Contains(leaf);
}

void UI_Node::UI_FocusChanged(FocusReason) {}

bool UI_Node::UI_DoPreKeyboardEvent(UI_Node*, const KeyboardEvent&)
{
    return false;
}

bool UI_Node::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent&)
{
    return false;
}

void UI_Node::UI_InstallTimer(float seconds, int timerID)
{
    if (mIsClosed)
        return;
    // To the millisecond, since a float holds neither 0.1 nor 0.2 exactly.
    const auto interval = std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<float>(seconds));
    // The callback may hold a bare `this`, because the timers belong to the node's extras and are
    // cleared when it closes or is destroyed. An ID that is in use already starts its own timer
    // again instead of adding a second one.
    GetExtras().mTimers[timerID].Start(interval, [this, timerID] {
        const vyrcore::threads::UserInterfaceCall call;
        UI_DoTimerNotify(timerID);
    });
}

bool UI_Node::UI_RemoveTimer(int timerID)
{
    return mExtras && mExtras->mTimers.erase(timerID) > 0;
}

bool UI_Node::UI_DoTimerNotify(int)
{
    return false;
}

QWidget* UI_Node::CreateWidget(QWidget* parent)
{
    return new detail::NodeWidget(parent);
}

void UI_Node::WidgetWillGo() {}

QWidget* UI_Node::GetWidgetForChildren() const
{
    return mWidget;
}

UI_Node* UI_GetKeyboardFocusLeafNode()
{
    return KeyboardFocus::Get().GetLeaf();
}

} // namespace vyrui::ui

namespace vyrui::detail {

std::span<const ui::UI_NodePtr> NodeAccess::GetChildren(const ui::UI_Node& node)
{
    // The flag is what makes the cast below valid; a node that is no container has no child list
    // to read.
    if (!node.mIsContainer)
        return {};
    return static_cast<const ui::UI_Container&>(node).GetChildren();
}

void NodeAccess::NotifyTree(ui::UI_Node& node, ui::NodeChange change)
{
    // One that is told may close the whole tree, which then hears no more.
    if (node.mIsClosed)
        return;
    node.UI_NodeChanged(change);
    const auto children = GetChildren(node);
    // The copy holds a reference to each child, so a handler may change the list while it is being
    // walked.
    for (const ui::UI_NodePtr& child : std::vector(children.begin(), children.end()))
        NotifyTree(*child, change);
}

void NodeAccess::MarkClosed(ui::UI_Node& node, std::vector<ui::UI_Node*>& closed)
{
    // The whole subtree is marked before any handler runs, so that no node in it takes a closing
    // relative for an open one.
    node.mIsClosed = true;
    closed.push_back(&node);
    for (const ui::UI_NodePtr& child : GetChildren(node))
        MarkClosed(*child, closed);
}

void NodeAccess::Close(ui::UI_Node& node)
{
    if (node.mIsClosed)
        return;
    // Whatever the closing nodes do, none of them is destroyed before all have heard of it.
    const vyrcore::threads::UserInterfaceCall call;
    std::vector<ui::UI_Node*> closed;
    MarkClosed(node, closed);
    // Comes after the marking, so SetLeaf tells the closing nodes nothing and the focus can only
    // pass to an ancestor outside them. By the time UI_Closing runs, focus and widget are gone.
    KeyboardFocus::Get().TakeFrom(node);
    ReleaseWidget(node);
    DismissModalLoopsOfClosedNodes();
    // Their weak pointers last until all have heard, so that each may still reach the others as it closes; nothing
    // else runs meanwhile.
    for (ui::UI_Node* each : closed)
        each->UI_Closing();
    for (ui::UI_Node* each : closed) {
        if (each->mExtras) {
            each->mExtras->mWeakPointers.reset();
            each->mExtras->mTimers.clear();
        }
    }
}

void NodeAccess::Retire(ui::UI_Node& node)
{
    if (std::exchange(node.mIsClosed, true))
        return;
    // Its children are let go of after this, and close then.
    if (node.mExtras) {
        node.mExtras->mWeakPointers.reset();
        node.mExtras->mTimers.clear();
    }
    KeyboardFocus::Get().TakeFrom(node);
    ReleaseWidget(node);
}

} // namespace vyrui::detail
