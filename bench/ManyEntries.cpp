// Files made by hand that hold far more entries than the program writes: closing over a
// settings file that repeats an old layout key 2,000 to 200,000 times, filling the
// template lists of the page settings dialog from 1,000 to 100,000 templates in no order,
// and loading into the main window, as File Load does, a design of 1,600 or 16,000 objects
// (images without a picture and texts in turn) in its label view, each load clearing the
// Objects entries of the one before.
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

#include "bench/BenchWindow.h"
#include "dialogs/Unit2.h"
#include "editor/Unit1.h"
#include "editor/Unit1Settings.h"
#include "objects/TemplateR.h"
#include "platform/Dialogs.h"
#include "platform/Endian.h"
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
    Put(kDir / kTemplatesFileName, bytes);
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

// A design of n objects in the label view: images without a picture and texts in turn.
std::string ManyObjects(int64_t n)
{
    std::string b(19, '\0');
    b[0] = 2;
    AppendLe32(b, 3);
    for (int64_t i = 0; i < n; ++i) {
        const int32_t at[] = {int32_t(10 + i % 300), int32_t(10 + i % 200), 20, 100};
        AppendLe32(b, i % 2 ? 2 : 1);
        AppendLe32(b, i % 2 ? 1 : 2);
        for (int32_t v : at)
            AppendLe32(b, uint32_t(v));
        if (i % 2) {
            b += "\r\n";
            AppendLe32(b, 0); // no picture
            continue;
        }
        b += "DejaVu Sans\r\n";
        for (int k = 0; k < 3; ++k)
            AppendLe32(b, 0); // cell width and height, attributes
        b += "Text " + std::to_string(i) + "\r\n";
        AppendLe32(b, 0);
        AppendLe32(b, 0xFFFFFF);
        b += std::string(7, '\0'); // no background, alignments, direction
        AppendLe32(b, 12);
    }
    AppendLe32(b, 3);
    AppendLe32(b, 3);
    return b;
}

// Loads a design of many objects, each time, and with openTexts opens and closes the texts
// submenu after it as the user does.
void LoadManyObjects(benchmark::State &state, bool openTexts)
{
    const std::string name = (kDir / "many.cd").string();
    Put(name, ManyObjects(state.range(0)));
    SetBoxHook(
        [](const std::string &, const std::string &, const std::string &) { return std::to_string(cmOK); });
    TForm1 f;
    f.IniFileName = (kDir / "vardel.INI").string();
    f.Form1OnCreate(&f);
    f.EndLoading();
    for (auto _ : state) {
        f.load(name);
        if (openTexts)
            OpenAndClose(f.MenuItem8);
    }
    if (f.Document.ObjectArray(TView::CD).size() != size_t(state.range(0)))
        state.SkipWithError("the design did not load whole");
    else if (openTexts && f.MenuItem8->Count() != int(state.range(0) / 2))
        state.SkipWithError("the texts submenu did not list every text");
    SetBoxHook(nullptr);
}

void BM_LoadManyObjects(benchmark::State &state)
{
    LoadManyObjects(state, false);
}
BENCHMARK(BM_LoadManyObjects)->Arg(1600)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_LoadManyObjectsAndOpenTexts(benchmark::State &state)
{
    LoadManyObjects(state, true);
}
BENCHMARK(BM_LoadManyObjectsAndOpenTexts)->Arg(1600)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace
