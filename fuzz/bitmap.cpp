// Fuzz target: bitmap file decoding through TBitmap::LoadFromStream, and as colours. Bad data must raise
// EInvalidGraphic, never crash, read out of bounds or allocate without bound.
#include <cstddef>
#include <cstdint>

#include "platform/BitmapFile.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TMemoryStream stream;
    if (size > 0)
        stream.WriteBuffer(data, int64_t(size));
    stream.SetPosition(0);
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(stream);
    } catch (const EInvalidGraphic &) {
        return 0;
    }
    // A decoded picture can be read in every corner.
    if (!bitmap.Empty()) {
        (void)bitmap.Pixel(0, 0);
        (void)bitmap.Pixel(bitmap.Width() - 1, bitmap.Height() - 1);
        TMemoryStream out;
        bitmap.SaveToStream(out);
        if (out.GetSize() != int64_t(size))
            __builtin_trap();
        // Its pixels, read from its bytes or its decoded run-length pixels, have the colours
        // of the picture decoded whole: the way it is decoded for printing.
        const QImage colours = DecodeBitmapFile(data, size, false);
        const int32_t w = bitmap.Width(), h = bitmap.Height();
        if (colours.width() != w || colours.height() != h ||
            TColor(colours.pixel(w - 1, 0) & 0xFFFFFF) != bitmap.Pixel(w - 1, h - 1) ||
            TColor(colours.pixel(0, h - 1) & 0xFFFFFF) != bitmap.Pixel(0, 0))
            __builtin_trap();
    }
    return 0;
}
