// The main window of the benchmarks that work on whole designs.
#pragma once

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/Unit1.h"
#include "platform/Dialogs.h"

// A main window made as the program makes it, its settings file iniFile: File, New is
// answered Yes and every dialog is confirmed.
inline std::unique_ptr<TForm1> NewBenchWindow(const std::string &iniFile)
{
    SetBoxHook(
        [](const std::string &, const std::string &, const std::string &) { return std::to_string(cmYes); });
    SetDialogHook([](TComponent *) { return true; });
    auto f = std::make_unique<TForm1>();
    f->IniFileName = iniFile;
    f->Form1OnCreate(f.get());
    f->EndLoading(); // as its first show does: the tab row reports changes
    return f;
}

// The one window of a benchmark program, made at its first use with its settings file in dir
// (made when missing) and its panel painted once.
inline TForm1 &BenchWindow(const std::string &dir)
{
    static std::unique_ptr<TForm1> form = [&] {
        std::filesystem::create_directories(dir);
        auto f = NewBenchWindow(dir + "/bench.INI");
        f->Panel1->Update();
        return f;
    }();
    return *form;
}

// Opens the submenu of m and closes it again, as the user looks into it.
inline void OpenAndClose(TMenuItem *m)
{
    QMenu *shown = m->Action()->menu<QMenu *>();
    shown->popup(QPoint(0, 0));
    shown->hide();
}
