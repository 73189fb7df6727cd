/*
 * Builds a QMenu from a list of entries and shows it below a control without waiting for it. The
 * menu deletes itself on closing, and the choice arrives later as an index into the entries.
 */
#include "controls/DropDown.h"

#include "Conversions.h"
#include "Widgets.h"

#include <QAbstractButton>
#include <QMenu>

namespace vyrui::detail {
namespace {

// A folder's name may be wider than the screen.
constexpr int kMaximumTextWidth = 600;

QAction* AddEntry(QMenu& menu, const DropDownEntry& entry)
{
    if (entry.mText.empty())
        return menu.addSeparator();

    // Shortened in the middle, so that both the start and the end of a long name stay readable.
    const QString text = menu.fontMetrics().elidedText(ToSingleLine(entry.mText), Qt::ElideMiddle, kMaximumTextWidth);
    QAction* action = menu.addAction(ToMenuText(FromQString(text)));
    action->setEnabled(entry.mEnabled);
    action->setCheckable(entry.mChecked);
    action->setChecked(entry.mChecked);
    // A menu has one default action, so with several bold entries the last one wins.
    if (entry.mBold)
        menu.setDefaultAction(action);
    return action;
}

} // namespace

void ShowDropDown(ui::UI_Node& node, QAbstractButton& opener, const std::vector<DropDownEntry>& entries,
                  const std::function<void(int index)>& onChosen)
{
    if (entries.empty())
        return;

    QWidget* control = GetWidget(node);
    auto* menu = new QMenu(control);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Or the click on the opener that closes the menu would open it again.
    menu->setAttribute(Qt::WA_NoMouseReplay);
    menu->setMinimumWidth(control->width());

    int index = 0;
    // Separators use up an index too: with "A", a separator and "B", choosing "B" reports 2. The
    // handler is copied because this function returns before anything is chosen.
    for (const DropDownEntry& entry : entries)
        Connect(AddEntry(*menu, entry), &QAction::triggered, &node, [onChosen, chosen = index++] { onChosen(chosen); });

    opener.setDown(true);
    // With the opener as context, the connection ends if the opener is destroyed first.
    QObject::connect(menu, &QMenu::aboutToHide, &opener, [&opener] { opener.setDown(false); });

    PrepareForModalLoop();
    menu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

bool IsDropDownKey(const ui::KeyboardEvent& event)
{
    return event.GetType() == ui::KeyboardEventType::KeyDown && event.GetKeyboardCode() == ui::KeyboardCode::Down;
}

} // namespace vyrui::detail
