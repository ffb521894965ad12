// The text area settings dialog "Text area settings": the text in a memo, font, colours,
// alignment and the indent, set by dragging the margin line in the wrapped preview.
#pragma once

#include <cstdint>
#include <string>

#include "objects/Limits.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"

class TLabel;
class TFontDialog;
class TButton;
class TPanel;
class TCheckBox;
class TColorWheel;
class TGroupBox;
class TRadioGroup;
class TMemo;

class Tform9 : public TForm {
public:
    TLabel *Label1;
    TFontDialog *FontDialog1;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;
    TButton *Button4;
    TPanel *Panel1;
    TCheckBox *CheckBox1;
    TButton *Button5;
    TColorWheel *ColorWheel1;
    TGroupBox *GroupBox1;
    TRadioGroup *RadioGroup1;
    TRadioGroup *RadioGroup2;
    TMemo *Memo1;
    TCheckBox *CheckBox2;
    int32_t mark = -10;     // -10 outside a margin drag, else the grab offset X - Margin
    bool Initiated = false; // set at the end of showing; guards Edit1OnChange
    TColor backgroundcolor = 0;
    TColor textcolor = 0;
    int16_t Margin = 0; // the indent: x of the margin line in the preview
    int16_t vmode = 0;  // the "Vertical" index: vertical alignment
    int16_t hmode = 0;  // the "Horiz." index: horizontal alignment
    std::string tekst;  // the text; taken from the memo at every preview paint

    Tform9();

    void Form9OnCreate(TObject *Sender);
    void Form3OnShow(TObject *Sender);
    void Edit1OnChange(TObject *Sender);
    void CheckBox1OnClick(TObject *Sender);
    void CheckBox2OnClick(TObject *Sender);
    void Button1OnClick(TObject *Sender);
    void Button3OnClick(TObject *Sender);
    void Button5OnClick(TObject *Sender);
    void Panel1OnMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void Panel1OnMouseMove(TObject *Sender, TShiftState Shift, int32_t X, int32_t Y);
    void Panel1OnMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    void Panel1OnPaint(TObject *Sender);
};

// The dialog while TTextAreaCtrlObject::EditSettings runs it; null otherwise.
extern Tform9 *Form9;

// The preview on a panel of PW x PH: the fill, the text wrapped as the text area object
// wraps it and written unclipped, and the margin line at Margin when the indent applies
// (IndentEnabled), to the first lines when FirstLine, else to the others. The lines are
// aligned vertically between the Edge pixels at the top and bottom that the border covers.
void DrawTextAreaPreview(TCanvas &Canvas, int32_t PW, int32_t PH, TColor Fill, const std::string &tekst,
                         const TFont &Font, TColor textcolor, bool IndentEnabled, bool FirstLine,
                         int16_t Margin, int16_t hmode, int16_t vmode, int32_t Edge = 0);
