/*
 * Keeps one leaf node as the holder of the keyboard focus and steers Qt's focus widget to match
 * it. Requests arrive through GiveTo and TakeFrom, Qt's own moves through OnFocusIn, and a change
 * of leaf goes through SetLeaf, which tells the nodes on the old and the new parent chain. A leaf
 * whose widget cannot be seen yet is remembered with its reason until SyncWidget finds the widget
 * visible. Tab order is a separate matter, worked out afresh from the node tree.
 */
#include "KeyboardFocus.h"

#include "NodeAccess.h"
#include "Widgets.h"

#include <QMenuBar>

#include <algorithm>

namespace vyrui::detail {
namespace {

using ui::FocusReason;
using ui::UI_Node;

Qt::FocusReason ToQt(FocusReason reason)
{
    switch (reason) {
    case FocusReason::Keyboard:
        return Qt::TabFocusReason;
    case FocusReason::Pointer:
        return Qt::MouseFocusReason;
    default:
        return Qt::OtherFocusReason;
    }
}

FocusReason FromQt(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return FocusReason::Keyboard;
    case Qt::MouseFocusReason:
        return FocusReason::Pointer;
    case Qt::OtherFocusReason:
        return FocusReason::Program;
    default:
        // Activation, popups and whatever else is not listed count as Window, which OnFocusIn
        // looks for while a leaf awaits its widget.
        return FocusReason::Window;
    }
}

// `previous` is shared by the whole recursion, so the last tab stop of one subtree is linked to
// the first of the next. A node without a visible widget ends the descent, and its subtree is left
// out.
void ChainTabStops(const UI_Node& node, QWidget*& previous)
{
    QWidget* widget = GetWidget(node);
    if (!widget || !widget->isVisible())
        return;
    if (widget->focusPolicy() & Qt::TabFocus) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    for (const auto& child : NodeAccess::GetChildren(node))
        ChainTabStops(*child, previous);
}

} // namespace

KeyboardFocus& KeyboardFocus::Get()
{
    static KeyboardFocus focus;
    return focus;
}

void KeyboardFocus::GiveTo(UI_Node& node, FocusReason reason)
{
    // Stored before SetLeaf runs the handlers: one that gives the focus elsewhere overwrites both,
    // and SyncWidget then acts on the newest request.
    mAwaitsWidget = true;
    mReason = reason;
    SetLeaf(&node, reason);
    SyncWidget();
}

void KeyboardFocus::TakeFrom(UI_Node& node)
{
    if (!node.UI_Contains(mLeaf))
        return;

    for (UI_Node* heir = node.UI_GetParent(); heir && !heir->UI_IsClosed(); heir = heir->UI_GetParent()) {
        if (heir->UI_WantsKeyboardFocus() && heir->UI_IsEnabled()) {
            GiveTo(*heir, FocusReason::Program);
            return;
        }
    }

    // Left to itself, Qt would pass the focus of a hidden widget to whichever comes next.
    if (const QWidget* widget = GetWidget(node); widget && widget->focusWidget())
        widget->focusWidget()->clearFocus();
    mAwaitsWidget = false;
    SetLeaf(nullptr, FocusReason::Program);
}

void KeyboardFocus::SyncWidget()
{
    QWidget* widget = mAwaitsWidget && mLeaf ? GetWidget(*mLeaf) : nullptr;
    if (widget && widget->isVisible()) {
        // Cleared first, because setFocus may deliver focus events before it returns.
        mAwaitsWidget = false;
        widget->setFocus(ToQt(mReason));
    }
}

void KeyboardFocus::OnFocusIn(const QWidget& widget, Qt::FocusReason reason)
{
    if (widget.window()->windowType() == Qt::Popup || qobject_cast<const QMenuBar*>(&widget))
        return;
    // A window that opens gives the focus to its first widget, for want of the one that is still hidden.
    if (mAwaitsWidget && FromQt(reason) == FocusReason::Window)
        return;
    mAwaitsWidget = false;
    SetLeaf(FindNode(&widget), FromQt(reason));
}

void KeyboardFocus::SetLeaf(UI_Node* leaf, FocusReason reason)
{
    if (leaf == mLeaf)
        return;

    std::vector<UI_Node*> concerned;
    // The old chain is listed first, from leaf to root; the new one is climbed only until it meets
    // a listed node. Going from C in B in A to D in A gives C, B, A, D, with A told once.
    for (UI_Node* node : {mLeaf, leaf}) {
        for (; node && std::ranges::find(concerned, node) == concerned.end(); node = node->UI_GetParent())
            concerned.push_back(node);
    }
    // Weakly, since each that is told may destroy the others. A closed node is told nothing.
    std::vector<vyrcore::utility::WeakPtr<UI_Node>> toTell;
    std::ranges::transform(concerned, std::back_inserter(toTell), &UI_Node::UI_GetWeakPtr);

    // Set before anyone is told, so that a handler that asks for the leaf finds the new one.
    mLeaf = leaf;
    for (const auto& weak : toTell) {
        if (UI_Node* node = weak.Get(); node && !node->UI_IsClosed())
            CallHandler([&] { node->UI_FocusChanged(reason); });
    }
}

void ArrangeTabOrder(const UI_Node& node)
{
    const UI_Node* root = &node;
    while (root->UI_GetParent())
        root = root->UI_GetParent();
    QWidget* previous = nullptr;
    ChainTabStops(*root, previous);
}

} // namespace vyrui::detail
