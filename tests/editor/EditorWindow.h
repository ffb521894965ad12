// A main window built offscreen for the tests of design files, the clipboard, mouse editing
// and printing, with message boxes and file dialogs answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor/Unit1.h"
#include "objects/Unit10.h"
#include "objects/Unit20.h"
#include "platform/Dialogs.h"

class EditorWindow : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form;
    std::vector<std::string> boxes; // the text of every box shown, in order
    int answer = cmYes;             // the answer to every box
    std::string chosenFile;         // the file a file dialog chooses; empty: cancelled
    bool printConfirmed = true;     // the answer of the printer set-up and print dialogs
    std::filesystem::path dir;

    void SetUp() override
    {
        ResetUnit10Globals();
        dir = std::filesystem::temp_directory_path() /
              ("vardel-editor-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        SetBoxHook([this](const std::string &, const std::string &, const std::string &text) {
            boxes.push_back(text);
            return std::to_string(answer);
        });
        SetDialogHook([this](TComponent *dialog) {
            auto *d = dynamic_cast<TOpenDialog *>(dialog);
            if (!d)
                return printConfirmed;
            if (chosenFile.empty())
                return false;
            d->FileName = chosenFile;
            return true;
        });
        form = std::make_unique<TForm1>();
        form->Form1OnCreate(form.get());
        form->EndLoading(); // as when the window is shown: the tab row reports changes
    }

    void TearDown() override
    {
        form.reset();
        SetBoxHook(nullptr);
        SetDialogHook(nullptr);
        std::filesystem::remove_all(dir);
        ResetUnit10Globals();
    }

    std::string Path(const std::string &name) const { return (dir / name).string(); }

    static void WriteBytes(const std::string &name, const std::vector<uint8_t> &bytes)
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    static std::vector<uint8_t> ReadBytes(const std::string &name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TObjectList &View(int i) { return form->ObjectArray[size_t(i)]; }

    // A text object of the view whose tab is current, added as the Tools menu adds it.
    TTextCtrlObject *AddText(int32_t x, int32_t y, int32_t w, int32_t h, const std::string &text)
    {
        auto t = std::make_unique<TTextCtrlObject>();
        t->Init(form->Panel1);
        t->Display_x = x;
        t->Display_y = y;
        t->Display_Width = w;
        t->Display_height = h;
        t->Text = text;
        TTextCtrlObject *raw = t.get();
        form->addobject(std::move(t));
        return raw;
    }

    // Switches views as a click on the tab does.
    void ShowTab(int i) { form->TabSet1->SetTabIndex(i); }
};
