#include "controls/DockTool.h"

#include <algorithm>
#include <cstdlib>

namespace DockLayout {

bool CalcSize(const std::vector<TItem> &items, bool autoWrap, int32_t margin, bool singleLine,
              bool horizontal, int32_t &width, int32_t &height)
{
    if (items.empty())
        return false;
    if (!autoWrap)
        return true;
    if (singleLine) {
        width = 0;
        height = 0;
        for (const TItem &c : items) {
            if (horizontal) {
                height = std::max(height, c.Height);
                width += c.Width;
            } else {
                width = std::max(width, c.Width);
                height += c.Height;
            }
        }
    }
    // Every row counts as high as the tallest item of all.
    int32_t rowHeight = 0;
    for (const TItem &c : items)
        rowHeight = std::max(rowHeight, c.Height);
    int32_t right = 0, h = 0, x = 0, y = 0;
    for (const TItem &c : items) {
        if (c.Width + x > width) {
            x = 0;
            y += rowHeight;
        }
        right = std::max(right, c.Width + x);
        h = std::max(h, c.Height + y);
        x += c.Width;
    }
    width = right + 2 * margin;
    height = h + 2 * margin;
    return true;
}

TArrangement Wrap(const std::vector<TItem> &items, int32_t width, int32_t margin)
{
    TArrangement a;
    int32_t x = margin, y = margin, rowHeight = 0;
    for (const TItem &c : items) {
        if (x + c.Width > width - margin) {
            x = margin;
            y += rowHeight;
            rowHeight = 0;
        }
        a.Places.push_back({x, y});
        x += c.Width;
        a.MaxX = std::max(a.MaxX, x);
        rowHeight = std::max(rowHeight, c.Height);
    }
    a.Bottom = y + rowHeight;
    return a;
}

TTrackLimits TrackLimits(const std::vector<TItem> &items, int32_t dw, int32_t dh)
{
    TTrackLimits t;
    int32_t widest = 0, tallest = 0, sumW = 0, sumH = 0;
    for (const TItem &c : items) {
        widest = std::max(widest, c.Width);
        tallest = std::max(tallest, c.Height);
        sumW += c.Width;
        sumH += c.Height;
    }
    t.MinWidth = widest + dw;
    t.MaxWidth = sumW + dw;
    t.MinHeight = tallest + dh;
    t.MaxHeight = sumH + dh;
    return t;
}

int32_t FrameThickness(const std::vector<TItem> &toolbars, bool horizontal, int32_t thickness)
{
    for (const TItem &c : toolbars)
        thickness = std::max(thickness, horizontal ? c.Height : c.Width);
    return thickness;
}

TToolbarAlign NearestEdge(int32_t x, int32_t y, int32_t right, int32_t top)
{
    int32_t best = x;
    TToolbarAlign edge = tbLeft;
    if (right - x < best) {
        best = right - x;
        edge = tbRight;
    }
    if (y < best) {
        best = y;
        edge = tbBottom;
    }
    if (top - y < best)
        edge = tbTop;
    return edge;
}

std::vector<int32_t> ResolveOverlaps(const std::vector<TSpan> &spans)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < spans.size(); ++i) {
        auto at = std::find_if(order.begin(), order.end(), [&](size_t j) {
            return spans[j].Position > spans[i].Position;
        });
        order.insert(at, i);
    }
    std::vector<int32_t> positions(spans.size());
    int32_t end = 0;
    for (size_t i : order) {
        const int32_t pos = std::max(spans[i].Position, end);
        positions[i] = pos;
        end = pos + spans[i].Extent;
    }
    return positions;
}

bool IsClick(TPoint initDrag, TPoint curDrag)
{
    return std::abs(initDrag.X - curDrag.X) < 5 && std::abs(initDrag.Y - curDrag.Y) < 5;
}

int32_t Slide(int32_t position, int32_t delta, int32_t extent, int32_t frameExtent)
{
    int32_t p = position + delta;
    if (p + extent > frameExtent)
        p = frameExtent - extent;
    if (p < 0)
        p = 0;
    return p;
}

TRect OutlineRect(const TOutline &o)
{
    TPoint p = o.P;
    const int32_t th = o.PH + (o.Docking ? 0 : o.TitleHeight);
    const bool keepGrab = (!o.Docked || o.SameAlign) && o.Docked == o.Docking &&
                          o.InitDrag.X <= o.PW && o.InitDrag.Y <= th;
    if (!keepGrab) {
        p.X = p.X - o.PW / 2 + o.InitDrag.X;
        p.Y = p.Y - o.PH / 2 + o.InitDrag.Y;
    }
    TRect r{p.X - o.InitDrag.X, p.Y - o.InitDrag.Y, p.X + o.PW - o.InitDrag.X,
            p.Y + o.PH - o.InitDrag.Y};
    if (!o.Docking) {
        r.Left -= o.BorderX;
        r.Right += o.BorderX;
        r.Bottom -= o.BorderY;
        r.Top += o.BorderY + o.TitleHeight;
    }
    return r;
}

} // namespace DockLayout
