#include "objects/Unit12.h"

#include <algorithm>

#include "controls/ColorWheel.h"
#include "objects/Unit18.h"
#include "objects/Unit21.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

Tform9 *Form9 = nullptr;

Tform9::Tform9()
{
    SetCaption("Text area settings");
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    SetClientWidth(449);
    SetClientHeight(410);

    Label1 = Make<TLabel>(this);
    Label1->Name = "Label1";
    Label1->SetBounds(6, 383, 80, 20);
    Label1->SetCaption("Text");
    FontDialog1 = Make<TFontDialog>();
    FontDialog1->Name = "FontDialog1";
    Button1 = Make<TButton>(this);
    Button1->Name = "Button1";
    Button1->SetBounds(267, 100, 56, 28);
    Button1->SetCaption("~Font");
    Button1->SetTabOrder(0);
    Button2 = Make<TButton>(this);
    Button2->Name = "Button2";
    Button2->SetBounds(250, 4, 94, 30);
    Button2->SetCaption("~OK");
    Button2->SetDefault(true);
    Button2->SetModalResult(cmOK);
    Button2->SetTabOrder(1);
    Button3 = Make<TButton>(this);
    Button3->Name = "Button3";
    Button3->SetBounds(329, 100, 116, 28);
    Button3->SetCaption("~Text color");
    Button3->SetTabOrder(2);
    Button4 = Make<TButton>(this);
    Button4->Name = "Button4";
    Button4->SetBounds(351, 4, 94, 30);
    Button4->SetCaption("C~ancel");
    Button4->SetModalResult(cmCancel);
    Button4->SetTabOrder(3);
    Panel1 = Make<TPanel>(this);
    Panel1->Name = "Panel1";
    Panel1->SetBounds(4, 166, 441, 126);
    Panel1->SetCaption("");
    Panel1->SetColor(clDlgWindow);
    Panel1->SetTabOrder(4);
    CheckBox1 = Make<TCheckBox>(this);
    CheckBox1->Name = "CheckBox1";
    CheckBox1->SetBounds(4, 138, 200, 24);
    CheckBox1->SetCaption("~Colored Background");
    CheckBox1->SetTabOrder(5);
    Button5 = Make<TButton>(this);
    Button5->Name = "Button5";
    Button5->SetBounds(244, 66, 201, 28);
    Button5->SetCaption("~Background color");
    Button5->SetEnabled(false);
    Button5->SetTabOrder(6);
    ColorWheel1 = Make<TColorWheel>();
    ColorWheel1->Name = "ColorWheel1";
    GroupBox1 = Make<TGroupBox>(this);
    GroupBox1->Name = "GroupBox1";
    GroupBox1->SetBounds(4, 4, 216, 131);
    GroupBox1->SetCaption("Alignment");
    GroupBox1->SetTabOrder(7);
    RadioGroup1 = Make<TRadioGroup>(GroupBox1);
    RadioGroup1->Name = "RadioGroup1";
    RadioGroup1->SetBounds(6, 6, 98, 100);
    RadioGroup1->SetCaption("Horiz.");
    RadioGroup1->SetItems({"Left", "Center", "Right"});
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->SetTabOrder(0);
    RadioGroup2 = Make<TRadioGroup>(GroupBox1);
    RadioGroup2->Name = "RadioGroup2";
    RadioGroup2->SetBounds(110, 6, 98, 100);
    RadioGroup2->SetCaption("Vertical");
    RadioGroup2->SetItems({"Bottom", "Center", "Top"});
    RadioGroup2->SetItemIndex(0);
    RadioGroup2->SetTabOrder(1);
    Memo1 = Make<TMemo>(this);
    Memo1->Name = "Memo1";
    Memo1->SetBounds(94, 296, 351, 110);
    Memo1->SetScrollBars(ssBoth);
    Memo1->SetWordWrap(false);
    Memo1->SetMaxLength(MaxTextAreaBytes);
    Memo1->SetTabOrder(8);
    Label1->SetFocusControl(Memo1);
    CheckBox2 = Make<TCheckBox>(this);
    CheckBox2->Name = "CheckBox2";
    CheckBox2->SetBounds(290, 138, 155, 24);
    CheckBox2->SetCaption("First line indent");
    CheckBox2->SetTabOrder(9);

    OnCreate = Handler(this, &Tform9::Form9OnCreate);
    OnShow = Handler(this, &Tform9::Form3OnShow);
    Memo1->OnChange = Handler(this, &Tform9::Edit1OnChange);
    RadioGroup1->OnClick = Handler(this, &Tform9::Edit1OnChange);
    RadioGroup2->OnClick = Handler(this, &Tform9::Edit1OnChange);
    CheckBox1->OnClick = Handler(this, &Tform9::CheckBox1OnClick);
    CheckBox2->OnClick = Handler(this, &Tform9::CheckBox2OnClick);
    Panel1->OnPaint = Handler(this, &Tform9::Panel1OnPaint);
    Panel1->OnMouseDown = Handler(this, &Tform9::Panel1OnMouseDown);
    Panel1->OnMouseMove = Handler(this, &Tform9::Panel1OnMouseMove);
    Panel1->OnMouseUp = Handler(this, &Tform9::Panel1OnMouseUp);
    Button1->OnClick = Handler(this, &Tform9::Button1OnClick);
    Button3->OnClick = Handler(this, &Tform9::Button3OnClick);
    Button5->OnClick = Handler(this, &Tform9::Button5OnClick);
}

void Tform9::Form9OnCreate(TObject *) {}

void Tform9::Form3OnShow(TObject *)
{
    mark = -10;
    RadioGroup2->SetItemIndex(vmode);
    RadioGroup1->SetItemIndex(hmode);
    // The memo takes the whole text, however long it is and however much longer it grows as
    // shown; typing goes on up to the usual limit or that length.
    Memo1->SetMaxLength(0);
    Memo1->SetText(TextBeforeZero(tekst));
    Memo1->SetMaxLength(std::max<int>(MaxTextAreaBytes, int(std::min<size_t>(Memo1->EditLength(), INT32_MAX))));
    Memo1->SetFocus();
    Initiated = true;
    CheckBox1OnClick(CheckBox1);
}

void Tform9::Edit1OnChange(TObject *)
{
    if (!Initiated)
        return;
    vmode = int16_t(RadioGroup2->ItemIndex());
    hmode = int16_t(RadioGroup1->ItemIndex());
    CheckBox2->SetEnabled(hmode == 0);
    Panel1->Invalidate();
}

void Tform9::CheckBox1OnClick(TObject *)
{
    Button5->SetEnabled(CheckBox1->Checked());
    Panel1->Invalidate();
}

void Tform9::CheckBox2OnClick(TObject *)
{
    Panel1->Invalidate();
}

void Tform9::Button1OnClick(TObject *)
{
    FontDialog1->Execute();
    Panel1->Invalidate();
}

void Tform9::Button3OnClick(TObject *)
{
    if (PickColor(*ColorWheel1, textcolor))
        Panel1->Invalidate();
}

void Tform9::Button5OnClick(TObject *)
{
    if (PickColor(*ColorWheel1, backgroundcolor))
        Panel1->Invalidate();
}

void Tform9::Panel1OnMouseDown(TObject *, TMouseButton Button, TShiftState, int32_t X, int32_t)
{
    if (Button == mbLeft && Panel1->Cursor() == crSizeWE)
        mark = X - Margin;
}

void Tform9::Panel1OnMouseMove(TObject *, TShiftState Shift, int32_t X, int32_t)
{
    if ((Shift & ssLeft) && mark > -10) {
        const int64_t m = std::clamp<int64_t>(int64_t(X) - mark, 0, std::max(Panel1->ClientWidth() - 1, 0));
        Margin = int16_t(std::min<int64_t>(m, INT16_MAX));
        Panel1->Invalidate();
    }
    Panel1->SetCursor(Margin - 2 < X && X < Margin + 2 ? crSizeWE : crDefault);
}

void Tform9::Panel1OnMouseUp(TObject *, TMouseButton Button, TShiftState, int32_t, int32_t)
{
    if (Button == mbLeft && Panel1->Cursor() == crSizeWE)
        mark = -10;
}

void Tform9::Panel1OnPaint(TObject *)
{
    tekst = Memo1->Text();
    DrawTextAreaPreview(Panel1->Canvas(), Panel1->ClientWidth(), Panel1->ClientHeight(),
                        CheckBox1->Checked() ? backgroundcolor : Panel1->Color(), tekst, FontDialog1->Font,
                        textcolor, CheckBox2->Enabled(), CheckBox2->Checked(), Margin, hmode, vmode);
}

void DrawTextAreaPreview(TCanvas &Canvas, int32_t PW, int32_t PH, TColor Fill, const std::string &tekst,
                         const TFont &Font, TColor textcolor, bool IndentEnabled, bool FirstLine,
                         int16_t Margin, int16_t hmode, int16_t vmode)
{
    Canvas.Brush.Color = Fill;
    Canvas.Brush.Mode = bmTransparent;
    Canvas.FillRect(TRect{0, 0, PW, PH}, Fill);
    SelectFontCopy(Canvas, Font);
    Canvas.Pen.Color = textcolor;
    Canvas.Pen.Mode = pmCopy;
    int32_t first = 0, other = 0;
    if (IndentEnabled)
        (FirstLine ? first : other) = Margin;
    DrawWrappedText(Canvas, tekst, 0, 0, PW, PH, Canvas.TextHeight(""), first, other, hmode, vmode, nullptr);
    if (IndentEnabled) {
        Canvas.Pen.Width = 1;
        Canvas.MoveTo(Margin, PH);
        Canvas.LineTo(Margin, 0);
    }
}
