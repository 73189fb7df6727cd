/*
 * Plays the user of a window: pointer, key, wheel and gesture events go into Qt as if from the
 * window system, and posted calls run before an action returns. The shared state holds the
 * pointer's position, the held buttons and the window last entered, so an action starts from where
 * the previous one ended. Flags raised while an event is being sent tell an application-wide
 * filter which pointer events belong to the test. The clock is frozen on construction, and
 * `AdvanceClock` steps it from timer to timer. Input needs an open window, popup or dialog; with
 * none, sending throws.
 */
#include "support/WindowState.h"

#include "Conversions.h"
#include "TimerQueue.h"
#include "Widgets.h"

#include <vyrcore/Time.h>
#include <vyrui/Embedding.h>

#include <QApplication>
#include <QScopedValueRollback>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestspontaneevent.h>

namespace support {
namespace {

using vyrcore::utility::HighPrecisionTime;
using vyrui::detail::TimerQueue;
using vyrui::detail::ToQt;
using vyrui::ui::UI_Node;

// Room to the left of and above the window, for a pointer that leaves it.
constexpr QPoint kWindowCorner(200, 200);
constexpr QPoint kOutsideTheWindow(10, 10);

// Goes to the `QWindow` rather than to a widget, so that Qt itself finds the widget below the
// pointer.
void SendWheel(QWidget& window, QPointF global, QPoint pixels, QPoint angle, Modifiers modifiers, Qt::ScrollPhase phase)
{
    QWheelEvent event(window.mapFromGlobal(global), global, pixels, angle, Qt::NoButton, ToQt(modifiers), phase, false);
    SendSpontaneously(*window.windowHandle(), event);
}

// Of several matches, the first in the order of `FindNodes` wins: a parent before its children,
// and siblings in their own order.
UI_Node& FindFirst(UI_Node& root, const std::function<bool(UI_Node&)>& matches, std::string_view description)
{
    const auto found = FindNodes(root, matches);
    if (found.empty())
        throw std::runtime_error("There is no node \"" + std::string(description) + "\".");
    return *found.front();
}

/// Lets through only the pointer's entering and leaving of a window, and its moves in it, that a test sends.
class CursorEventFilter final : public QObject
{
public:
    CursorEventFilter(const bool& isSendingInput, const bool& isSettlingPointer)
        : mIsSendingInput(isSendingInput)
        , mIsSettlingPointer(isSettlingPointer)
    {}

private:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Pointer events reach the `QWindow` first, so one that is dropped there doesn't get to
        // the widgets. What is sent to a widget directly passes.
        if (!receiver->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
            return !mIsSendingInput;
        case QEvent::MouseMove:
            // `SettlePointer` raises both flags, so settling decides alone: Qt handles that move,
            // but the window doesn't see it. Otherwise a move is dropped when Qt made it up itself
            // while the test was sending nothing.
            return mIsSettlingPointer || (!mIsSendingInput && static_cast<const QMouseEvent*>(event)->source() ==
                                                                  Qt::MouseEventSynthesizedByQt);
        default:
            return false;
        }
    }

    // References, so that the filter sees each change at once. The flags have to outlive it.
    const bool& mIsSendingInput;
    const bool& mIsSettlingPointer;
};

} // namespace

// Keeps the place on the screen, worked out now; a node that moves later doesn't take the spot
// along.
Spot::Spot(const UI_Node& node, vyrui::PointF point)
    : mGlobalPosition(node.UI_LocalToGlobal(point))
{}

// The middle, rounded down to whole units: a frame of 25 by 10 gives (12, 5).
Spot::Spot(const UI_Node& node)
    : Spot(node, {std::floor(node.UI_GetFrameF().width / 2), std::floor(node.UI_GetFrameF().height / 2)})
{}

void SendSpontaneously(QObject& receiver, QEvent& event)
{
    // Marks the event as coming from the window system. `notify` is called directly because
    // `sendEvent` would clear the mark.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(&receiver, &event);
}

QWidget& WindowTest::State::GetFrontWindow() const
{
    // In the order in which they take input: an open popup before a modal dialog, and both before
    // the test's own window.
    for (QWidget* window : {QApplication::activePopupWidget(), QApplication::activeModalWidget(), mWindow.get()}) {
        if (window)
            return *window;
    }
    throw std::logic_error("No window is open.");
}

void WindowTest::State::SendMouseEvent(QEvent::Type type, Qt::MouseButton button, Modifiers modifiers)
{
    // Qt expects the buttons as they are after the event: a press of the left button already
    // includes it, its release no longer does. A move changes nothing.
    if (type != QEvent::MouseMove)
        mButtons.setFlag(button, type == QEvent::MouseButtonPress);
    const QWidget& window = GetFrontWindow();
    // The rollback restores the earlier value, so input sent from within a handler doesn't lower
    // the flag for the outer event.
    const QScopedValueRollback sending(mIsSendingInput, true);
    qt_handleMouseEvent(window.windowHandle(), window.mapFromGlobal(mPosition), mPosition, mButtons, button, type,
                        ToQt(modifiers), ++sTimestamp);
}

void WindowTest::State::SendKey(int key, Modifiers modifiers, const QString& text)
{
    const QScopedValueRollback sending(mIsSendingInput, true);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        // The press may have closed the window.
        if (type == QEvent::KeyRelease && !mWindow && !QApplication::activePopupWidget() &&
            !QApplication::activeModalWidget())
            return;
        // The front window is looked up for each event, so when the press opens a popup, the
        // release goes there.
        qt_handleKeyEvent(GetFrontWindow().windowHandle(), type, key, ToQt(modifiers), text);
    }
}

void WindowTest::State::ReleaseAll()
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
        // Asked anew for each button, since the release before may have destroyed the window.
        if (mButtons.testFlag(button) && mWindow)
            SendMouseEvent(QEvent::MouseButtonRelease, button, {});
    }
}

// Sends the entering and leaving that the filter keeps Qt from reporting by itself. Call it after
// changing `mPosition` and before sending the move.
void WindowTest::State::FollowPointer()
{
    QWidget* under = nullptr;
    for (QWidget* window : {QApplication::activePopupWidget(), QApplication::activeModalWidget(), mWindow.get()}) {
        // The first hit wins, so a popup that covers the window counts as the one under the
        // pointer.
        if (window && window->isVisible() && window->geometry().contains(mPosition.toPoint())) {
            under = window;
            break;
        }
    }
    QWindow* entered = under ? under->windowHandle() : nullptr;
    if (entered == mWindowUnderPointer)
        return;

    const QScopedValueRollback sending(mIsSendingInput, true);
    if (mWindowUnderPointer && mWindowUnderPointer->isVisible()) {
        QEvent leave(QEvent::Leave);
        SendSpontaneously(*mWindowUnderPointer, leave);
    }
    // Noted before the event goes out, so that a handler that moves the pointer again starts from
    // the window just entered.
    mWindowUnderPointer = entered;
    if (entered) {
        const QPointF local = under->mapFromGlobal(mPosition);
        QEnterEvent enter(local, local, mPosition);
        SendSpontaneously(*entered, enter);
    }
}

void WindowTest::State::SettlePointer(Modifiers modifiers)
{
    // The move before may have closed the last window, and `GetFrontWindow` would throw.
    if (!mWindow && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
        return;
    const QScopedValueRollback settling(mIsSettlingPointer, true);
    SendMouseEvent(QEvent::MouseMove, Qt::NoButton, modifiers);
}

// Activates whatever is in front, so that an open popup or dialog doesn't lose its turn to the
// window below it.
void WindowTest::State::Reactivate() const
{
    if (mWindow)
        GetFrontWindow().activateWindow();
}

WindowTest::WindowTest()
    : mState(std::make_unique<State>())
{
    HighPrecisionTime::Freeze();
    mState->mCursorEventFilter =
        std::make_unique<CursorEventFilter>(mState->mIsSendingInput, mState->mIsSettlingPointer);
    // Installed on the application, it sees the events of all objects in this thread. The
    // application has to exist before the test object does.
    QCoreApplication::instance()->installEventFilter(mState->mCursorEventFilter.get());
}

WindowTest::~WindowTest()
{
    // While the filter still stands, because closing may send releases and a leave event.
    CloseWindow();
    QCoreApplication::instance()->removeEventFilter(mState->mCursorEventFilter.get());
}

void WindowTest::ShowInWindow(vyrui::ui::UI_NodePtr root, int width, int height)
{
    CloseWindow();
    OpenWindow(std::unique_ptr<QWidget>(vyrui::CreateHostWidget(std::move(root))), width, height);
}

// The returned widget belongs to the window and goes with it.
QWidget& WindowTest::ShowInHostWindow(std::unique_ptr<QWidget> window, vyrui::ui::UI_NodePtr root, int width,
                                      int height)
{
    CloseWindow();
    QWidget& shown = *vyrui::CreateHostWidget(std::move(root), window.get());
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the nodes get the full width and height asked for.
    layout->setContentsMargins({});
    layout->addWidget(&shown);
    OpenWindow(std::move(window), width, height);
    return shown;
}

void WindowTest::ShowHostWindow(std::unique_ptr<QWidget> window, int width, int height)
{
    CloseWindow();
    OpenWindow(std::move(window), width, height);
}

void WindowTest::OpenWindow(std::unique_ptr<QWidget> window, int width, int height)
{
    mState->mWindow = std::move(window);
    mState->mWindow->setGeometry({kWindowCorner, QSize(width, height)});
    mState->mWindow->show();
    mState->mWindow->activateWindow();
    // Showing and activating take effect only once the window system answers; input sent earlier
    // could miss the window.
    RunUntil([this] { return mState->mWindow->isActiveWindow() && mState->mWindow->windowHandle()->isExposed(); });
    ProcessEvents();
}

void WindowTest::ResizeWindow(int width, int height)
{
    mState->mWindow->resize(width, height);
    ProcessEvents();
}

void WindowTest::CloseWindow()
{
    // The window first, so that letting go is not a click. Qt remembers held buttons, and must see them released.
    const Qt::MouseButtons held =
        std::exchange(mState->mButtons, {}) | std::exchange(mState->mButtonsOfAGoneWindow, {});
    if (!mState->mWindow && !held)
        return;
    mState->mWindow.reset();
    // Releases need a window to go to, so an empty one that is never shown stands in. If the left
    // button was held, this one gets its release, and the nodes of the test don't.
    if (held) {
        mState->mWindow = std::make_unique<QWidget>();
        // Asking for the ID creates the native window, without which `windowHandle()` is null.
        mState->mWindow->winId();
        // Put back because `ReleaseAll` releases just the buttons that are set here.
        mState->mButtons = held;
        mState->ReleaseAll();
        mState->mWindow.reset();
    }
    LeaveWindow();
}

void WindowTest::DestroyWindow(bool later)
{
    // With `mButtons` empty, a `Drag` or `Release` under way sends nothing more. The next
    // `CloseWindow` lets go of the buttons kept here.
    mState->mButtonsOfAGoneWindow |= std::exchange(mState->mButtons, {});
    if (later)
        mState->mWindow.release()->deleteLater();
    else
        mState->mWindow.reset();
}

void WindowTest::ProcessEvents()
{
    // An event may ask for a paint, which may post a call, which may ask for another paint.
    constexpr int kRounds = 4;
    // A fixed number, so that a view that asks for a new paint in each paint can't hold the test
    // here.
    for (int round = 0; round < kRounds; ++round)
        RunPostedCalls();
}

bool WindowTest::ProcessEventsUntil(const std::function<bool()>& condition)
{
    // The answer is from before the last round of events, which may change the condition again.
    const bool held = RunUntil(condition);
    ProcessEvents();
    return held;
}

void WindowTest::AdvanceClock(std::chrono::milliseconds duration)
{
    const auto end = HighPrecisionTime::GetTickCount() + duration;
    // Stops at each due time on the way, so that a timer sees its own time. With 100 ms to go and
    // a timer due in 30, the steps are 30 and, if nothing else is due, 70. An overdue timer makes
    // a step of zero, and a duration of zero still runs what is due.
    do {
        const auto now = HighPrecisionTime::GetTickCount();
        HighPrecisionTime::Advance(std::max(now, std::min(TimerQueue::Get().GetNextDue().value_or(end), end)) - now);
        TimerQueue::Get().RunDue();
        ProcessEvents();
    } while (HighPrecisionTime::GetTickCount() < end);
}

bool WindowTest::IsAnyTimerRunning() const
{
    return TimerQueue::Get().GetNextDue().has_value();
}

void WindowTest::Hover(Spot spot, Modifiers modifiers)
{
    MoveTo(spot, modifiers);
}

void WindowTest::LeaveWindow()
{
    mState->mPosition = kOutsideTheWindow;
    QCursor::setPos(kOutsideTheWindow);
    // When a handler closes the window in the middle of an event, only the position changes; no
    // event is sent inside another.
    if (!mState->mIsSendingInput) {
        mState->FollowPointer();
        ProcessEvents();
    }
}

void WindowTest::MoveTo(Spot spot, Modifiers modifiers)
{
    const QPointF position = ToQt(spot.GetGlobalPosition());
    // No move is sent to a pointer already there, even if the modifiers differ.
    if (position == mState->mPosition)
        return;
    mState->mPosition = position;
    // For those who ask where the pointer is.
    QCursor::setPos(position.toPoint());
    // Entering comes before the move, as with a real pointer.
    mState->FollowPointer();
    mState->SendMouseEvent(QEvent::MouseMove, Qt::NoButton, modifiers);
    ProcessEvents();
    mState->SettlePointer(modifiers);
}

void WindowTest::Press(Spot spot, Modifiers modifiers, MouseButton button)
{
    MoveTo(spot, modifiers);
    // Keeps Qt from joining two presses into a double click. With an interval of 400 ms, this
    // press comes 801 ms after the event before it.
    State::sTimestamp += 2 * QApplication::doubleClickInterval();
    mState->SendMouseEvent(QEvent::MouseButtonPress, ToQt(button), modifiers);
    ProcessEvents();
}

void WindowTest::Release(Modifiers modifiers, MouseButton button)
{
    // A handler may have destroyed the window since the press; then there is nothing to release.
    if (mState->mButtons.testFlag(ToQt(button)))
        mState->SendMouseEvent(QEvent::MouseButtonRelease, ToQt(button), modifiers);
    ProcessEvents();
}

void WindowTest::Click(Spot spot, Modifiers modifiers, MouseButton button)
{
    Press(spot, modifiers, button);
    Release(modifiers, button);
}

void WindowTest::DoubleClick(Spot spot, Modifiers modifiers)
{
    Click(spot, modifiers);
    ClickAgain(modifiers);
}

// Doesn't move the time stamp ahead as `Press` does, so the press follows the last event by 1 ms
// and Qt makes a double click of it.
void WindowTest::ClickAgain(Modifiers modifiers)
{
    mState->SendMouseEvent(QEvent::MouseButtonPress, Qt::LeftButton, modifiers);
    ProcessEvents();
    Release(modifiers);
}

void WindowTest::Drag(Spot from, Spot to, Modifiers modifiers)
{
    constexpr float kSteps = 4;
    const vyrui::PointF start = from.GetGlobalPosition();
    const vyrui::PointF end = to.GetGlobalPosition();

    Press(from, modifiers);
    // Over a distance of 10 the moves go to 3, 5 and 8, and then to the end itself. They stop once
    // no button is held, as after `DestroyWindow`.
    for (float step = 1; step < kSteps && mState->mButtons; ++step) {
        MoveTo(from.Moved(std::round((end.x - start.x) * step / kSteps), std::round((end.y - start.y) * step / kSteps)),
               modifiers);
    }
    if (mState->mButtons)
        MoveTo(to, modifiers);
    Release(modifiers);
}

void WindowTest::Wheel(Spot spot, float notches, Modifiers modifiers)
{
    MoveTo(spot, modifiers);
    // One notch is 120 units of angle, so half a notch sends 60. A positive number turns the wheel
    // away from the user.
    SendWheel(mState->GetFrontWindow(), mState->mPosition, {},
              {0, qRound(notches * int{QWheelEvent::DefaultDeltasPerStep})}, modifiers, Qt::NoScrollPhase);
    ProcessEvents();
}

void WindowTest::Swipe(Spot spot, int pixels)
{
    MoveTo(spot);
    for (const auto phase : {Qt::ScrollBegin, Qt::ScrollUpdate, Qt::ScrollEnd}) {
        // Only the middle phase carries a distance. The sign is turned, so 30 pixels send -30,
        // which scrolls towards the end.
        const QPoint amount(0, phase == Qt::ScrollUpdate ? -pixels : 0);
        SendWheel(mState->GetFrontWindow(), mState->mPosition, amount, amount, {}, phase);
    }
    ProcessEvents();
}

void WindowTest::Pinch(Spot spot, float magnification)
{
    constexpr int kFingers = 2;
    MoveTo(spot);
    const QWidget& window = mState->GetFrontWindow();
    const QPointF local = window.mapFromGlobal(mState->mPosition);
    // The local position serves for the scene too, because the event goes to the window itself.
    QNativeGestureEvent event(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), kFingers, local, local,
                              mState->mPosition, magnification, {});
    SendSpontaneously(*window.windowHandle(), event);
    ProcessEvents();
}

vyrui::UTF16String WindowTest::ToolTipAt(Spot spot)
{
    MoveTo(spot);
    const QPoint global = mState->mPosition.toPoint();
    const QWidget& window = mState->GetFrontWindow();
    // The innermost child at that place; where there is none, the answer is empty.
    QWidget* widget = window.childAt(window.mapFromGlobal(global));
    if (!widget)
        return {};
    QHelpEvent event(QEvent::ToolTip, widget->mapFromGlobal(global), global);
    // Asks for the tip directly, with no wait for the delay that Qt leaves before showing one.
    QCoreApplication::sendEvent(widget, &event);

    QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    // A tip of "<b>Cut</b>" is returned as "Cut".
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
    // Deleted at once, since a tip that lingers would be taken for the answer to the next
    // question.
    for (QWidget* tip : QApplication::topLevelWidgets()) {
        if (tip->windowType() == Qt::ToolTip)
            delete tip;
    }
    mState->Reactivate();
    ProcessEvents();
    return vyrui::detail::FromQString(text);
}

void WindowTest::PressKey(KeyboardCode code, Modifiers modifiers)
{
    // Qt reports Shift+Tab as a key of its own, Backtab.
    const bool isBackTab = code == KeyboardCode::Tab && modifiers.Has(Modifier::Extend);
    // Space brings its text along, so it also types into a field; the other keys here bring none.
    mState->SendKey(isBackTab ? Qt::Key_Backtab : ToQt(code), modifiers,
                    code == KeyboardCode::Space ? QStringLiteral(" ") : QString());
    ProcessEvents();
}

void WindowTest::PressKey(char character, Modifiers modifiers)
{
    // Qt's codes for letters and digits are those of the upper-case characters: 'a' becomes
    // `Key_A`. Without text it works as a shortcut; `Type` enters text.
    mState->SendKey(QChar::fromLatin1(character).toUpper().unicode(), modifiers, {});
    ProcessEvents();
}

void WindowTest::Type(vyrui::UTF16View text)
{
    // By code points, so that a character outside the basic plane arrives as one key press with
    // both its surrogates.
    for (const char32_t character : QStringView(text).toUcs4()) {
        mState->SendKey(static_cast<int>(QChar::toUpper(character)), {}, QString::fromUcs4(&character, 1));
        ProcessEvents();
    }
}

// Depth first, with `root` itself included. The pointers last no longer than the nodes.
std::vector<UI_Node*> FindNodes(UI_Node& root, const std::function<bool(UI_Node&)>& matches)
{
    std::vector<UI_Node*> found;
    if (matches(root))
        found.push_back(&root);
    if (const auto* container = dynamic_cast<vyrui::ui::UI_Container*>(&root)) {
        for (const auto& child : container->GetChildren())
            std::ranges::copy(FindNodes(*child, matches), std::back_inserter(found));
    }
    return found;
}

UI_Node& FindByID(UI_Node& root, std::string_view nodeID)
{
    return FindFirst(
        root, [&](UI_Node& node) { return node.UI_GetNodeID() == nodeID; }, nodeID);
}

UI_Node& FindByToolTip(UI_Node& root, vyrui::UTF16View toolTip)
{
    // The whole tooltip has to match; UTF-8 is just for the message of the exception.
    return FindFirst(
        root, [&](UI_Node& node) { return node.UI_GetToolTip() == toolTip; }, vyrcore::ToUTF8(toolTip));
}

} // namespace support
