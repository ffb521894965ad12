#include "editor/DragGeometry.h"

#include "objects/Unit18.h"
#include "platform/SysUtils.h"

namespace {

// The smallest side a proportional resize leaves.
constexpr int32_t kMinProportionalSide = 5;

// The other side of a proportional resize: old ÷ (dragged ÷ new), rounded, at least 5
// (also when the quotient is no finite number or lies beyond 32 bits).
int32_t Proportional(int32_t other, int32_t dragged, int32_t now)
{
    const int32_t v = Round(Divide(other, Divide(dragged, now)));
    return v < kMinProportionalSide ? kMinProportionalSide : v;
}

} // namespace

TObjectBox DraggedBox(TObjectBox Box, TDragMode Mode, TPoint Pointer, TPoint Press, TPoint Lock,
                      bool KeepAspect)
{
    TObjectBox b = Box;
    // Where the left and bottom edges go: the pointer, less its offset from them at the press.
    const int32_t nx = WrapAdd(WrapSub(Pointer.X, Press.X), Lock.X);
    const int32_t ny = WrapAdd(WrapSub(Pointer.Y, Press.Y), Lock.Y);
    // The left edge moved to nx, the right one kept: the new width. The same for the bottom.
    const auto leftTo = [&] {
        const int32_t right = WrapAdd(b.x, b.w);
        b.x = nx;
        return WrapSub(right, b.x);
    };
    const auto bottomTo = [&] {
        const int32_t top = WrapAdd(b.y, b.h);
        b.y = ny;
        return WrapSub(top, b.y);
    };
    // A new width or height from an edge, the other side in proportion with KeepAspect.
    const auto width = [&](int32_t nw) {
        if (KeepAspect)
            b.h = Proportional(b.h, b.w, nw);
        b.w = nw;
    };
    const auto height = [&](int32_t nh) {
        if (KeepAspect)
            b.w = Proportional(b.w, b.h, nh);
        b.h = nh;
    };
    switch (Mode) {
    case TDragMode::LeftEdge:
        width(leftTo());
        break;
    case TDragMode::RightEdge:
        width(WrapSub(Pointer.X, b.x));
        break;
    case TDragMode::Whole:
        b.x = nx;
        b.y = ny;
        break;
    case TDragMode::BottomEdge:
        height(bottomTo());
        break;
    case TDragMode::TopEdge:
        height(WrapSub(Pointer.Y, b.y));
        break;
    case TDragMode::BottomLeft:
        b.w = leftTo();
        b.h = bottomTo();
        break;
    case TDragMode::TopRight:
        b.w = WrapSub(Pointer.X, b.x);
        b.h = WrapSub(Pointer.Y, b.y);
        break;
    case TDragMode::TopLeft:
        b.w = leftTo();
        b.h = WrapSub(Pointer.Y, b.y);
        break;
    case TDragMode::BottomRight:
        b.w = WrapSub(Pointer.X, b.x);
        b.h = bottomTo();
        break;
    case TDragMode::None:
        break;
    }
    return b;
}
