#include "dialogs/Unit4.h"

#include "objects/Unit10.h"

TForm4::TForm4()
{
    // The form.
    Name = "Form4";
    SetCaption("Settings");
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    SetClientWidth(255);
    SetClientHeight(276);

    Label1 = Make<TLabel>(this);
    Label1->SetBounds(5, 252, 200, 18);
    Label1->SetCaption("Current color");
    Panel1 = Make<TPanel>(this);
    Panel1->SetBounds(5, 130, 246, 120);
    Panel1->SetBevelOuter(bvLowered);
    CheckBox1 = Make<TCheckBox>(this);
    CheckBox1->SetBounds(5, 100, 130, 24);
    CheckBox1->SetCaption("Transparent");
    CheckBox1->SetChecked(true);
    Button1 = Make<TButton>(this);
    Button1->SetBounds(151, 97, 100, 30);
    Button1->SetCaption("~Color");
    Button1->SetEnabled(false);
    CheckBox2 = Make<TCheckBox>(this);
    CheckBox2->SetBounds(5, 72, 200, 24);
    CheckBox2->SetCaption("Print border lines");
    Panel2 = Make<TPanel>(this);
    Panel2->SetBounds(0, 40, 255, 30);
    Panel2->SetBevelOuter(bvNone);
    Label2 = Make<TLabel>(Panel2);
    Label2->SetBounds(5, 6, 130, 18);
    Label2->SetCaption("Print as label #");
    Edit1 = Make<TEdit>(Panel2);
    Edit1->SetBounds(140, 2, 36, 26);
    Edit1->SetText("1");
    Edit1->SetReadOnly(true);
    Edit1->SetNumbersOnly(true);
    Edit1->SetMaxLength(1);
    UpDown1 = Make<TUpDown>(Panel2);
    UpDown1->SetBounds(176, 2, 20, 26);
    UpDown1->SetMin(1);
    UpDown1->SetMax(1);
    UpDown1->SetPosition(1);
    UpDown1->SetAssociate(Edit1);
    Button2 = Make<TButton>(this);
    Button2->SetBounds(5, 5, 110, 30);
    Button2->SetCaption("~OK");
    Button2->SetDefault(true);
    Button2->SetModalResult(cmOK);
    Button3 = Make<TButton>(this);
    Button3->SetBounds(141, 5, 110, 30);
    Button3->SetCaption("C~ancel");
    Button3->SetCancel(true);
    Button3->SetModalResult(cmCancel);
    ColorWheel1 = Make<TColorWheel>();

    // Event bindings.
    OnShow = Handler(this, &TForm4::Form4OnShow);
    Panel1->OnPaint = Handler(this, &TForm4::Panel1OnPaint);
    CheckBox1->OnClick = Handler(this, &TForm4::CheckBox1OnClick);
    Button1->OnClick = Handler(this, &TForm4::Button1OnClick);
    Button2->OnClick = Handler(this, &TForm4::Button2OnClick);
}

void TForm4::Form4OnShow(TObject *)
{
    Button1->SetEnabled(!CheckBox1->Checked());
    UpDown1->SetMax(NrLabels);
    UpDown1->SetPosition(PrintLabelNumber);
}

void TForm4::Panel1OnPaint(TObject *)
{
    const TColor fill = CheckBox1->Checked() ? clWhite : static_cast<TColor>(ColorWheel1->FColor.lColor);
    Panel1->Canvas().FillRect(TRect{0, 0, Panel1->ClientWidth(), Panel1->ClientHeight()}, fill);
}

void TForm4::Button1OnClick(TObject *)
{
    if (ColorWheel1->Execute())
        Panel1->Invalidate();
}

void TForm4::CheckBox1OnClick(TObject *)
{
    Button1->SetEnabled(!CheckBox1->Checked());
    Panel1->Invalidate();
}

// The label position belongs to the CD label only: it is taken while its row is shown.
void TForm4::Button2OnClick(TObject *)
{
    if (Panel2->Visible())
        PrintLabelNumber = static_cast<uint8_t>(UpDown1->Position());
}
