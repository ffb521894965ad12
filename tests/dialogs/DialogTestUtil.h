// Driving modal dialogs from tests: a script runs once the dialog is up, as the user would
// act on it, and the dialog's result comes back.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

// Shows the form modally and runs the script in it; a script that leaves the dialog open
// (a failed assertion, say) is ended with Cancel.
inline int RunModal(TForm &Form, const std::function<void()> &Script)
{
    QTimer::singleShot(0, [&] {
        Script();
        if (Form.IsModal() && Form.ModalResult() == 0)
            Form.SetModalResult(cmCancel);
    });
    return Form.ShowModal();
}

// A key pressed on the control's window; Text is the character it types, if any.
inline void PressKey(TControl *Control, int Key, Qt::KeyboardModifiers Modifiers, const QString &Text = {})
{
    static quint64 time = 1000;
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers, Text);
    press.setTimestamp(++time); // each press is a new event
    QApplication::sendEvent(Control->Widget(), &press);
}

inline void PressCtrlAltF8(TControl *Control)
{
    PressKey(Control, Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier);
}

// The user clicks the check box: its tick changes, then its OnClick runs.
inline void UserClick(TCheckBox *Box)
{
    static_cast<QAbstractButton *>(Box->Widget())->click();
}

// The user picks entry `Index` of a combo box's list.
inline void Pick(TComboBox *Box, int Index)
{
    auto *c = static_cast<QComboBox *>(Box->Widget());
    c->setCurrentIndex(Index);
    emit c->activated(Index);
}

// Answers every input box with the text, or cancels it when Cancel is set; counts the boxes.
struct InputAnswer {
    std::string Text;
    bool Cancel = false;
    int Asked = 0;
    std::string Caption, Prompt;

    InputAnswer()
    {
        SetBoxHook([this](const std::string &Kind, const std::string &Title, const std::string &Prompt_) {
            if (Kind != "input")
                return std::to_string(cmOK);
            ++Asked;
            Caption = Title;
            Prompt = Prompt_;
            return Cancel ? std::string("\x1b") : Text;
        });
    }
    ~InputAnswer() { SetBoxHook(nullptr); }
};

// Makes the folder the current directory while it lives.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const std::filesystem::path &dir) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~CurrentDirectory() { std::filesystem::current_path(saved_); }
    CurrentDirectory(const CurrentDirectory &) = delete;
    CurrentDirectory &operator=(const CurrentDirectory &) = delete;

private:
    std::filesystem::path saved_;
};
