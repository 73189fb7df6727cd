/*
 * Plays the user's part in menus, modal dialogs and drags, which may hold the calling code in an
 * event loop of their own until they end. For menus and dialogs, `DriveWhenOpen` starts a timer
 * before it runs the test's action, and the timer's callback does the reading, clicking and
 * closing from inside that loop. A drag that the code starts is taken over by a substitute drag
 * loop instead. Such drags and those of another program's files both go through `DragOver` and
 * then `EndDrag`, which share the last position and the window's last answer in `State`.
 */
#include "support/WindowState.h"

#include "Conversions.h"
#include "Drags.h"
#include "Widgets.h"

#include <vyrui/Embedding.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace support {
namespace {

using namespace vyrui::detail;
using vyrui::ui::UI_Node;

/// Runs `open`, and `drive` on the new window that `find` then answers, from whichever event loop is running.
bool DriveWhenOpen(const std::function<void()>& open, QWidget* (*find)(), const std::function<void(QWidget&)>& drive)
{
    // A popup or dialog that is already open doesn't count as the new one, so calls can be nested,
    // such as a menu opened from within a driven dialog.
    const QWidget* earlier = find();
    bool opened = false;
    // An exception must not pass through Qt's event loop, so it is kept here and thrown again once
    // `open` has returned.
    std::exception_ptr failure;

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QPointer<QWidget> window = find();
        if (!window || window == earlier)
            return;
        // `drive` may run events itself, and a timer that still ran would then call it a second
        // time for the same window.
        poll.stop();
        opened = true;
        try {
            drive(*window);
        } catch (...) {
            failure = std::current_exception();
        }
        // Whatever went wrong, the test must not hang in its loop.
        if (window && window->isVisible())
            window->close();
    });
    // It has to run before `open`, which may not return until the window has closed. With an
    // interval of 0 it fires whenever a loop has nothing else waiting.
    poll.start(0);
    open();
    RunPostedCalls();

    if (failure)
        std::rethrow_exception(failure);
    return opened;
}

std::vector<MenuItem> ReadItems(const QWidget& popup)
{
    std::vector<MenuItem> items;
    // A popup that shows its entries in an item view, as that of a combo box does, has them in the
    // rows of a model; a menu has them as actions.
    if (const auto* view = popup.findChild<QAbstractItemView*>()) {
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            items.push_back({FromQString(index.data().toString()), index.flags().testFlag(Qt::ItemIsEnabled),
                             index.data(Qt::CheckStateRole).toInt() == Qt::Checked});
        }
    }
    // The order is that of `actions()`, separators included, so that an index into the result also
    // fits `GetItemCenter`.
    for (const QAction* action : popup.actions()) {
        // As it is drawn: without the marks of mnemonics.
        const QString text = action->text().replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
        items.push_back({FromQString(text), action->isEnabled(), action->isChecked()});
    }
    // Whether a separator counts as enabled depends on the kind of popup.
    for (MenuItem& item : items)
        item.mEnabled = item.mEnabled || item.mText.empty();
    return items;
}

QPoint GetItemCenter(QWidget& popup, int index)
{
    // `index` has to be one that `ReadItems` gave, as neither branch checks it.
    if (const auto* menu = qobject_cast<QMenu*>(&popup))
        return menu->mapToGlobal(menu->actionGeometry(menu->actions().at(index)).center());
    auto* view = popup.findChild<QAbstractItemView*>();
    const QModelIndex item = view->model()->index(index, 0);
    // The row may be scrolled out of sight, where a click would miss it.
    view->scrollTo(item);
    // Only the visible part counts: of a row 300 pixels wide in a viewport of 100, the centre is
    // at x = 49, where that of the whole row, 149, would lie outside.
    return view->viewport()->mapToGlobal((view->visualRect(item) & view->viewport()->rect()).center());
}

UI_Node& GetRootNode(const QWidget& window)
{
    // The window's own node goes first, then that of the first child widget to have one; later
    // children don't replace it.
    UI_Node* node = FindNode(&window);
    for (const QWidget* child : window.findChildren<QWidget*>())
        node = node ? node : FindNode(child);
    if (!node)
        throw std::runtime_error("The dialog holds no node.");
    return *node;
}

} // namespace

bool WindowTest::DriveMenu(const Action& open, const std::function<int(const std::vector<MenuItem>&)>& choose)
{
    const bool opened = DriveWhenOpen(open, QApplication::activePopupWidget, [&](QWidget& popup) {
        // A menu often opens on a press that is still held. The click in the menu has to start
        // with no button down, so the held ones are set aside until the menu has been dealt with.
        const Qt::MouseButtons held = std::exchange(mState->mButtons, {});
        const auto items = ReadItems(popup);
        // `choose` may itself close the popup, and even delete it.
        const QPointer<QWidget> stillOpen = &popup;
        // An index of -1, or one equal to the number of entries, clicks nothing and leaves the
        // menu to the Escape below.
        if (const int index = choose(items); stillOpen && index >= 0 && index < std::ssize(items))
            Click(Spot(FromQt(QPointF(GetItemCenter(popup, index)))));
        if (QApplication::activePopupWidget() == &popup)
            PressKey(KeyboardCode::Escape);
        // Put back only so that `ReleaseAll` lets go of them, as the press that opened the menu is
        // used up.
        mState->mButtons = held;
        mState->ReleaseAll();
    });
    mState->Reactivate();
    ProcessEvents();
    return opened;
}

std::vector<MenuItem> WindowTest::ReadMenu(const Action& open)
{
    std::vector<MenuItem> read;
    // The entries are copied because they live only as long as the callback; -1 then dismisses the
    // menu.
    DriveMenu(open, [&](const auto& items) {
        read = items;
        return -1;
    });
    return read;
}

void WindowTest::PickFromMenu(const Action& open, vyrui::UTF16View text)
{
    const bool opened = DriveMenu(open, [&](const auto& items) {
        const auto found = std::ranges::find(items, text, &MenuItem::mText);
        EXPECT_NE(found, items.end()) << "The menu has no \"" << vyrcore::ToUTF8(text) << "\".";
        // Without a match this is the number of entries, say 3 of 3, which `DriveMenu` takes as a
        // dismissal, so the test fails but doesn't hang.
        return static_cast<int>(found - items.begin());
    });
    EXPECT_TRUE(opened) << "No menu opened.";
}

void WindowTest::PickFromMenu(const Action& open, int index)
{
    const bool opened = DriveMenu(open, [&](const auto& items) {
        EXPECT_LT(index, std::ssize(items));
        return index;
    });
    EXPECT_TRUE(opened) << "No menu opened.";
}

bool WindowTest::DriveDialog(const Action& open, const std::function<void(UI_Node& dialog)>& drive)
{
    const bool opened = DriveWhenOpen(open, QApplication::activeModalWidget, [&](QWidget& dialog) {
        // The press that opened the dialog is over before `drive` begins, and the dialog is active
        // and has handled its waiting events.
        mState->ReleaseAll();
        mState->Reactivate();
        ProcessEvents();
        drive(GetRootNode(dialog));
        if (QApplication::activeModalWidget() == &dialog)
            PressKey(KeyboardCode::Escape);
    });
    mState->Reactivate();
    ProcessEvents();
    return opened;
}

void WindowTest::ResizeDialog(int dx, int dy)
{
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_TRUE(dialog) << "No dialog is open.";
    dialog->resize(dialog->size() + QSize(dx, dy));
    ProcessEvents();
}

bool WindowTest::State::DragOver(const QMimeData& data, Qt::DropActions allowed, QPointF globalPosition)
{
    const QPoint local = mWindow->mapFromGlobal(globalPosition).toPoint();
    // Only the first position of a drag enters the window; later ones are plain moves until
    // `EndDrag` clears the position.
    if (!std::exchange(mDragPosition, local)) {
        QDragEnterEvent enter(local, allowed, &data, Qt::LeftButton, {});
        SendSpontaneously(*mWindow->windowHandle(), enter);
    }
    QDragMoveEvent move(local, allowed, &data, Qt::LeftButton, {});
    SendSpontaneously(*mWindow->windowHandle(), move);
    // `EndDrag` goes by the answer to the latest move, so a spot that refuses the drag undoes an
    // earlier acceptance.
    return mDropWouldBeTaken = move.isAccepted();
}

Qt::DropAction WindowTest::State::EndDrag(const QMimeData& data, Qt::DropActions allowed, bool drop)
{
    // Without a `DragOver` before it there is nothing to leave or to drop on, and no event is
    // sent.
    const auto position = std::exchange(mDragPosition, std::nullopt);
    if (!position)
        return Qt::IgnoreAction;
    // A refused drop reaches the window as a leave, not as a drop.
    if (!drop || !mDropWouldBeTaken) {
        QDragLeaveEvent leave;
        SendSpontaneously(*mWindow->windowHandle(), leave);
        return Qt::IgnoreAction;
    }
    QDropEvent event(*position, allowed, &data, Qt::NoButton, {});
    SendSpontaneously(*mWindow->windowHandle(), event);
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
}

std::optional<StartedDrag> WindowTest::CatchDrag(const Action& start, std::optional<Spot> target,
                                                 const Action& whileOver)
{
    std::optional<StartedDrag> caught;
    SetDragLoop([&](QDrag& drag, Qt::DropActions allowed) {
        if (target)
            mState->DragOver(*drag.mimeData(), allowed, ToQt(target->GetGlobalPosition()));
        if (whileOver)
            whileOver();
        // With `whileOver` the drag leaves instead of dropping; without a target it never entered,
        // and this answers `Qt::IgnoreAction`.
        const Qt::DropAction done = mState->EndDrag(*drag.mimeData(), allowed, /*drop=*/!whileOver);
        // The payload and paths have to be read before the drag is deleted below, as a `QDrag`
        // owns its data.
        const auto data = vyrui::ReadDrag(*drag.mimeData());
        caught = {data.GetPayload(), data.GetFilePaths(), done != Qt::IgnoreAction};
        mState->ReleaseAll();
        delete &drag;
        return done;
    });
    // The substitute loop refers to locals of this call, so it has to go even when `start` throws.
    const auto restore = qScopeGuard([] { SetDragLoop({}); });
    start();
    return caught;
}

bool WindowTest::DragFilesOver(Spot spot, const std::vector<vyrui::UTF16String>& paths)
{
    // The data stays in `State`, so that `EndFileDrag` offers the same files as the last move.
    SetFilePaths(mState->mDraggedFiles, paths);
    const bool wouldBeTaken = mState->DragOver(mState->mDraggedFiles, Qt::CopyAction, ToQt(spot.GetGlobalPosition()));
    ProcessEvents();
    return wouldBeTaken;
}

bool WindowTest::EndFileDrag(bool drop)
{
    const Qt::DropAction done = mState->EndDrag(mState->mDraggedFiles, Qt::CopyAction, drop);
    ProcessEvents();
    return done != Qt::IgnoreAction;
}

} // namespace support
