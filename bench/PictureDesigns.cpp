// Designs of large pictures and the drawing of pictures. Twelve 4000 x 3000 24-bit photos,
// four a view, and three 8192 x 8192 one-bit pictures in one view, each design loaded from
// its file as File > Load loads it and its first view shown, and the twelve photos saved
// again as File > Save saves them; a 4000 x 3000 photo read from its file and drawn into a
// 160 x 120 box, and drawn there again; and 200 small pictures, each stretched over the whole
// panel, drawn again. Beside the time: objects, how many objects the design loaded; file_MB,
// the design file's size; hwm_MB, the most memory the process held resident (VmHWM, started
// anew before each case's work); heap_MB, the most heap the save held beyond what was held
// before it; and held_MB, what the pictures say they hold.
#include <benchmark/benchmark.h>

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
#include "editor/Unit1.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

namespace {

const std::string kDir = "/tmp/vardel-bench-pictures-";
std::vector<std::string> written;

// The process's resident memory (VmRSS) or its peak (VmHWM), in megabytes.
double ResidentMB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(line.find(':') + 1)) / 1024;
    return 0;
}

// Starts the peak of resident memory anew from what is resident now.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double FileMB(const std::string &name)
{
    std::ifstream f(name, std::ios::binary | std::ios::ate);
    return double(f.tellg()) / (1 << 20);
}

// A design of views[v] copies of picture in view v, each in a box of boxW x boxH.
std::string PictureDesign(const std::string &name, const std::string &picture, const std::vector<int> &views,
                          int boxW, int boxH)
{
    const std::string file = kDir + name;
    std::ofstream out(file, std::ios::binary);
    Out d;
    d.Start();
    for (size_t v = 0; v < views.size(); ++v) {
        if (v > 0)
            d.NextView();
        for (int i = 0; i < views[v]; ++i) {
            d.PictureRecord(10 + 20 * i, 10 + 20 * i, boxW, boxH, "p" + std::to_string(i) + ".bmp",
                            int64_t(picture.size()));
            out.write(d.bytes.data(), std::streamsize(d.bytes.size()));
            d.bytes.clear();
            out.write(picture.data(), std::streamsize(picture.size()));
        }
    }
    for (size_t v = views.size(); v < 3; ++v)
        d.NextView();
    out.write(d.bytes.data(), std::streamsize(d.bytes.size()));
    written.push_back(file);
    return file;
}

const std::string &EmptyDesign()
{
    static const std::string file = PictureDesign("empty.cd", {}, {}, 0, 0);
    return file;
}

TForm1 &Window()
{
    return BenchWindow(kDir);
}

// Loads the design as File > Load does and shows its first view, each iteration from an
// empty window.
void LoadDesign(benchmark::State &state, const std::string &file)
{
    TForm1 &f = Window();
    double hwm = 0;
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.load(EmptyDesign());
        f.Panel1->Update();
        ResetPeak();
        state.ResumeTiming();
        f.load(file);
        f.Panel1->Update();
        state.PauseTiming();
        hwm = std::max(hwm, ResidentMB("VmHWM"));
        objects = 0;
        for (const TView v : kViews)
            objects += f.Document.ObjectArray(v).size();
        state.ResumeTiming();
    }
    f.load(EmptyDesign());
    state.counters["objects"] = double(objects);
    state.counters["file_MB"] = FileMB(file);
    state.counters["hwm_MB"] = hwm;
}

const std::string &TwelvePhotos()
{
    static const std::string file = PictureDesign("photos.cd", PhotoPicture(4000, 3000), {4, 4, 4}, 200, 150);
    return file;
}

void BM_LoadTwelvePhotos(benchmark::State &state)
{
    LoadDesign(state, TwelvePhotos());
}
BENCHMARK(BM_LoadTwelvePhotos)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saves the loaded design of twelve photos under a new name with File > Save, each time over
// the file the time before wrote.
void BM_SaveTwelvePhotos(benchmark::State &state)
{
    TForm1 &f = Window();
    f.load(TwelvePhotos());
    const std::string saved = kDir + "saved.cd";
    written.push_back(saved);
    f.SetFilename(saved);
    double hwm = 0;
    int64_t heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeak();
        memory_count::ResetPeak();
        const int64_t before = memory_count::live;
        state.ResumeTiming();
        f.MenuItem24->Click();
        state.PauseTiming();
        hwm = std::max(hwm, ResidentMB("VmHWM"));
        heap = std::max(heap, memory_count::peak.load() - before);
        state.ResumeTiming();
    }
    f.load(EmptyDesign());
    state.counters["file_MB"] = FileMB(saved);
    state.counters["hwm_MB"] = hwm;
    state.counters["heap_MB"] = double(heap) / (1 << 20);
}
BENCHMARK(BM_SaveTwelvePhotos)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadThreeMonoPictures(benchmark::State &state)
{
    static const std::string file = PictureDesign("mono.cd", MonoPicture(8192), {3}, 400, 400);
    LoadDesign(state, file);
}
BENCHMARK(BM_LoadThreeMonoPictures)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

const std::string &PhotoFile()
{
    static const std::string file = [] {
        const std::string name = kDir + "photo.bmp";
        const std::string photo = PhotoPicture(4000, 3000);
        std::ofstream(name, std::ios::binary).write(photo.data(), std::streamsize(photo.size()));
        written.push_back(name);
        return name;
    }();
    return file;
}

void BM_LoadAndDrawPhoto(benchmark::State &state)
{
    TPanel panel;
    panel.SetClientSize(400, 300);
    const std::string &file = PhotoFile();
    ResetPeak();
    int64_t held = 0;
    for (auto _ : state) {
        TBitmap b;
        b.LoadFromFile(file);
        panel.Canvas().StretchDraw(TRect{20, 20, 180, 140}, &b);
        held = b.HeldBytes();
    }
    state.counters["held_MB"] = double(held) / (1 << 20);
    state.counters["hwm_MB"] = ResidentMB("VmHWM");
}
BENCHMARK(BM_LoadAndDrawPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawPhotoAgain(benchmark::State &state)
{
    TPanel panel;
    panel.SetClientSize(400, 300);
    TBitmap b;
    b.LoadFromFile(PhotoFile());
    panel.Canvas().StretchDraw(TRect{20, 20, 180, 140}, &b);
    for (auto _ : state)
        panel.Canvas().StretchDraw(TRect{20, 20, 180, 140}, &b);
    state.counters["held_MB"] = double(b.HeldBytes()) / (1 << 20);
}
BENCHMARK(BM_DrawPhotoAgain)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 200 pictures of 16 x 16 pixels, each stretched over the whole 800 x 600 panel, drawn
// again one after another; the first drawing of each is not timed.
void BM_ManyPicturesOverThePanel(benchmark::State &state)
{
    constexpr int kPictures = 200;
    TPanel panel;
    panel.SetClientSize(800, 600);
    const double before = ResidentMB("VmRSS");
    ResetPeak();
    std::vector<std::unique_ptr<TBitmap>> pictures;
    std::vector<TColor> pixels(16 * 16);
    for (int i = 0; i < kPictures; ++i) {
        for (size_t k = 0; k < pixels.size(); ++k)
            pixels[k] = TColor((k * 2654435761u + size_t(i)) & 0xFFFFFF);
        pictures.push_back(std::make_unique<TBitmap>());
        pictures.back()->SetPixels(16, 16, pixels);
        panel.Canvas().StretchDraw(TRect{0, 0, 800, 600}, pictures.back().get());
    }
    for (auto _ : state)
        for (const auto &p : pictures)
            panel.Canvas().StretchDraw(TRect{0, 0, 800, 600}, p.get());
    int64_t held = 0;
    for (const auto &p : pictures)
        held += p->HeldBytes();
    state.counters["held_MB"] = double(held) / (1 << 20);
    state.counters["hwm_MB"] = ResidentMB("VmHWM") - before;
}
BENCHMARK(BM_ManyPicturesOverThePanel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchMain(argc, argv, nullptr, {}, [] {
        for (const std::string &f : written)
            std::remove(f.c_str());
    });
}
