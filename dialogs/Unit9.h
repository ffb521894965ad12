// The read-me viewer: the text file "Read.Me" of the current directory, or else of the
// program's folder, read-only.
#pragma once

#include <string>

#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TForm8 : public TForm {
public:
    TPanel *Panel1;
    TBitBtn *BitBtn1;
    TMemo *Memo1;
    TLabel *Label1;

    TForm8();

    void Form8OnSetupShow(TObject *Sender);
    void Form8OnResize(TObject *Sender);
};

extern TForm8 *Form8;
// Where the viewer looks for "Read.Me" when the current directory has none: the program's
// own folder (the build puts the program's guide there). Empty: the folder the running
// program was started from.
extern std::string ReadMeProgramFolder;
