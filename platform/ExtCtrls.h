// The panel: a control used as a drawing surface. It keeps a backing image; invalidating
// it runs OnPaint into that image, and drawing on its canvas outside OnPaint goes into the
// image and shows at once. Coordinates are the program's: origin lower left, y upwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Graphics.h"
#include "platform/Types.h"

class QWidget;

class TPanel {
public:
    explicit TPanel(QWidget *parent = nullptr);
    ~TPanel();
    TPanel(const TPanel &) = delete;
    TPanel &operator=(const TPanel &) = delete;

    // Draws into the backing image; during OnPaint drawing is clipped to the invalid area.
    TCanvas &Canvas();
    // Runs when an invalid area is painted, after that area was filled with Color.
    std::function<void(TPanel &)> OnPaint;
    // The panel's own colour, shown where OnPaint draws nothing.
    TColor Color = clDlgWindow;

    // Marks the whole client area, or the rectangle r (Right and Top excluded), for
    // repainting. The paint runs when the window system asks for it, or at Update.
    void Invalidate();
    void InvalidateRect(const TRect &r);
    // Runs a pending paint now.
    void Update();

    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    void SetClientSize(int32_t width, int32_t height);

    // Colour $00RRGGBB of the backing image at (x, y); -1 outside the client area.
    TColor Pixel(int32_t x, int32_t y) const;

    // The widget that shows the panel, for placing it on a form.
    QWidget *Widget() const;

private:
    struct State;
    std::unique_ptr<State> d_;
};
