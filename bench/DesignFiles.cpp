// Speed of design files and of printing, each case beside its yardstick. Saving the design
// of 1,000 objects (a quarter of them pictures) against a plain copy of a file of its size
// (read whole, written whole), and against the same copy made as safely as a save is made
// (written beside, synced to disk, renamed over, its directory synced); loading it, and loading a design that holds one 1000 x 1000
// photo, against one read of the file and Qt decoding its pictures from memory, and loading
// a file of 256 MiB of tags that carry nothing; printing
// the 1,000 objects on the label to a PDF file at 1200 dpi, and the cover with 100 texts on
// each insert, against the same page drawn straight with QPainter. Each case loads the
// design it works on before its timing starts, so that the cases may run interleaved.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/TextObject.h"
#include "editor/Unit1.h"
#include "objects/Unit10.h"
#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Dialogs.h"
#include "platform/Endian.h"
#include "platform/Printers.h"
#include "bench/BenchWindow.h"
#include "bench/RatioReporter.h"

namespace {

const std::string kDir = "/tmp/vardel-bench-design";

// A 24-bit bitmap file of side x side pixels with a gradient.
std::vector<uint8_t> BitmapFile(int side)
{
    const int row = (side * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + uint32_t(row * side);
    std::vector<uint8_t> b(size, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(&b[2], size);
    PutLe32(&b[10], 54);
    PutLe32(&b[14], 40);
    PutLe32(&b[18], uint32_t(side));
    PutLe32(&b[22], uint32_t(side));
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
    return BenchWindow(kDir);
}

void Place(TCtrlObject &o, int i)
{
    o.Display_x = 20 + (i * 37) % 400;
    o.Display_y = 20 + (i * 53) % 330;
    o.Display_Width = 60;
    o.Display_height = 30;
}

const char *const kArcText = "Arc text round the label";

void WriteFile(const std::string &name, const std::vector<uint8_t> &bytes)
{
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::string SaveWindowAs(const std::string &file)
{
    TForm1 &f = Window();
    f.SetFilename(file);
    f.MenuItem24->Click();
    return file;
}

// A design of n objects, the four kinds in turn, spread over the first `views` views, its
// pictures side x side; saved once under name.
std::string ManyObjects(const std::string &name, int n, int views, int side)
{
    TForm1 &f = Window();
    const std::string image = kDir + "/picture" + std::to_string(side) + ".bmp";
    WriteFile(image, BitmapFile(side));
    f.MenuItem12->Click();
    for (int i = 0; i < n; ++i) {
        f.TabSet1->SetTabIndex(i % views);
        std::unique_ptr<TCtrlObject> o;
        switch (i % 4) {
        case 0:
            o = TBitmapCtrlObject::CreateFromFile(image, f.Panel1);
            break;
        case 1:
            o = TextObject<TTextCtrlObject>(f.Panel1, "Track " + std::to_string(i));
            break;
        case 2:
            o = TextObject<TTextAreaCtrlObject>(
                f.Panel1, "A text area of a few words\r\nover two lines, number " + std::to_string(i));
            break;
        default:
            o = TextObject<TArcTextCtrlObject>(f.Panel1, kArcText);
            break;
        }
        Place(*o, i);
        f.addobject(std::move(o));
    }
    f.TabSet1->SetTabIndex(0);
    return SaveWindowAs(kDir + "/" + name);
}

// 1,000 objects over the three views.
const std::string &BigDesign()
{
    static const std::string name = ManyObjects("big.cd", 1000, 3, 128);
    return name;
}

// 1,000 objects on the label.
const std::string &LabelDesign()
{
    static const std::string name = ManyObjects("label.cd", 1000, 1, 128);
    return name;
}

// One 1000 x 1000 photo on the label.
const std::string &PhotoDesign()
{
    static const std::string name = ManyObjects("photo.cd", 1, 1, 1000);
    return name;
}

// The cover: 100 texts on each insert, both inserts filled and outlined.
const std::string &CoverDesign()
{
    static const std::string name = [] {
        TForm1 &f = Window();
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
            f.Document.SetViewSettings(kViews[size_t(view)], {true, 0xC0E0FF, true});
        }
        f.TabSet1->SetTabIndex(0);
        return SaveWindowAs(kDir + "/cover.cd");
    }();
    return name;
}

// A large file of nothing but tags that carry no object: the label's marker, then 256 MiB
// of zero bytes.
const std::string &PaddingDesign()
{
    static const std::string name = [] {
        const std::string file = kDir + "/padding.cd";
        std::vector<uint8_t> head(1 + 3 * 6, 0); // version 2, three cleared views
        head[0] = 2;
        head.insert(head.end(), {3, 0, 0, 0}); // the label's marker
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(head.data()), std::streamsize(head.size()));
        const std::vector<char> zeros(1 << 20, 0);
        for (int i = 0; i < 256; ++i)
            out.write(zeros.data(), std::streamsize(zeros.size()));
        return file;
    }();
    return name;
}

// Makes the window hold the design of that file, as loaded from it.
TForm1 &Holding(const std::string &file)
{
    TForm1 &f = Window();
    f.load(file);
    return f;
}

int64_t FileSize(const std::string &name)
{
    return int64_t(std::filesystem::file_size(name));
}

// The whole file in one read into a block that is not filled first.
std::unique_ptr<char[]> ReadWhole(const std::string &name, size_t &size)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    size = size_t(FileSize(name));
    std::unique_ptr<char[]> block(new char[size]);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, block.get() + done, size - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    return block;
}

// Where the bitmap files of the design's pictures lie in its file: offset and size.
std::vector<std::pair<size_t, size_t>> PictureSpans(const std::string &file)
{
    size_t size = 0;
    const auto bytes = ReadWhole(file, size);
    std::vector<std::pair<size_t, size_t>> spans;
    for (size_t at = 0; at + 54 <= size; ++at) {
        if (bytes[at] != 'B' || bytes[at + 1] != 'M' || bytes[at + 14] != 40)
            continue;
        const uint32_t n = GetLe32(reinterpret_cast<const uint8_t *>(bytes.get()) + at + 2);
        if (n >= 54 && at + n <= size) {
            spans.emplace_back(at, n);
            at += n - 1;
        }
    }
    return spans;
}

void BM_SaveDesign(benchmark::State &state)
{
    const std::string &file = BigDesign();
    TForm1 &f = Holding(file);
    f.SetFilename(kDir + "/saved.cd");
    for (auto _ : state)
        f.MenuItem24->Click();
    state.SetBytesProcessed(state.iterations() * FileSize(file));
}
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick of saving: the same number of bytes read whole from one file and written
// whole to another.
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

// The yardstick of a save that never leaves a damaged file: the same bytes read whole in
// one read and written in one write to a new file beside the copy, which is synced to disk,
// renamed over the copy, and its directory synced. Saving does all of this too.
void BM_SyncedFileCopy(benchmark::State &state)
{
    const std::string &file = BigDesign();
    const std::string copy = kDir + "/synced.cd", beside = kDir + "/.synced.cd.new";
    for (auto _ : state) {
        size_t size = 0;
        const auto bytes = ReadWhole(file, size);
        const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        for (size_t done = 0; done < size;) {
            const ssize_t n = ::write(fd, bytes.get() + done, size - done);
            if (n <= 0)
                break;
            done += size_t(n);
        }
        ::fsync(fd);
        ::close(fd);
        std::rename(beside.c_str(), copy.c_str());
        const int dir = ::open(kDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(file));
}
BENCHMARK(BM_SyncedFileCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading a design into the empty window (File, New untimed before each load).
void LoadDesign(benchmark::State &state, const std::string &file)
{
    TForm1 &f = Holding(file);
    for (auto _ : state) {
        state.PauseTiming();
        f.MenuItem12->Click();
        state.ResumeTiming();
        f.load(file);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(file));
}

// The yardstick of loading: one read of the whole file, and Qt decoding each of its
// pictures from memory.
void ReadAndDecode(benchmark::State &state, const std::string &file)
{
    const auto spans = PictureSpans(file);
    for (auto _ : state) {
        size_t size = 0;
        const auto bytes = ReadWhole(file, size);
        for (const auto &[at, n] : spans) {
            QImage image = QImage::fromData(reinterpret_cast<const uchar *>(bytes.get() + at), int(n), "BMP");
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetBytesProcessed(state.iterations() * FileSize(file));
}

void BM_LoadDesign(benchmark::State &state)
{
    LoadDesign(state, BigDesign());
}
void BM_LoadDesignYardstick(benchmark::State &state)
{
    ReadAndDecode(state, BigDesign());
}
void BM_LoadPhoto(benchmark::State &state)
{
    LoadDesign(state, PhotoDesign());
}
void BM_LoadPhotoYardstick(benchmark::State &state)
{
    ReadAndDecode(state, PhotoDesign());
}
void BM_LoadPadding(benchmark::State &state)
{
    LoadDesign(state, PaddingDesign());
}
BENCHMARK(BM_LoadDesign)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPadding)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadDesignYardstick)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadPhotoYardstick)->Unit(benchmark::kMillisecond)->UseRealTime();

void SetUpPrinter(const std::string &pdf)
{
    TPrinter &p = Printer();
    p.Device().setPageSize(QPageSize(QPageSize::A4));
    p.Device().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    p.SetResolution(1200);
    p.SetOutputFileName(pdf);
}

// Printing the 1,000 objects of the label to PDF at 1200 dpi.
void BM_PrintLabel1000(benchmark::State &state)
{
    TForm1 &f = Holding(LabelDesign());
    SetUpPrinter(kDir + "/label.pdf");
    for (auto _ : state)
        f.MenuItem33->Click();
}
BENCHMARK(BM_PrintLabel1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 1,000 objects drawn straight with QPainter into a QPdfWriter at 1200 dpi, at
// the size the label gives them: each picture (decoded on its own, as the design holds
// it), each text clipped to its box, each text area wrapped in its box, and each arc text
// character by character, turned along its arc.
void BM_PrintLabel1000QPdfWriter(benchmark::State &state)
{
    TForm1 &f = Holding(LabelDesign());
    const double pxPerMm = 1200 / 25.4;
    const int32_t W = f.Panel1->ClientWidth(), H = f.Panel1->ClientHeight();
    const double radius = std::min(W / 2, H / 2) - 5;
    const double scale =
        Diameter[PrintLabelNumber] / (2 * radius) * pxPerMm; // printer pixels per panel pixel
    const QPointF origin(20 * pxPerMm, 20 * pxPerMm);
    const auto boxOf = [&](const TCtrlObject &o) {
        return QRectF(origin.x() + (o.Display_x - (W / 2 - radius)) * scale,
                      origin.y() + (H / 2 + radius - o.Display_y - o.Display_height) * scale,
                      o.Display_Width * scale, o.Display_height * scale);
    };
    std::vector<QImage> pictures;
    const QImage picture(QString::fromStdString(kDir + "/picture128.bmp"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10 * 1200 / 72);
    const QFontMetricsF fm(font, nullptr);
    for (const auto &o : f.Document.ObjectArray(TView::CD))
        if (dynamic_cast<const TBitmapCtrlObject *>(o.get()))
            pictures.push_back(picture.copy());
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(kDir + "/label-qpainter.pdf"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QPainter p(&writer);
        p.setFont(font);
        p.setPen(Qt::black);
        size_t picturesDrawn = 0;
        for (const auto &o : f.Document.ObjectArray(TView::CD)) {
            const QRectF r = boxOf(*o);
            if (dynamic_cast<const TBitmapCtrlObject *>(o.get())) {
                p.drawImage(r, pictures[picturesDrawn++]);
            } else if (const auto *t = dynamic_cast<const TTextCtrlObject *>(o.get())) {
                p.save();
                p.setClipRect(r);
                p.drawText(QPointF(r.left(), r.bottom() - fm.descent()), QString::fromStdString(t->Text));
                p.restore();
            } else if (const auto *a = dynamic_cast<const TTextAreaCtrlObject *>(o.get())) {
                p.save();
                p.setClipRect(r);
                p.drawText(r, Qt::TextWordWrap | Qt::AlignBottom, QString::fromStdString(a->Text));
                p.restore();
            } else if (const auto *c = dynamic_cast<const TArcTextCtrlObject *>(o.get())) {
                const QString text = QString::fromStdString(c->Text);
                const double rad = std::min(r.width(), r.height()) / 2 - fm.height() / 2;
                const double step = 180.0 / double(text.size());
                for (int k = 0; k < text.size(); ++k) {
                    const double ang = 270 + step / 2 + k * step;
                    const double th = ang * M_PI / 180;
                    p.save();
                    p.translate(r.center().x() + std::sin(th) * rad, r.center().y() - std::cos(th) * rad);
                    p.rotate(ang);
                    p.drawText(QPointF(-fm.horizontalAdvance(text[k]) / 2, 0), QString(text[k]));
                    p.restore();
                }
            }
        }
    }
}
BENCHMARK(BM_PrintLabel1000QPdfWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintCover1200(benchmark::State &state)
{
    TForm1 &f = Holding(CoverDesign());
    SetUpPrinter(kDir + "/cover.pdf");
    for (auto _ : state)
        f.MenuItem34->Click();
}
BENCHMARK(BM_PrintCover1200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page drawn straight: two filled and outlined boxes and 200 texts in the same
// font at the same places.
void BM_PrintCoverQPainter(benchmark::State &state)
{
    TForm1 &f = Holding(CoverDesign());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(kDir + "/cover-qpainter.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.setResolution(1200);
    const double perMm = 1200 / 25.4;
    const auto &sample = dynamic_cast<const TTextCtrlObject &>(*f.Document.ObjectArray(TView::Front)[0]);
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
            for (const auto &o : f.Document.ObjectArray(kViews[size_t(view + 1)])) {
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

int main(int argc, char **argv)
{
    RatioReporter reporter(
        {{"BM_SaveDesign", "BM_PlainFileCopy", "save / plain copy"},
         {"BM_SaveDesign", "BM_SyncedFileCopy", "save / copy synced to disk"},
         {"BM_LoadDesign", "BM_LoadDesignYardstick", "load 1,000 objects / read + Qt decode"},
         {"BM_LoadPhoto", "BM_LoadPhotoYardstick", "load photo / read + Qt decode"},
         {"BM_PrintLabel1000", "BM_PrintLabel1000QPdfWriter", "print 1,000 objects / QPdfWriter"},
         {"BM_PrintCover1200", "BM_PrintCoverQPainter", "print cover / QPainter"}});
    return BenchMain(argc, argv, &reporter);
}
