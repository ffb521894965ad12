// Design files and the private clipboard of the main window.
#include "editor/Unit1.h"

bool TForm1::doclear()
{
    for (const TObjectList &l : ObjectArray)
        if (!l.empty())
            return ConfirmBox("This will cause you to loose any changes, you may have made. Continue ?") == cmYes;
    return true;
}

void TForm1::load(const std::string &)
{
}

void TForm1::ReadObject(TCtrlObjectType, TStream &)
{
}

void TForm1::clear()
{
}

void TForm1::SetFilename(const std::string &)
{
}

void TForm1::MenuItem12OnClick(TObject *)
{
}

void TForm1::MenuItem27OnClick(TObject *)
{
}

void TForm1::MenuItem24OnClick(TObject *)
{
}

void TForm1::MenuItem25OnClick(TObject *)
{
}

bool TForm1::Cm_Copy()
{
    return false;
}

bool TForm1::Cm_Cut()
{
    return false;
}

bool TForm1::Cm_Paste()
{
    return false;
}
