// Decoding speed of the GIF reader against giflib on the same large files: a 2000 x 2000
// image with a 256-colour table, once plain and once interlaced. The files are made here
// with giflib's encoder; both decoders must agree on every pixel before anything is timed.
// Timed twice: from memory, the decoding alone, and from a file to a picture, the path the
// program takes (our file loaded and turned into a bitmap, giflib's file read and decoded).
// Each run of a loop finds the memory the last one freed; MALLOC_MMAP_THRESHOLD_=131072 in
// the environment gives every large block fresh pages instead, as a program's first picture
// gets them, so that both sides pay their page faults.
// Before the timings, the peak heap memory of turning such a file into a picture is shown
// as a share of the size of the decoded picture in colours (4 bytes a pixel): ours from the file to
// the image object's bitmap, and to its first draw, against giflib with a palette
// expansion.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QImage>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/MemoryCount.h"
#include "bench/RatioReporter.h"
#include "gif/GifUnit.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

namespace {

constexpr int kSide = 2000;
using Bytes = std::vector<uint8_t>;

// A picture with smooth areas, edges and some noise, so that the codes are neither all
// short nor all long.
Bytes MakePicture()
{
    std::mt19937 rng(42);
    Bytes p(size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            int v = ((x / 7) ^ (y / 11)) + (x * y) / 4000;
            if (rng() % 8 == 0)
                v += int(rng() % 5);
            p[size_t(y) * kSide + size_t(x)] = uint8_t(v);
        }
    return p;
}

int WriteToVector(GifFileType *gif, const GifByteType *data, int n)
{
    auto *out = static_cast<Bytes *>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

Bytes EncodeWithGiflib(const Bytes &picture, bool interlaced)
{
    Bytes out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, WriteToVector, &error);
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = GifColorType{GifByteType(i), GifByteType(255 - i), GifByteType(i * 7)};
    ColorMapObject *map = GifMakeMapObject(256, colours);
    EGifPutScreenDesc(gif, kSide, kSide, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, kSide, kSide, interlaced, nullptr);
    std::vector<int> order;
    if (interlaced) {
        for (int start : {0, 4, 2, 1})
            for (int y = start; y < kSide; y += start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2)
                order.push_back(y);
    } else {
        for (int y = 0; y < kSide; ++y)
            order.push_back(y);
    }
    for (int y : order)
        EGifPutLine(gif, const_cast<GifByteType *>(&picture[size_t(y) * kSide]), kSide);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

struct Reader {
    const Bytes *data;
    size_t pos;
};

int ReadFromVector(GifFileType *gif, GifByteType *buf, int n)
{
    auto *r = static_cast<Reader *>(gif->UserData);
    size_t k = std::min(size_t(n), r->data->size() - r->pos);
    std::memcpy(buf, r->data->data() + r->pos, k);
    r->pos += k;
    return int(k);
}

// giflib's whole-file decode, interlaced rows put in their places; the raster stays in the
// saved image until closed.
const GifByteType *DecodeWithGiflib(const Bytes &file, GifFileType *&gif)
{
    static Reader reader;
    reader = Reader{&file, 0};
    int error = 0;
    gif = DGifOpen(&reader, ReadFromVector, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK)
        return nullptr;
    return gif->SavedImages[0].RasterBits;
}

const Bytes &TestFile(bool interlaced)
{
    static std::map<bool, Bytes> files;
    auto it = files.find(interlaced);
    if (it == files.end())
        it = files.emplace(interlaced, EncodeWithGiflib(MakePicture(), interlaced)).first;
    return it->second;
}

void BM_Vardel(benchmark::State &state)
{
    const Bytes &file = TestFile(state.range(0) != 0);
    TMemoryStream stream;
    stream.WriteBuffer(file.data(), int64_t(file.size()));
    for (auto _ : state) {
        TGifFile gif;
        gif.LoadFromStream(stream);
        benchmark::DoNotOptimize(gif.Images.front()->Pixels->Data->Data);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide);
}

void BM_Giflib(benchmark::State &state)
{
    const Bytes &file = TestFile(state.range(0) != 0);
    for (auto _ : state) {
        GifFileType *gif = nullptr;
        benchmark::DoNotOptimize(DecodeWithGiflib(file, gif));
        int error = 0;
        DGifCloseFile(gif, &error);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide);
}

// The test file written to a file of its own, removed when the program ends.
const std::string &TestFileName(bool interlaced)
{
    struct Files {
        std::map<bool, std::string> names;
        ~Files()
        {
            for (const auto &entry : names)
                std::remove(entry.second.c_str());
        }
    };
    static Files files;
    auto it = files.names.find(interlaced);
    if (it == files.names.end()) {
        const std::string name =
            "/tmp/vardel-bench-" + std::to_string(getpid()) + (interlaced ? "-interlaced" : "") + ".gif";
        const Bytes &file = TestFile(interlaced);
        FILE *f = std::fopen(name.c_str(), "wb");
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
        it = files.names.emplace(interlaced, name).first;
    }
    return it->second;
}

// What the image object does with a GIF file: load it, take the first image as a bitmap.
void BM_VardelFile(benchmark::State &state)
{
    const std::string &name = TestFileName(state.range(0) != 0);
    for (auto _ : state) {
        TGifFile gif;
        gif.LoadFromFile(name);
        std::unique_ptr<TBitmap> bitmap = gif.AsBitmap();
        benchmark::DoNotOptimize(bitmap.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide);
}

void BM_GiflibFile(benchmark::State &state)
{
    const std::string &name = TestFileName(state.range(0) != 0);
    for (auto _ : state) {
        int error = 0;
        GifFileType *gif = DGifOpenFileName(name.c_str(), &error);
        if (!gif || DGifSlurp(gif) != GIF_OK) {
            state.SkipWithError("giflib cannot read the file");
            break;
        }
        benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
        DGifCloseFile(gif, &error);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide);
}

BENCHMARK(BM_Vardel)->Arg(0)->Arg(1)->ArgName("interlaced")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Giflib)->Arg(0)->Arg(1)->ArgName("interlaced")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VardelFile)->Arg(0)->Arg(1)->ArgName("interlaced")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiflibFile)->Arg(0)->Arg(1)->ArgName("interlaced")->Unit(benchmark::kMillisecond);

// Both decoders give the same picture, and the picture is the one encoded.
bool DecodersAgree(bool interlaced)
{
    const Bytes &file = TestFile(interlaced);
    TMemoryStream stream;
    stream.WriteBuffer(file.data(), int64_t(file.size()));
    TGifFile ours;
    ours.LoadFromStream(stream);
    GifFileType *gif = nullptr;
    const GifByteType *theirs = DecodeWithGiflib(file, gif);
    const Bytes picture = MakePicture();
    bool same = theirs && ours.Images.size() == 1;
    for (int y = 0; same && y < kSide; ++y) {
        const uint8_t *mine = ours.Images[0]->Pixels->RowPtr(y + 1);
        same = std::memcmp(mine, &picture[size_t(y) * kSide], kSide) == 0 &&
            std::memcmp(mine, theirs + size_t(y) * kSide, kSide) == 0;
    }
    int error = 0;
    DGifCloseFile(gif, &error);
    return same;
}

// The heap peak of fn above what was held before, as a share of the decoded picture in colours.
template <class F>
double PeakPerPicture(F fn)
{
    const int64_t before = memory_count::live;
    memory_count::ResetPeak();
    fn();
    return double(memory_count::peak - before) / (double(kSide) * kSide * 4);
}

void ReportMemory()
{
    const std::string &name = TestFileName(false);
    std::unique_ptr<TBitmap> bitmap;
    auto load = [&] {
        TGifFile gif;
        gif.LoadFromFile(name);
        bitmap = gif.AsBitmap();
    };
    TPanel panel;
    panel.SetClientSize(200, 200);
    auto draw = [&] { panel.Canvas().StretchDraw(TRect{0, 0, 200, 200}, bitmap.get()); };
    const double loaded = PeakPerPicture(load);
    bitmap.reset();
    const double drawn = PeakPerPicture([&] {
        load();
        draw();
    });
    const int64_t held = memory_count::live;
    bitmap.reset();
    const double kept = double(held - memory_count::live) / (double(kSide) * kSide * 4);

    const double giflib = PeakPerPicture([&] {
        int error = 0;
        GifFileType *gif = DGifOpenFileName(name.c_str(), &error);
        DGifSlurp(gif);
        const ColorMapObject *map = gif->SColorMap;
        QImage picture(kSide, kSide, QImage::Format_RGB32);
        const GifByteType *raster = gif->SavedImages[0].RasterBits;
        for (int y = 0; y < kSide; ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < kSide; ++x) {
                const GifColorType &c = map->Colors[raster[size_t(y) * kSide + size_t(x)]];
                row[x] = qRgb(c.Red, c.Green, c.Blue);
            }
        }
        DGifCloseFile(gif, &error);
    });
    std::printf("peak heap per decoded picture (%d x %d x 4 bytes):\n", kSide, kSide);
    std::printf("  Vardel, GIF file to bitmap:                 %.2f\n", loaded);
    std::printf("  Vardel, GIF file to bitmap and first draw:  %.2f\n", drawn);
    std::printf("  Vardel, held by the bitmap after its draw:  %.2f\n", kept);
    std::printf("  giflib and palette expansion:               %.2f\n", giflib);
}

} // namespace

int main(int argc, char **argv)
{
    // The program decodes with an application object, which handles pending events once
    // per row; time it that way.
    RatioReporter reporter({{"BM_Vardel", "BM_Giflib", "Vardel / giflib decode time"},
                            {"BM_VardelFile", "BM_GiflibFile", "Vardel / giflib file to picture time"}});
    return BenchMain(argc, argv, &reporter, [] {
        for (bool interlaced : {false, true})
            if (!DecodersAgree(interlaced)) {
                std::fprintf(stderr, "decoders disagree (interlaced %d)\n", int(interlaced));
                return false;
            }
        ReportMemory();
        return true;
    });
}
