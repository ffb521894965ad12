// Designs of large pictures and the drawing of pictures. Twelve 4000 x 3000 24-bit photos,
// four a view, and three 8192 x 8192 one-bit pictures in one view, each design loaded from
// its file as File > Load loads it and its first view shown, and the twelve photos saved
// again as File > Save saves them; a 4000 x 3000 photo read from its file and drawn into a
// 160 x 120 box, and drawn there again; and 200 small pictures, each stretched over the whole
// panel, drawn again. Print CD-Label of one picture filling the square around the disc, to a
// PDF file at 1200 dpi: the photo (printed whole, for the printer to scale), a one-bit and an
// 8-bit run-length row of 2^26 pixels and a 2 x 65,501 8-bit picture (printed as the part of
// their box on the page), and the photo in a box of 4,000 panel pixels square around the
// disc; a print that raises reports the error. Beside the time: objects, how many objects the
// design loaded; file_MB, the design file's size; hwm_MB, the most memory the process held
// resident (VmHWM, started anew before each case's work); heap_MB, the most heap the save
// held beyond what was held before it; held_MB, what the pictures say they hold; pdf_MB, the
// printed file's size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "bench/BenchMain.h"
#include "bench/BenchWindow.h"
#include "bench/DesignBytes.h"
#include "bench/MemoryCount.h"
#include "editor/Unit1.h"
#include "objects/Unit19.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Printers.h"
#include "tests/HalvedPictures.h"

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

enum PrintedKind { Photo, OneBitRow, RunLengthRow, TallEightBit, PhotoFarBox, PrintedKinds };
const char *const kPrintedNames[] = {"photo 4000 x 3000", "one-bit 2^26 x 1", "run-length 2^26 x 1",
                                     "8-bit 2 x 65,501", "photo, box 4,000 px"};

std::string PrintedPicture(PrintedKind kind)
{
    if (kind == Photo || kind == PhotoFarBox)
        return PhotoFile();
    const std::vector<uint8_t> bytes = kind == OneBitRow ?
        HalvedBitmap(1 << 26, 1, THalvedKind::OneBit, 0x000000, kGrey) :
        kind == RunLengthRow ? HalvedBitmap(1 << 26, 1, THalvedKind::RunLength8, 0x000000, kGrey) :
                               HalvedBitmap(2, 65501, THalvedKind::EightBit, 0x000000, kGrey);
    const std::string name = kDir + "printed" + std::to_string(int(kind)) + ".bmp";
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    written.push_back(name);
    return name;
}

void BM_PrintPicture(benchmark::State &state)
{
    const auto kind = PrintedKind(state.range(0));
    state.SetLabel(kPrintedNames[kind]);
    TForm1 &f = Window();
    f.load(EmptyDesign());
    auto image = TBitmapCtrlObject::CreateFromFile(PrintedPicture(kind), f.Panel1);
    const int32_t side = kind == PhotoFarBox ? 4000 : 2 * f.CDRadius;
    image->Display_x = f.Panel1->ClientWidth() / 2 - side / 2;
    image->Display_y = f.Panel1->ClientHeight() / 2 - side / 2;
    image->Display_Width = image->Display_height = side;
    f.addobject(std::move(image));

    const std::string pdf = kDir + "label.pdf";
    TPrinter &p = Printer();
    p.Device().setPageSize(QPageSize(QPageSize::A4));
    p.Device().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    p.SetResolution(1200);
    p.SetOutputFileName(pdf);
    ResetPeak();
    for (auto _ : state) {
        try {
            f.MenuItem33->Click(); // Print CD-Label
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["hwm_MB"] = ResidentMB("VmHWM");
    state.counters["pdf_MB"] = std::filesystem::exists(pdf) ? FileMB(pdf) : 0;
    p.SetOutputFileName("");
    std::remove(pdf.c_str());
    f.load(EmptyDesign());
}
BENCHMARK(BM_PrintPicture)
    ->DenseRange(0, PrintedKinds - 1)
    ->ArgName("kind")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchMain(argc, argv, nullptr, {}, [] {
        for (const std::string &f : written)
            std::remove(f.c_str());
    });
}
