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
