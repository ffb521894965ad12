/*
 * Builds the about box from a control table: a white, lowered panel holding the centred program
 * picture, a version label and a one-line notice, with an OK button centred below it. When the box
 * is shown, the version label's caption is completed with kProgramVersion.
 */
#include "dialogs/Unit5.h"

#include "dialogs/AboutPicture.h"
#include "platform/FormTable.h"

// The application's single about box; it is null until one is created and assigned here.
TAboutBox1 *AboutBox1 = nullptr;

namespace {

// The picture is centred horizontally in the 380-wide panel: its left edge is half of the width
// the picture leaves free. The OK button is centred the same way in the 392-wide client area.
formtable::TFormDescription<TAboutBox1> AboutBox1Description()
{
    using namespace formtable;
    using F = TAboutBox1;
    // A property that loads the picture from AboutPicture() into the image when the form is built.
    const auto picture = Prop([](auto &, TImage &image) { image.SetPicture(*AboutPicture()); });
    const char *const notice = "Designs and prints CD labels and jewel case inserts.";
    // clang-format off
    return {{"AboutBox1", "About", BorderStyle(bsDialog), BorderIcons(0u), Position(poScreenCenter), ClientWidth(392),
             ClientHeight(332), OnShow(&F::AboutBox1OnShow)},
            {
                // kind          member          name        parent    left                              bottom width               height               caption     tab    properties and events
                {Kind<TPanel>,   &F::Panel1,     "Panel1",   "",          6,                                 47, 380,                 279,                 "",         kNoTab, Color(clWhite), BevelOuter(bvLowered)},
                {Kind<TImage>,   &F::Image3,     "Image3",   "Panel1",  (380 - kAboutPictureWidth) / 2,     160, kAboutPictureWidth,   kAboutPictureHeight,  "",         kNoTab, picture, Center(true)},
                {Kind<TLabel>,   &F::Version,    "Version",  "Panel1",   10,                                110, 360,                 24,                  "Version ", kNoTab, Color(clWhite), Alignment(taCenter)},
                {Kind<TLabel>,   &F::Label1,     "Label1",   "Panel1",   10,                                 70, 360,                 24,                  notice,     kNoTab, Color(clWhite), Alignment(taCenter)},
                {Kind<TBitBtn>,  &F::OkButton,   "OkButton", "",        (392 - 100) / 2,                      6, 100,                 35,                  "~Ok",      kNoTab, ButtonKind(bkOK), Default(true), ModalResult(cmOK), Hint("Click here to accept"), ShowHint(true)},
            }};
    // clang-format on
}

} // namespace

TAboutBox1::TAboutBox1()
{
    BuildForm(*this, AboutBox1Description());
}

void TAboutBox1::AboutBox1OnShow(TObject *)
{
    // The table's caption "Version " ends with a space, so on the first show it becomes "Version
    // 3.04".
    Version->SetCaption(Version->Caption() + kProgramVersion);
}
