// Adding, selecting and deleting one object in a view that holds 10 or 1,000 others: each
// step should cost the same whatever the number of objects. Each round adds a text object
// where no other lies, clicks empty space, clicks the new object to select it, and deletes
// it with the Edit menu; only the step a case names is timed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <memory>
#include <string>

#include "bench/TextObject.h"
#include "editor/Unit1.h"
#include "objects/Unit10.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "platform/Dialogs.h"

namespace {

TForm1 &Window()
{
    static std::unique_ptr<TForm1> form = [] {
        // File, New asks whether to drop the design: yes.
        SetBoxHook([](const std::string &, const std::string &, const std::string &) {
            return std::to_string(cmYes);
        });
        auto f = std::make_unique<TForm1>();
        f->IniFileName = "/tmp/vardel-bench-edits.INI";
        f->Form1OnCreate(f.get());
        f->EndLoading(); // as its first show does
        return f;
    }();
    return *form;
}

// Sends a mouse event at panel point (x, y) (lower left, y up).
void Send(TForm1 &f, QEvent::Type type, int32_t x, int32_t y, Qt::MouseButtons held)
{
    QWidget *w = f.Panel1->Widget();
    const QPointF local(x, w->height() - 1 - y);
    QMouseEvent e(type, local, w->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Click(TForm1 &f, int32_t x, int32_t y)
{
    Send(f, QEvent::MouseMove, x, y, Qt::NoButton);
    Send(f, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
    Send(f, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
}

std::unique_ptr<TCtrlObject> Text(TForm1 &f, int i, int32_t x, int32_t y)
{
    auto t = TextObject<TTextCtrlObject>(f.Panel1, "Track " + std::to_string(i));
    t->Display_x = x;
    t->Display_y = y;
    t->Display_Width = 60;
    t->Display_height = 30;
    return t;
}

// The window holding n text, text area and arc text objects in the lower left of the label.
TForm1 &Holding(int n)
{
    TForm1 &f = Window();
    f.MenuItem12->Click();
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<TCtrlObject> o;
        const int32_t x = 20 + (i * 37) % 150, y = 20 + (i * 53) % 120;
        switch (i % 3) {
        case 0:
            o = Text(f, i, x, y);
            break;
        case 1:
            o = TextObject<TTextAreaCtrlObject>(
                f.Panel1, "A text area of a few words\r\nover two lines, number " + std::to_string(i));
            break;
        default:
            o = TextObject<TArcTextCtrlObject>(f.Panel1, "Arc text round the label");
            break;
        }
        o->Display_x = x;
        o->Display_y = y;
        o->Display_Width = 60;
        o->Display_height = 30;
        f.addobject(std::move(o));
    }
    return f;
}

enum class Step { Add, Select, Delete };

void Edit(benchmark::State &state, Step timed)
{
    TForm1 &f = Holding(int(state.range(0)));
    const int32_t x = 300, y = 250; // where the new object goes: nothing else lies there
    using Clock = std::chrono::steady_clock;
    int i = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        f.addobject(Text(f, i++, x, y));
        auto t1 = Clock::now();
        double seconds = timed == Step::Add ? std::chrono::duration<double>(t1 - t0).count() : 0;
        Click(f, 420, 60); // empty space: nothing is selected
        t0 = Clock::now();
        Click(f, x + 30, y + 15);
        t1 = Clock::now();
        if (timed == Step::Select)
            seconds = std::chrono::duration<double>(t1 - t0).count();
        if (!f.MenuItem20->Enabled()) { // Delete object is enabled only with a selection
            state.SkipWithError("the click did not select the new object");
            break;
        }
        t0 = Clock::now();
        f.MenuItem20->Click();
        t1 = Clock::now();
        if (timed == Step::Delete)
            seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
    }
    if (f.Document.ObjectArray(TView::CD).size() != size_t(state.range(0)))
        state.SkipWithError("the round did not delete the object it added");
}

void BM_AddObject(benchmark::State &state)
{
    Edit(state, Step::Add);
}
void BM_SelectObject(benchmark::State &state)
{
    Edit(state, Step::Select);
}
void BM_DeleteObject(benchmark::State &state)
{
    Edit(state, Step::Delete);
}
BENCHMARK(BM_AddObject)->Arg(10)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectObject)->Arg(10)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteObject)->Arg(10)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
