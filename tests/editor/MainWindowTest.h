// A main window built offscreen with its own settings file, and objects added through the
// Tools menu with their settings dialogs answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <QAction>
#include <QMenu>

#include "editor/Unit1.h"
#include "objects/Unit10.h"
#include "objects/Unit12.h"
#include "objects/Unit14.h"
#include "objects/Unit3.h"
#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Classes.h"
#include "platform/Dialogs.h"
#include "tests/DialogDriver.h"

// The submenu m as the user finds it: opened, then closed again.
inline TMenuItem *Opened(TMenuItem *m)
{
    auto *menu = m->Action()->menu<QMenu *>();
    if (!menu) {
        ADD_FAILURE() << m->Caption() << " opens no submenu";
        return m;
    }
    menu->popup(QPoint(0, 0));
    menu->hide();
    return m;
}

class MainWindowTest : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vardel-mainwin-" + std::to_string(::getpid()));
    std::unique_ptr<TForm1> form;
    // Message boxes seen, and the answer given to each.
    std::vector<std::string> boxes;
    int answer = cmYes;

    std::string iniName() const { return (dir / "vardel.INI").string(); }

    void SetUp() override
    {
        std::filesystem::create_directories(dir);
        ResetUnit10Globals();
        countBoxes();
    }
    // Message boxes are counted in boxes and answered with answer, not shown.
    void countBoxes()
    {
        SetBoxHook([this](const std::string &, const std::string &, const std::string &text) {
            boxes.push_back(text);
            return std::to_string(answer);
        });
    }
    void TearDown() override
    {
        form.reset();
        SetBoxHook(nullptr);
        SetDialogHook(nullptr);
        std::filesystem::remove_all(dir);
        ResetUnit10Globals();
    }

    // Answers the next settings dialog as the user does: types the words into its text
    // and presses OK, or Cancel.
    static void answerSettings(const std::string &words, bool ok)
    {
        WhenModal([words, ok](TForm &f) {
            if (auto *text = dynamic_cast<Tform3 *>(&f))
                text->Edit2->SetText(words);
            else if (auto *area = dynamic_cast<Tform9 *>(&f))
                area->Memo1->SetText(words);
            else if (auto *arc = dynamic_cast<TForm11 *>(&f))
                arc->Edit1->SetText(words);
            for (int i = 0; i < f.ComponentCount(); ++i)
                if (auto *b = dynamic_cast<TButton *>(f.Components(i)))
                    if (b->ModalResult() == (ok ? cmOK : cmCancel)) {
                        UserClick(b);
                        return;
                    }
        });
    }
    // Chooses a menu entry that opens a settings dialog, and answers the dialog.
    static void choose(TMenuItem *m, const std::string &words = "Hello", bool ok = true)
    {
        answerSettings(words, ok);
        m->Click();
    }

    // Builds the window and runs its create handler, as the application does; its design is
    // held to the limits given.
    TForm1 &make(const TDesignLimits &limits = {})
    {
        form.reset();
        form = std::make_unique<TForm1>(limits);
        Application.MainForm = form.get(); // the palette docks on the main form
        form->IniFileName = iniName();
        form->OnCreate(form.get());
        form->EndLoading(); // as the first show does
        return *form;
    }

    // The panel as it shows after every pending paint.
    TPanel &painted()
    {
        form->Panel1->Update();
        return *form->Panel1;
    }

    // Chooses the tab as the user does.
    void tab(int i) { form->TabSet1->SetTabIndex(i); }

    std::vector<std::string> captions(TMenuItem *m) const
    {
        std::vector<std::string> out;
        Opened(m);
        for (int i = 0; i < m->Count(); ++i)
            out.push_back(m->Items(i)->Caption());
        return out;
    }

    bool editEntriesEnabled() const
    {
        const bool on = form->MenuItem3->Enabled();
        EXPECT_EQ(form->MenuItem20->Enabled(), on);
        EXPECT_EQ(form->MenuItem32->Enabled(), on);
        EXPECT_EQ(form->MenuItem30->Enabled(), on);
        return on;
    }
};
