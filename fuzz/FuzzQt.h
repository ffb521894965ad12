// Shared set-up for fuzz targets that draw or measure text: one offscreen application.
#pragma once
#include <QApplication>
#include <QtGlobal>

inline void vardelFuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}
