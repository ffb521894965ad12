/*
 * Builds the view settings dialog from a control table and keeps its controls consistent with each
 * other. On show, the Color button is enabled only while Transparent is unchecked, and the
 * label-number spin box gets its range and position from NrLabels and PrintLabelNumber. The
 * preview panel paints white when Transparent is checked, otherwise the colour wheel's colour;
 * picking a colour or toggling the check box repaints it. OK writes the chosen position back to
 * PrintLabelNumber only while that row is shown.
 */
#include "dialogs/Unit4.h"

#include "objects/Unit10.h"
#include "platform/FormTable.h"

namespace {

// Positions are given as left and bottom; Panel2's children are placed relative to Panel2. The
// UpDown's Associate ties it to Edit1, which is read-only and takes one digit.
formtable::TFormDescription<TForm4> Form4Description()
{
    using namespace formtable;
    using F = TForm4;
    // clang-format off
    return {{"Form4", "Settings", BorderStyle(bsDialog), BorderIcons(0u), Position(poScreenCenter), ClientWidth(255),
             ClientHeight(276), OnShow(&F::Form4OnShow)},
            {
                // kind              member          name           parent    left bottom width height caption           tab    properties and events
                {Kind<TLabel>,       &F::Label1,     "Label1",      "",          5,  252,  200,   18, "Current color",   kNoTab},
                {Kind<TPanel>,       &F::Panel1,     "Panel1",      "",          5,  130,  246,  120, "",                kNoTab, BevelOuter(bvLowered), OnPaint(&F::Panel1OnPaint)},
                {Kind<TCheckBox>,    &F::CheckBox1,  "CheckBox1",   "",          5,  100,  130,   24, "Transparent",     kNoTab, Checked(true), OnClick(&F::CheckBox1OnClick)},
                {Kind<TButton>,      &F::Button1,    "Button1",     "",        151,   97,  100,   30, "~Color",          kNoTab, Enabled(false), OnClick(&F::Button1OnClick)},
                {Kind<TCheckBox>,    &F::CheckBox2,  "CheckBox2",   "",          5,   72,  200,   24, "Print border lines", kNoTab},
                {Kind<TPanel>,       &F::Panel2,     "Panel2",      "",          0,   40,  255,   30, "",                kNoTab, BevelOuter(bvNone)},
                {Kind<TLabel>,       &F::Label2,     "Label2",      "Panel2",    5,    6,  130,   18, "Print as label #", kNoTab},
                {Kind<TEdit>,        &F::Edit1,      "Edit1",       "Panel2",  140,    2,   36,   26, "",                kNoTab, Text("1"), ReadOnly(true), NumbersOnly(true), MaxLength(1)},
                {Kind<TUpDown>,      &F::UpDown1,    "UpDown1",     "Panel2",  176,    2,   20,   26, "",                kNoTab, Min(1), Max(1), Position(1), Associate("Edit1")},
                {Kind<TButton>,      &F::Button2,    "Button2",     "",          5,    5,  110,   30, "~OK",             kNoTab, Default(true), ModalResult(cmOK), OnClick(&F::Button2OnClick)},
                {Kind<TButton>,      &F::Button3,    "Button3",     "",        141,    5,  110,   30, "C~ancel",         kNoTab, Cancel(true), ModalResult(cmCancel)},
                {Kind<TColorWheel>,  &F::ColorWheel1, "ColorWheel1"},
            }};
    // clang-format on
}

} // namespace

TForm4::TForm4()
{
    BuildForm(*this, Form4Description());
}

void TForm4::Form4OnShow(TObject *)
{
    // Same rule as CheckBox1OnClick: a colour can be picked only when the view is not transparent.
    Button1->SetEnabled(!CheckBox1->Checked());
    // The maximum is set before the position, so that a PrintLabelNumber above the table's maximum
    // of 1 still falls within the range.
    UpDown1->SetMax(NrLabels);
    UpDown1->SetPosition(PrintLabelNumber);
}

void TForm4::Panel1OnPaint(TObject *)
{
    // A transparent view previews as white; otherwise the wheel's colour value is cast to TColor.
    const TColor fill = CheckBox1->Checked() ? clWhite : static_cast<TColor>(ColorWheel1->FColor.lColor);
    Panel1->Canvas().FillRect(TRect{0, 0, Panel1->ClientWidth(), Panel1->ClientHeight()}, fill);
}

void TForm4::Button1OnClick(TObject *)
{
    // Repaints only when the colour dialog is confirmed, so a cancelled pick leaves the preview as
    // it was.
    if (ColorWheel1->Execute())
        Panel1->Invalidate();
}

void TForm4::CheckBox1OnClick(TObject *)
{
    // The preview is invalidated as well, so it switches between white and the chosen colour at
    // once.
    Button1->SetEnabled(!CheckBox1->Checked());
    Panel1->Invalidate();
}

// The label position belongs to the CD label only: it is taken while its row is shown.
void TForm4::Button2OnClick(TObject *)
{
    // The position lies between 1 and NrLabels, as set on show.
    if (Panel2->Visible())
        PrintLabelNumber = static_cast<uint8_t>(UpDown1->Position());
}
