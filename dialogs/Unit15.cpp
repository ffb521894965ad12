#include "dialogs/Unit15.h"

#include <cstdint>
#include <string>

#include "platform/Classes.h"
#include "platform/FormTable.h"
#include "platform/Graphics.h"

TTools *Tools = nullptr;

namespace {

// The glyphs: 32 x 32 pictures in 16 colours, one character a pixel, top row first.
// '.' is the button face; the digits and A to F index the colours below.
// A framed landscape with the sun: add an image.
const char *const kImageGlyph[32] = {
    "................................", "................................",
    "................................", "................................",
    "..0000000000000000000000000000..", "..0888888888888888888888888880..",
    "..08EEEEEEEEEEEEEEEEEEEEEEEE80..", "..08EEEEEEEEEEEEEEEEEEEEEEEE80..",
    "..08EEEEEEEEEEEEEEEEEBEEEEEE80..", "..08EEEEEEEEEEEEEEEBBBBBEEEE80..",
    "..08EEEEEEEEEEEEEEEBBBBBEEEE80..", "..08EEEEEEEEEEEEEEBBBBBBBEEE80..",
    "..08EEEEEEEEEEEEEEEBBBBBEEEE80..", "..08EEEEEAAAAAEEEEEBBBBBEEEE80..",
    "..08EEEEAAAAAAAEEEEEEBEEEEEE80..", "..08EEEAAAAAAAAAEEEEEEEEEEEE80..",
    "..08EEAAAAAAAAAAAEEEEEEEEEEE80..", "..08EAAAAAAAAAAAAAEE222EEEEE80..",
    "..08AAAAAAAAAAAAAAAA222AAAAA80..", "..08AAAAAAAAAAAAAAAA222AAAAA80..",
    "..08AAAAAAAAAAAAAAAA222AAAAA80..", "..08AAAAAAAAAAAAAAAA222AAAAA80..",
    "..08AAAAAAAAAAAAAAAA222AAAAA80..", "..08AAAAAAAAAAAAAAAA222AAAAA80..",
    "..08AAAAAAAAAAAAAAAA222AAAAA80..", "..08AAAAAAAAAAAAAAAA222AAAAA80..",
    "..0888888888888888888888888880..", "..0000000000000000000000000000..",
    "................................", "................................",
    "................................", "................................",
};

// A capital T on its line: add a text.
const char *const kTextGlyph[32] = {
    "................................", "................................",
    "................................", "................................",
    ".....0000000000000000000000.....", ".....0000000000000000000000.....",
    ".....0000000000000000000000.....", ".....0000000000000000000000.....",
    ".....00.......0000.......00.....", ".....00.......0000.......00.....",
    ".....00.......0000.......00.....", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..............0000..............", "..............0000..............",
    "..........000000000000..........", "..........000000000000..........",
    "................................", "...CCCCCCCCCCCCCCCCCCCCCCCCCC...",
    "................................", "................................",
};

// A sheet with lines of text: add a text area.
const char *const kTextAreaGlyph[32] = {
    "................................", "....000000000000000000000000....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FF444444444444444444FF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FF4444444444444444FFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FF444444444444444444FF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FF444444444444FFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FF44444444444444444FFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FF444444444444444444FF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FF44444444444444FFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FF4444444444FFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....0FFFFFFFFFFFFFFFFFFFFFF0....", "....0FFFFFFFFFFFFFFFFFFFFFF0....",
    "....000000000000000000000000....", "................................",
};

// Letters standing on an arc: add an arched text.
const char *const kArcTextGlyph[32] = {
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", ".........11111.....1...1........",
    ".........1.........1...1........", ".........1..........1.1.........",
    ".........1111........1..........", ".........1..........1.1.........",
    "..11111..1.........1...1..11111.", "....1....11111.....1...1....1...",
    "....1.......................1...", "....1........8888888........1...",
    "....1......888.....888......1...", "....1....888.........888....1...",
    "....1...88.............88...1...", "........8...............8.......",
    ".......88...............88......", ".......8.................8......",
    "......88.................88.....", "......8...................8.....",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
    "................................", "................................",
};

// The palette's window icon: the four tools on their tiles.
const char *const kPaletteIcon[32] = {
    "................................", ".000000000000000.000000000000000",
    ".0FFFFFFFFFFFFF0.0FFFFFFFFFFFFF0", ".0FEEEEEEEEEBEF0.0F00000000000F0",
    ".0FEEEEEEEEBBBF0.0F00000000000F0", ".0FEEEEEEEEEBEF0.0F00FFFFFFF00F0",
    ".0FEEEAAEEEEEEF0.0FFFFF000FFFFF0", ".0FEEAAAAEEEEEF0.0FFFFF000FFFFF0",
    ".0FEAAAAAAE22EF0.0FFFFF000FFFFF0", ".0FAAAAAAAA22AF0.0FFFFF000FFFFF0",
    ".0FAAAAAAAA22AF0.0FFFFF000FFFFF0", ".0FAAAAAAAA22AF0.0FFFFF000FFFFF0",
    ".0FAAAAAAAA22AF0.0FFFF00000FFFF0", ".0FFFFFFFFFFFFF0.0FFFFFFFFFFFFF0",
    ".000000000000000.000000000000000", "................................",
    "................................", ".000000000000000.000000000000000",
    ".0FFFFFFFFFFFFF0.0FFFFFFFFFFFFF0", ".0F44444444444F0.0FFFFFFFFFFFFF0",
    ".0FFFFFFFFFFFFF0.0FF1111FFFFFFF0", ".0F444444444FFF0.0F1FFFFFF1111F0",
    ".0FFFFFFFFFFFFF0.0FFFFFFFFFFFFF0", ".0F44444444444F0.0FFFF88888FFFF0",
    ".0FFFFFFFFFFFFF0.0FF88FFFFF88FF0", ".0F4444444FFFFF0.0F8FFFFFFFFF8F0",
    ".0FFFFFFFFFFFFF0.0F8FFFFFFFFF8F0", ".0F44444444444F0.08FFFFFFFFFFF80",
    ".0FFFFFFFFFFFFF0.0FFFFFFFFFFFFF0", ".000000000000000.000000000000000",
    "................................", "................................",
};

// The 16 colours of the glyphs, $00RRGGBB; '.' takes the dialog background.
const uint32_t kGlyphColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00C000, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

int ColorIndex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 7; // the face
}

// A 16-colour bitmap file of the glyph, its bottom row first.
void LoadGlyph(TBitmap &bitmap, const char *const rows[32])
{
    TMemoryStream m;
    const int32_t rowBytes = 16, pixelBytes = rowBytes * 32, offset = 14 + 40 + 16 * 4;
    m.WriteByte('B');
    m.WriteByte('M');
    m.WriteInt32(offset + pixelBytes);
    m.WriteInt32(0);
    m.WriteInt32(offset);
    m.WriteInt32(40);
    m.WriteInt32(32);
    m.WriteInt32(32);
    m.WriteInt16(1);
    m.WriteInt16(4);
    m.WriteInt32(0);
    m.WriteInt32(pixelBytes);
    m.WriteInt32(3780);
    m.WriteInt32(3780);
    m.WriteInt32(16);
    m.WriteInt32(0);
    for (int i = 0; i < 16; ++i) {
        // The face is the dialog background, so that the glyph sits flat on the button.
        const uint32_t c = i == 7 ? uint32_t(ColorToRGB(clDlgWindow)) : kGlyphColors[i];
        m.WriteByte(uint8_t(c));
        m.WriteByte(uint8_t(c >> 8));
        m.WriteByte(uint8_t(c >> 16));
        m.WriteByte(0);
    }
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; x += 2)
            m.WriteByte(uint8_t(ColorIndex(rows[y][x]) << 4 | ColorIndex(rows[y][x + 1])));
    m.SetPosition(0);
    bitmap.LoadFromStream(m);
}

// A speed button's glyph from its rows.
auto Glyph(const char *const *rows)
{
    return formtable::Prop([rows](auto &, TSpeedButton &button) {
        TBitmap glyph;
        LoadGlyph(glyph, rows);
        button.SetGlyph(glyph);
    });
}

// The form's window icon from its rows; the button face is left out.
auto Icon(const char *const *rows)
{
    return formtable::Prop([rows](auto &, TForm &form) {
        TBitmap icon;
        LoadGlyph(icon, rows);
        form.AddIcon(icon, ColorToRGB(clDlgWindow));
    });
}

formtable::TFormDescription<TTools> ToolsDescription()
{
    using namespace formtable;
    using F = TTools;
    // clang-format off
    return {{"Tools", "Tools", BorderStyle(bsDialog), BorderIcons(0), Position(poDesigned), Bounds(931, 662, 71, 248),
             ClientWidth(63), ClientHeight(216), Visible(false), Icon(kPaletteIcon)},
            {
                // kind                member                name               parent             left bottom width height caption tab  properties and events
                {Kind<TDockingToolbar>, &F::DockingToolbar1, "DockingToolbar1", "",                   0,     0,   63,   216, "",      0,  DockingState(dsDock), ToolbarAlign(tbRight), Color(clDlgWindow), OnChange(&F::DockingToolbar1OnChange), OnDocking(&F::DockingToolbar1OnDocking)},
                {Kind<TSpeedButton>,   &F::SpeedButton1,     "SpeedButton1",    "DockingToolbar1",    6,   159,   51,    51, "",      0,  Hint(ObjectKinds[0].Hint), ShowHint(true), Glyph(kImageGlyph), OnClick(&F::SpeedButton1OnClick)},
                {Kind<TSpeedButton>,   &F::SpeedButton2,     "SpeedButton2",    "DockingToolbar1",    6,   108,   51,    51, "",      1,  Hint(ObjectKinds[1].Hint), ShowHint(true), Glyph(kTextGlyph), OnClick(&F::SpeedButton2OnClick)},
                {Kind<TSpeedButton>,   &F::SpeedButton3,     "SpeedButton3",    "DockingToolbar1",    6,    57,   51,    51, "",      2,  Hint(ObjectKinds[2].Hint), ShowHint(true), Glyph(kTextAreaGlyph), OnClick(&F::SpeedButton3OnClick)},
                {Kind<TSpeedButton>,   &F::SpeedButton4,     "SpeedButton4",    "DockingToolbar1",    6,     6,   51,    51, "",      3,  Hint(ObjectKinds[3].Hint), ShowHint(true), Glyph(kArcTextGlyph), OnClick(&F::SpeedButton4OnClick)},
            }};
    // clang-format on
}

} // namespace

TTools::TTools()
{
    BuildForm(*this, ToolsDescription());
    // The description is read: the toolbar enters its described state (docked).
    EndLoading();
}

TTools::~TTools()
{
    if (Tools == this)
        Tools = nullptr;
}

void TTools::SendToOwner(int Command)
{
    SendCommand(dynamic_cast<TForm *>(Owner()), Command);
}

void TTools::SpeedButton1OnClick(TObject *)
{
    SendToOwner(ObjectKinds[0].Command);
}

void TTools::SpeedButton2OnClick(TObject *)
{
    SendToOwner(ObjectKinds[1].Command);
}

void TTools::SpeedButton3OnClick(TObject *)
{
    SendToOwner(ObjectKinds[2].Command);
}

void TTools::SpeedButton4OnClick(TObject *)
{
    SendToOwner(ObjectKinds[3].Command);
}

void TTools::DockingToolbar1OnChange(TObject *)
{
    TForm *form = DockingToolbar1->GetDockingForm();
    if (!form)
        return;
    if (DockingToolbar1->GetDockingState() == dsDock) {
        form->SetWidth(555);
        DockingToolbar1->SetBounds(0, 25, 72, 391);
    } else
        form->SetWidth(483);
}

void TTools::DockingToolbar1OnDocking(TObject *, TForm *&, TToolbarAlign &) {}
