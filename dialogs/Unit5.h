// The about box: the program's picture and its version.
#pragma once

#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

// The program's version: the about box shows it and the main window's caption ends in it.
constexpr const char *kProgramVersion = "3.04";

class TAboutBox1 : public TForm {
public:
    TPanel *Panel1;
    TImage *Image3;
    TLabel *Version;
    TLabel *Label1;
    TBitBtn *OkButton;

    TAboutBox1();

    void AboutBox1OnShow(TObject *Sender);
};

extern TAboutBox1 *AboutBox1;
