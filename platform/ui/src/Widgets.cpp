#include "Widgets.h"

#include "Conversions.h"
#include "InputRouters.h"
#include "KeyboardFocus.h"
#include "NodeAccess.h"
#include "PainterPintrix.h"

#include <vyrcore/Error.h>

#include <unordered_map>

namespace vyrui::detail {
namespace {

using ui::UI_Node;

std::unordered_map<const QObject*, UI_Node*>& GetNodesByWidget()
{
    static auto& nodes = *new std::unordered_map<const QObject*, UI_Node*>;
    return nodes;
}

/// A new widget lies in front of all its siblings; this puts it behind those of the nodes that come after its own.
void StackAmongSiblings(const UI_Node& node, QWidget& widget)
{
    if (!node.UI_GetParent())
        return;
    QWidget* next = nullptr;
    const auto& siblings = node.UI_GetParent()->GetChildren();
    for (auto sibling = siblings.rbegin(); sibling->get() != &node; ++sibling) {
        if (QWidget* other = GetWidget(**sibling); other && other->parentWidget() == widget.parentWidget())
            next = other;
    }
    if (next)
        widget.stackUnder(next);
}

} // namespace

QWidget* GetWidget(const UI_Node& node)
{
    return NodeAccess::GetWidget(node);
}

UI_Node* FindNode(const QWidget* widget)
{
    const auto& nodes = GetNodesByWidget();
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (const auto found = nodes.find(widget); found != nodes.end())
            return found->second;
    }
    return nullptr;
}

void AdoptWidget(UI_Node& node, QWidget& widget)
{
    NodeAccess::AdoptWidget(node, widget);
}

void ReleaseWidget(UI_Node& node)
{
    NodeAccess::ReleaseWidget(node);
}

void LogCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        vyrcore::LogError(error.what());
    } catch (...) {
        vyrcore::LogError("An event handler threw an unknown exception.");
    }
}

void NodeAccess::SyncWidget(UI_Node& node)
{
    if (node.mIsClosed || IsAdopted(node) || (!node.mWidget && !(node.mShown && GetParentWidget(node))))
        return;

    if (PainterPintrix::IsAnyPainting()) {
        if (!std::exchange(node.GetExtras().mSyncIsPosted, true)) {
            vyrcore::threads::AsyncCallFromMainThread([weak = node.UI_GetWeakPtr()] {
                if (UI_Node* waiting = weak.Get()) {
                    waiting->GetExtras().mSyncIsPosted = false;
                    SyncWidget(*waiting);
                }
            });
        }
        return;
    }

    const vyrcore::threads::UserInterfaceCall call;
    if (node.mWidget)
        ApplyState(node);
    else
        MakeWidget(node);

    // Each step may have run handlers, and those may have taken the widget away.
    if (node.mWidget)
        node.mWidget->setVisible(node.mShown);
    KeyboardFocus::Get().SyncWidget();
}

QWidget* NodeAccess::GetParentWidget(const UI_Node& node)
{
    if (node.mParent)
        return node.mParent->mWidget ? node.mParent->GetWidgetForChildren() : nullptr;
    return node.mExtras ? node.mExtras->mHost : nullptr;
}

void NodeAccess::MakeWidget(UI_Node& node)
{
    QWidget* widget = node.CreateWidget(GetParentWidget(node));
    Register(node, *widget);
    StackAmongSiblings(node, *widget);
    widget->setMouseTracking(true);
    ApplyState(node);
    SyncChildren(node);
}

void NodeAccess::ApplyState(UI_Node& node)
{
    QWidget& widget = *node.mWidget;
    const Qt::FocusPolicy wanted = node.mFocusOnClick ? Qt::StrongFocus : Qt::TabFocus;
    widget.setFocusPolicy(node.UI_WantsKeyboardFocus() ? wanted : Qt::NoFocus);
    if (const auto* view = dynamic_cast<const ui::UI_SubView*>(&node); view && view->UI_WantsDragDropEvents())
        widget.setAcceptDrops(true);
    if (const std::string_view id = node.UI_GetNodeID(); !id.empty())
        widget.setObjectName(ToQString(vyrcore::ToUTF16(id)));
    widget.setDisabled(node.mDisabled);
    if (const QRect frame = ToPixels(node.mFrame); frame != widget.geometry())
        widget.setGeometry(frame);
}

void NodeAccess::Register(UI_Node& node, QWidget& widget)
{
    node.mWidget = &widget;
    GetNodesByWidget()[&widget] = &node;

    // Qt deletes a widget along with its parent, whoever deletes that.
    static constexpr auto kIsWatched = "vyrui.watched";
    if (widget.property(kIsWatched).isValid())
        return;
    widget.setProperty(kIsWatched, true);
    QObject::connect(&widget, &QObject::destroyed, [](const QObject* gone) {
        if (const auto entry = GetNodesByWidget().extract(gone)) {
            entry.mapped()->mWidget = nullptr;
            if (entry.mapped()->mExtras)
                entry.mapped()->mExtras->mWidgetIsAdopted = false;
        }
    });
}

void NodeAccess::SyncChildren(UI_Node& node)
{
    // By index, because making a widget may add or remove children.
    for (std::size_t i = 0; i < GetChildren(node).size(); ++i)
        SyncWidget(*GetChildren(node)[i]);
}

void NodeAccess::AdoptWidget(UI_Node& node, QWidget& widget)
{
    if (const auto earlier = GetNodesByWidget().find(&widget); earlier != GetNodesByWidget().end())
        ReleaseWidget(*earlier->second);
    ReleaseWidget(node);

    node.GetExtras().mWidgetIsAdopted = true;
    Register(node, widget);
    node.UI_SetLocalRectF(FromQt(QRectF(widget.geometry())));
    SyncChildren(node);
}

void NodeAccess::ReleaseWidget(UI_Node& node)
{
    if (!node.mWidget)
        return;
    node.WidgetWillGo();
    DropRouter::Get().OnWidgetGone(node);
    QWidget* widget = std::exchange(node.mWidget, nullptr);
    GetNodesByWidget().erase(widget);
    for (std::size_t i = 0; i < GetChildren(node).size(); ++i)
        ReleaseWidget(*GetChildren(node)[i]);
    if (node.mExtras && std::exchange(node.mExtras->mWidgetIsAdopted, false))
        return;

    // Not deleted at once: Qt may be in the middle of one of its events.
    widget->blockSignals(true);
    if (PainterPintrix::IsAnyPainting())
        QMetaObject::invokeMethod(widget, &QWidget::hide, Qt::QueuedConnection);
    else
        widget->hide();
    DeleteOnceCallsReturn(*widget);
}

namespace {

struct ModalWindow
{
    /// It lasts as long as its loop, which is a call into the user interface.
    const UI_Node* mNode;
    QPointer<QWidget> mWindow;
};

std::vector<ModalWindow>& GetModalWindows()
{
    static auto& windows = *new std::vector<ModalWindow>;
    return windows;
}

} // namespace

ModalLoop::ModalLoop(const UI_Node& node, QWidget& window)
{
    GetModalWindows().push_back({&node, &window});
}

ModalLoop::~ModalLoop()
{
    GetModalWindows().pop_back();
}

void DismissModalLoopsOfClosedNodes()
{
    // Copied, since closing a window ends nothing at once: each loop returns only once this call has.
    for (const ModalWindow& modal : std::vector(GetModalWindows())) {
        if (modal.mNode->UI_IsClosed() && modal.mWindow)
            modal.mWindow->close();
    }
}

void DeleteOnceCallsReturn(QWidget& widget)
{
    vyrcore::threads::DestroyOnceCallsReturn([widget = QPointer(&widget)] {
        if (widget)
            widget->deleteLater();
    });
}

} // namespace vyrui::detail
