#include "dialogs/Unit15.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/FormTable.h"
#include "platform/Graphics.h"

TTools *Tools = nullptr;

namespace {

// The palette's window icon, drawn as the kinds' button pictures are: 32 x 32 pixels in 16
// colours, one character a pixel, top row first; '.' is the button face, the digits and A
// to F index the colours below. The four tools on their tiles.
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

// The glyph's picture from its rows; the face is the dialog background, so that the glyph
// sits flat on the button.
void LoadGlyph(TBitmap &bitmap, const char *const rows[32])
{
    std::vector<TColor> pixels;
    pixels.reserve(32 * 32);
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; ++x) {
            const int i = ColorIndex(rows[y][x]);
            pixels.push_back(i == 7 ? ColorToRGB(clDlgWindow) : TColor(kGlyphColors[i]));
        }
    bitmap.SetPixels(32, 32, pixels);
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

void SendToOwner(TTools &Tools, int Command)
{
    SendCommand(dynamic_cast<TForm *>(Tools.Owner()), Command);
}

// The buttons that the palette declares, with their click handlers, in the table's order.
const std::pair<TSpeedButton * TTools::*, void (TTools::*)(TObject *)> kNamedButtons[] = {
    {&TTools::SpeedButton1, &TTools::SpeedButton1OnClick},
    {&TTools::SpeedButton2, &TTools::SpeedButton2OnClick},
    {&TTools::SpeedButton3, &TTools::SpeedButton3OnClick},
    {&TTools::SpeedButton4, &TTools::SpeedButton4OnClick},
};

// The buttons stand in one column from the top of the toolbar, its margin round them.
constexpr int32_t kMargin = 6, kButtonSide = 51, kToolbarWidth = 2 * kMargin + kButtonSide;

int32_t ToolbarHeight()
{
    return 2 * kMargin + kButtonSide * int32_t(kObjectKinds.size());
}

// A kind's button: its click runs the handler the palette declares for it; a button past
// those sends its kind's command all the same.
auto Click(size_t Index)
{
    return formtable::Bind([Index](TTools &tools, TSpeedButton &button) {
        if (Index < std::size(kNamedButtons))
            button.OnClick = Handler(&tools, kNamedButtons[Index].second);
        else
            button.OnClick = [&tools, Index](TObject *) { SendToOwner(tools, kObjectKinds[Index].Command); };
    });
}

// One button a kind of object, showing the hint and picture of the kind's row and sending
// its add command.
std::vector<formtable::TRow<TTools>> KindButtons()
{
    using namespace formtable;
    std::vector<TRow<TTools>> rows;
    const int32_t bottom = ToolbarHeight() - kMargin;
    for (size_t i = 0; i < kObjectKinds.size(); ++i) {
        const TObjectKind &kind = kObjectKinds[i];
        rows.push_back({Kind<TSpeedButton>, i < std::size(kNamedButtons) ? kNamedButtons[i].first : nullptr,
                        "SpeedButton" + std::to_string(i + 1), "DockingToolbar1", kMargin,
                        bottom - kButtonSide * int32_t(i + 1), kButtonSide, kButtonSide, "", int(i),
                        Hint(kind.Hint), ShowHint(true), Glyph(kind.Glyph), Click(i)});
    }
    return rows;
}

formtable::TFormDescription<TTools> ToolsDescription()
{
    using namespace formtable;
    using F = TTools;
    // The window's frame adds 8 to the client area's width and 32 to its height.
    const int32_t height = ToolbarHeight();
    // clang-format off
    return {{"Tools", "Tools", BorderStyle(bsDialog), BorderIcons(0u), Position(poDesigned), Bounds(931, 662, kToolbarWidth + 8, height + 32),
             ClientWidth(kToolbarWidth), ClientHeight(height), Visible(false), Icon(kPaletteIcon)},
            Rows<F>({
              {
                // kind                member                name               parent  left bottom width          height  caption tab  properties and events
                {Kind<TDockingToolbar>, &F::DockingToolbar1, "DockingToolbar1", "",        0,     0, kToolbarWidth, height, "",      0,  DockingState(dsDock), ToolbarAlign(tbRight), Color(clDlgWindow), OnChange(&F::DockingToolbar1OnChange), OnDocking(&F::DockingToolbar1OnDocking)},
              },
              KindButtons(),
            })};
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

void TTools::SpeedButton1OnClick(TObject *)
{
    SendToOwner(*this, kObjectKinds[0].Command);
}

void TTools::SpeedButton2OnClick(TObject *)
{
    SendToOwner(*this, kObjectKinds[1].Command);
}

void TTools::SpeedButton3OnClick(TObject *)
{
    SendToOwner(*this, kObjectKinds[2].Command);
}

void TTools::SpeedButton4OnClick(TObject *)
{
    SendToOwner(*this, kObjectKinds[3].Command);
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
