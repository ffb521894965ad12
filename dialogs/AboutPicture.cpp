#include "dialogs/AboutPicture.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Graphics.h"

namespace {

// The 16 colours, $00RRGGBB.
enum Ink : uint8_t {
    White,
    Silver,
    Grey,
    DarkGrey,
    Navy,
    Blue,
    Sky,
    Cyan,
    Green,
    Yellow,
    Orange,
    Red,
    Violet,
    Black,
    Pale,
    Teal
};
constexpr std::array<uint32_t, 16> kPalette = {0xFFFFFF, 0xD8D8E0, 0xA8A8B4, 0x606070, 0x102060, 0x2050C0,
                                               0x60A0F0, 0x60E0E0, 0x50C060, 0xF0E050, 0xF0A040, 0xE04040,
                                               0xA060D0, 0x000000, 0xEEF2FA, 0x208080};

// Capitals 5 wide and 7 high, top row first.
struct Glyph {
    char c;
    std::array<const char *, 7> rows;
};
constexpr Glyph kLetters[] = {
    {'V', {"X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."}},
    {'A', {".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"}},
    {'R', {"XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"}},
    {'D', {"XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."}},
    {'E', {"XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"}},
    {'L', {"X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"}},
};

class Picture {
public:
    // Pixels with y counted from the bottom row, as TBitmap::SetPixels takes them.
    std::array<std::array<uint8_t, kAboutPictureWidth>, kAboutPictureHeight> px{};

    void Set(int x, int y, uint8_t ink)
    {
        if (x >= 0 && x < kAboutPictureWidth && y >= 0 && y < kAboutPictureHeight)
            px[static_cast<size_t>(y)][static_cast<size_t>(x)] = ink;
    }
    void Block(int x, int y, int w, int h, uint8_t ink)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                Set(x + i, y + j, ink);
    }
    // A capital whose lower left corner is at (x, y), each dot scale x scale pixels.
    void Letter(const Glyph &g, int x, int y, int scale, uint8_t ink)
    {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g.rows[static_cast<size_t>(row)][col] == 'X')
                    Block(x + col * scale, y + (6 - row) * scale, scale, scale, ink);
    }
};

// A disc seen from above: rim, rainbow track rings, a blue label and the centre hole.
void DrawDisc(Picture &p, int cx, int cy, int r)
{
    constexpr uint8_t kTrack[] = {Violet, Blue, Sky, Cyan, Green, Yellow, Orange, Red};
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            double d = std::hypot(x - cx, y - cy);
            if (d > r + 0.5)
                continue;
            uint8_t ink;
            if (d > r - 1.5)
                ink = DarkGrey;
            else if (d > 30) {
                // The tracks shimmer: the colour follows the distance, shifted by the angle.
                double a = std::atan2(y - cy, x - cx);
                int k = static_cast<int>(std::floor((d - 30) / 1.6 + 2.5 * std::sin(2 * a)));
                ink = kTrack[static_cast<size_t>(((k % 8) + 8) % 8)];
                if (static_cast<int>(d) % 3 == 0)
                    ink = Silver;
            } else if (d > 27)
                ink = Grey;
            else if (d > 11)
                ink = (y - cy > 10 && y - cy < 14) ? Pale : Navy; // a line of label text
            else if (d > 8)
                ink = Silver;
            else if (d > 6)
                ink = Grey;
            else
                ink = White;
            p.Set(x, y, ink);
        }
}

} // namespace

std::unique_ptr<TBitmap> AboutPicture()
{
    Picture p;
    DrawDisc(p, 46, 46, 43);

    // The name in large capitals with a shadow, and a rule in the track colours below.
    const char name[] = "VARDEL";
    constexpr int kScale = 3, kX0 = 99, kY0 = 44;
    for (int i = 0; name[i] != 0; ++i)
        for (const Glyph &g : kLetters)
            if (g.c == name[i]) {
                p.Letter(g, kX0 + i * 18 + 1, kY0 - 1, kScale, Grey);
                p.Letter(g, kX0 + i * 18, kY0, kScale, Navy);
            }
    constexpr uint8_t kRule[] = {Violet, Blue, Sky, Cyan, Green, Yellow, Orange, Red};
    for (int x = kX0; x < kX0 + 105; ++x)
        p.Block(x, 34, 1, 3, kRule[static_cast<size_t>((x - kX0) * 8 / 105)]);
    // A jewel-case insert outline under the rule: front and back with its two flaps.
    p.Block(kX0, 14, 40, 1, Teal);
    p.Block(kX0, 27, 40, 1, Teal);
    p.Block(kX0, 14, 1, 14, Teal);
    p.Block(kX0 + 39, 14, 1, 14, Teal);
    for (int x : {kX0 + 50, kX0 + 53, kX0 + 101, kX0 + 104}) // the back's edges and flap folds
        p.Block(x, 14, 1, 14, Teal);
    p.Block(kX0 + 50, 14, 55, 1, Teal);
    p.Block(kX0 + 50, 27, 55, 1, Teal);

    std::vector<TColor> pixels;
    pixels.reserve(size_t(kAboutPictureWidth) * kAboutPictureHeight);
    for (const auto &row : p.px)
        for (const uint8_t ink : row)
            pixels.push_back(TColor(kPalette[ink]));
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixels(kAboutPictureWidth, kAboutPictureHeight, pixels);
    return bitmap;
}
