// Files made by hand that hold far more entries than the program writes: closing over a
// settings file that repeats an old layout key 2,000 to 200,000 times, and filling the
// template lists of the page settings dialog from 1,000 to 100,000 templates in no order.
// Each should cost about ten times as much for ten times the entries, not a hundred times;
// of the templates, only the first 10,000 are read, so the largest file costs as much as
// the one of 10,000.
#include <benchmark/benchmark.h>

#include <QComboBox>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "dialogs/Unit2.h"
#include "editor/Unit1Settings.h"
#include "objects/TemplateR.h"
#include "platform/IniFiles.h"

namespace {

const std::filesystem::path kDir = "/tmp/vardel-bench-entries";

void Put(const std::filesystem::path &file, const std::string &bytes)
{
    std::filesystem::create_directories(kDir);
    std::ofstream(file, std::ios::binary) << bytes;
}

void BM_CloseSettings(benchmark::State &state)
{
    const std::string name = (kDir / "vardel.INI").string();
    std::string text = "[PageSettings]\nDataVersion=1\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "TopMargen=20\n";
    for (auto _ : state) {
        state.PauseTiming();
        Put(name, text);
        state.ResumeTiming();
        TIniFile ini(name);
        bool inches = false;
        TBadSettings bad;
        ReadCreateSettings(ini, inches, bad);
        WriteCloseSettings(ini, inches, TWindowPlaces{});
    }
}
BENCHMARK(BM_CloseSettings)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_FillTemplateLists(benchmark::State &state)
{
    std::vector<int> order(size_t(state.range(0)));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::shuffle(order.begin(), order.end(), std::mt19937(1));
    std::string bytes;
    for (size_t i = 0; i < order.size(); ++i) {
        TTemplateRec rec;
        rec.Name = "Template " + std::to_string(order[i]);
        rec.NrLabels = i % 2;
        const auto b = EncodeTemplateRec(rec);
        bytes.append(b.begin(), b.end());
    }
    Put(kDir / TemplatesFileName, bytes);
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(kDir);
    for (auto _ : state) {
        TForm2 f;
        f.ComboBox1OnSetupShow(nullptr);
        // What showing the lists measures of their entries.
        benchmark::DoNotOptimize(f.ComboBox1->Widget()->sizeHint());
        benchmark::DoNotOptimize(f.ComboBox2->Widget()->sizeHint());
    }
    std::filesystem::current_path(here);
}
BENCHMARK(BM_FillTemplateLists)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
