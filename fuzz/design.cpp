// Loads the bytes as a whole design file into the main window, paints each of its three
// views, and checks that what was loaded saves to a file that loads and saves back to the
// same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor/Unit1.h"
#include "fuzz/FuzzQt.h"
#include "platform/Dialogs.h"

namespace {

// Files in memory where the system has such a place: saving syncs the disk.
std::string TempName(const char *what)
{
    static const std::string dir = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    return dir + "/vardel-fuzz-design-" + std::to_string(::getpid()) + "-" + what + ".cd";
}

void WriteFile(const std::string &name, const uint8_t *data, size_t size)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
}

std::vector<char> ReadFile(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TForm1 *Window()
{
    static TForm1 *form = [] {
        // Every box is answered at once: OK, or Yes to a question.
        SetBoxHook([](const std::string &, const std::string &, const std::string &) {
            return std::to_string(cmYes);
        });
        // Built as the application builds it, with a settings file of its own; it lives as
        // long as the fuzzing run.
        auto *f = new TForm1();
        f->IniFileName = "/tmp/vardel-fuzz-design-" + std::to_string(::getpid()) + ".INI";
        f->Form1OnCreate(f);
        f->EndLoading();
        return f;
    }();
    return form;
}

void Save(TForm1 &f, const std::string &name)
{
    f.SetFilename(name);
    f.MenuItem24OnClick(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vardelFuzzApplication();
    Window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TForm1 &f = *Window();
    const std::string in = TempName("in"), once = TempName("once"), twice = TempName("twice");
    WriteFile(in, data, size);
    f.load(in);
    for (int view : {0, 1, 2}) {
        f.TabSet1->SetTabIndex(view);
        f.Panel1->Update();
    }
    Save(f, once);
    f.load(once);
    Save(f, twice);
    if (ReadFile(once) != ReadFile(twice)) {
        std::fprintf(stderr, "a loaded design does not save back to the same bytes\n");
        std::abort();
    }
    std::remove(in.c_str());
    std::remove(once.c_str());
    std::remove(twice.c_str());
    return 0;
}
