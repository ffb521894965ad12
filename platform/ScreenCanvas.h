// The screen canvas: outlines drawn over every window, as a toolbar drag shows where the
// toolbar would go. The window system here gives no drawing on the whole screen, so the
// outlines show in a transparent window that stays above all others and takes no input;
// it is shaped to the outline pixels and shows them inverted, and hiding it leaves the
// windows below as they were.
#pragma once

#include <vector>

#include "platform/Graphics.h"
#include "platform/Types.h"

class TScreenCanvas {
public:
    // Kept for callers that set it for a drag and restore it afterwards. Every outline is
    // drawn one pixel wide, inverting what lies below.
    TPen Pen;

    // The outline of r in screen coordinates (origin at the lower left of the screen, y
    // upwards), both corners included. Drawing the same outline again erases it.
    void Rectangle(const TRect &r);
    // The outlines on the screen now, in the order they were drawn.
    const std::vector<TRect> &Outlines() const { return outlines_; }

private:
    std::vector<TRect> outlines_;
    void Show();
};

TScreenCanvas &ScreenCanvas();
