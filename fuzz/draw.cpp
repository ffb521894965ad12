// Fuzz target: a BMP or GIF file made into an image object as Tools > Image makes it, drawn
// on a panel into boxes of many sizes and places (a pixel, a few pixels, its own size,
// larger, 30,000 pixels off the panel either way, very wide, very tall, the whole 32-bit
// range, turned over), then its full colour copy taken as printing takes it. Only the part
// of a box on the panel is drawn, so that no box costs more than a panel's pixels. Drawn at
// its own size a picture shows its own pixels, and drawn into one pixel its middle one.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QImage>

#include "fuzz/Scratch.h"
#include "objects/Unit19.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Params.h"
#include "platform/SysUtils.h"

namespace {

constexpr int32_t kWidth = 97, kHeight = 71; // the panel

TPanel *Panel()
{
    static TPanel *p = [] {
        auto *made = new TPanel;
        made->SetClientSize(kWidth, kHeight);
        return made;
    }();
    return p;
}

std::string scratchBmp, scratchGif;

void Expect(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

void DrawInto(TBitmapCtrlObject &o, int32_t x, int32_t y, int32_t w, int32_t h)
{
    o.Display_x = x;
    o.Display_y = y;
    o.Display_Width = w;
    o.Display_height = h;
    o.Draw();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitOffscreenProcess();
    Panel();
    scratchBmp = ScratchFile(".bmp");
    scratchGif = ScratchFile(".gif");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Named as the file's first bytes say, so that the image object reads it by its kind.
    const bool gif = size >= 3 && std::tolower(data[0]) == 'g' && std::tolower(data[1]) == 'i' &&
        std::tolower(data[2]) == 'f';
    const std::string &name = gif ? scratchGif : scratchBmp;
    WriteScratch(name, data, size);
    std::unique_ptr<TBitmapCtrlObject> o;
    try {
        o = TBitmapCtrlObject::CreateFromFile(name, Panel());
    } catch (const Exception &) {
        return 0;
    }
    const TBitmap *bitmap = o->Bitmap.get();
    if (!bitmap || bitmap->Empty())
        return 0;
    const int32_t w = bitmap->Width(), h = bitmap->Height();

    DrawInto(*o, 0, 0, w, h);
    for (int32_t y = 0; y < std::min(h, kHeight); ++y)
        for (int32_t x = 0; x < std::min(w, kWidth); ++x)
            Expect(Panel()->Pixel(x, y) == bitmap->Pixel(x, y), "drawn at its own size, a pixel differs");
    DrawInto(*o, 3, 3, 1, 1);
    Expect(Panel()->Pixel(3, 3) == bitmap->Pixel((w - 1) / 2, h - 1 - (h - 1) / 2),
           "drawn into one pixel, it is not the middle one");

    const struct {
        int32_t x, y, w, h;
    } boxes[] = {
        {5, 7, 3, 2},
        {-w, -h / 2, 3 * w + 1, 2 * h + 1},
        {-30000, 1, 30000 + kWidth / 2, h},
        {kWidth / 2, 1, 30000 + kWidth / 2, h},
        {1, -30000, w, 30000 + kHeight / 2},
        {1, kHeight / 2, w, 30000 + kHeight / 2},
        {-500000, 2, 1000000, h},
        {2, -500000, w, 1000000},
        {INT32_MIN, INT32_MIN, -1, -1},
        {kWidth - 1, kHeight - 1, -w, -h},
    };
    for (const auto &b : boxes)
        DrawInto(*o, b.x, b.y, b.w, b.h);

    const QImage colours = bitmap->Colours();
    if (!colours.isNull())
        Expect(colours.width() == w && colours.height() == h &&
                   TColor(colours.pixel(w - 1, 0) & 0xFFFFFF) == bitmap->Pixel(w - 1, h - 1) &&
                   TColor(colours.pixel(0, h - 1) & 0xFFFFFF) == bitmap->Pixel(0, 0),
               "the colour copy differs from the picture");
    return 0;
}
