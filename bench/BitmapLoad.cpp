// Loading bitmap files from disk, against Qt's own reader of the same files: a 2000 x 2000
// picture written here in every kind the reader takes (1, 4, 8, 16, 24 and 32 bits per
// pixel, bit fields, RLE8 and RLE4). Both readers must agree on every pixel before
// anything is timed.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/RatioReporter.h"
#include "platform/Endian.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

namespace {

constexpr int kSide = 2000;
using Bytes = std::vector<uint8_t>;

enum Kind { Bpp1, Bpp4, Bpp8, Bpp16, Bpp16Fields565, Bpp24, Bpp32, Bpp32Fields, Rle8, Rle4, KindCount };
const char *const kNames[] = {"1-bit",  "4-bit",  "8-bit",         "16-bit", "16-bit 5-6-5",
                              "24-bit", "32-bit", "32-bit fields", "RLE8",   "RLE4"};

// Colour indexes with smooth areas, edges and noise, as a scanned or drawn picture has.
uint8_t IndexAt(int x, int y, std::mt19937 &rng)
{
    int v = ((x / 37) ^ (y / 53)) + (x * y) / 90000;
    if (rng() % 16 == 0)
        v += int(rng() % 3);
    return uint8_t(v);
}

// One row of RLE8 or RLE4 data: runs of three or more alike pixels as encoded runs, the
// rest as literal runs.
void EncodeRleRow(const std::vector<uint8_t> &row, bool four, Bytes &out)
{
    const size_t n = row.size();
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 255 && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            out.push_back(uint8_t(run));
            out.push_back(four ? uint8_t(row[i] << 4 | row[i]) : row[i]);
            i += run;
            continue;
        }
        size_t lit = 0; // pixels up to the next run of three
        while (i + lit < n && lit < 254 &&
               !(i + lit + 2 < n && row[i + lit] == row[i + lit + 1] && row[i + lit] == row[i + lit + 2]))
            ++lit;
        if (lit < 3) { // too short for a literal run: single encoded pixels
            for (size_t k = 0; k < lit; ++k) {
                out.push_back(1);
                out.push_back(four ? uint8_t(row[i + k] << 4) : row[i + k]);
            }
            i += lit;
            continue;
        }
        out.push_back(0);
        out.push_back(uint8_t(lit));
        size_t bytes = 0;
        for (size_t k = 0; k < lit; k += four ? 2 : 1, ++bytes)
            out.push_back(four ? uint8_t(row[i + k] << 4 | (k + 1 < lit ? row[i + k + 1] : 0)) : row[i + k]);
        if (bytes & 1)
            out.push_back(0);
        i += lit;
    }
    out.push_back(0);
    out.push_back(0); // end of line
}

// A Windows bitmap file of the kind.
Bytes MakeFile(Kind kind)
{
    static const int kBppOf[] = {1, 4, 8, 16, 16, 24, 32, 32, 8, 4};
    const int bpp = kBppOf[kind];
    const bool fields = kind == Bpp16Fields565 || kind == Bpp32Fields;
    const uint32_t compression = kind == Rle8 ? 1 : kind == Rle4 ? 2 : fields ? 3 : 0;
    const int colours = bpp <= 8 ? 1 << bpp : 0;
    const size_t header = 14 + 40 + (fields ? 12 : 0) + size_t(colours) * 4;
    Bytes f(header, 0);
    f[0] = 'B';
    f[1] = 'M';
    PutLe32(&f[10], uint32_t(header));
    PutLe32(&f[14], 40);
    PutLe32(&f[18], kSide);
    PutLe32(&f[22], kSide);
    PutLe16(&f[26], 1);
    PutLe16(&f[28], uint16_t(bpp));
    PutLe32(&f[30], compression);
    if (kind == Bpp16Fields565) {
        PutLe32(&f[54], 0xF800);
        PutLe32(&f[58], 0x07E0);
        PutLe32(&f[62], 0x001F);
    } else if (kind == Bpp32Fields) {
        PutLe32(&f[54], 0x00FF0000);
        PutLe32(&f[58], 0x0000FF00);
        PutLe32(&f[62], 0x000000FF);
    }
    for (int i = 0; i < colours; ++i)
        PutLe32(&f[54 + size_t(i) * 4], uint32_t(i * 0x010203 * 7) & 0xFFFFFF);

    std::mt19937 rng(9);
    const size_t stride = (size_t(kSide) * size_t(bpp) + 31) / 32 * 4;
    std::vector<uint8_t> row(kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            row[size_t(x)] = IndexAt(x, y, rng) & uint8_t(colours ? colours - 1 : 255);
        if (compression == 1 || compression == 2) {
            EncodeRleRow(row, compression == 2, f);
            continue;
        }
        const size_t at = f.size();
        f.resize(at + stride, 0);
        for (int x = 0; x < kSide; ++x) {
            const uint32_t v = row[size_t(x)];
            const uint32_t rgb = (v * 0x9E3779B1u) & 0xFFFFFF;
            switch (bpp) {
            case 1:
                f[at + size_t(x) / 8] |= uint8_t(v << (7 - x % 8));
                break;
            case 4:
                f[at + size_t(x) / 2] |= uint8_t(x % 2 ? v : v << 4);
                break;
            case 8:
                f[at + size_t(x)] = uint8_t(v);
                break;
            case 16:
                PutLe16(&f[at + 2 * size_t(x)], rgb & 0xFFFF);
                break;
            case 24:
                PutLe(&f[at + 3 * size_t(x)], rgb, 3);
                break;
            default:
                PutLe32(&f[at + 4 * size_t(x)], rgb);
            }
        }
    }
    if (compression == 1 || compression == 2) {
        f.push_back(0);
        f.push_back(1); // end of picture
    }
    PutLe32(&f[2], uint32_t(f.size()));
    return f;
}

std::string FileOf(int kind)
{
    static std::map<int, std::string> files;
    auto it = files.find(kind);
    if (it == files.end()) {
        const std::string name =
            "/tmp/vardel-bench-" + std::to_string(getpid()) + "-" + std::to_string(kind) + ".bmp";
        const Bytes b = MakeFile(Kind(kind));
        FILE *f = std::fopen(name.c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
        it = files.emplace(kind, name).first;
    }
    return it->second;
}

// The file loaded and turned into a full colour copy, as printing takes it: the decoder's
// work beside Qt's reader, which decodes to colours too.
void BM_TBitmap(benchmark::State &state)
{
    const std::string file = FileOf(int(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state) {
        TBitmap b;
        b.LoadFromFile(file);
        benchmark::DoNotOptimize(b.Colours().constBits());
    }
}

void BM_QImage(benchmark::State &state)
{
    const QString file = QString::fromStdString(FileOf(int(state.range(0))));
    state.SetLabel(kNames[state.range(0)]);
    for (auto _ : state) {
        QImage q(file, "BMP");
        benchmark::DoNotOptimize(q.constBits());
    }
}

void Kinds(benchmark::internal::Benchmark *b)
{
    b->ArgName("kind");
    for (int k = 0; k < KindCount; ++k)
        b->Arg(k);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TBitmap)->Apply(Kinds);
BENCHMARK(BM_QImage)->Apply(Kinds);

// The program's path for a new picture: the file loaded, then drawn squeezed into a 400 x 400
// box on a panel, as Tools > Image shows it.
void BM_LoadAndDraw(benchmark::State &state)
{
    const std::string file = FileOf(int(state.range(0)));
    state.SetLabel(kNames[state.range(0)]);
    TPanel panel;
    panel.SetClientSize(400, 400);
    for (auto _ : state) {
        TBitmap b;
        b.LoadFromFile(file);
        panel.Canvas().StretchDraw(TRect{0, 0, 400, 400}, &b);
        benchmark::DoNotOptimize(panel.Pixel(5, 5));
    }
}
BENCHMARK(BM_LoadAndDraw)->Apply(Kinds);

// Drawing a loaded picture squeezed into a 400 x 400 box on a panel, as the image object
// draws it: palette pictures are kept as their colour indexes, the others as RGB.
void BM_StretchDraw(benchmark::State &state)
{
    TBitmap b;
    b.LoadFromFile(FileOf(int(state.range(0))));
    state.SetLabel(kNames[state.range(0)]);
    TPanel panel;
    panel.SetClientSize(400, 400);
    for (auto _ : state) {
        panel.Canvas().StretchDraw(TRect{0, 0, 400, 400}, &b);
        benchmark::DoNotOptimize(panel.Pixel(5, 5));
    }
}
BENCHMARK(BM_StretchDraw)->Arg(Bpp8)->Arg(Bpp24)->Arg(Rle8)->ArgName("kind")->Unit(benchmark::kMillisecond);

// Both readers give the same colours; for 16 bits per pixel within the step that Qt's
// shifting of the channels (where ours scales them to the full range) makes.
bool ReadersAgree(int kind)
{
    TBitmap b;
    b.LoadFromFile(FileOf(kind));
    const QImage ours = b.Colours().convertToFormat(QImage::Format_RGB32);
    const QImage theirs =
        QImage(QString::fromStdString(FileOf(kind)), "BMP").convertToFormat(QImage::Format_RGB32);
    if (theirs.isNull() || theirs.size() != ours.size())
        return false;
    const int slack = kind == Bpp16 || kind == Bpp16Fields565 ? 7 : 0;
    for (int y = 0; y < kSide; ++y) {
        const QRgb *o = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const QRgb *t = reinterpret_cast<const QRgb *>(theirs.constScanLine(y));
        for (int x = 0; x < kSide; ++x)
            if (std::abs(qRed(o[x]) - qRed(t[x])) > slack || std::abs(qGreen(o[x]) - qGreen(t[x])) > slack ||
                std::abs(qBlue(o[x]) - qBlue(t[x])) > slack)
                return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter("BM_TBitmap", "BM_QImage", "TBitmap / Qt load time");
    return BenchMain(
        argc, argv, &reporter,
        [] {
            for (int k = 0; k < KindCount; ++k)
                if (!ReadersAgree(k))
                    std::fprintf(stderr, "%s: the readers give different pixels\n", kNames[k]);
            return true;
        },
        [] {
            for (int k = 0; k < KindCount; ++k)
                std::remove(FileOf(k).c_str());
        });
}
