// Fuzz target: a templates file of arbitrary bytes is read; every record that reads is
// written and read again and must come back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    auto read = ReadTemplatesFile(name);
    if (read.size() > size / TemplateRecSize)
        std::abort();
    std::vector<const TTemplateRec *> records;
    for (const auto &obj : read)
        records.push_back(&obj->Template);
    if (WriteTemplatesFile(name, records)) {
        auto again = ReadTemplatesFile(name);
        if (again.size() != read.size())
            std::abort();
        for (size_t i = 0; i < read.size(); ++i)
            if (EncodeTemplateRec(again[i]->Template) != EncodeTemplateRec(read[i]->Template))
                std::abort();
    }
    std::remove(name.c_str());
    return 0;
}
