#include "dialogs/AboutPicture.h"

#include <array>
#include <cmath>

#include "platform/Classes.h"
#include "platform/Endian.h"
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
constexpr std::array<uint32_t, 16> Palette = {0xFFFFFF, 0xD8D8E0, 0xA8A8B4, 0x606070, 0x102060, 0x2050C0,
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
    // Pixels with y counted from the bottom row, as the bitmap file stores them.
    std::array<std::array<uint8_t, kAboutPictureWidth>, kAboutPictureHeight> px{};

    void set(int x, int y, uint8_t ink)
    {
        if (x >= 0 && x < kAboutPictureWidth && y >= 0 && y < kAboutPictureHeight)
            px[static_cast<size_t>(y)][static_cast<size_t>(x)] = ink;
    }
    void block(int x, int y, int w, int h, uint8_t ink)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                set(x + i, y + j, ink);
    }
    // A capital whose lower left corner is at (x, y), each dot scale x scale pixels.
    void letter(const Glyph &g, int x, int y, int scale, uint8_t ink)
    {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g.rows[static_cast<size_t>(row)][col] == 'X')
                    block(x + col * scale, y + (6 - row) * scale, scale, scale, ink);
    }
};

// A disc seen from above: rim, rainbow track rings, a blue label and the centre hole.
void DrawDisc(Picture &p, int cx, int cy, int r)
{
    constexpr uint8_t track[] = {Violet, Blue, Sky, Cyan, Green, Yellow, Orange, Red};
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
                ink = track[static_cast<size_t>(((k % 8) + 8) % 8)];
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
            p.set(x, y, ink);
        }
}

} // namespace

std::vector<uint8_t> AboutPictureFile()
{
    Picture p;
    DrawDisc(p, 46, 46, 43);

    // The name in large capitals with a shadow, and a rule in the track colours below.
    const char name[] = "VARDEL";
    constexpr int scale = 3, x0 = 99, y0 = 44;
    for (int i = 0; name[i] != 0; ++i)
        for (const Glyph &g : kLetters)
            if (g.c == name[i]) {
                p.letter(g, x0 + i * 18 + 1, y0 - 1, scale, Grey);
                p.letter(g, x0 + i * 18, y0, scale, Navy);
            }
    constexpr uint8_t rule[] = {Violet, Blue, Sky, Cyan, Green, Yellow, Orange, Red};
    for (int x = x0; x < x0 + 105; ++x)
        p.block(x, 34, 1, 3, rule[static_cast<size_t>((x - x0) * 8 / 105)]);
    // A jewel-case insert outline under the rule: front and back with its two flaps.
    p.block(x0, 14, 40, 1, Teal);
    p.block(x0, 27, 40, 1, Teal);
    p.block(x0, 14, 1, 14, Teal);
    p.block(x0 + 39, 14, 1, 14, Teal);
    for (int x : {x0 + 50, x0 + 53, x0 + 101, x0 + 104}) // the back's edges and flap folds
        p.block(x, 14, 1, 14, Teal);
    p.block(x0 + 50, 14, 55, 1, Teal);
    p.block(x0 + 50, 27, 55, 1, Teal);

    // Bitmap file: 14-byte file header, 40-byte info header, 16 colours, rows bottom-up
    // padded to four bytes.
    constexpr uint32_t rowBytes = ((kAboutPictureWidth * 4 + 31) / 32) * 4;
    constexpr uint32_t dataOffset = 14 + 40 + 16 * 4;
    constexpr uint32_t fileSize = dataOffset + rowBytes * kAboutPictureHeight;
    std::vector<uint8_t> b;
    b.reserve(fileSize);
    b.push_back('B');
    b.push_back('M');
    AppendLe32(b, fileSize);
    AppendLe32(b, 0);
    AppendLe32(b, dataOffset);
    AppendLe32(b, 40);
    AppendLe32(b, kAboutPictureWidth);
    AppendLe32(b, kAboutPictureHeight);
    AppendLe16(b, 1); // planes
    AppendLe16(b, 4); // bits per pixel
    AppendLe32(b, 0); // no compression
    AppendLe32(b, rowBytes * kAboutPictureHeight);
    AppendLe32(b, 3780); // 96 dots per inch
    AppendLe32(b, 3780);
    AppendLe32(b, 16);
    AppendLe32(b, 16);
    for (uint32_t c : Palette)
        AppendLe32(b, c); // blue, green, red, 0
    for (const auto &row : p.px) {
        for (uint32_t x = 0; x < rowBytes; ++x) {
            uint32_t i = 2 * x;
            uint8_t hi = i < kAboutPictureWidth ? row[i] : 0;
            uint8_t lo = i + 1 < kAboutPictureWidth ? row[i + 1] : 0;
            b.push_back(static_cast<uint8_t>(hi << 4 | lo));
        }
    }
    return b;
}

std::unique_ptr<TBitmap> AboutPicture()
{
    const std::vector<uint8_t> file = AboutPictureFile();
    TMemoryStream stream;
    stream.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    stream.SetPosition(0);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(stream);
    return bitmap;
}
