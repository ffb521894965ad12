// Opening and repainting a design of twenty text areas whose character widths do not add
// up: each holds 256 KiB of one letter with a combining accent, in a box of 300 x 200
// pixels. Opening is File, New (untimed), then loading the design from its file and the
// first paint of the view; repainting is a paint of the view once it shows (a window moved
// over it). The yardstick of both is Qt laying out and drawing the same texts in the same
// boxes with its own word wrap, and of opening also one read of the file.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/BenchWindow.h"
#include "bench/RatioReporter.h"
#include "bench/TextObject.h"
#include "editor/Unit1.h"
#include "objects/Unit10.h"
#include "objects/Unit21.h"
#include "platform/ExtCtrls.h"

namespace {

const std::string kDir = "/tmp/vardel-bench-textareas";
constexpr int kAreas = 20;
constexpr int kBoxW = 300, kBoxH = 200;

// "e" with a combining acute accent, as many as 256 KiB hold with the zero byte after them.
const std::string &AccentedText()
{
    static const std::string text = [] {
        const std::string unit = "e\xcc\x81";
        std::string t;
        while (t.size() + unit.size() < kMaxTextAreaRecordBytes)
            t += unit;
        return t;
    }();
    return text;
}

struct Place {
    int x, y;
};
Place PlaceOf(int i)
{
    return Place{(i * 37) % 170, (i * 29) % 190};
}

TForm1 &Window()
{
    return BenchWindow(kDir);
}

// The design of twenty text areas on the label, saved once.
const std::string &Design()
{
    static const std::string file = [] {
        TForm1 &f = Window();
        f.MenuItem12->Click();
        for (int i = 0; i < kAreas; ++i) {
            auto o = TextObject<TTextAreaCtrlObject>(f.Panel1, AccentedText());
            const Place p = PlaceOf(i);
            o->Display_x = p.x;
            o->Display_y = p.y;
            o->Display_Width = kBoxW;
            o->Display_height = kBoxH;
            f.addobject(std::move(o));
        }
        const std::string name = kDir + "/accents.cd";
        f.SetFilename(name);
        f.MenuItem24->Click();
        f.MenuItem12->Click();
        return name;
    }();
    return file;
}

void BM_OpenDesign(benchmark::State &state)
{
    const std::string &file = Design();
    TForm1 &f = Window();
    for (auto _ : state) {
        state.PauseTiming();
        f.MenuItem12->Click();
        f.Panel1->Update();
        state.ResumeTiming();
        f.load(file);
        f.Panel1->Update();
    }
}
BENCHMARK(BM_OpenDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Repaint(benchmark::State &state)
{
    TForm1 &f = Window();
    f.load(Design());
    f.Panel1->Update();
    for (auto _ : state) {
        f.Panel1->Invalidate();
        f.Panel1->Update();
    }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the twenty texts wrapped by Qt into their boxes and drawn, with the block
// at the bottom of the box, on an image of the panel's size; opening also reads the file.
void QtDraw(const std::vector<QString> &texts)
{
    const int W = Window().Panel1->ClientWidth(), H = Window().Panel1->ClientHeight();
    static QImage image(W, H, QImage::Format_RGB32);
    QFont font(QString::fromStdString(DefaultFontName));
    font.setPointSize(DefaultFontPointSize);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    for (int i = 0; i < kAreas; ++i) {
        const Place pl = PlaceOf(i);
        const QRect box(pl.x, H - pl.y - kBoxH, kBoxW, kBoxH);
        p.save();
        p.setClipRect(box);
        p.drawText(box, Qt::TextWrapAnywhere | Qt::AlignBottom, texts[size_t(i)]);
        p.restore();
    }
}

void BM_QtOpen(benchmark::State &state)
{
    const std::string &file = Design();
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<QString> texts(kAreas, QString::fromStdString(AccentedText()));
        benchmark::DoNotOptimize(bytes.data());
        QtDraw(texts);
    }
}
BENCHMARK(BM_QtOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtRepaint(benchmark::State &state)
{
    const std::vector<QString> texts(kAreas, QString::fromStdString(AccentedText()));
    for (auto _ : state)
        QtDraw(texts);
}
BENCHMARK(BM_QtRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter({{"BM_OpenDesign", "BM_QtOpen", "open / Qt open time"},
                            {"BM_Repaint", "BM_QtRepaint", "repaint / Qt repaint time"}});
    return BenchMain(argc, argv, &reporter);
}
