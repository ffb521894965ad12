#include "dialogs/Unit5.h"

#include "dialogs/AboutPicture.h"

TAboutBox1 *AboutBox1 = nullptr;

TAboutBox1::TAboutBox1()
{
    // The form.
    Name = "AboutBox1";
    SetCaption("About");
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    SetClientWidth(392);
    SetClientHeight(332);

    Panel1 = Make<TPanel>(this);
    Panel1->SetBounds(6, 47, 380, 279);
    Panel1->SetColor(clWhite);
    Panel1->SetBevelOuter(bvLowered);
    Image3 = Make<TImage>(Panel1);
    Image3->SetBounds((380 - AboutPictureWidth) / 2, 160, AboutPictureWidth, AboutPictureHeight);
    Image3->SetPicture(*AboutPicture());
    Image3->SetCenter(true);
    Version = Make<TLabel>(Panel1);
    Version->SetBounds(10, 110, 360, 24);
    Version->SetColor(clWhite);
    Version->SetAlignment(taCenter);
    Version->SetCaption("Version ");
    Label1 = Make<TLabel>(Panel1);
    Label1->SetBounds(10, 70, 360, 24);
    Label1->SetColor(clWhite);
    Label1->SetAlignment(taCenter);
    Label1->SetCaption("Designs and prints CD labels and jewel case inserts.");
    OkButton = Make<TBitBtn>(this);
    OkButton->SetBounds((392 - 100) / 2, 6, 100, 35);
    OkButton->SetKind(bkOK);
    OkButton->SetCaption("~Ok");
    OkButton->SetDefault(true);
    OkButton->SetModalResult(cmOK);
    OkButton->SetHint("Click here to accept");
    OkButton->SetShowHint(true);

    // Event bindings.
    OnShow = Handler(this, &TAboutBox1::AboutBox1OnShow);
}

void TAboutBox1::AboutBox1OnShow(TObject *) { Version->SetCaption(Version->Caption() + kProgramVersion); }
