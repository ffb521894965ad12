// Shared set-up for fuzz targets that draw or measure text: one offscreen application.
#pragma once
#include <QApplication>
#include <QtGlobal>
#include <cstdlib>

inline void vardelFuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        // Deleted at exit, before the statics that creating it set up, so that leak checks
        // see only what Qt keeps on purpose.
        std::atexit([] { delete QCoreApplication::instance(); });
    }
}
