// A scratch file for targets that read their input from disk, as the program reads files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

// A file name in /tmp of this process, ending in suffix; the file is removed at exit.
inline std::string ScratchFile(const std::string &suffix)
{
    static std::vector<std::string> names;
    if (names.empty())
        std::atexit([] {
            for (const std::string &name : names)
                std::remove(name.c_str());
        });
    names.push_back("/tmp/vardel-fuzz-" + std::to_string(::getpid()) + suffix);
    return names.back();
}

// Writes the input as the whole contents of the file.
inline void WriteScratch(const std::string &name, const uint8_t *data, size_t size)
{
    if (std::FILE *f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}
