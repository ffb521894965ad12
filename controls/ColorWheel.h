// The colour dialog: the component TColorWheel that the settings dialogs carry, its small
// modal dialog with the red, green and blue spins, and TColorSelect, the colour-wheel
// control of that dialog (hue round the circle, saturation outwards, a brightness bar).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

// The messages of the colour-wheel control: it tells its owner cwmColorPicked with the
// picked colour as the first parameter, and shows the colour sent with cwmSetColor.
constexpr uint32_t cwmColorPicked = 0x601;
constexpr uint32_t cwmSetColor = 0x602;

// A colour $00RRGGBB seen as a 32-bit value or as its four bytes; the fourth byte X is
// kept by every change of a single channel.
struct TColorWheelColor {
    uint32_t lColor = 0;

    uint8_t Blu() const { return uint8_t(lColor); }
    uint8_t Grn() const { return uint8_t(lColor >> 8); }
    uint8_t Red() const { return uint8_t(lColor >> 16); }
    uint8_t X() const { return uint8_t(lColor >> 24); }
    void SetBlu(uint8_t v) { SetByte(0, v); }
    void SetGrn(uint8_t v) { SetByte(8, v); }
    void SetRed(uint8_t v) { SetByte(16, v); }

private:
    void SetByte(int shift, uint8_t v) { lColor = (lColor & ~(0xFFu << shift)) | (uint32_t(v) << shift); }
};

// Hue in degrees (0 red, 120 green, 240 blue), saturation and value from 0 to 1.
TColor HsvToRgb(double hue, double saturation, double value);
void RgbToHsv(TColor color, double &hue, double &saturation, double &value);

// Where the parts of the colour-wheel control lie in a control of the given size (its own
// coordinates, origin lower left): the wheel, the brightness bar right of it and a swatch
// of the current colour right of the bar, the three centred as a row.
struct TWheelLayout {
    int32_t cx = 0, cy = 0, Radius = 0;
    TRect Bar;    // Right and Top excluded
    TRect Swatch; // Right and Top excluded

    static TWheelLayout For(int32_t width, int32_t height);
    // Hue and saturation at a point (saturation held to 1 outside the wheel).
    void HueSatAt(int32_t x, int32_t y, double &hue, double &saturation) const;
    TPoint PointOf(double hue, double saturation) const;
    // Brightness at height y of the bar, held to 0..1.
    double ValueAt(int32_t y) const;
    int32_t YOfValue(double value) const;
};

// The colour wheel drawn at full brightness over the background colour, rows from the
// bottom: the picture the control keeps and copies under its markers.
std::vector<TColor> WheelPixels(const TWheelLayout &layout, int32_t width, int32_t height, TColor back);

// The colour-wheel control: a panel that paints the wheel, the bar and the swatch and
// picks with the mouse. The wheel's picture is made once for the panel's size; a change of
// colour redraws only the markers, the bar and the swatch over it.
class TColorSelect : public TPanel {
public:
    explicit TColorSelect(TWinControl *AParent);

    // A message sent to the control: cwmSetColor shows mp1 as the current colour. Every
    // message answers 0.
    uint32_t SendMsg(uint32_t msg, uint32_t mp1, uint32_t mp2);
    // The owner's message receiver; the control sends it cwmColorPicked.
    std::function<void(uint32_t msg, uint32_t mp1, uint32_t mp2)> Notify;

    uint32_t Color32() const { return color_; }

    // Pressing the left button on the wheel or the bar picks there; moving with the button
    // held keeps picking until it is released.
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;

private:
    enum class Drag { None, Wheel, Bar };
    void PaintWheel();
    void Pick(int32_t x, int32_t y);

    TBitmap picture_;
    TWheelLayout layout_;
    uint32_t color_ = 0;
    double hue_ = 0, sat_ = 0, value_ = 0;
    Drag drag_ = Drag::None;
};

// The colour dialog component. Callers put the colour into FColor, call Execute, and take
// FColor back when it answers True.
class TColorWheel : public TComponent {
public:
    TColorWheelColor FColor{0x00CCCCCC};

    TColorWheel();
    std::string DlgTitle() const { return FDlgTitle; }
    // Keeps the first 128 bytes, never a split character.
    void SetDlgTitle(const std::string &s);
    std::string Version() const { return "Version 1.01"; }

    // Shows the dialog on FColor. True exactly when it ended with OK on a colour that
    // differs from FColor as a 32-bit value; FColor then holds that colour.
    bool Execute();

private:
    std::string FDlgTitle = "Edit Color";
};

// What every colour button does: the colour into FColor, Execute, and the new colour back
// into color when Execute answers True. Answers what Execute answered.
bool PickColor(TColorWheel &Wheel, TColor &color);
