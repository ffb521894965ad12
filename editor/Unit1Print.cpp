// Printing the CD label or the cover.
#include "editor/Unit1.h"

void TForm1::Button2OnClick(TObject *)
{
}
