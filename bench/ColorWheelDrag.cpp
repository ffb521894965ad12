// Speed of following the mouse on the colour wheel: one step of a drag (the pick and the
// repaint of the control) against drawing the wheel's picture afresh, which the control
// does only when its size changes.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "controls/ColorWheel.h"

namespace {

constexpr int32_t kW = 372, kH = 242;

void BM_DragStep(benchmark::State &state)
{
    TColorSelect wheel(nullptr);
    wheel.SetClientSize(kW, kH);
    wheel.Update();
    const TWheelLayout l = TWheelLayout::For(kW, kH);
    wheel.MouseDown(mbLeft, ssLeft, l.cx, l.cy);
    int i = 0;
    for (auto _ : state) {
        wheel.MouseMove(ssLeft, l.cx + i % 100, l.cy + i % 60);
        wheel.Update();
        ++i;
    }
    wheel.MouseUp(mbLeft, 0, l.cx, l.cy);
}
BENCHMARK(BM_DragStep);

void BM_WheelPicture(benchmark::State &state)
{
    const TWheelLayout l = TWheelLayout::For(kW, kH);
    for (auto _ : state)
        benchmark::DoNotOptimize(WheelPixels(l, kW, kH, clDlgWindow));
}
BENCHMARK(BM_WheelPicture);

} // namespace
