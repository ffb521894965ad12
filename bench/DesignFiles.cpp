// Speed of design files and of printing. Saving and loading a design of 1,000 objects, a
// quarter of them images, against a plain copy of a file of the same size (read whole,
// written whole); printing the cover with 100 texts on each insert to a PDF file at
// 1200 dpi, against the same page drawn straight with QPainter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/Unit1.h"
#include "objects/Unit10.h"
#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Dialogs.h"
#include "platform/Printers.h"

namespace {

const std::string kDir = "/tmp/vardel-bench-design";

void Application_()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// A 24-bit bitmap file of side x side pixels with a gradient.
std::vector<uint8_t> BitmapFile(int side)
{
    const int row = (side * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + uint32_t(row * side);
    std::vector<uint8_t> b(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(side));
    put32(22, uint32_t(side));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t *p = &b[54 + size_t(y * row + x * 3)];
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x ^ y);
        }
    return b;
}

TForm1 &Window()
{
    static std::unique_ptr<TForm1> form = [] {
        Application_();
        std::filesystem::create_directories(kDir);
        SetBoxHook([](const std::string &, const std::string &, const std::string &) { return std::to_string(cmYes); });
        SetDialogHook([](TComponent *) { return true; });
        auto f = std::make_unique<TForm1>();
        f->IniFileName = kDir + "/bench.INI";
        f->Form1OnCreate(f.get());
        f->EndLoading(); // as its first show does: the tab row reports changes
        return f;
    }();
    return *form;
}

void Place(TCtrlObject &o, int i)
{
    o.Display_x = 20 + (i * 37) % 400;
    o.Display_y = 20 + (i * 53) % 330;
    o.Display_Width = 60;
    o.Display_height = 30;
}

// The design of 1,000 objects, spread over the three views, saved once.
const std::string &BigDesign()
{
    static const std::string name = [] {
        TForm1 &f = Window();
        std::filesystem::create_directories(kDir);
        const std::string image = kDir + "/picture.bmp";
        {
            const auto bmp = BitmapFile(128);
            std::ofstream(image, std::ios::binary).write(reinterpret_cast<const char *>(bmp.data()), std::streamsize(bmp.size()));
        }
        f.MenuItem12->Click();
        for (int i = 0; i < 1000; ++i) {
            f.TabSet1->SetTabIndex(i % 3);
            std::unique_ptr<TCtrlObject> o;
            switch (i % 4) {
            case 0:
                o = TBitmapCtrlObject::CreateFromFile(image, f.Panel1);
                break;
            case 1: {
                auto t = std::make_unique<TTextCtrlObject>();
                t->Init(f.Panel1);
                t->Text = "Track " + std::to_string(i);
                o = std::move(t);
                break;
            }
            case 2: {
                auto t = std::make_unique<TTextAreaCtrlObject>();
                t->Init(f.Panel1);
                t->Text = "A text area of a few words\r\nover two lines, number " + std::to_string(i);
                o = std::move(t);
                break;
            }
            default: {
                auto t = std::make_unique<TArcTextCtrlObject>();
                t->Init(f.Panel1);
                t->Text = "Arc " + std::to_string(i);
                o = std::move(t);
                break;
            }
            }
            Place(*o, i);
            f.addobject(std::move(o));
        }
        const std::string file = kDir + "/big.cd";
        f.SetFilename(file);
        f.MenuItem24->Click();
        return file;
    }();
    return name;
}

int64_t FileSize(const std::string &name)
{
    return int64_t(std::filesystem::file_size(name));
}

void BM_SaveDesign(benchmark::State &state)
{
    const std::string &file = BigDesign();
    TForm1 &f = Window();
    f.load(file);
    f.SetFilename(kDir + "/saved.cd");
    for (auto _ : state)
        f.MenuItem24->Click();
    state.SetBytesProcessed(state.iterations() * FileSize(file));
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadDesign(benchmark::State &state)
{
    const std::string &file = BigDesign();
    TForm1 &f = Window();
    for (auto _ : state)
        f.load(file);
    state.SetBytesProcessed(state.iterations() * FileSize(file));
}
BENCHMARK(BM_LoadDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the same number of bytes read whole from one file and written whole to
// another.
void BM_PlainFileCopy(benchmark::State &state)
{
    const std::string &file = BigDesign();
    const std::string copy = kDir + "/copy.cd";
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * FileSize(file));
}
BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The cover design: 100 texts on each insert, both inserts filled and outlined.
TForm1 &CoverDesign()
{
    TForm1 &f = Window();
    static bool made = false;
    if (!made) {
        made = true;
        f.MenuItem12->Click();
        for (int view : {1, 2}) {
            f.TabSet1->SetTabIndex(view);
            for (int i = 0; i < 100; ++i) {
                auto t = std::make_unique<TTextCtrlObject>();
                t->Init(f.Panel1);
                t->Text = "Track " + std::to_string(i);
                Place(*t, i);
                f.addobject(std::move(t));
            }
            f.Document.Settings[size_t(view)] = TViewSettings{true, 0xC0E0FF, true};
        }
        TPrinter &p = Printer();
        p.Device().setPageSize(QPageSize(QPageSize::A4));
        p.Device().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        p.SetResolution(1200);
        p.SetOutputFileName(kDir + "/cover.pdf");
    }
    return f;
}

void BM_PrintCover1200(benchmark::State &state)
{
    TForm1 &f = CoverDesign();
    for (auto _ : state)
        f.MenuItem34->Click();
}
BENCHMARK(BM_PrintCover1200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page drawn straight: two filled and outlined boxes and 200 texts in the same
// font at the same places.
void BM_PrintCoverQPainter(benchmark::State &state)
{
    TForm1 &f = CoverDesign();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(kDir + "/cover-qpainter.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setResolution(1200);
    const double perMm = 1200 / 25.4;
    const auto &sample = dynamic_cast<const TTextCtrlObject &>(*f.Document.ObjectArray[1][0]);
    QFont font(QString::fromStdString(sample.Font->FaceName));
    font.setPixelSize(int(sample.Font->PointSize * 1200 / 72));
    for (auto _ : state) {
        QPainter p(&printer);
        p.setFont(font);
        const QRectF boxes[] = {QRectF(50 * perMm, 14 * perMm, 121 * perMm, 121 * perMm),
                                QRectF(20 * perMm, 145 * perMm, 151 * perMm, 117 * perMm)};
        for (int view = 0; view < 2; ++view) {
            const QRectF &r = boxes[view];
            p.fillRect(r, QColor(0xFF, 0xE0, 0xC0));
            p.setPen(QPen(Qt::black, 4));
            p.drawRect(r);
            p.save();
            p.setClipRect(r);
            for (const auto &o : f.Document.ObjectArray[size_t(view + 1)]) {
                const auto &t = dynamic_cast<const TTextCtrlObject &>(*o);
                const double x = r.left() + t.Display_x * r.width() / 450;
                const double y = r.bottom() - t.Display_y * r.height() / 360;
                p.setPen(Qt::black);
                p.drawText(QPointF(x, y), QString::fromStdString(t.Text));
            }
            p.restore();
        }
    }
}
BENCHMARK(BM_PrintCoverQPainter)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
