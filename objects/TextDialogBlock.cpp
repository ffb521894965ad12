/*
 * Shared handlers and style copying for the text settings dialogs. Each handler works on the
 * controls it is given and then repaints the preview. The style goes into the dialog before it
 * shows and comes back after OK.
 */
#include "objects/TextDialogBlock.h"

void ColoredBackgroundClick(const TCheckBox &Box, TButton &BackgroundButton, TPanel &Preview)
{
    BackgroundButton.SetEnabled(Box.Checked());
    Preview.Invalidate();
}

void FontClick(TFontDialog &Dialog, TPanel &Preview)
{
    Dialog.Execute();
    Preview.Invalidate();
}

void ColorClick(TColorWheel &Wheel, TColor &Color, TPanel &Preview)
{
    if (PickColor(Wheel, Color))
        Preview.Invalidate();
}

void StyleToDialog(const TTextStyle &Style, const TStyleControls &Dialog)
{
    Dialog.TextColor = Style.TextColor;
    Dialog.BackgroundColor = Style.BackgroundColor;
    Dialog.ColoredBackground.SetChecked(Style.ColoredBackground);
    if (Style.Font)
        Dialog.Font.Font = *Style.Font;
}

void StyleFromDialog(TTextStyle &Style, const TStyleControls &Dialog)
{
    Style.TextColor = Dialog.TextColor;
    Style.BackgroundColor = Dialog.BackgroundColor;
    Style.ColoredBackground = Dialog.ColoredBackground.Checked();
    // A fresh copy, so the style owns a font apart from the dialog's. Assigning it to the
    // unique_ptr frees the old font.
    Style.Font = Screen().CopyFont(Dialog.Font.Font);
    Style.Font->AutoDestroy = true;
}
