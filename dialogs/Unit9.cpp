#include "dialogs/Unit9.h"

#include "platform/Classes.h"
#include "platform/Params.h"
#include "platform/SysUtils.h"

TForm8 *Form8 = nullptr;
std::string ReadMeProgramFolder = ProgramDir();

namespace {
constexpr const char *ReadMeFileName = "Read.Me";
}

TForm8::TForm8()
{
    // The form.
    Name = "Form8";
    SetCaption("Read Me");
    SetBorderStyle(bsSizeable);
    SetBorderIcons(biMaximize);
    SetPosition(poScreenCenter);
    SetClientWidth(392);
    SetClientHeight(268);

    Panel1 = Make<TPanel>(this);
    Panel1->SetBounds(0, 0, 392, 36);
    Panel1->SetAlign(alBottom);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetColor(clDlgWindow);
    BitBtn1 = Make<TBitBtn>(Panel1);
    BitBtn1->SetBounds(146, 3, 100, 30);
    BitBtn1->SetKind(bkOK);
    BitBtn1->SetCaption("~Ok");
    BitBtn1->SetModalResult(cmOK);
    Memo1 = Make<TMemo>(this);
    Memo1->SetBounds(0, 36, 392, 232);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical);
    Label1 = Make<TLabel>(this);
    Label1->SetBounds(0, 150, 391, 110);
    Label1->SetCaption("The file READ.ME was not found, or was unreadable.");
    Label1->SetPenColor(0xFF0000);
    Label1->SetColor(clDlgWindow);
    Label1->SetWordWrap(true);
    Label1->SetVisible(false);

    // Event bindings.
    OnSetupShow = Handler(this, &TForm8::Form8OnSetupShow);
    OnResize = Handler(this, &TForm8::Form8OnResize);
}

void TForm8::Form8OnSetupShow(TObject *)
{
    // The current directory's file first, then the one beside the program. A file that
    // exists but cannot be read (no read access, a directory) gets the same notice as a
    // missing one.
    std::string name = ReadMeFileName;
    if (!FileExists(name) && !ReadMeProgramFolder.empty())
        name = ReadMeProgramFolder + "/" + ReadMeFileName;
    if (FileExists(name)) {
        try {
            TStringList lines;
            lines.LoadFromFile(name);
            Memo1->SetLines(lines);
            return;
        } catch (const Exception &) {
        }
    }
    Memo1->SetVisible(false);
    Label1->SetVisible(true);
}

void TForm8::Form8OnResize(TObject *)
{
    Memo1->SetBounds(Memo1->Left(), Panel1->Bottom() + Panel1->Height(), ClientWidth(),
                     ClientHeight() - Panel1->Height());
    BitBtn1->SetLeft(Panel1->ClientWidth() / 2 - BitBtn1->Width() / 2);
}
