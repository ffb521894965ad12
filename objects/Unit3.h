// The text settings dialog "Text settings": text, font, colours, alignment and direction
// of a text object, with a preview of the text placed in the panel.
#pragma once

#include <cstdint>
#include <string>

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
class TEdit;

class Tform3 : public TForm {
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
    TEdit *Edit2;
    TRadioGroup *RadioGroup4;
    TColor backgroundcolor = 0;
    TColor textcolor = 0;
    int16_t Direction = 0; // 0 normal, 1 vertical down, 2 vertical up
    int16_t vmode = 0;     // the "Horiz." index: horizontal alignment
    int16_t hmode = 0;     // the "Vertical" index: vertical alignment

    Tform3();

    void Form3OnShow(TObject *Sender);
    void CheckBox1OnClick(TObject *Sender);
    void Edit1OnChange(TObject *Sender);
    void RadioGroup3OnClick(TObject *Sender);
    void Button1OnClick(TObject *Sender);
    void Button3OnClick(TObject *Sender);
    void Button5OnClick(TObject *Sender);
    void Panel1OnPaint(TObject *Sender);
};

// The dialog while TTextCtrlObject::EditSettings runs it; null otherwise.
extern Tform3 *Form3;

// The preview on a panel of CW x CH: the fill, then S in the font and colour, turned to
// direction D and placed by the horizontal index H and vertical index V, unclipped, in the
// panel less Edge pixels at each side (those its border covers).
void DrawTextPreview(TCanvas &Canvas, int32_t CW, int32_t CH, TColor Fill, const std::string &S,
                     const TFont &Font, TColor textcolor, int16_t D, int16_t H, int16_t V, int32_t Edge = 0);
