// Repainting a view of the main window that holds 200 objects (50 of each kind), against
// the same drawing done directly with QPainter on an image of the panel's size; and
// switching tabs on that view (rebuilding the Objects menu and repainting).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "bench/BenchWindow.h"
#include "editor/Unit1.h"
#include "objects/Unit10.h"
#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"

namespace {

constexpr int kPerKind = 50;
constexpr int kPicture = 48;
const char *const kWords = "Summer tour live recordings from the road, remastered";
const char *const kArea =
    "Track one opens the set with a long intro. Track two follows with the single, and the "
    "last track closes the night with everybody on stage.";

// The box of object i: spread over the panel, overlapping as real designs do.
struct Box {
    int x, y, w, h;
};
Box BoxOf(int i)
{
    return Box{10 + (i * 37) % 330, 10 + (i * 53) % 250, 120, 90};
}

// A 24-bit Windows bitmap file with a colour ramp.
std::string WritePicture()
{
    const int row = kPicture * 3;
    const int size = 54 + row * kPicture;
    std::vector<unsigned char> b(size_t(size), 0);
    auto put32 = [&](int at, int v) {
        for (int k = 0; k < 4; ++k)
            b[size_t(at + k)] = static_cast<unsigned char>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, kPicture);
    put32(22, kPicture);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            unsigned char *p = &b[size_t(54 + y * row + x * 3)];
            p[0] = static_cast<unsigned char>(x * 5);
            p[1] = static_cast<unsigned char>(y * 5);
            p[2] = static_cast<unsigned char>(255 - x * 5);
        }
    const std::string name = "/tmp/vardel-bench-picture.bmp";
    std::FILE *f = std::fopen(name.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    return name;
}

// The main window with 200 objects in its CD view.
struct Window {
    std::unique_ptr<TForm1> form;
    std::string picture = WritePicture();
    Window()
    {
        form = std::make_unique<TForm1>();
        form->IniFileName = "/tmp/vardel-bench.INI";
        form->OnCreate(form.get());
        form->EndLoading(); // as the first show does
        for (int i = 0; i < 4 * kPerKind; ++i) {
            std::unique_ptr<TCtrlObject> o;
            switch (i % 4) {
            case 0:
                o = TBitmapCtrlObject::CreateFromFile(picture, form->Panel1);
                break;
            case 1: {
                auto t = std::make_unique<TTextCtrlObject>();
                t->Init(form->Panel1);
                t->Text = kWords;
                o = std::move(t);
                break;
            }
            case 2: {
                auto t = std::make_unique<TTextAreaCtrlObject>();
                t->Init(form->Panel1);
                t->Text = kArea;
                o = std::move(t);
                break;
            }
            default: {
                auto t = std::make_unique<TArcTextCtrlObject>();
                t->Init(form->Panel1);
                t->Text = kWords;
                o = std::move(t);
            }
            }
            const Box b = BoxOf(i);
            o->Display_x = b.x;
            o->Display_y = b.y;
            o->Display_Width = b.w;
            o->Display_height = b.h;
            form->addobject(std::move(o));
        }
        form->Panel1->Update();
    }
};

Window &TheWindow()
{
    static Window w;
    return w;
}

void BM_ViewPaint(benchmark::State &state)
{
    TForm1 &f = *TheWindow().form;
    for (auto _ : state) {
        f.Panel1->Invalidate();
        f.Panel1->Update();
    }
}

// The same picture drawn straight with QPainter: white background, each object's picture,
// clipped line, wrapped text or characters turned along an arc, then the disc outlines.
// The turned characters are drawn with drawText, or (glyphPaths) filled from outlines made
// once per character, which spares Qt rendering the glyphs of every new angle.
void PaintWithQPainter(benchmark::State &state, bool glyphPaths)
{
    const int W = 471, H = 391;
    QImage target(W, H, QImage::Format_RGB32);
    QImage picture(TheWindow().picture.c_str());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    const QString words = QString::fromUtf8(kWords), area = QString::fromUtf8(kArea);
    std::vector<QPainterPath> outlines;
    for (const QChar c : words) {
        QPainterPath path;
        path.addText(0, 0, font, QString(c));
        outlines.push_back(path);
    }
    for (auto _ : state) {
        QPainter p(&target);
        p.fillRect(0, 0, W, H, Qt::white);
        p.setFont(font);
        const QFontMetrics fm(font);
        for (int i = 0; i < 4 * kPerKind; ++i) {
            const Box b = BoxOf(i);
            const QRect r(b.x, H - b.y - b.h, b.w, b.h);
            switch (i % 4) {
            case 0:
                p.drawImage(r, picture);
                break;
            case 1:
                p.save();
                p.setClipRect(r);
                p.drawText(r.left(), r.bottom() - fm.descent(), words);
                p.restore();
                break;
            case 2:
                p.save();
                p.setClipRect(r);
                p.drawText(r, Qt::TextWordWrap | Qt::AlignBottom, area);
                p.restore();
                break;
            default: {
                const double radius = std::min(b.w, b.h) / 2 - fm.height() / 2;
                const QPointF c = QRectF(r).center();
                const double step = 180.0 / double(words.size());
                for (int k = 0; k < words.size(); ++k) {
                    const double ang = 270 + step / 2 + k * step;
                    const double rad = ang * std::numbers::pi / 180;
                    p.save();
                    p.translate(c.x() + std::sin(rad) * radius, c.y() - std::cos(rad) * radius);
                    p.rotate(ang);
                    if (glyphPaths) {
                        p.setRenderHint(QPainter::Antialiasing, true);
                        p.translate(-fm.horizontalAdvance(words[k]) / 2.0, 0);
                        p.fillPath(outlines[size_t(k)], Qt::black);
                    } else {
                        p.drawText(QPointF(-fm.horizontalAdvance(words[k]) / 2.0, 0), QString(words[k]));
                    }
                    p.restore();
                }
            }
            }
        }
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(Qt::white);
        p.drawEllipse(QPoint(235, H - 195), 190, 190);
        p.drawEllipse(QPoint(235, H - 195), 67, 67);
    }
}

void BM_QPainter(benchmark::State &state)
{
    PaintWithQPainter(state, false);
}
void BM_QPainterGlyphPaths(benchmark::State &state)
{
    PaintWithQPainter(state, true);
}

// Leaving the view for an empty one and coming back: the Objects entries are made again for
// its 200 objects, and the view is repainted.
void BM_TabSwitch(benchmark::State &state)
{
    TForm1 &f = *TheWindow().form;
    for (auto _ : state) {
        f.TabSet1->SetTabIndex(1);
        f.Panel1->Update();
        f.TabSet1->SetTabIndex(0);
        f.Panel1->Update();
    }
}

// The Objects menu alone: emptied and built again with its 200 entries, each of its four
// submenus opened and closed as the user does.
void BM_ObjectsMenu(benchmark::State &state)
{
    TForm1 &f = *TheWindow().form;
    for (auto _ : state) {
        f.setobjects(TView::CD);
        for (TMenuItem *m : {f.MenuItem7, f.MenuItem8, f.MenuItem38, f.MenuItem56})
            OpenAndClose(m);
    }
}

BENCHMARK(BM_ViewPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterGlyphPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectsMenu)->Unit(benchmark::kMillisecond);

} // namespace
