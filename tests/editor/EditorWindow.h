// The main window of MainWindowTest, built at set-up, with its file dialogs choosing the
// file the test names and its printer dialogs answered by the test; helpers for design
// files and text objects.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/editor/MainWindowTest.h"

class EditorWindow : public MainWindowTest {
protected:
    std::string chosenFile;     // the file a file dialog chooses; empty: cancelled
    bool printConfirmed = true; // the answer of the printer set-up and print dialogs

    void SetUp() override
    {
        MainWindowTest::SetUp();
        SetDialogHook([this](TComponent *dialog) {
            auto *d = dynamic_cast<TOpenDialog *>(dialog);
            if (!d)
                return printConfirmed;
            if (chosenFile.empty())
                return false;
            d->FileName = chosenFile;
            return true;
        });
        make();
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

    const TObjectList &View(int i) { return form->Document.ObjectArray(kViews[size_t(i)]); }

    // A text object added to the current view as the Tools menu adds one.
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
};
