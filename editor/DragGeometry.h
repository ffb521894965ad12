// The box a left-button drag gives an object on the design panel: moving it whole, or
// dragging one of its edges or corners, Ctrl keeping the proportions on an edge. A pure
// function of the drag; the design panel's mouse handler feeds it and outlines the result.
#pragma once

#include <cstdint>

#include "platform/Types.h"

// What a left-button drag moves: set at the press from the pointer shape over the object;
// None until the first press on an object.
enum class TDragMode : uint8_t {
    None,
    LeftEdge,
    RightEdge,
    Whole,
    BottomEdge,
    TopEdge,
    BottomLeft,
    TopRight,
    TopLeft,
    BottomRight,
};

// An object's box in design-panel pixels: left, bottom, width and height (either may be
// zero or negative).
struct TObjectBox {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const TObjectBox &) const = default;
};

// The box after the pointer moved to Pointer in a drag that began with a press at Press on
// the object when it stood at Lock (its x and y then). A dragged left or bottom edge keeps
// its offset from the press, a dragged right or top edge follows the pointer. With
// KeepAspect an edge drag sets the other side in proportion, rounded, at least 5. Sums wrap
// round in 32 bits.
TObjectBox DraggedBox(TObjectBox Box, TDragMode Mode, TPoint Pointer, TPoint Press, TPoint Lock,
                      bool KeepAspect);
