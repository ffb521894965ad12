/*
 * Builds and runs the text area settings dialog from a form table, whose shared block comes from
 * TextDialogRows. Showing loads the alignment and the text into the controls and sets Initiated.
 * After that, changes to the memo, the alignment or the indent box repaint the preview. Each paint
 * copies the memo's text into tekst and draws it wrapped by DrawWrappedText. Dragging the margin
 * line in the preview changes Margin.
 */
#include "objects/Unit12.h"

#include <algorithm>

#include "objects/TextDialogBlock.h"
#include "objects/Unit18.h"
#include "objects/Unit21.h"

Tform9 *Form9 = nullptr;

namespace {

formtable::TFormDescription<Tform9> Form9Description()
{
    using namespace formtable;
    using F = Tform9;
    // clang-format off
    return {{"Form9", "Text area settings", BorderStyle(bsDialog), BorderIcons(0u), Position(poScreenCenter),
             ClientWidth(449), ClientHeight(410), OnCreate(&F::Form9OnCreate), OnShow(&F::Form3OnShow)},
            Rows<F>({
                // kind            member         name         parent  left bottom width height caption              tab    properties and events
                {{Kind<TLabel>,    &F::Label1,    "Label1",    "",        6,   383,   80,    20, "Text",              kNoTab, FocusControl("Memo1")}},
                // FontDialog1 to RadioGroup2: the block that the text dialog declares alike, placed here.
                TextDialogRows<F>({.Font       = {267, 100,  56,  28},
                                   .Ok         = {250,   4,  94,  30},
                                   .TextColor  = {329, 100, 116,  28},
                                   .Cancel     = {351,   4,  94,  30},
                                   .Preview    = {  4, 166, 441, 126},
                                   .Colored    = {  4, 138, 200,  24},
                                   .Background = {244,  66, 201,  28},
                                   .Alignment  = {  4,   4, 216, 131}},
                                  // The preview is also where the margin line is dragged.
                                  OnMouseDown(&F::Panel1OnMouseDown), OnMouseMove(&F::Panel1OnMouseMove), OnMouseUp(&F::Panel1OnMouseUp)),
                {{Kind<TMemo>,     &F::Memo1,     "Memo1",     "",       94,   296,  351,   110, "",                  8,     ScrollBars(ssBoth), WordWrap(false), MaxLength(int(kMaxTextAreaDialogBytes)), OnChange(&F::Edit1OnChange)},
                 {Kind<TCheckBox>, &F::CheckBox2, "CheckBox2", "",      290,   138,  155,    24, "First line indent", 9,     OnClick(&F::CheckBox2OnClick)}},
            })};
    // clang-format on
}

} // namespace

Tform9::Tform9()
{
    BuildForm(*this, Form9Description());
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
    // EditLength is capped at INT32_MAX, so the cast to int cannot overflow.
    Memo1->SetMaxLength(
        std::max<int>(kMaxTextAreaDialogBytes, int(std::min<size_t>(Memo1->EditLength(), INT32_MAX))));
    Memo1->SetFocus();
    Initiated = true;
    // Runs the colour box's handler once, so Button5's enabled state matches the box as it was set
    // before showing.
    CheckBox1OnClick(CheckBox1);
}

void Tform9::Edit1OnChange(TObject *)
{
    // Until Initiated is set, the radio groups may not yet hold vmode and hmode, so nothing is
    // read back from them.
    if (!Initiated)
        return;
    vmode = int16_t(RadioGroup2->ItemIndex());
    hmode = int16_t(RadioGroup1->ItemIndex());
    // The indent applies only to left alignment (index 0). Disabling the box also hides the margin
    // line, because the paint passes its enabled state as IndentEnabled.
    CheckBox2->SetEnabled(hmode == 0);
    Panel1->Invalidate();
}

void Tform9::CheckBox1OnClick(TObject *)
{
    ColoredBackgroundClick(*CheckBox1, *Button5, *Panel1);
}

void Tform9::CheckBox2OnClick(TObject *)
{
    Panel1->Invalidate();
}

void Tform9::Button1OnClick(TObject *)
{
    FontClick(*FontDialog1, *Panel1);
}

void Tform9::Button3OnClick(TObject *)
{
    ColorClick(*ColorWheel1, textcolor, *Panel1);
}

void Tform9::Button5OnClick(TObject *)
{
    ColorClick(*ColorWheel1, backgroundcolor, *Panel1);
}

void Tform9::Panel1OnMouseDown(TObject *, TMouseButton Button, TShiftState, int32_t X, int32_t)
{
    // A drag starts only when the move handler has already set the resize cursor over the line.
    // mark keeps the grab offset within that band; for example, X 101 with Margin 100 gives 1.
    if (Button == mbLeft && Panel1->Cursor() == crSizeWE)
        mark = X - Margin;
}

void Tform9::Panel1OnMouseMove(TObject *, TShiftState Shift, int32_t X, int32_t)
{
    // The new margin is X minus the grab offset, kept between 0 and the panel width less one, then
    // within int16. For example, mark 1 and X 250 give 249. The max with 0 keeps the upper bound
    // from falling below the lower one on a zero-width panel.
    if ((Shift & ssLeft) && mark > -10) {
        const int64_t m = std::clamp<int64_t>(int64_t(X) - mark, 0, std::max(Panel1->ClientWidth() - 1, 0));
        Margin = int16_t(std::min<int64_t>(m, INT16_MAX));
        Panel1->Invalidate();
    }
    // The cursor is set on every move, within one pixel of the line, so the down and up handlers
    // can test it.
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
    // The fill is the background colour only while the colour box is ticked; otherwise it is the
    // panel's own colour.
    DrawTextAreaPreview(Panel1->Canvas(), Panel1->ClientWidth(), Panel1->ClientHeight(),
                        CheckBox1->Checked() ? backgroundcolor : Panel1->Color(), tekst, FontDialog1->Font,
                        textcolor, CheckBox2->Enabled(), CheckBox2->Checked(), Margin, hmode, vmode,
                        Panel1->BevelEdge());
}

void DrawTextAreaPreview(TCanvas &Canvas, int32_t PW, int32_t PH, TColor Fill, const std::string &tekst,
                         const TFont &Font, TColor textcolor, bool IndentEnabled, bool FirstLine,
                         int16_t Margin, int16_t hmode, int16_t vmode, int32_t Edge)
{
    Canvas.Brush.Color = Fill;
    Canvas.Brush.Mode = bmTransparent;
    Canvas.FillRect(TRect{0, 0, PW, PH}, Fill);
    SelectFontCopy(Canvas, Font);
    Canvas.Pen.Color = textcolor;
    Canvas.Pen.Mode = pmCopy;
    int32_t first = 0, other = 0;
    // Margin indents either the first lines or the other lines, never both; the side not chosen
    // stays at 0.
    if (IndentEnabled)
        (FirstLine ? first : other) = Margin;
    // The width and the margin are the panel's; the lines keep clear of the border's rows.
    DrawWrappedText(Canvas, tekst, 0, Edge, PW, PH - 2 * Edge, Canvas.TextHeight(""), first, other, hmode,
                    vmode, nullptr);
    if (IndentEnabled) {
        Canvas.Pen.Width = 1;
        // The margin line runs the full panel height at x = Margin, through the rows the border
        // covers.
        Canvas.MoveTo(Margin, PH);
        Canvas.LineTo(Margin, 0);
    }
}
