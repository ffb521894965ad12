// Fuzz target: a GIF file read from disk and its first image turned into a bitmap, as the
// image object does. Every malformed file must end in an exception or a silent stop.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "gif/GifUnit.h"
#include "platform/Graphics.h"
#include "platform/Params.h"

static std::string scratchFile;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    InitOffscreenProcess();
    scratchFile = "/tmp/vardel-fuzz-gif-" + std::to_string(::getpid()) + ".gif";
    std::atexit([] { std::remove(scratchFile.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (FILE *f = std::fopen(scratchFile.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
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
