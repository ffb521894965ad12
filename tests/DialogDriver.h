// Drives modal forms from a test as a user would: code that runs once the next modal form
// is up, clicks on radio items, keys and mouse events in the program's coordinates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

// A fresh time stamp for each synthesised event, so that no two look like one event seen
// twice by nested widgets.
inline quint64 NextEventTime()
{
    static quint64 t = 1000;
    return ++t;
}

// The modal form on top, or null.
inline TForm *TopModalForm()
{
    QWidget *w = QApplication::activeModalWidget();
    TControl *c = w ? ControlOfWidget(w) : nullptr;
    if (!c)
        return nullptr;
    return c->IsForm() ? static_cast<TForm *>(c) : c->GetForm();
}

// Runs f on the next modal form that comes up other than the one on top now, from the
// event loop, as soon as it shows.
inline void WhenModal(std::function<void(TForm &)> f)
{
    TForm *before = TopModalForm();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [f, before, poll] {
        TForm *top = TopModalForm();
        if (top && top != before && top->IsModal()) {
            f(*top);
            *poll = nullptr; // breaks the cycle
            return;
        }
        QTimer::singleShot(1, *poll);
    };
    QTimer::singleShot(0, *poll);
}

template <class T>
T *Find(TForm &form, const std::string &name)
{
    return dynamic_cast<T *>(form.FindComponent(name));
}

// A click by the user on item i of a radio group.
inline void ClickItem(TRadioGroup *group, int i)
{
    auto buttons = group->Widget()->findChildren<QAbstractButton *>();
    buttons.at(i)->click();
}

// A key pressed and released on the focused widget of the window, with the modifiers held.
inline void PressKey(QWidget *window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *target = window->focusWidget();
    if (!target)
        target = window;
    QKeyEvent down(QEvent::KeyPress, key, mods);
    QKeyEvent up(QEvent::KeyRelease, key, mods);
    down.setTimestamp(NextEventTime());
    up.setTimestamp(NextEventTime());
    QCoreApplication::sendEvent(target, &down);
    QCoreApplication::sendEvent(target, &up);
}

// The same on the form's window.
inline void PressKey(TForm &form, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    PressKey(form.Widget()->window(), key, mods);
}

// The close button of the form's window.
inline void CloseWindow(TForm &form)
{
    form.Widget()->window()->close();
}

// A mouse event at (x, y) of the control's client area (origin lower left). buttons are the
// buttons held after the event.
inline void Mouse(TControl *c, QEvent::Type type, int32_t x, int32_t y, Qt::MouseButton button,
                  Qt::MouseButtons buttons)
{
    QWidget *w = c->Widget();
    const QPointF local(x, c->ClientHeight() - 1 - y);
    const QPointF global = w->mapToGlobal(local);
    QCursor::setPos(global.toPoint());
    QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
    e.setTimestamp(NextEventTime());
    QCoreApplication::sendEvent(w, &e);
}

// A left click at (x, y).
inline void LeftClick(TControl *c, int32_t x, int32_t y)
{
    Mouse(c, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
    Mouse(c, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
}

// A click by the user on a button, check box or radio button: nothing when it is disabled.
inline void UserClick(TControl *c)
{
    if (auto *b = qobject_cast<QAbstractButton *>(c->Widget()))
        b->click();
    else
        LeftClick(c, c->Width() / 2, c->Height() / 2);
}

// Runs f on the toolkit's own modal dialog of class D (a message box, a file dialog, the
// font dialog) from the event loop, as soon as one is up.
template <class D>
void WhenQtDialog(std::function<void(D &)> f)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [f, poll] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) {
            f(*d);
            *poll = nullptr; // breaks the cycle
            return;
        }
        QTimer::singleShot(1, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// The font dialog, once it is up: the font it preselected goes to seen, then OK is pressed.
inline void WhenFontDialog(QFont &seen)
{
    WhenQtDialog<QFontDialog>([&seen](QFontDialog &d) {
        seen = d.currentFont();
        d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
}

// A message box as the user saw it.
struct TSeenBox {
    std::string Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::StandardButton Default = QMessageBox::NoButton; // the one Enter presses
};

// Runs step and answers each message box it shows by pressing the key (Enter, Esc) on the
// box as the user does; answers the boxes seen, in order. A box that the key leaves up is
// closed.
inline std::vector<TSeenBox> BoxesShownBy(const std::function<void()> &step, int key)
{
    std::vector<TSeenBox> seen;
    QPointer<QMessageBox> last;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&seen, &last, key] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box == last) {
            box->reject();
            return;
        }
        last = box;
        seen.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
                        box->standardButtons(), box->standardButton(box->defaultButton())});
        PressKey(box, key);
    });
    watch.start(1);
    step();
    return seen;
}
