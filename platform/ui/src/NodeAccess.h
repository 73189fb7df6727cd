#pragma once

#include <vyrui/Node.h>
#include <vyrui/Timer.h>

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace vyrui::detail {

/// What few nodes have, kept apart so that the many stay small.
struct NodeExtras
{
    UTF8String mID;
    UTF16String mToolTip;
    int mToolTipWidth = ui::kToolTipWidth;
    std::optional<ui::LayoutBinding> mBinding;
    std::vector<ui::CustomMouseEventFunction> mMouseFunctions;
    std::map<int, ui::Timer> mTimers;
    std::optional<vyrcore::utility::WeakPtrFactory<ui::UI_Node>> mWeakPointers;

    /// Of a root: the host's widget in which it stands, and whether the host has hidden that.
    QWidget* mHost = nullptr;
    bool mHostIsHidden = false;

    bool mWidgetIsAdopted = false;
    bool mSyncIsPosted = false;
};

/// The toolkit's own way into a node; chiefly, keeping its widget in step with it.
class NodeAccess
{
public:
    static QWidget* GetWidget(const ui::UI_Node& node) { return node.mWidget; }
    static NodeExtras& GetExtras(const ui::UI_Node& node) { return node.GetExtras(); }
    /// Null when it has none yet.
    static const NodeExtras* FindExtras(const ui::UI_Node& node) { return node.mExtras.get(); }
    static std::span<const ui::UI_NodePtr> GetChildren(const ui::UI_Node& node);
    static bool IsAdopted(const ui::UI_Node& node) { return node.mExtras && node.mExtras->mWidgetIsAdopted; }
    /// Calls `UI_NodeChanged` on the node and every descendant, as long as they stay open.
    static void NotifyTree(ui::UI_Node& node, ui::NodeChange change);
    /// Closes the node and every descendant, as `UI_Node` describes, unless it is closed already.
    static void Close(ui::UI_Node& node);
    /// Cuts a node that is being destroyed, and was not closed, off from timers, weak pointers, the focus and its
    /// widget; it is too late to tell it.
    static void Retire(ui::UI_Node& node);

    /// Brings the widget in line with the node, making it if it is time to.
    static void SyncWidget(ui::UI_Node& node);
    static void AdoptWidget(ui::UI_Node& node, QWidget& widget);
    static void ReleaseWidget(ui::UI_Node& node);

private:
    /// Marks the node and its descendants closed, and adds them to `closed`, ancestors before descendants.
    static void MarkClosed(ui::UI_Node& node, std::vector<ui::UI_Node*>& closed);
    static QWidget* GetParentWidget(const ui::UI_Node& node);
    static void MakeWidget(ui::UI_Node& node);
    static void ApplyState(ui::UI_Node& node);
    static void Register(ui::UI_Node& node, QWidget& widget);
    static void SyncChildren(ui::UI_Node& node);
};

} // namespace vyrui::detail
