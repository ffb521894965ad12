// Message boxes, the input box and the common dialogs (font, open file, save file).
#pragma once

#include <functional>
#include <string>

#include "platform/Controls.h"
#include "platform/Graphics.h"

enum TMsgDlgType { mtInformation = 0, mtConfirmation = 1, mtWarning = 2, mtError = 3 };
using TMsgDlgButtons = uint32_t;
constexpr TMsgDlgButtons mbOK = 1, mbCancel = 2, mbYes = 4, mbNo = 8;

// A modal box with the text and the buttons; answers cmOK, cmCancel, cmYes or cmNo (Esc and
// the close button answer cmCancel, or cmNo when there is no Cancel button). The title is
// the application's title when empty. Default names the button that Enter presses; without
// it the first button is the default.
int MessageBox(const std::string &Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
               const std::string &Title = "", TMsgDlgButtons Default = 0);
// The information box with one OK button.
void ShowMessage(const std::string &Text);
// The confirmation with Yes and No; answers cmYes or cmNo.
int ConfirmBox(const std::string &Text);
// A modal box with a prompt and one edit holding Default; answers the edit's text when
// confirmed, Default when cancelled.
std::string InputBox(const std::string &Caption, const std::string &Prompt, const std::string &Default);

// Tests answer boxes without showing them: the hook gets the kind ("message" with the box's
// title and text, or "input" with caption and prompt) and returns the answer (a cm value as
// text for a message box, the typed text or "\x1b" for cancel for an input box).
using TBoxHook =
    std::function<std::string(const std::string &Kind, const std::string &Title, const std::string &Text)>;
void SetBoxHook(TBoxHook hook);

// The font dialog: edits Font; Execute answers true when the user confirmed.
class TFontDialog : public TComponent {
public:
    TFont Font;
    bool Execute();
};

// File dialogs. Filter is pairs of description and pattern separated by '|'
// ("BMP|*.bmp|GIF|*.gif"); DefaultExt is added to a typed name without extension. Each
// dialog opens in the folder of its FileName, else in the current folder.
class TOpenDialog : public TComponent {
public:
    std::string Title;
    std::string Filter;
    std::string DefaultExt;
    std::string FileName; // the chosen file; also the name proposed at Execute
    bool Execute();       // true when a file was chosen

protected:
    bool save_ = false;
};

class TSaveDialog : public TOpenDialog {
public:
    TSaveDialog() { save_ = true; }
};

// Tests answer file and font dialogs without showing them: the hook gets the dialog and
// answers whether it was confirmed (having set FileName or Font).
void SetDialogHook(std::function<bool(TComponent *Dialog)> hook);
// For the platform's other dialogs (the printer dialogs): when a hook is set, runs it and
// answers true with its answer in Confirmed; false when none is set.
bool RunDialogHook(TComponent *Dialog, bool &Confirmed);
