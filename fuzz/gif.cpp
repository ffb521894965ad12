// Fuzz target: a GIF file read from disk and its first image turned into a bitmap, as the
// image object does. Every malformed file must end in an exception or a silent stop.
#include <cstdint>
#include <string>

#include "fuzz/Scratch.h"
#include "gif/GifUnit.h"
#include "platform/Graphics.h"
#include "platform/Params.h"

static std::string scratchFile;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitOffscreenProcess();
    scratchFile = ScratchFile(".gif");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WriteScratch(scratchFile, data, size);
    try {
        TGifFile gif;
        gif.LoadFromFile(scratchFile);
        auto bitmap = gif.AsBitmap();
        if (bitmap->Width() != gif.Images.front()->ImageWidth)
            __builtin_trap();
    } catch (const Exception &) {
    }
    return 0;
}
