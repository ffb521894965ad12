// Selecting, moving and resizing design objects with the mouse.
#include "editor/Unit1.h"

TCtrlObject *TForm1::findObject(int32_t, int32_t)
{
    return nullptr;
}

void TForm1::calculatecursor(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
}

void TForm1::Panel1OnMouseDown(TObject *, TMouseButton, TShiftState, int32_t, int32_t)
{
}

void TForm1::Form1OnMouseMove(TObject *, TShiftState, int32_t, int32_t)
{
}

void TForm1::Panel1OnMouseUp(TObject *, TMouseButton, TShiftState, int32_t, int32_t)
{
}
