#pragma once

#include <vyrui/Node.h>

#include <QtCore/qnamespace.h>

namespace vyrui::detail {

/// Which node has the keyboard focus. It follows Qt's focus widget, and steers it, but is not the same thing:
/// a node may have the focus before it has a widget, and keeps it while a menu or another program is in front.
class KeyboardFocus
{
public:
    static KeyboardFocus& Get();

    ui::UI_Node* GetLeaf() const { return mLeaf; }

    void GiveTo(ui::UI_Node& node, ui::FocusReason reason);
    /// If the focus lies in `node`, it passes to the nearest ancestor that wants it, or to nobody.
    void TakeFrom(ui::UI_Node& node);
    /// Gives Qt's focus to a leaf that has been waiting to be seen.
    void SyncWidget();

    /// Qt has given a widget the focus.
    void OnFocusIn(const QWidget& widget, Qt::FocusReason reason);

private:
    void SetLeaf(ui::UI_Node* leaf, ui::FocusReason reason);

    ui::UI_Node* mLeaf = nullptr;
    ui::FocusReason mReason = ui::FocusReason::Program;
    bool mAwaitsWidget = false;
};

/// Makes Tab follow the order of the nodes in the tree that holds `node`, whichever got its widget first.
void ArrangeTabOrder(const ui::UI_Node& node);

} // namespace vyrui::detail
