#pragma once

#include "support/Window.h"

#include <QEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace support {

/// The window, and the user's hands.
struct WindowTest::State
{
    /// The open menu, else the modal dialog, else the window.
    QWidget& GetFrontWindow() const;

    void SendMouseEvent(QEvent::Type type, Qt::MouseButton button, Modifiers modifiers);
    void SendKey(int key, Modifiers modifiers, const QString& text);
    /// Lets go of the buttons, as the user does somewhere inside a menu or a drag.
    void ReleaseAll();
    /// Tells the windows that the pointer has left one or entered another, as a window system does.
    void FollowPointer();
    /// Qt takes the offscreen cursor's position, rounded to a pixel of the device, for the pointer's last one, and
    /// would make up a move back to the pointer's place before the next press. A move that no window sees puts Qt
    /// right.
    void SettlePointer(Modifiers modifiers);

    /// Does the work of a window manager, once another window has come or gone.
    void Reactivate() const;

    /// Answers whether a drop there would be taken.
    bool DragOver(const QMimeData& data, Qt::DropActions allowed, QPointF globalPosition);
    Qt::DropAction EndDrag(const QMimeData& data, Qt::DropActions allowed, bool drop);

    std::unique_ptr<QWidget> mWindow;

    QPointF mPosition;
    /// The window that was last told that the pointer entered it.
    QPointer<QWindow> mWindowUnderPointer;
    /// Drops what the offscreen platform makes of a move of the cursor: at a device-pixel ratio other than 1 it takes
    /// positions on the device for logical ones, and would tell the wrong window, or the right one at the wrong place.
    std::unique_ptr<QObject> mCursorEventFilter;
    Qt::MouseButtons mButtons;
    /// Held when the window was destroyed, and still to be let go of.
    Qt::MouseButtons mButtonsOfAGoneWindow;
    /// While Qt handles an event that the test sent. The window may be closed meanwhile, as a host closes it on
    /// hearing of what the event did; Qt still has to finish with the event's receiver, so nothing that Qt was asked
    /// to delete may go yet.
    bool mIsSendingInput = false;
    bool mIsSettlingPointer = false;
    /// It runs on from test to test, as the memory of the last click does.
    static inline int sTimestamp = 0;

    QMimeData mDraggedFiles;
    std::optional<QPoint> mDragPosition;
    bool mDropWouldBeTaken = false;
};

/// Delivers an event as if it came from the window system.
void SendSpontaneously(QObject& receiver, QEvent& event);

} // namespace support
