// Fuzz target: a templates file of arbitrary bytes is read and written back in the order
// read, once reading as many records as the program does and once only the first few (the
// first byte says how many: 0 to 3); every whole record must come back byte for byte, those
// not read included.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/Scratch.h"
#include "objects/TemplateR.h"

namespace {

std::string FileBytes(const std::string &name)
{
    std::string bytes;
    if (std::FILE *f = std::fopen(name.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

void ReadAndWriteBack(const std::string &name, const uint8_t *data, size_t size, size_t maxRecords)
{
    const size_t records = size / kTemplateRecSize;
    TTemplatesFile read = ReadTemplatesFile(name, maxRecords);
    if (read.Templates.size() + read.Kept.size() != std::min(records, maxRecords))
        std::abort();
    if (read.Unread != (records > maxRecords ? int64_t(maxRecords * kTemplateRecSize) : -1))
        std::abort();
    std::vector<const TTemplateRec *> written;
    for (const auto &obj : read.Templates)
        written.push_back(&obj->Template);
    int64_t unread = read.Unread;
    if (!WriteTemplatesFile(name, written, read.Kept, &unread))
        return;
    const std::string back = FileBytes(name);
    const size_t whole = records * kTemplateRecSize;
    if (back.size() != whole || (whole != 0 && std::memcmp(back.data(), data, whole) != 0))
        std::abort();
    if (read.Unread >= 0 && unread != read.Unread)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string name = ScratchFile("-Templates.dat");
    for (const size_t maxRecords : {size_t(kMaxTemplatesRead), size == 0 ? size_t(0) : size_t(data[0] % 4)}) {
        WriteScratch(name, data, size);
        ReadAndWriteBack(name, data, size, maxRecords);
    }
    std::remove(name.c_str());
    return 0;
}
