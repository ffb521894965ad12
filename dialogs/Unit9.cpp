#include "dialogs/Unit9.h"

#include <vector>

#include "platform/Classes.h"
#include "platform/FormTable.h"
#include "platform/Graphics.h"
#include "platform/Params.h"
#include "platform/SysUtils.h"

TForm8 *Form8 = nullptr;
std::string ReadMeProgramFolder;

namespace {
constexpr const char *kReadMeFileName = "Read.Me";

// The "~Ok" button's glyph, 20 x 20 pixels, top row first: a green tick; '.' is the button
// face.
constexpr int kGlyphSize = 20;
const char *const kOkGlyph[kGlyphSize] = {
    "....................", "....................", "....................", "................GG..",
    "...............GLLG.", "..............GLLLG.", ".............GLLLG..", "............GLLLG...",
    "...........GLLLG....", "..GG......GLLLG.....", ".GLLG....GLLLG......", ".GLLLG..GLLLG.......",
    "..GLLLGGLLLG........", "...GLLLLLLG.........", "....GLLLLG..........", ".....GLLG...........",
    "......GG............", "....................", "....................", "....................",
};

auto OkGlyph()
{
    return formtable::Prop([](auto &, TBitBtn &button) {
        std::vector<TColor> pixels;
        pixels.reserve(kGlyphSize * kGlyphSize);
        for (int y = kGlyphSize - 1; y >= 0; --y)
            for (int x = 0; x < kGlyphSize; ++x) {
                const char c = kOkGlyph[y][x];
                pixels.push_back(c == 'G' ? 0x006000 : c == 'L' ? 0x20B020 : ColorToRGB(clDlgWindow));
            }
        TBitmap glyph;
        glyph.SetPixels(kGlyphSize, kGlyphSize, pixels);
        button.SetGlyph(glyph);
    });
}

formtable::TFormDescription<TForm8> Form8Description()
{
    using namespace formtable;
    using F = TForm8;
    const char *const notFound = "The file READ.ME was not found, or was unreadable.";
    // clang-format off
    return {{"Form8", "Read Me", BorderStyle(bsSizeable), BorderIcons(biMaximize), Position(poScreenCenter),
             ClientWidth(392), ClientHeight(268), OnSetupShow(&F::Form8OnSetupShow), OnResize(&F::Form8OnResize)},
            {
                // kind          member        name       parent    left bottom width height caption   tab    properties and events
                {Kind<TPanel>,   &F::Panel1,   "Panel1",  "",          0,     0,  392,    36, "",       kNoTab, Align(alBottom), BevelOuter(bvNone), Color(clDlgWindow)},
                {Kind<TBitBtn>,  &F::BitBtn1,  "BitBtn1", "Panel1",  146,     3,  100,    30, "~Ok",    kNoTab, OkGlyph(), ModalResult(cmOK)},
                {Kind<TMemo>,    &F::Memo1,    "Memo1",   "",          0,    36,  392,   232, "",       kNoTab, ReadOnly(true), ScrollBars(ssVertical)},
                {Kind<TLabel>,   &F::Label1,   "Label1",  "",          0,   150,  391,   110, notFound, kNoTab, PenColor(0xFF0000), Color(clDlgWindow), WordWrap(true), Visible(false)},
            }};
    // clang-format on
}

} // namespace

TForm8::TForm8()
{
    BuildForm(*this, Form8Description());
}

void TForm8::Form8OnSetupShow(TObject *)
{
    // The current directory's file first, then the one beside the program. A file that
    // exists but cannot be read (no read access, a directory) gets the same notice as a
    // missing one.
    std::string name = kReadMeFileName;
    // The program's folder is asked for here, once the application runs: it is not known
    // while globals are set up.
    const std::string folder = ReadMeProgramFolder.empty() ? ProgramDir() : ReadMeProgramFolder;
    if (!FileExists(name) && !folder.empty())
        name = folder + "/" + kReadMeFileName;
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
