#pragma once

#include <vyrui/Node.h>
#include <vyrui/Timer.h>

#include <map>
#include <optional>
#include <span>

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
    /// Whether its destruction has begun, so that it must not be called.
    static bool IsGoing(const ui::UI_Node& node) { return node.mIsGoing; }

    /// Calls `UI_NodeChanged` on the node and every descendant.
    static void NotifyTree(ui::UI_Node& node, ui::NodeChange change);
    /// Cuts the node off from timers, weak pointers, the focus and its widget, before any of it is destroyed.
    static void Retire(ui::UI_Node& node);

    /// Brings the widget in line with the node, making it if it is time to.
    static void SyncWidget(ui::UI_Node& node);
    static void AdoptWidget(ui::UI_Node& node, QWidget& widget);
    static void ReleaseWidget(ui::UI_Node& node);

private:
    static QWidget* GetParentWidget(const ui::UI_Node& node);
    static void MakeWidget(ui::UI_Node& node);
    static void ApplyState(ui::UI_Node& node);
    static void Register(ui::UI_Node& node, QWidget& widget);
    static void SyncChildren(ui::UI_Node& node);
};

} // namespace vyrui::detail
