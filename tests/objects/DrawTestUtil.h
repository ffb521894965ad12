// Panels for drawing tests: a white surface, ink bounds and image comparison.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>

#include "objects/Unit10.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "tests/DialogDriver.h"

// A panel of the given client size, filled white.
inline std::unique_ptr<TPanel> WhitePanel(int32_t w, int32_t h)
{
    auto p = std::make_unique<TPanel>();
    p->SetClientSize(w, h);
    p->Canvas().FillRect(TRect{0, 0, w, h}, clWhite);
    return p;
}

// Bounds (all inclusive) of the pixels for which `is` holds; Left > Right when there are none.
inline TRect InkBounds(const TPanel &p, const std::function<bool(TColor)> &is)
{
    TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < p.ClientHeight(); ++y)
        for (int32_t x = 0; x < p.ClientWidth(); ++x)
            if (is(p.Pixel(x, y))) {
                r.Left = std::min(r.Left, x);
                r.Right = std::max(r.Right, x);
                r.Bottom = std::min(r.Bottom, y);
                r.Top = std::max(r.Top, y);
            }
    return r;
}

inline bool NotWhite(TColor c)
{
    return c != clWhite;
}

// Bounds (inclusive, y upwards) of the red ink in the panel as the screen shows it, its border
// drawn over its picture; Left > Right when there is none.
inline TRect ShownRedInk(const TPanel &p)
{
    const QImage shown = p.Widget()->grab().toImage();
    TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y);
            if (qRed(c) - qGreen(c) > 60) {
                const int32_t up = shown.height() - 1 - y;
                r.Left = std::min(r.Left, x);
                r.Right = std::max(r.Right, x);
                r.Bottom = std::min(r.Bottom, up);
                r.Top = std::max(r.Top, up);
            }
        }
    return r;
}

// Clicks Center, then Bottom in a settings dialog's vertical alignment group: the preview's
// red text shows as tall at the bottom as centred, none of it under the panel's border.
inline void ExpectDescendersWholeAtTheBottom(const TPanel &preview, TRadioGroup *vertical)
{
    ClickItem(vertical, 1);
    const TRect centred = ShownRedInk(preview);
    ClickItem(vertical, 0);
    const TRect bottom = ShownRedInk(preview);
    ASSERT_LE(centred.Bottom, centred.Top);
    EXPECT_EQ(bottom.Top - bottom.Bottom, centred.Top - centred.Bottom);
    EXPECT_GT(bottom.Bottom, 0);
}

// The first pixel where the panels differ, as text; empty when they are the same.
inline std::string FirstDifference(const TPanel &a, const TPanel &b)
{
    for (int32_t y = 0; y < a.ClientHeight(); ++y)
        for (int32_t x = 0; x < a.ClientWidth(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return "at " + std::to_string(x) + "," + std::to_string(y);
    return {};
}

// Selects a copy of the font, as the objects do.
inline void UseFont(TCanvas &c, const TFont &f)
{
    auto copy = Screen().CopyFont(f);
    copy->AutoDestroy = true;
    c.SetFont(std::move(copy));
    c.Pen.Color = clBlack;
    c.Brush.Mode = bmTransparent;
}

// A font of an installed face at the given point size.
inline std::unique_ptr<TFont> FontOf(const std::string &face, int32_t pointSize)
{
    auto f = Screen().CopyFont(Screen().GetFont(face, 0, 0));
    f->PointSize = pointSize;
    f->AutoDestroy = true;
    return f;
}
