// Drives a control with the mouse and keys as a user would, in the program's coordinates.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/Controls.h"

namespace docktest {

// Each event its own time, as the window system stamps them.
inline quint64 NextTime()
{
    static quint64 t = 1000;
    return ++t;
}

inline QPoint Local(TControl *c, TPoint screen)
{
    const TPoint p = c->ScreenToClient(screen);
    return QPoint(p.X, c->Widget()->height() - 1 - p.Y);
}

// A mouse event on the control at a screen point (origin lower left, y up).
inline void MouseAt(TControl *c, QEvent::Type type, TPoint screen, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *w = c->Widget();
    const QPoint local = Local(c, screen);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  mods);
    e.setTimestamp(NextTime());
    QApplication::sendEvent(w, &e);
}

inline void Press(TControl *c, TPoint s, Qt::MouseButton b = Qt::LeftButton)
{
    MouseAt(c, QEvent::MouseButtonPress, s, b);
}
inline void Move(TControl *c, TPoint s, Qt::MouseButton b = Qt::LeftButton,
                 Qt::KeyboardModifiers m = Qt::NoModifier)
{
    MouseAt(c, QEvent::MouseMove, s, b, m);
}
inline void Release(TControl *c, TPoint s, Qt::MouseButton b = Qt::LeftButton)
{
    MouseAt(c, QEvent::MouseButtonRelease, s, b);
}
// Press, move to the target and release there: a drag.
inline void Drag(TControl *c, TPoint from, TPoint to, Qt::MouseButton b = Qt::LeftButton)
{
    Press(c, from, b);
    Move(c, to, b);
    Release(c, to, b);
}
// A double click as the window system delivers it.
inline void DoubleClick(TControl *c, TPoint s, Qt::MouseButton b = Qt::LeftButton)
{
    Press(c, s, b);
    Release(c, s, b);
    MouseAt(c, QEvent::MouseButtonDblClick, s, b);
    Release(c, s, b);
}

inline void Key(TControl *c, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    e.setTimestamp(NextTime());
    QApplication::sendEvent(c->Widget(), &e);
}

// A point of a control given in its own client coordinates, on the screen.
inline TPoint At(TControl *c, int32_t x, int32_t y)
{
    return c->ClientToScreen({x, y});
}

} // namespace docktest
