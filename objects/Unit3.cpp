#include "objects/Unit3.h"

#include "controls/ColorWheel.h"
#include "objects/Unit18.h"
#include "objects/Unit20.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

Tform3 *Form3 = nullptr;

Tform3::Tform3()
{
    SetCaption("Text settings");
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    SetClientWidth(422);
    SetClientHeight(410);

    Label1 = Make<TLabel>(this);
    Label1->Name = "Label1";
    Label1->SetBounds(8, 376, 80, 20);
    Label1->SetCaption("Text");
    FontDialog1 = Make<TFontDialog>();
    FontDialog1->Name = "FontDialog1";
    Button1 = Make<TButton>(this);
    Button1->Name = "Button1";
    Button1->SetBounds(5, 178, 56, 28);
    Button1->SetCaption("~Font");
    Button1->SetTabOrder(0);
    Button2 = Make<TButton>(this);
    Button2->Name = "Button2";
    Button2->SetBounds(226, 5, 94, 30);
    Button2->SetCaption("~OK");
    Button2->SetDefault(true);
    Button2->SetModalResult(cmOK);
    Button2->SetTabOrder(1);
    Button3 = Make<TButton>(this);
    Button3->Name = "Button3";
    Button3->SetBounds(301, 178, 116, 28);
    Button3->SetCaption("~Text color");
    Button3->SetTabOrder(2);
    Button4 = Make<TButton>(this);
    Button4->Name = "Button4";
    Button4->SetBounds(326, 5, 94, 30);
    Button4->SetCaption("C~ancel");
    Button4->SetModalResult(cmCancel);
    Button4->SetTabOrder(3);
    Panel1 = Make<TPanel>(this);
    Panel1->Name = "Panel1";
    Panel1->SetBounds(5, 214, 411, 151);
    Panel1->SetCaption("");
    Panel1->SetColor(clDlgWindow);
    Panel1->SetTabOrder(4);
    CheckBox1 = Make<TCheckBox>(this);
    CheckBox1->Name = "CheckBox1";
    CheckBox1->SetBounds(5, 144, 200, 24);
    CheckBox1->SetCaption("~Colored Background");
    CheckBox1->SetTabOrder(5);
    Button5 = Make<TButton>(this);
    Button5->Name = "Button5";
    Button5->SetBounds(236, 142, 181, 28);
    Button5->SetCaption("~Background color");
    Button5->SetEnabled(false);
    Button5->SetTabOrder(6);
    ColorWheel1 = Make<TColorWheel>();
    ColorWheel1->Name = "ColorWheel1";
    GroupBox1 = Make<TGroupBox>(this);
    GroupBox1->Name = "GroupBox1";
    GroupBox1->SetBounds(5, 5, 216, 131);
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
    Edit2 = Make<TEdit>(this);
    Edit2->Name = "Edit2";
    Edit2->SetBounds(95, 372, 321, 28);
    Edit2->SetTabOrder(8);
    Label1->SetFocusControl(Edit2);
    RadioGroup4 = Make<TRadioGroup>(this);
    RadioGroup4->Name = "RadioGroup4";
    RadioGroup4->SetBounds(224, 45, 196, 91);
    RadioGroup4->SetCaption("Text direction");
    RadioGroup4->SetItems({"Normal", "Vertical - down", "Vertical - up"});
    RadioGroup4->SetItemIndex(0);
    RadioGroup4->SetTabOrder(9);

    OnShow = Handler(this, &Tform3::Form3OnShow);
    Edit2->OnChange = Handler(this, &Tform3::Edit1OnChange);
    RadioGroup1->OnClick = Handler(this, &Tform3::Edit1OnChange);
    RadioGroup2->OnClick = Handler(this, &Tform3::Edit1OnChange);
    RadioGroup4->OnClick = Handler(this, &Tform3::RadioGroup3OnClick);
    CheckBox1->OnClick = Handler(this, &Tform3::CheckBox1OnClick);
    Panel1->OnPaint = Handler(this, &Tform3::Panel1OnPaint);
    Button1->OnClick = Handler(this, &Tform3::Button1OnClick);
    Button3->OnClick = Handler(this, &Tform3::Button3OnClick);
    Button5->OnClick = Handler(this, &Tform3::Button5OnClick);
}

void Tform3::Form3OnShow(TObject *)
{
    RadioGroup1->SetItemIndex(vmode);
    RadioGroup2->SetItemIndex(hmode);
    RadioGroup4->SetItemIndex(Direction);
    CheckBox1OnClick(CheckBox1);
    Edit2->SetFocus();
}

void Tform3::CheckBox1OnClick(TObject *)
{
    Button5->SetEnabled(CheckBox1->Checked());
    Panel1->Invalidate();
}

void Tform3::Edit1OnChange(TObject *)
{
    vmode = int16_t(RadioGroup1->ItemIndex());
    hmode = int16_t(RadioGroup2->ItemIndex());
    Panel1->Invalidate();
}

void Tform3::RadioGroup3OnClick(TObject *)
{
    Panel1->Invalidate();
    RadioGroup1->SetEnabled(true);
    RadioGroup2->SetEnabled(true);
    if (RadioGroup4->ItemIndex() != 0) {
        RadioGroup1->SetItemIndex(1);
        RadioGroup2->SetItemIndex(1);
        RadioGroup1->SetEnabled(false);
        RadioGroup2->SetEnabled(false);
        vmode = 1;
        hmode = 1;
    }
    Direction = int16_t(RadioGroup4->ItemIndex());
}

void Tform3::Button1OnClick(TObject *)
{
    FontDialog1->Execute();
    Panel1->Invalidate();
}

void Tform3::Button3OnClick(TObject *)
{
    if (PickColor(*ColorWheel1, textcolor))
        Panel1->Invalidate();
}

void Tform3::Button5OnClick(TObject *)
{
    if (PickColor(*ColorWheel1, backgroundcolor))
        Panel1->Invalidate();
}

void Tform3::Panel1OnPaint(TObject *)
{
    DrawTextPreview(Panel1->Canvas(), Panel1->ClientWidth(), Panel1->ClientHeight(),
                    CheckBox1->Checked() ? backgroundcolor : Panel1->Color(), Edit2->Text(),
                    FontDialog1->Font, textcolor, int16_t(RadioGroup4->ItemIndex()),
                    int16_t(RadioGroup1->ItemIndex()), int16_t(RadioGroup2->ItemIndex()));
}

void DrawTextPreview(TCanvas &Canvas, int32_t CW, int32_t CH, TColor Fill, const std::string &S,
                     const TFont &Font, TColor textcolor, int16_t D, int16_t H, int16_t V)
{
    Canvas.Brush.Color = Fill;
    Canvas.Brush.Mode = bmTransparent;
    Canvas.FillRect(TRect{0, 0, CW, CH}, Fill);
    SelectFontCopy(Canvas, Font);
    Canvas.Pen.Color = textcolor;
    Canvas.Pen.Mode = pmCopy;
    const TPoint p = TextAlignOffset(Canvas, S, D, H, V, CW, CH);
    SetTextDirection(Canvas, D);
    Canvas.TextOut(p.X, p.Y, S);
    Canvas.SetCharDirection(1, 0);
    Canvas.SetCharMode(1);
}
