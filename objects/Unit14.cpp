#include "objects/Unit14.h"

#include <cmath>
#include <numbers>

#include "objects/Unit18.h"
#include "objects/Unit22.h"
#include "controls/ColorWheel.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"

TForm11 *Form11 = nullptr;

TForm11::TForm11()
{
    SetCaption("Circular text");
    SetPosition(poScreenCenter);
    SetClientWidth(408);
    SetClientHeight(432);

    Panel1 = Make<TPanel>(this);
    Panel1->Name = "Panel1";
    Panel1->SetBounds(1, 66, 146, 141);
    Panel1->SetBevelOuter(bvLowered);
    Panel1->SetCaption("");
    Panel1->SetTabOrder(0);
    Panel2 = Make<TPanel>(this);
    Panel2->Name = "Panel2";
    Panel2->SetBounds(1, 213, 406, 161);
    Panel2->SetBevelOuter(bvLowered);
    Panel2->SetCaption("");
    Panel2->SetColor(clDlgWindow);
    Panel2->SetTabOrder(1);
    Label1 = Make<TLabel>(this);
    Label1->Name = "Label1";
    Label1->SetBounds(2, 408, 100, 20);
    Label1->SetCaption("Text");
    Edit1 = Make<TEdit>(this);
    Edit1->Name = "Edit1";
    Edit1->SetBounds(1, 378, 406, 28);
    Edit1->SetTabOrder(2);
    Label1->SetFocusControl(Edit1);
    Button1 = Make<TButton>(this);
    Button1->Name = "Button1";
    Button1->SetBounds(152, 66, 254, 28);
    Button1->SetCaption("~Font");
    Button1->SetTabOrder(3);
    Button2 = Make<TButton>(this);
    Button2->Name = "Button2";
    Button2->SetBounds(152, 98, 254, 28);
    Button2->SetCaption("~Text color");
    Button2->SetTabOrder(4);
    Button3 = Make<TButton>(this);
    Button3->Name = "Button3";
    Button3->SetBounds(152, 130, 256, 28);
    Button3->SetCaption("~Background color");
    Button3->SetEnabled(false);
    Button3->SetTabOrder(5);
    CheckBox1 = Make<TCheckBox>(this);
    CheckBox1->Name = "CheckBox1";
    CheckBox1->SetBounds(154, 184, 250, 22);
    CheckBox1->SetCaption("Co~lored background");
    CheckBox1->SetTabOrder(6);
    CheckBox2 = Make<TCheckBox>(this);
    CheckBox2->Name = "CheckBox2";
    CheckBox2->SetBounds(154, 161, 250, 22);
    CheckBox2->SetCaption("~Color full circle");
    CheckBox2->SetTabOrder(7);
    Button4 = Make<TButton>(this);
    Button4->Name = "Button4";
    Button4->SetBounds(218, 4, 91, 30);
    Button4->SetCaption("~OK");
    Button4->SetModalResult(cmOK);
    Button4->SetTabOrder(8);
    Button5 = Make<TButton>(this);
    Button5->Name = "Button5";
    Button5->SetBounds(315, 4, 91, 30);
    Button5->SetCaption("~Cancel");
    Button5->SetModalResult(cmCancel);
    Button5->SetCancel(true);
    Button5->SetTabOrder(9);
    RadioButton1 = Make<TRadioButton>(this);
    RadioButton1->Name = "RadioButton1";
    RadioButton1->SetBounds(4, 34, 140, 24);
    RadioButton1->SetCaption("Text ~Start");
    RadioButton1->SetPenColor(0x008000);
    RadioButton1->SetChecked(true);
    RadioButton1->SetTabOrder(10);
    RadioButton2 = Make<TRadioButton>(this);
    RadioButton2->Name = "RadioButton2";
    RadioButton2->SetBounds(4, 8, 140, 24);
    RadioButton2->SetCaption("Text ~End");
    RadioButton2->SetPenColor(0xFF0000);
    RadioButton2->SetTabOrder(11);
    CheckBox3 = Make<TCheckBox>(this);
    CheckBox3->Name = "CheckBox3";
    CheckBox3->SetBounds(152, 40, 60, 20);
    CheckBox3->SetCaption("Center on form");
    CheckBox3->SetVisible(false);
    ColorWheel1 = Make<TColorWheel>();
    ColorWheel1->Name = "ColorWheel1";
    FontDialog1 = Make<TFontDialog>();
    FontDialog1->Name = "FontDialog1";

    OnSetupShow = Handler(this, &TForm11::Form11OnSetupShow);
    Edit1->OnChange = Handler(this, &TForm11::Edit1OnChange);
    CheckBox1->OnClick = Handler(this, &TForm11::CheckBox1OnClick);
    CheckBox2->OnClick = Handler(this, &TForm11::CheckBox2OnClick);
    Button1->OnClick = Handler(this, &TForm11::Button1OnClick);
    Button2->OnClick = Handler(this, &TForm11::Button2OnClick);
    Button3->OnClick = Handler(this, &TForm11::Button3OnClick);
    RadioButton1->OnClick = Handler(this, &TForm11::RadioButton1OnClick);
    Panel1->OnClick = Handler(this, &TForm11::Panel1OnClick);
    Panel1->OnPaint = Handler(this, &TForm11::Panel1OnPaint);
    Panel2->OnPaint = Handler(this, &TForm11::Panel2OnPaint);
}

void TForm11::Form11OnSetupShow(TObject *)
{
    CheckBox1OnClick(CheckBox1);
}

void TForm11::CheckBox1OnClick(TObject *)
{
    Button3->SetEnabled(CheckBox1->Checked());
    Panel2->Invalidate();
}

void TForm11::CheckBox2OnClick(TObject *)
{
    Panel2->Invalidate();
}

void TForm11::Edit1OnChange(TObject *)
{
    Panel2->Invalidate();
}

void TForm11::Button1OnClick(TObject *)
{
    FontDialog1->Execute();
    Panel2->Invalidate();
}

void TForm11::Button2OnClick(TObject *)
{
    if (PickColor(*ColorWheel1, Textcolor))
        Panel2->Invalidate();
}

void TForm11::Button3OnClick(TObject *)
{
    if (PickColor(*ColorWheel1, Backcolor))
        Panel2->Invalidate();
}

void TForm11::RadioButton1OnClick(TObject *) {}

void TForm11::Panel1OnClick(TObject *)
{
    const TPoint p = Panel1->ScreenToClient(ScreenCursorPos());
    double v = 0;
    if (!DialAngle(p.X, p.Y, Panel1->ClientWidth(), Panel1->ClientHeight(), v))
        return; // the very centre gives no direction: both angles stay
    if (RadioButton1->Checked())
        textStart = v;
    else
        TextEnd = v;
    Panel1->Invalidate();
}

void TForm11::Panel1OnPaint(TObject *)
{
    DrawDial(Panel1->Canvas(), Panel1->ClientWidth(), Panel1->ClientHeight(), textStart, TextEnd);
}

void TForm11::Panel2OnPaint(TObject *)
{
    TCanvas &c = Panel2->Canvas();
    c.Brush.Color = Panel2->Color();
    c.Brush.Mode = bmTransparent;
    c.FillRect(TRect{0, 0, Panel2->ClientWidth(), Panel2->ClientHeight()}, Panel2->Color());
    DrawArcPreview(c, Panel2->ClientWidth(), Edit1->Text(), FontDialog1->Font, Textcolor, CheckBox1->Checked(),
                   Backcolor);
}

bool DialAngle(int32_t px, int32_t py, int32_t w, int32_t h, double &v)
{
    const double x = px - w / 2;
    const double y = py - h / 2;
    if (x == 0 && y == 0)
        return false;
    v = std::asin(x / std::sqrt(x * x + y * y)) * 180 / std::numbers::pi;
    if (x >= 0 && y < 0)
        v = 180 - v;
    else if (x < 0 && y <= 0)
        v = 180 - v;
    else if (x < 0 && y > 0)
        v = 360 + v;
    return true;
}

void DrawDial(TCanvas &Canvas, int32_t w, int32_t h, double textStart, double TextEnd)
{
    const int32_t cx = w / 2, cy = h / 2;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.FillRect(TRect{0, 0, w, h}, clWhite);
    Canvas.Pen.Color = clBlack;
    Canvas.Ellipse(cx, cy, 60, 60);
    Canvas.Pen.Width = 2;
    Canvas.Pen.Color = 0xFF0000;
    Canvas.MoveTo(cx, cy);
    Canvas.LineTo(cx + Round(SinDeg(TextEnd) * 60), cy + Round(CosDeg(TextEnd) * 60));
    Canvas.Pen.Color = 0x008000;
    Canvas.MoveTo(cx, cy);
    Canvas.LineTo(cx + Round(SinDeg(textStart) * 60), cy + Round(CosDeg(textStart) * 60));
    Canvas.Pen.Width = 4;
    Canvas.Pen.Color = 0x0000FF;
    double d = TextEnd - textStart;
    if (d < 0)
        d += 360;
    if (d != 0)
        Canvas.Arc(cx, cy, 60, 60, textStart, -d);
    Canvas.Pen.Width = 1;
}

void DrawArcPreview(TCanvas &Canvas, int32_t PW, const std::string &S, const TFont &Font,
                    TColor Textcolor, bool Colored, TColor Backcolor)
{
    SelectFontCopy(Canvas, Font);
    Canvas.Brush.Mode = bmTransparent;
    Canvas.Pen.Mode = pmCopy;
    if (S.empty())
        return;
    const int32_t hx = Canvas.TextHeight("X");
    const int32_t r = 250 - hx / 2;
    if (Colored) {
        Canvas.Pen.Color = Backcolor;
        Canvas.Pen.Width = hx;
        Canvas.Ellipse(PW / 2, -100, r, r);
        Canvas.Pen.Width = 1;
    }
    Canvas.Pen.Color = Textcolor;
    DrawArcCharacters(Canvas, S, PW / 2, -100, r, r, 270, 450, 0, 100);
}
