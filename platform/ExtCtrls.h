// The panel, the bevel and the image.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Controls.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

enum TPanelBevel { bvNone = 0, bvLowered = 1, bvRaised = 2 };

// The panel: a control that holds other controls and doubles as a drawing surface. It keeps
// a backing image; invalidating it runs OnPaint into that image, and drawing on its canvas
// outside OnPaint goes into the image and shows at once. Coordinates are the program's:
// origin lower left, y upwards. Its caption is drawn centred before OnPaint runs; the bevel
// is drawn over the image at the panel's border.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl *AParent = nullptr);
    ~TPanel() override;

    // Draws into the backing image; during OnPaint drawing is clipped to the invalid area.
    TCanvas &Canvas();
    // Runs when an invalid area is painted, after that area was filled with Color.
    TNotifyEvent OnPaint;

    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel b);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel b);
    // How many pixels at each edge of the client area the bevels are drawn over.
    int32_t BevelEdge() const;
    void SetColor(TColor c) override;

    // Marks the whole client area, or the rectangle r (Right and Top excluded), for
    // repainting. The paint runs when the window system asks for it, or at Update.
    void Invalidate();
    void InvalidateRect(const TRect &r);
    // Runs a pending paint now.
    void Update();

    int32_t ClientWidth() const override;
    int32_t ClientHeight() const override;
    // Sets the panel's size (its Width and Height) keeping Left and Bottom.
    void SetClientSize(int32_t width, int32_t height);

    // Colour $00RRGGBB of the backing image at (x, y); -1 outside the client area.
    TColor Pixel(int32_t x, int32_t y) const;

protected:
    void CaptionChanged(const std::string &qtText) override;

private:
    struct State;
    std::unique_ptr<State> d_;
    TPanelBevel bevelOuter_ = bvRaised;
    TPanelBevel bevelInner_ = bvNone;
};

enum TBevelShape { bsBox = 0, bsFrame = 1, bsTopLine = 2, bsBottomLine = 3, bsLeftLine = 4, bsRightLine = 5 };
enum TBevelStyle { bsLowered = 0, bsRaised = 1 };

// A sunken or raised line or frame.
class TBevel : public TControl {
public:
    explicit TBevel(TWinControl *AParent);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle s);

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// A picture, drawn at its own size (centred when Center is set, else at the top left) or
// stretched to the control.
class TImage : public TControl {
public:
    explicit TImage(TWinControl *AParent);
    void SetPicture(const TBitmap &bitmap);
    void SetCenter(bool v);
    void SetStretch(bool v);

private:
    bool center_ = false;
    bool stretch_ = false;
};
