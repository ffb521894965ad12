// Fuzz target: a settings file of arbitrary bytes is opened and every kind of value read.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/Scratch.h"
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Made once per process, so every input reuses one scratch file, which ScratchFile also
    // removes at exit.
    static const std::string name = ScratchFile(".INI");
    WriteScratch(name, data, size);
    try {
        TIniFile ini(name);
        // Each key is read both as text and as a flag, then its text is converted as an integer
        // and as a real. Conversion errors are swallowed here, so only other exceptions end the
        // run.
        for (const char *key : {"DataVersion", "NrLabels", "TopMargen1", "Measurements", "Name"}) {
            std::string v = ini.ReadString("PageSettings", key, "0");
            ini.ReadBool("PageSettings", key, false);
            try {
                StrToInt(v);
            } catch (const EConvertError &) {
            }
            try {
                StrToFloat(v);
            } catch (const EConvertError &) {
            }
        }
        // The raw input, newlines and all, becomes a value; a second parse of the file then reads
        // it back.
        ini.WriteString("Defaultfont", "Name", std::string(reinterpret_cast<const char *>(data), size));
        ini.DeleteKey("PageSettings", "TopMargen");
        TIniFile again(name);
        again.ReadString("Defaultfont", "Name", "");
    } catch (const Exception &) {
    }
    std::remove(name.c_str());
    return 0;
}
