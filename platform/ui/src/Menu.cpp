#include <vyrui/Menu.h>

#include "Conversions.h"
#include "Widgets.h"

#include <QMenu>
#include <QPointer>

namespace vyrui::ui {

MenuPtr CreateOSMenu()
{
    return std::make_unique<UI_Menu>();
}

unsigned UI_DoContextMenu(const UI_Menu& menu, UI_Node& node, PointF point)
{
    const vyrcore::threads::UserInterfaceCall call;
    detail::PrepareForModalLoop();
    const QWidget* widget = detail::GetWidget(node);
    if (!widget)
        return kMenuDismissed;

    // The window may be closed, and the menu deleted with it, while the menu is open.
    const QPointer<QMenu> popup = new QMenu(widget->window());
    for (const UI_Menu::Item& item : menu.GetItems()) {
        QAction* action = popup->addAction(detail::ToMenuText(item.mText));
        action->setSeparator(item.mText.empty());
        action->setEnabled(item.mEnabled);
        action->setData(item.mID);
    }

    const QPoint position = detail::ToQt(node.UI_LocalToGlobal(point)).toPoint();
    const detail::ModalLoop loop(node, *popup);
    const QAction* chosen = popup->isEmpty() ? nullptr : popup->exec(position);
    // A choice made in the menu of a node that has closed meanwhile belongs to nobody.
    const unsigned id = popup && chosen && !node.UI_IsClosed() ? chosen->data().toUInt() : kMenuDismissed;
    delete popup.data();
    return id;
}

} // namespace vyrui::ui
