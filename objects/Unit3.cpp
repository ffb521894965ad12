/*
 * Builds the "Text settings" dialog from a table of control rows and keeps its fields vmode, hmode
 * and Direction in step with the radio groups. Form3OnShow copies those fields into the controls,
 * so they must be set before the dialog is shown. Each handler that changes a setting invalidates
 * Panel1, whose paint handler passes the current controls to DrawTextPreview.
 */
#include "objects/Unit3.h"

#include "objects/TextDialogBlock.h"
#include "objects/Unit18.h"
#include "objects/Unit20.h"

Tform3 *Form3 = nullptr;

namespace {

// The Edit2 and RadioGroup4 rows take tab orders 8 and 9, after the controls of the shared dialog
// block.
formtable::TFormDescription<Tform3> Form3Description()
{
    using namespace formtable;
    using F = Tform3;
    // clang-format off
    return {{"Form3", "Text settings", BorderStyle(bsDialog), BorderIcons(0u), Position(poScreenCenter), ClientWidth(422),
             ClientHeight(410), OnShow(&F::Form3OnShow)},
            Rows<F>({
                // kind              member           name           parent  left bottom width height caption           tab    properties and events
                {{Kind<TLabel>,      &F::Label1,      "Label1",      "",        8,   376,   80,    20, "Text",           kNoTab, FocusControl("Edit2")}},
                // FontDialog1 to RadioGroup2: the block that the text area dialog declares alike, placed here.
                TextDialogRows<F>({.Font       = {  5, 178,  56,  28},
                                   .Ok         = {226,   5,  94,  30},
                                   .TextColor  = {301, 178, 116,  28},
                                   .Cancel     = {326,   5,  94,  30},
                                   .Preview    = {  5, 214, 411, 151},
                                   .Colored    = {  5, 144, 200,  24},
                                   .Background = {236, 142, 181,  28},
                                   .Alignment  = {  5,   5, 216, 131}}),
                {{Kind<TEdit>,       &F::Edit2,       "Edit2",       "",       95,   372,  321,    28, "",               8,     OnChange(&F::Edit1OnChange)},
                 {Kind<TRadioGroup>, &F::RadioGroup4, "RadioGroup4", "",      224,    45,  196,    91, "Text direction", 9,     Items({"Normal", "Vertical - down", "Vertical - up"}), ItemIndex(0), OnClick(&F::RadioGroup3OnClick)}},
            })};
    // clang-format on
}

} // namespace

Tform3::Tform3()
{
    BuildForm(*this, Form3Description());
}

void Tform3::Form3OnShow(TObject *)
{
    RadioGroup1->SetItemIndex(vmode);
    RadioGroup2->SetItemIndex(hmode);
    RadioGroup4->SetItemIndex(Direction);
    // Called by hand so that the background button and panel match the check box's starting state.
    CheckBox1OnClick(CheckBox1);
    Edit2->SetFocus();
}

void Tform3::CheckBox1OnClick(TObject *)
{
    ColoredBackgroundClick(*CheckBox1, *Button5, *Panel1);
}

void Tform3::Edit1OnChange(TObject *)
{
    // Bound to Edit2's OnChange: copies the alignment groups into vmode and hmode before the
    // preview repaints.
    vmode = int16_t(RadioGroup1->ItemIndex());
    hmode = int16_t(RadioGroup2->ItemIndex());
    Panel1->Invalidate();
}

void Tform3::RadioGroup3OnClick(TObject *)
{
    Panel1->Invalidate();
    RadioGroup1->SetEnabled(true);
    RadioGroup2->SetEnabled(true);
    // Any direction other than Normal forces both alignment groups to index 1 and locks them, so
    // vertical text always uses that placement.
    if (RadioGroup4->ItemIndex() != 0) {
        RadioGroup1->SetItemIndex(1);
        RadioGroup2->SetItemIndex(1);
        RadioGroup1->SetEnabled(false);
        RadioGroup2->SetEnabled(false);
        vmode = 1;
        hmode = 1;
    }
    // Stored last, from the group itself, whether or not the alignments were forced above.
    Direction = int16_t(RadioGroup4->ItemIndex());
}

void Tform3::Button1OnClick(TObject *)
{
    FontClick(*FontDialog1, *Panel1);
}

void Tform3::Button3OnClick(TObject *)
{
    ColorClick(*ColorWheel1, textcolor, *Panel1);
}

void Tform3::Button5OnClick(TObject *)
{
    ColorClick(*ColorWheel1, backgroundcolor, *Panel1);
}

void Tform3::Panel1OnPaint(TObject *)
{
    // With the check box off, the fill is the panel's own colour, so the background colour shows
    // only when the band is on.
    DrawTextPreview(Panel1->Canvas(), Panel1->ClientWidth(), Panel1->ClientHeight(),
                    CheckBox1->Checked() ? backgroundcolor : Panel1->Color(), Edit2->Text(),
                    FontDialog1->Font, textcolor, int16_t(RadioGroup4->ItemIndex()),
                    int16_t(RadioGroup1->ItemIndex()), int16_t(RadioGroup2->ItemIndex()),
                    Panel1->BevelEdge());
}

void DrawTextPreview(TCanvas &Canvas, int32_t CW, int32_t CH, TColor Fill, const std::string &S,
                     const TFont &Font, TColor textcolor, int16_t D, int16_t H, int16_t V, int32_t Edge)
{
    Canvas.Brush.Color = Fill;
    Canvas.Brush.Mode = bmTransparent;
    Canvas.FillRect(TRect{0, 0, CW, CH}, Fill);
    SelectFontCopy(Canvas, Font);
    Canvas.Pen.Color = textcolor;
    Canvas.Pen.Mode = pmCopy;
    // Placed in the box that the border leaves free, as the object in its box.
    const TPoint p = TextAlignOffset(Canvas, S, D, H, V, CW - 2 * Edge, CH - 2 * Edge);
    SetTextDirection(Canvas, D);
    Canvas.TextOut(Edge + p.X, Edge + p.Y, S);
    // Resets the direction and character mode, so later text on this canvas is drawn unturned.
    Canvas.SetCharDirection(1, 0);
    Canvas.SetCharMode(1);
}
