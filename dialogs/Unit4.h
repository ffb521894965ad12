// The view settings dialog: fill colour or transparency and outline printing of one view,
// and for the CD label the label position on the sheet that the next label print uses.
#pragma once

#include "controls/ColorWheel.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TForm4 : public TForm {
public:
    TLabel *Label1;
    TPanel *Panel1;
    TCheckBox *CheckBox1;
    TButton *Button1;
    TCheckBox *CheckBox2;
    TPanel *Panel2;
    TLabel *Label2;
    TEdit *Edit1;
    TUpDown *UpDown1;
    TButton *Button2;
    TButton *Button3;
    TColorWheel *ColorWheel1;

    TForm4();

    void Form4OnShow(TObject *Sender);
    void Panel1OnPaint(TObject *Sender);
    void Button1OnClick(TObject *Sender);
    void CheckBox1OnClick(TObject *Sender);
    void Button2OnClick(TObject *Sender);
};
