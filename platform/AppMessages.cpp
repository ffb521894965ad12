/*
 * Qt helpers that throttle event processing during long work and show or clear the busy cursor.
 */
#include "platform/AppMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

void ProcessPendingMessages()
{
    static QElapsedTimer sinceLast;
    // The timer starts invalid, so the first call always processes events.
    if (!QCoreApplication::instance() || (sinceLast.isValid() && sinceLast.elapsed() < 10))
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLast.start();
}

void SetScreenCursor(int cursor)
{
    static bool busy = false;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // busy makes each override pushed here be restored exactly once.
    if (cursor == crHourGlass && !busy) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        busy = true;
    } else if (cursor != crHourGlass && busy) {
        QGuiApplication::restoreOverrideCursor();
        busy = false;
    }
}
