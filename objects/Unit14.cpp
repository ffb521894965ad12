/*
 * Runs the "Circular text" settings dialog: the constructor builds its controls from a table, and
 * the handlers keep two angles and two colours in the form's fields. Two panels paint from those
 * fields. A click on Panel1 goes through DialAngle into textStart or TextEnd, and Panel1 repaints
 * through DrawDial. Changes to the text, font, colours or checkboxes invalidate Panel2, whose
 * paint handler clears it and passes the current values to DrawArcPreview. The three free
 * functions read no field of the form, only their parameters.
 */
#include "objects/Unit14.h"

#include <cmath>
#include <numbers>

#include "objects/TextDialogBlock.h"
#include "objects/Unit18.h"
#include "objects/Unit22.h"
#include "platform/SysUtils.h"

TForm11 *Form11 = nullptr;

namespace {

// Each row gives a control's kind, its member, its left and bottom edge, size, caption, tab order
// and handlers. The last two rows have no geometry: they are the colour and font pickers that the
// buttons open. The radio buttons carry the same pen colour values as the dial's start and end
// lines.
formtable::TFormDescription<TForm11> Form11Description()
{
    using namespace formtable;
    using F = TForm11;
    // clang-format off
    return {{"Form11", "Circular text", Position(poScreenCenter), ClientWidth(408), ClientHeight(432),
             OnSetupShow(&F::Form11OnSetupShow)},
            {
                // kind               member            name            parent  left bottom width height caption                tab    properties and events
                {Kind<TPanel>,       &F::Panel1,       "Panel1",       "",        1,    66,  146,   141, "",                     0,     BevelOuter(bvLowered), OnClick(&F::Panel1OnClick), OnPaint(&F::Panel1OnPaint)},
                {Kind<TPanel>,       &F::Panel2,       "Panel2",       "",        1,   213,  406,   161, "",                     1,     BevelOuter(bvLowered), Color(clDlgWindow), OnPaint(&F::Panel2OnPaint)},
                {Kind<TLabel>,       &F::Label1,       "Label1",       "",        2,   408,  100,    20, "Text",                 kNoTab, FocusControl("Edit1")},
                {Kind<TEdit>,        &F::Edit1,        "Edit1",        "",        1,   378,  406,    28, "",                     2,     OnChange(&F::Edit1OnChange)},
                {Kind<TButton>,      &F::Button1,      "Button1",      "",      152,    66,  254,    28, "~Font",                3,     OnClick(&F::Button1OnClick)},
                {Kind<TButton>,      &F::Button2,      "Button2",      "",      152,    98,  254,    28, "~Text color",          4,     OnClick(&F::Button2OnClick)},
                {Kind<TButton>,      &F::Button3,      "Button3",      "",      152,   130,  256,    28, "~Background color",    5,     Enabled(false), OnClick(&F::Button3OnClick)},
                {Kind<TCheckBox>,    &F::CheckBox1,    "CheckBox1",    "",      154,   184,  250,    22, "Co~lored background",  6,     OnClick(&F::CheckBox1OnClick)},
                {Kind<TCheckBox>,    &F::CheckBox2,    "CheckBox2",    "",      154,   161,  250,    22, "~Color full circle",   7,     OnClick(&F::CheckBox2OnClick)},
                {Kind<TButton>,      &F::Button4,      "Button4",      "",      218,     4,   91,    30, "~OK",                  8,     ModalResult(cmOK)},
                {Kind<TButton>,      &F::Button5,      "Button5",      "",      315,     4,   91,    30, "~Cancel",              9,     ModalResult(cmCancel), Cancel(true)},
                {Kind<TRadioButton>, &F::RadioButton1, "RadioButton1", "",        4,    34,  140,    24, "Text ~Start",          10,    PenColor(0x008000), Checked(true), OnClick(&F::RadioButton1OnClick)},
                {Kind<TRadioButton>, &F::RadioButton2, "RadioButton2", "",        4,     8,  140,    24, "Text ~End",            11,    PenColor(0xFF0000)},
                {Kind<TCheckBox>,    &F::CheckBox3,    "CheckBox3",    "",      152,    40,   60,    20, "Center on form",       kNoTab, Visible(false)},
                {Kind<TColorWheel>,  &F::ColorWheel1,  "ColorWheel1"},
                {Kind<TFontDialog>,  &F::FontDialog1,  "FontDialog1"},
            }};
    // clang-format on
}

} // namespace

TForm11::TForm11()
{
    BuildForm(*this, Form11Description());
}

void TForm11::Form11OnSetupShow(TObject *)
{
    // Runs the checkbox handler once before the dialog is seen, so Button3 and Panel2 follow
    // CheckBox1's initial state rather than only the table's Enabled(false).
    CheckBox1OnClick(CheckBox1);
}

void TForm11::CheckBox1OnClick(TObject *)
{
    ColoredBackgroundClick(*CheckBox1, *Button3, *Panel2);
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
    FontClick(*FontDialog1, *Panel2);
}

void TForm11::Button2OnClick(TObject *)
{
    ColorClick(*ColorWheel1, Textcolor, *Panel2);
}

void TForm11::Button3OnClick(TObject *)
{
    ColorClick(*ColorWheel1, Backcolor, *Panel2);
}

void TForm11::RadioButton1OnClick(TObject *) {}

void TForm11::Panel1OnClick(TObject *)
{
    // The handler gets no coordinates, so the click point is the screen cursor converted into
    // Panel1's client space.
    const TPoint p = Panel1->ScreenToClient(ScreenCursorPos());
    double v = 0;
    // Example: on the 146 x 141 dial, a click at (103, 100) gives x = 30, y = 30 and v = 45.
    if (!DialAngle(p.X, p.Y, Panel1->ClientWidth(), Panel1->ClientHeight(), v))
        return; // the very centre gives no direction: both angles stay
    // The checked radio button decides which angle moves; the other angle keeps its value.
    if (RadioButton1->Checked())
        textStart = v;
    else
        TextEnd = v;
    // Only the dial repaints, because the preview's arc is fixed and does not read these angles.
    Panel1->Invalidate();
}

void TForm11::Panel1OnPaint(TObject *)
{
    DrawDial(Panel1->Canvas(), Panel1->ClientWidth(), Panel1->ClientHeight(), textStart, TextEnd);
}

void TForm11::Panel2OnPaint(TObject *)
{
    TCanvas &c = Panel2->Canvas();
    // The fill in the panel's colour erases the previous preview before the text is drawn again.
    c.Brush.Color = Panel2->Color();
    c.Brush.Mode = bmTransparent;
    c.FillRect(TRect{0, 0, Panel2->ClientWidth(), Panel2->ClientHeight()}, Panel2->Color());
    DrawArcPreview(c, Panel2->ClientWidth(), Edit1->Text(), FontDialog1->Font, Textcolor,
                   CheckBox1->Checked(), Backcolor);
}

bool DialAngle(int32_t px, int32_t py, int32_t w, int32_t h, double &v)
{
    // The halves of w and h use integer division before the conversion to double: 146 gives 73.
    const double x = px - w / 2;
    const double y = py - h / 2;
    // At the centre the radius is zero and the division below would fail, so the function returns
    // false early.
    if (x == 0 && y == 0)
        return false;
    v = std::asin(x / std::sqrt(x * x + y * y)) * 180 / std::numbers::pi;
    // asin gives -90 to 90, and the branches move it into the right quadrant. x = 30, y = -30
    // turns 45 into 135; x = -30, y = -30 turns -45 into 225; x = -30, y = 30 turns -45 into 315.
    // For x > 0 and y = 0 the angle stays 90.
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
    // SinDeg gives the horizontal part and CosDeg the vertical part, so 0 degrees points along +y
    // and 90 degrees along +x, matching DialAngle.
    Canvas.LineTo(cx + Round(SinDeg(TextEnd) * 60), cy + Round(CosDeg(TextEnd) * 60));
    Canvas.Pen.Color = 0x008000;
    Canvas.MoveTo(cx, cy);
    Canvas.LineTo(cx + Round(SinDeg(textStart) * 60), cy + Round(CosDeg(textStart) * 60));
    Canvas.Pen.Width = 4;
    Canvas.Pen.Color = 0x0000FF;
    // The span from start to end is brought into 0..360: start 300 and end 60 give -240, then 120.
    // Equal angles draw no arc.
    double d = TextEnd - textStart;
    if (d < 0)
        d += 360;
    if (d != 0)
        Canvas.Arc(cx, cy, 60, 60, textStart, -d);
    Canvas.Pen.Width = 1;
}

void DrawArcPreview(TCanvas &Canvas, int32_t PW, const std::string &S, const TFont &Font, TColor Textcolor,
                    bool Colored, TColor Backcolor)
{
    // The font is selected even when the text is empty, so the canvas ends up in the chosen font
    // either way.
    SelectFontCopy(Canvas, Font);
    Canvas.Brush.Mode = bmTransparent;
    Canvas.Pen.Mode = pmCopy;
    if (S.empty())
        return;
    const int32_t hx = Canvas.TextHeight("X");
    // The band's pen is one text height wide and centred on r, so its outer edge is at 250: a text
    // height of 20 gives r = 240.
    const int32_t r = 250 - hx / 2;
    if (Colored) {
        Canvas.Pen.Color = Backcolor;
        Canvas.Pen.Width = hx;
        Canvas.Ellipse(PW / 2, -100, r, r);
        Canvas.Pen.Width = 1;
    }
    Canvas.Pen.Color = Textcolor;
    // The characters use the same centre and radii as the band, so they sit on it.
    DrawArcCharacters(Canvas, S, PW / 2, -100, r, r, 270, 450, 0, 100);
}
