#include "platform/AppMessages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

void ProcessPendingMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SetScreenCursor(int cursor)
{
    static bool busy = false;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (cursor == crHourGlass && !busy) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        busy = true;
    } else if (cursor != crHourGlass && busy) {
        QGuiApplication::restoreOverrideCursor();
        busy = false;
    }
}
