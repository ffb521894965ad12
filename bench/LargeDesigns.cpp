// Two designs read from files: two 8192 x 8192 one-bit pictures in 400 x 400 boxes, repainted
// as they stand and repainted after both boxes have changed size (as a resize does); and
// 16,384 texts, as many as a view holds, whose face names are as many spellings of one
// installed face (letter case, blanks around it), read from memory beside the same design
// with one spelling as its yardstick. Every
// reading of the many spellings meets spellings that no earlier one met. Beside the time:
// peak_MB, the most the heap held during a case above what it held before, and kept_MB, what
// a case left held on the heap after its design was freed.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BenchWindow.h"
#include "bench/DesignBytes.h"
#include "bench/MemoryCount.h"
#include "editor/DesignFile.h"
#include "editor/Unit1.h"
#include "objects/Limits.h"
#include "platform/Classes.h"
#include "platform/ExtCtrls.h"

namespace {

const std::string kDir = "/tmp/vardel-bench-large-";

bool picturesWritten = false;

const std::string &PicturesDesign()
{
    static const std::string name = [] {
        picturesWritten = true;
        const std::string picture = MonoPicture(8192);
        Out d;
        d.Start();
        for (int i = 0; i < 2; ++i) {
            d.Common(2, 1, 20 + 20 * i, 20 - 20 * i, 400, 400);
            d.Line(i ? "b.bmp" : "a.bmp");
            d.I32(int64_t(picture.size()));
            d.bytes += picture;
        }
        d.End();
        const std::string file = kDir + "pictures.cd";
        d.Save(file);
        return file;
    }();
    return name;
}

constexpr int kTexts = int(kMaxViewObjects);
const char *const kFace = "DejaVu Sans";

// Spelling number n of the face: ten blanks or tabs before it and ten after it from n's
// bits, and the case of its letters from them too.
std::string Spelling(int64_t n)
{
    const auto blanks = [](int64_t bits) {
        std::string b;
        for (int k = 0; k < 10; ++k)
            b.push_back(bits >> k & 1 ? '\t' : ' ');
        return b;
    };
    std::string s = kFace;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(s[i])))
            s[i] = n >> i & 1 ? char(std::toupper(s[i])) : char(std::tolower(s[i]));
    return blanks(n) + s + blanks(n >> 10);
}

// A design of kTexts texts whose faces are spellings first to first + kTexts - 1, or all the
// face's own spelling when first is negative.
std::string TextsDesign(int64_t first)
{
    Out d;
    d.Start();
    for (int i = 0; i < kTexts; ++i) {
        d.Common(1, 2, 10 + i % 300, 10 + i / 300 % 300, 100, 20);
        d.Line(first < 0 ? kFace : Spelling(first + i));
        d.I32(8);
        d.I32(15);
        d.I32(0);
        d.Line("Track " + std::to_string(i));
        d.I32(0);
        d.I32(0xFFFFFF);
        d.I8(0);
        d.I16(0);
        d.I16(0);
        d.I16(0);
        d.I32(10);
    }
    d.End();
    const std::string file = kDir + (first < 0 ? std::string("one") : std::to_string(first)) + ".cd";
    d.Save(file);
    return file;
}

TPanel &Owner()
{
    static TPanel panel;
    return panel;
}

TForm1 &Window()
{
    return BenchWindow(kDir);
}

// Peak and kept heap bytes of a case, in megabytes.
struct HeapWatch {
    int64_t before = memory_count::live;
    int64_t peak = 0;
    HeapWatch() { memory_count::ResetPeak(); }
    void Note() { peak = std::max(peak, memory_count::peak.load() - before); }
    void Report(benchmark::State &state)
    {
        state.counters["peak_MB"] = double(peak) / (1 << 20);
        state.counters["kept_MB"] = double(memory_count::live - before) / (1 << 20);
    }
};

// Reads a design from its file into a document of its own, freed untimed.
void ReadFile(benchmark::State &state, const std::string &file, HeapWatch &heap)
{
    auto doc = std::make_unique<TDesignDocument>();
    {
        TMemoryStream in; // the file read whole, then its records
        in.LoadFromFile(file);
        benchmark::DoNotOptimize(ReadDesign(in, *doc, &Owner()));
    }
    heap.Note();
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
}

void BM_ReadManySpellings(benchmark::State &state)
{
    std::vector<std::string> files;
    for (int64_t k = 0; k < state.max_iterations; ++k)
        files.push_back(TextsDesign(k * kTexts));
    size_t next = 0;
    HeapWatch heap;
    for (auto _ : state)
        ReadFile(state, files[next++], heap);
    heap.Report(state);
    for (const std::string &f : files)
        std::remove(f.c_str());
}
BENCHMARK(BM_ReadManySpellings)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadOneSpelling(benchmark::State &state)
{
    const std::string file = TextsDesign(-1);
    HeapWatch heap;
    for (auto _ : state)
        ReadFile(state, file, heap);
    heap.Report(state);
    std::remove(file.c_str());
}
BENCHMARK(BM_ReadOneSpelling)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window holding the pictures design, loaded from its file and painted once.
TForm1 &HoldingPictures()
{
    TForm1 &f = Window();
    if (f.Document.ObjectArray(TView::CD).size() != 2) {
        f.load(PicturesDesign());
        f.Panel1->Update();
    }
    return f;
}

void BM_RepaintPictures(benchmark::State &state)
{
    TForm1 &f = HoldingPictures();
    HeapWatch heap;
    for (auto _ : state) {
        f.Panel1->Invalidate();
        f.Panel1->Update();
        heap.Note();
    }
    heap.Report(state);
}
BENCHMARK(BM_RepaintPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both boxes one pixel wider and higher, or back, before each repaint.
void BM_RepaintResizedPictures(benchmark::State &state)
{
    TForm1 &f = HoldingPictures();
    HeapWatch heap;
    int grow = 1;
    for (auto _ : state) {
        for (const auto &o : f.Document.ObjectArray(TView::CD)) {
            o->Display_Width += grow;
            o->Display_height += grow;
        }
        grow = -grow;
        f.Panel1->Invalidate();
        f.Panel1->Update();
        heap.Note();
    }
    heap.Report(state);
}
BENCHMARK(BM_RepaintResizedPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchMain(argc, argv, nullptr, {}, [] {
        if (picturesWritten)
            std::remove(PicturesDesign().c_str());
    });
}
