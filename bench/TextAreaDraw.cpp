// Drawing speed of the text area object against Qt's own word wrap and drawing of the same
// text in the same font and box: 2,000 words (and a text of about 1 MB) in a box 471
// pixels wide, with the block at the bottom, centre and top of the box; drawn again as it
// is, and drawn while its width changes.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "bench/BenchMain.h"
#include "bench/RatioReporter.h"
#include "objects/Unit21.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

namespace {

constexpr int32_t kPanelW = 520, kPanelH = 420;
constexpr int32_t kBoxX = 20, kBoxY = 10, kBoxW = 471, kBoxH = 400;
constexpr int32_t kPointSize = 10;
const char *const kFace = "DejaVu Sans";

// Words of 1 to 10 letters, a paragraph break (CR LF) after every 80 words or so.
std::string MakeText(int words)
{
    std::mt19937 rng(5);
    std::string t;
    for (int i = 0; i < words; ++i) {
        int len = 1 + int(rng() % 10);
        for (int k = 0; k < len; ++k)
            t += char('a' + rng() % 26);
        if (rng() % 80 == 0)
            t += "\r\n";
        else if (i + 1 < words)
            t += ' ';
    }
    return t;
}

const std::string &TextOf(int kind)
{
    static std::map<int, std::string> texts;
    auto it = texts.find(kind);
    if (it == texts.end())
        it = texts.emplace(kind, MakeText(kind == 0 ? 2000 : 170000)).first;
    return it->second;
}

// Draws the text area on a panel each iteration; with resize set, the box is one pixel
// narrower every other time, so that each draw wraps the text afresh (as while the mouse
// resizes it) instead of drawing the lines it kept.
void DrawTextArea(benchmark::State &state, bool resize)
{
    TPanel panel;
    panel.SetClientSize(kPanelW, kPanelH);
    TTextAreaCtrlObject a;
    a.Init(&panel);
    a.Font = Screen().CopyFont(Screen().GetFont(kFace, 0, 0));
    a.Font->PointSize = kPointSize;
    a.Text = TextOf(int(state.range(0)));
    a.VAlign = int16_t(state.range(1));
    a.Display_x = kBoxX;
    a.Display_y = kBoxY;
    a.Display_Width = kBoxW;
    a.Display_height = kBoxH;
    int32_t narrower = 0;
    for (auto _ : state) {
        if (resize) {
            narrower ^= 1;
            a.Display_Width = kBoxW - narrower;
        }
        panel.Canvas().FillRect(TRect{0, 0, kPanelW, kPanelH}, clWhite);
        a.Draw();
        benchmark::DoNotOptimize(panel.Pixel(kBoxX + 5, kBoxY + 5));
    }
}

void BM_TextArea(benchmark::State &state)
{
    DrawTextArea(state, false);
}

void BM_TextAreaResized(benchmark::State &state)
{
    DrawTextArea(state, true);
}

void BM_Qt(benchmark::State &state)
{
    QImage image(kPanelW, kPanelH, QImage::Format_RGB32);
    QFont font(kFace);
    font.setPixelSize(qRound(kPointSize * 96 / 72.0));
    QString q = QString::fromStdString(TextOf(int(state.range(0))));
    q.replace("\r\n", "\n");
    const int v = int(state.range(1));
    const int align = v == 0 ? Qt::AlignBottom : v == 1 ? Qt::AlignVCenter : Qt::AlignTop;
    const QRect box(kBoxX, kPanelH - kBoxY - kBoxH, kBoxW, kBoxH);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignLeft | align | Qt::TextWordWrap, q);
        p.end();
        benchmark::DoNotOptimize(image.pixel(kBoxX + 5, kPanelH - kBoxY - 5));
    }
}

void Args(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"text", "valign"});
    for (int t : {0, 1})
        for (int v : {0, 1, 2})
            b->Args({t, v});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_TextArea)->Apply(Args);
BENCHMARK(BM_TextAreaResized)->Apply(Args);
BENCHMARK(BM_Qt)->Apply(Args);

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter({{"BM_TextArea", "BM_Qt", "text area / Qt draw time"},
                            {"BM_TextAreaResized", "BM_Qt", "text area resized / Qt draw time"}});
    return BenchMain(argc, argv, &reporter, [] {
        // The first draw in a font not met before measures each character, pair and kerned
        // triple of the text once; later draws find them kept.
        for (int kind : {0, 1}) {
            TPanel panel;
            panel.SetClientSize(kPanelW, kPanelH);
            TTextAreaCtrlObject a;
            a.Init(&panel);
            a.Font = Screen().CopyFont(Screen().GetFont(kFace, 0, 0));
            a.Font->PointSize = 11 + kind;
            a.Text = TextOf(kind);
            a.Display_x = kBoxX;
            a.Display_y = kBoxY;
            a.Display_Width = kBoxW;
            a.Display_height = kBoxH;
            const auto start = std::chrono::steady_clock::now();
            a.Draw();
            const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
            std::printf("text %d: first draw in a new font %.1f ms\n", kind, first.count());
        }
        return true;
    });
}
