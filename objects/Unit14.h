// The arc text settings dialog "Circular text": text, font, colours, band, and the start
// and end angles chosen on a small dial, with a preview of the text on a fixed arc.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Forms.h"
#include "platform/Graphics.h"

class TPanel;
class TLabel;
class TEdit;
class TButton;
class TCheckBox;
class TRadioButton;
class TColorWheel;
class TFontDialog;

class TForm11 : public TForm {
public:
    TPanel *Panel1; // the angle dial
    TPanel *Panel2; // the preview
    TLabel *Label1;
    TEdit *Edit1;
    TButton *Button1;
    TButton *Button2;
    TButton *Button3;
    TCheckBox *CheckBox1;
    TCheckBox *CheckBox2;
    TButton *Button4;
    TButton *Button5;
    TRadioButton *RadioButton1;
    TRadioButton *RadioButton2;
    TCheckBox *CheckBox3; // never visible, read by nothing
    TColorWheel *ColorWheel1;
    TFontDialog *FontDialog1;
    TColor Backcolor = 0;
    TColor Textcolor = 0;
    double textStart = 0; // degrees clockwise from twelve o'clock
    double TextEnd = 0;

    TForm11();

    void Form11OnSetupShow(TObject *Sender);
    void CheckBox1OnClick(TObject *Sender);
    void CheckBox2OnClick(TObject *Sender);
    void Edit1OnChange(TObject *Sender);
    void Button1OnClick(TObject *Sender);
    void Button2OnClick(TObject *Sender);
    void Button3OnClick(TObject *Sender);
    void RadioButton1OnClick(TObject *Sender);
    void Panel1OnClick(TObject *Sender);
    void Panel1OnPaint(TObject *Sender);
    void Panel2OnPaint(TObject *Sender);
};

// The dialog while TArcTextCtrlObject::EditSettings runs it; null otherwise.
extern TForm11 *Form11;

// The angle of a click at (px, py) on a dial of w x h: degrees clockwise from twelve
// o'clock, 0 up to (not including) 360. False at the dial's very centre, where no direction
// is defined.
bool DialAngle(int32_t px, int32_t py, int32_t w, int32_t h, double &v);
// The dial: white, a circle of radius 60, the end in red, the start in green and the arc
// that the text covers in blue.
void DrawDial(TCanvas &Canvas, int32_t w, int32_t h, double textStart, double TextEnd);
// The preview: the text laid evenly over the fixed arc from 270 to 450 degrees about a
// centre 100 pixels below the middle of the panel's lower edge, on a band when Colored.
void DrawArcPreview(TCanvas &Canvas, int32_t PW, const std::string &S, const TFont &Font, TColor Textcolor,
                    bool Colored, TColor Backcolor);
