// The program's paths over files far larger than it writes, each from a file on disk:
// opening the page settings dialog over a templates file of 1,000,000 records (163 MB), and
// storing one template in it; reading a settings file of 1,000,000 keys under
// [PageSettings] (63 MB) as the main window's start does, and writing it back as its close
// does. Besides the time, heap_MB is the most heap held while the case ran: for the writing,
// that of the file as read is part of it, as it is in the program.
#include <benchmark/benchmark.h>

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/MemoryCount.h"
#include "dialogs/Unit2.h"
#include "editor/Unit1Settings.h"
#include "objects/TemplateR.h"
#include "platform/Dialogs.h"
#include "platform/IniFiles.h"

namespace {

const std::filesystem::path kDir = "/tmp/vardel-bench-large";

// Writes the file unless it is there already with that size.
template <class Make>
std::string Made(const std::string &name, uintmax_t size, Make make)
{
    const std::filesystem::path path = kDir / name;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) != size) {
        std::filesystem::create_directories(kDir);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        make(out);
    }
    return path.string();
}

// n templates named "Template <k>" in no order, label and insert templates in turn.
std::string TemplatesFile(int64_t n)
{
    return Made(kTemplatesFileName, uintmax_t(n) * kTemplateRecSize, [n](std::ofstream &out) {
        std::vector<int64_t> order(size_t(n), 0);
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int64_t(i);
        std::shuffle(order.begin(), order.end(), std::mt19937(1));
        for (size_t i = 0; i < order.size(); ++i) {
            TTemplateRec rec;
            rec.Name = "Template " + std::to_string(order[i]);
            rec.NrLabels = uint16_t(i % 2);
            rec.Sizes[1] = {21.43, 46.5, 117};
            rec.FrontHeight = 121;
            const auto b = EncodeTemplateRec(rec);
            out.write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
        }
    });
}

// n keys of 60 characters, each "=1", under [PageSettings].
std::string SettingsFile(int64_t n)
{
    const std::string header = "[PageSettings]\n";
    return Made("large.INI", header.size() + uintmax_t(n) * 63, [&](std::ofstream &out) {
        out << header;
        char line[64];
        for (int64_t i = 0; i < n; ++i) {
            std::snprintf(line, sizeof line, "K%059lld=1\n", static_cast<long long>(i));
            out << line;
        }
    });
}

void ReportHeap(benchmark::State &state)
{
    state.counters["heap_MB"] = double(memory_count::peak.load()) / (1 << 20);
}

// The dialog made, shown modally and cancelled at once, as the menu entry does; script runs
// while it is up.
void ShowPageSettings(const std::function<void(TForm2 &)> &script = {})
{
    TForm2 f;
    QTimer::singleShot(0, [&] {
        if (script)
            script(f);
        f.SetModalResult(cmCancel);
    });
    f.ShowModal();
}

void BM_OpenPageSettings(benchmark::State &state)
{
    TemplatesFile(state.range(0));
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(kDir);
    memory_count::ResetPeak();
    for (auto _ : state)
        ShowPageSettings();
    ReportHeap(state);
    std::filesystem::current_path(here);
}
BENCHMARK(BM_OpenPageSettings)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Storing one insert template (the same name each time: it is replaced) while the dialog is
// open: the whole file is written again.
void BM_StoreTemplate(benchmark::State &state)
{
    const std::string file = TemplatesFile(state.range(0));
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(kDir);
    SetBoxHook(
        [](const std::string &, const std::string &, const std::string &) { return std::string("Bench"); });
    memory_count::ResetPeak();
    for (auto _ : state)
        ShowPageSettings([&](TForm2 &f) {
            TKeyCode key = kbCtrlAltF8;
            f.ComboBox1OnScan(f.ComboBox2, key);
        });
    ReportHeap(state);
    SetBoxHook(nullptr);
    // The file back as it was made, for the next run.
    std::filesystem::remove(file);
    std::filesystem::current_path(here);
}
BENCHMARK(BM_StoreTemplate)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start: the settings file opened and the page settings and default font read.
void BM_ReadSettings(benchmark::State &state)
{
    const std::string file = SettingsFile(state.range(0));
    memory_count::ResetPeak();
    for (auto _ : state) {
        std::optional<TIniFile> ini(file);
        bool inches = false;
        TBadSettings bad;
        ReadCreateSettings(*ini, inches, bad);
        state.PauseTiming();
        ini.reset();
        state.ResumeTiming();
    }
    ReportHeap(state);
}
BENCHMARK(BM_ReadSettings)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The close: every key written back into a copy of the file, then the file object freed.
void BM_WriteSettings(benchmark::State &state)
{
    const std::string file = SettingsFile(state.range(0));
    const std::string copy = (kDir / "written.INI").string();
    memory_count::ResetPeak();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        std::optional<TIniFile> ini(copy);
        bool inches = false;
        TBadSettings bad;
        ReadCreateSettings(*ini, inches, bad);
        state.ResumeTiming();
        WriteCloseSettings(*ini, inches, TWindowPlaces{});
        ini.reset();
    }
    ReportHeap(state);
}
BENCHMARK(BM_WriteSettings)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
