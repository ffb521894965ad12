// Fuzz target: a templates file of arbitrary bytes is read and written back in the order
// read; every whole record must come back byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "objects/TemplateR.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string name = "/tmp/vardel-fuzz-" + std::to_string(::getpid()) + "-Templates.dat";
    if (std::FILE *f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    TTemplatesFile read = ReadTemplatesFile(name);
    if (read.Templates.size() + read.Kept.size() != size / TemplateRecSize)
        std::abort();
    std::vector<const TTemplateRec *> records;
    for (const auto &obj : read.Templates)
        records.push_back(&obj->Template);
    // Written back in the order read, every whole record comes back byte for byte.
    if (WriteTemplatesFile(name, records, read.Kept)) {
        std::string back;
        if (std::FILE *f = std::fopen(name.c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                back.append(buf, n);
            std::fclose(f);
        }
        const size_t whole = size / TemplateRecSize * TemplateRecSize;
        if (back.size() != whole || (whole != 0 && std::memcmp(back.data(), data, whole) != 0))
            std::abort();
    }
    std::remove(name.c_str());
    return 0;
}
