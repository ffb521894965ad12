// Small helpers for tests that look at the pixels of a panel.
#pragma once

#include <algorithm>
#include <climits>

#include "platform/ExtCtrls.h"

// Bounding box of the pixels inside area whose colour is not white (program coordinates,
// all four edges included); Left > Right when there are none.
inline TRect InkBox(const TPanel &panel, const TRect &area)
{
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int32_t y = area.Bottom; y <= area.Top; ++y)
        for (int32_t x = area.Left; x <= area.Right; ++x) {
            const TColor c = panel.Pixel(x, y);
            if (c < 0 || ((c >> 16) & 0xFF) > 160)
                continue; // white, light anti-aliasing or outside
            box.Left = std::min(box.Left, x);
            box.Right = std::max(box.Right, x);
            box.Bottom = std::min(box.Bottom, y);
            box.Top = std::max(box.Top, y);
        }
    return box;
}

// A white panel of the given size with nothing pending.
inline void ClearWhite(TPanel &panel, int32_t w, int32_t h)
{
    panel.SetClientSize(w, h);
    panel.SetColor(clWhite);
    panel.OnPaint = nullptr;
    panel.Invalidate();
    panel.Update();
}
