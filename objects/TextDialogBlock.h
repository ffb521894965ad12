// What the text, text area and arc text settings dialogs share: the block of font, colour
// and alignment controls of the text and text area dialogs, what the font, colour and
// coloured-background handlers of all three do, and how the object's style goes into the
// dialog and comes back.
#pragma once

#include <vector>

#include "controls/ColorWheel.h"
#include "objects/TextStyle.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormTable.h"
#include "platform/StdCtrls.h"

// Where the block's controls stand in a text or text area settings dialog.
struct TTextDialogPlaces {
    formtable::TBounds Font, Ok, TextColor, Cancel, Preview, Colored, Background, Alignment;
};

// The rows from FontDialog1 to RadioGroup2, which both dialogs declare alike and in this
// order: the font and colour buttons, OK and Cancel, the preview, the coloured-background
// box, the colour dialog and the alignment frame with "Horiz." and "Vertical". Preview holds
// the preview's further events.
template <class F, class... PreviewEvents>
std::vector<formtable::TRow<F>> TextDialogRows(const TTextDialogPlaces &At, PreviewEvents... Preview)
{
    using namespace formtable;
    // clang-format off
    return {
        // kind             member           name           parent       place           caption                tab  properties and events
        {Kind<TFontDialog>, &F::FontDialog1, "FontDialog1"},
        {Kind<TButton>,     &F::Button1,     "Button1",     "",          At.Font,        "~Font",               0,   OnClick(&F::Button1OnClick)},
        {Kind<TButton>,     &F::Button2,     "Button2",     "",          At.Ok,          "~OK",                 1,   Default(true), ModalResult(cmOK)},
        {Kind<TButton>,     &F::Button3,     "Button3",     "",          At.TextColor,   "~Text color",         2,   OnClick(&F::Button3OnClick)},
        {Kind<TButton>,     &F::Button4,     "Button4",     "",          At.Cancel,      "C~ancel",             3,   ModalResult(cmCancel)},
        {Kind<TPanel>,      &F::Panel1,      "Panel1",      "",          At.Preview,     "",                    4,   Color(clDlgWindow), OnPaint(&F::Panel1OnPaint), Preview...},
        {Kind<TCheckBox>,   &F::CheckBox1,   "CheckBox1",   "",          At.Colored,     "~Colored Background", 5,   OnClick(&F::CheckBox1OnClick)},
        {Kind<TButton>,     &F::Button5,     "Button5",     "",          At.Background,  "~Background color",   6,   Enabled(false), OnClick(&F::Button5OnClick)},
        {Kind<TColorWheel>, &F::ColorWheel1, "ColorWheel1"},
        {Kind<TGroupBox>,   &F::GroupBox1,   "GroupBox1",   "",          At.Alignment,   "Alignment",           7},
        {Kind<TRadioGroup>, &F::RadioGroup1, "RadioGroup1", "GroupBox1", {6, 6, 98, 100},   "Horiz.",           0,   Items({"Left", "Center", "Right"}), ItemIndex(0), OnClick(&F::Edit1OnChange)},
        {Kind<TRadioGroup>, &F::RadioGroup2, "RadioGroup2", "GroupBox1", {110, 6, 98, 100}, "Vertical",         1,   Items({"Bottom", "Center", "Top"}), ItemIndex(0), OnClick(&F::Edit1OnChange)},
    };
    // clang-format on
}

// The coloured-background box: the background colour button is enabled while the box is
// ticked; the preview repaints.
void ColoredBackgroundClick(const TCheckBox &Box, TButton &BackgroundButton, TPanel &Preview);
// The font button: runs the font dialog (its answer does not matter); the preview repaints.
void FontClick(TFontDialog &Dialog, TPanel &Preview);
// A colour button: the colour dialog on Color; the preview repaints only when it changed.
void ColorClick(TColorWheel &Wheel, TColor &Color, TPanel &Preview);

// Where a settings dialog holds the style while it runs: its own text and background
// colour fields, the coloured-background box and the font dialog.
struct TStyleControls {
    TColor &TextColor;
    TColor &BackgroundColor;
    TCheckBox &ColoredBackground;
    TFontDialog &Font;
};
// Copies the object's style into the dialog before it shows (the font when it has one).
void StyleToDialog(const TTextStyle &Style, const TStyleControls &Dialog);
// Takes the style back after OK: the colours, the box, and a new screen font made from the
// font dialog's font, marked to go with the screen, in place of the old one.
void StyleFromDialog(TTextStyle &Style, const TStyleControls &Dialog);
