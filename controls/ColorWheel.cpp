/*
 * Converts between HSV and packed RGB, lays out and paints a colour-wheel control, and runs a
 * modal dialog that edits one colour through the wheel and three spins. TWheelLayout is recomputed
 * from the client size whenever the control paints or the mouse is pressed. It maps points to hue
 * and saturation and bar heights to brightness, and back. The control keeps the colour both as a
 * 32-bit value and as hue, saturation and value, so greys and black keep the hue last used. The
 * dialog and Execute share one TColorDlgRec: the wheel's cwmColorPicked drives the spins, and spin
 * edits send cwmSetColor back to the wheel, guarded by Ready.
 */
#include "controls/ColorWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"

// ---- Colour arithmetic ----------------------------------------------------------------

TColor HsvToRgb(double hue, double saturation, double value)
{
    // fmod keeps the sign of its argument, so a negative hue lands in -360..0 and is lifted into
    // 0..360; -30 becomes 330.
    hue = std::fmod(hue, 360.0);
    if (hue < 0)
        hue += 360;
    // Out-of-range saturation and value are held to the ends rather than rejected.
    saturation = std::clamp(saturation, 0.0, 1.0);
    value = std::clamp(value, 0.0, 1.0);
    // c is the chroma, hp the sextant position from 0 to 6 and x the middle component, which rises
    // and falls with hp; for hue 300, s 1, v 1: c = 1, hp = 5, fmod(5, 2) = 1, so x = 1.
    const double c = value * saturation;
    const double hp = hue / 60;
    const double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    // The whole part of hp picks which two of red, green and blue carry c and x; hue 300 gives
    // sextant 5, the default case, so red and blue are both 1 and the result is $FF00FF.
    switch (int(hp) % 6) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    // m lifts all three components by the same amount so the largest reaches value; at saturation
    // 0, c is 0 and every channel is value * 255.
    const double m = value - c;
    // Each channel is rounded and held to 0..255, then packed with red in bits 16..23, green in
    // 8..15 and blue in 0..7; the top byte is always 0.
    auto byte = [&](double v) { return std::clamp(Round((v + m) * 255), 0, 255); };
    return (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

void RgbToHsv(TColor color, double &hue, double &saturation, double &value)
{
    // Reads the same byte layout HsvToRgb writes; the top byte is ignored.
    const double r = ((color >> 16) & 0xFF) / 255.0;
    const double g = ((color >> 8) & 0xFF) / 255.0;
    const double b = (color & 0xFF) / 255.0;
    // value is the largest channel and saturation the spread relative to it; black gives
    // saturation 0 rather than dividing by zero.
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double d = mx - mn;
    value = mx;
    saturation = mx > 0 ? d / mx : 0;
    if (d <= 0)
        return; // grey: no hue of its own, the caller's stays
    // The hue is measured from whichever channel is largest, 120 degrees apart; ties go to red,
    // then green. For $FF00FF red and blue are both 1, so the red branch runs: (0 - 1) / 1 = -1,
    // fmod keeps -1, hue -60.
    if (mx == r)
        hue = 60 * std::fmod((g - b) / d, 6.0);
    else if (mx == g)
        hue = 60 * ((b - r) / d + 2);
    else
        hue = 60 * ((r - g) / d + 4);
    // Only the red branch can give a negative hue; -60 becomes 300, which HsvToRgb turns back into
    // $FF00FF.
    if (hue < 0)
        hue += 360;
}

// ---- Layout -------------------------------------------------------------------------------

namespace {
// Pixel sizes: the margin round the row, the gap between wheel, bar and swatch, the bar's width,
// the swatch's side, and kMarker, the marker size and the slack added round the wheel and the bar
// when hit-testing the mouse.
constexpr int32_t kMargin = 6;
constexpr int32_t kGap = 16;
constexpr int32_t kBarWidth = 16;
constexpr int32_t kSwatch = 40;
constexpr int32_t kMarker = 5;
} // namespace

TWheelLayout TWheelLayout::For(int32_t width, int32_t height)
{
    TWheelLayout l;
    const int32_t side = kGap + kBarWidth + kGap + kSwatch;
    // The radius is the largest that fits both the height and the width left after the bar and
    // swatch, never below 1. For the dialog's 372 by 242 control: side = 88 and min(115, 136)
    // gives radius 115.
    l.Radius = std::max(1, std::min((height - 2 * kMargin) / 2, (width - 2 * kMargin - side) / 2));
    // The row of wheel, bar and swatch is centred across the width: left = (372 - 318) / 2 = 27,
    // so cx = 142, and cy = 121.
    const int32_t left = (width - (2 * l.Radius + side)) / 2;
    l.cx = left + l.Radius;
    l.cy = height / 2;
    const int32_t barLeft = left + 2 * l.Radius + kGap;
    // The bar spans the wheel's full height; the extra pixel includes cy + Radius, so in the
    // example it covers heights 6 to 236 at x 273 to 288.
    l.Bar = TRect{barLeft, l.cy - l.Radius, barLeft + kBarWidth, l.cy + l.Radius + 1};
    const int32_t swatchLeft = l.Bar.Right + kGap;
    // The swatch is centred on cy; in the example it runs from x 305 to 344 and height 101 to 140.
    l.Swatch = TRect{swatchLeft, l.cy - kSwatch / 2, swatchLeft + kSwatch, l.cy + kSwatch / 2};
    return l;
}

void TWheelLayout::HueSatAt(int32_t x, int32_t y, double &hue, double &saturation) const
{
    const double dx = x - cx, dy = y - cy;
    const double dist = std::hypot(dx, dy);
    // Points beyond the rim keep their direction but count as full saturation, so a drag outside
    // the wheel follows its edge.
    saturation = std::min(1.0, dist / Radius);
    if (dist == 0)
        return; // the centre: any hue, the caller's stays
    // atan2 measures from the +x axis turning towards +y, which is up in these coordinates: a
    // point straight above the centre has hue 90.
    hue = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
}

// The inverse of HueSatAt: hue 90 at saturation 1 lands Radius pixels above the centre.
TPoint TWheelLayout::PointOf(double hue, double saturation) const
{
    const double a = hue * std::numbers::pi / 180;
    return TPoint{cx + Round(std::cos(a) * saturation * Radius),
                  cy + Round(std::sin(a) * saturation * Radius)};
}

double TWheelLayout::ValueAt(int32_t y) const
{
    // span is the height of the bar's top pixel over its bottom one. With the example bar from 6
    // to 236, span = 230 and y = 121 gives 115 / 230 = 0.5; a bar one pixel high gives full
    // brightness.
    const int32_t span = Bar.Top - 1 - Bar.Bottom;
    return span > 0 ? std::clamp(double(y - Bar.Bottom) / span, 0.0, 1.0) : 1.0;
}

// The inverse of ValueAt: value 0 is the bar's bottom pixel, 1 its top one.
int32_t TWheelLayout::YOfValue(double value) const
{
    return Bar.Bottom + Round(value * (Bar.Top - 1 - Bar.Bottom));
}

std::vector<TColor> WheelPixels(const TWheelLayout &layout, int32_t width, int32_t height, TColor back)
{
    // Every pixel starts as the background passed through ColorToRGB; a zero or negative size
    // gives an empty picture.
    std::vector<TColor> pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), ColorToRGB(back));
    // Only the wheel's bounding square, clipped to the picture, is visited; squared distances are
    // taken in 64 bits and compared with the squared radius to test for the disc.
    const int64_t r2 = int64_t(layout.Radius) * layout.Radius;
    for (int32_t y = std::max(0, layout.cy - layout.Radius);
         y <= std::min(height - 1, layout.cy + layout.Radius); ++y)
        for (int32_t x = std::max(0, layout.cx - layout.Radius);
             x <= std::min(width - 1, layout.cx + layout.Radius); ++x) {
            const int64_t dx = x - layout.cx, dy = y - layout.cy;
            if (dx * dx + dy * dy > r2)
                continue;
            double hue = 0, sat = 0;
            layout.HueSatAt(x, y, hue, sat);
            // Each pixel of the disc is drawn at full value, so the picture does not depend on the
            // current colour and is made once per size.
            pixels[size_t(y) * size_t(width) + size_t(x)] = HsvToRgb(hue, sat, 1);
        }
    return pixels;
}

// ---- The control --------------------------------------------------------------------------

TColorSelect::TColorSelect(TWinControl *AParent) : TPanel(AParent)
{
    SetBevelOuter(bvNone);
    // Painting goes through PaintWheel, which also refreshes layout_.
    OnPaint = [this](TObject *) { PaintWheel(); };
}

uint32_t TColorSelect::SendMsg(uint32_t msg, uint32_t mp1, uint32_t)
{
    if (msg == cwmSetColor) {
        // color_ keeps all 32 bits of mp1 while hue, saturation and value come from its low 24;
        // for a grey the previous hue stays, and the wheel marker sits on the centre.
        color_ = mp1;
        RgbToHsv(TColor(mp1 & 0xFFFFFF), hue_, sat_, value_);
        Invalidate();
    }
    return 0;
}

void TColorSelect::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TPanel::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    // The layout is recomputed from the current size so the hit-test matches what a paint at this
    // size draws, even before any paint.
    layout_ = TWheelLayout::For(ClientWidth(), ClientHeight());
    const int64_t dx = X - layout_.cx, dy = Y - layout_.cy;
    // The wheel accepts presses up to kMarker beyond its rim so a marker on the edge can be
    // grabbed, and the bar's rectangle is widened by kMarker on each side for the same reason. A
    // press anywhere else starts no drag.
    const int64_t reach = int64_t(layout_.Radius) + kMarker;
    if (dx * dx + dy * dy <= reach * reach)
        drag_ = Drag::Wheel;
    else if (X >= layout_.Bar.Left - kMarker && X < layout_.Bar.Right + kMarker &&
             Y >= layout_.Bar.Bottom - kMarker && Y < layout_.Bar.Top + kMarker)
        drag_ = Drag::Bar;
    else
        return;
    // Capture keeps the moves and the release coming here while the pointer is outside the
    // control; the press itself picks at once.
    SetMouseCapture(true);
    Pick(X, Y);
}

void TColorSelect::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    TPanel::MouseMove(Shift, X, Y);
    if (drag_ != Drag::None)
        Pick(X, Y);
}

void TColorSelect::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TPanel::MouseUp(Button, Shift, X, Y);
    // Other buttons, or a release with no drag, leave any drag running.
    if (Button != mbLeft || drag_ == Drag::None)
        return;
    drag_ = Drag::None;
    SetMouseCapture(false);
}

void TColorSelect::Pick(int32_t x, int32_t y)
{
    // A wheel drag changes hue and saturation and keeps value_; a bar drag changes only value_, so
    // each part edits its own coordinates.
    if (drag_ == Drag::Wheel) {
        layout_.HueSatAt(x, y, hue_, sat_);
        if (value_ == 0)
            value_ = 1; // a colour picked on the wheel is never lost in black
    } else {
        value_ = layout_.ValueAt(y);
    }
    // The colour is rebuilt from the three coordinates, so its top byte is 0; a color_ set with a
    // nonzero top byte compares unequal on the next pick.
    const uint32_t picked = uint32_t(HsvToRgb(hue_, sat_, value_));
    // The repaint comes before the equality test because the markers can move while the RGB value
    // does not, as when the hue changes at saturation 0.
    Invalidate();
    // The owner hears only real changes: a drag across points that round to the same colour sends
    // nothing.
    if (picked == color_)
        return;
    color_ = picked;
    if (Notify)
        Notify(cwmColorPicked, picked, 0);
}

void TColorSelect::PaintWheel()
{
    const int32_t w = ClientWidth(), h = ClientHeight();
    // layout_ is refreshed here so later picks use the geometry just painted.
    layout_ = TWheelLayout::For(w, h);
    // The wheel picture is rebuilt only when the client size changes; a new colour repaints the
    // bar, swatch and markers over the same picture.
    if (picture_.Width() != w || picture_.Height() != h)
        picture_.SetPixels(w, h, WheelPixels(layout_, w, h, Color()));
    TCanvas &c = Canvas();
    // The picture has the client's size, so it is copied one to one.
    c.StretchDraw(TRect{0, 0, w, h}, &picture_);

    // The bar runs from black up to the hue and saturation at full brightness.
    for (int32_t y = layout_.Bar.Bottom; y < layout_.Bar.Top; ++y)
        c.FillRect(TRect{layout_.Bar.Left, y, layout_.Bar.Right, y + 1},
                   HsvToRgb(hue_, sat_, layout_.ValueAt(y)));
    // The swatch shows only color_'s low 24 bits.
    c.FillRect(layout_.Swatch, TColor(color_ & 0xFFFFFF));

    c.Pen.Mode = pmCopy;
    c.Pen.Style = psSolid;
    c.Pen.Width = 2;
    c.Pen.Color = clBlack;
    // The frame lies one pixel outside the swatch on the left and bottom, drawn with the two-pixel
    // black pen set above.
    c.Rectangle(
        TRect{layout_.Swatch.Left - 1, layout_.Swatch.Bottom - 1, layout_.Swatch.Right, layout_.Swatch.Top});
    // The wheel's marker: a black ring round a white one, seen on every colour.
    const TPoint p = layout_.PointOf(hue_, sat_);
    // Drawn first with the two-pixel black pen, then smaller inside it with a one-pixel white pen.
    c.Ellipse(p.X, p.Y, kMarker, kMarker);
    c.Pen.Width = 1;
    c.Pen.Color = clWhite;
    c.Ellipse(p.X, p.Y, kMarker - 2, kMarker - 2);
    // The bar's marker: a black pointer on each side of the bar at the brightness.
    const int32_t my = layout_.YOfValue(value_);
    c.Pen.Width = 2;
    c.Pen.Color = clBlack;
    // Each pointer ends one pixel clear of the bar: the left one from kMarker + 2 pixels out to
    // Bar.Left - 1, the right one from Bar.Right out to kMarker + 1 past it.
    c.MoveTo(layout_.Bar.Left - kMarker - 2, my);
    c.LineTo(layout_.Bar.Left - 1, my);
    c.MoveTo(layout_.Bar.Right, my);
    c.LineTo(layout_.Bar.Right + kMarker + 1, my);
    c.Pen.Width = 1;
}

// ---- The dialog ---------------------------------------------------------------------------

namespace {

// What Execute and the dialog share for one call.
struct TColorDlgRec {
    std::string Title;
    bool Ready = false; // spin changes are honoured
    // InitialColor is what Undo and any close other than OK return to; CurrentColor is what OK
    // returns.
    TColorWheelColor InitialColor;
    TColorWheelColor CurrentColor;
};

// The dialog: the wheel above, three labelled spins at the lower left and the buttons at
// the lower right. Its handlers are the dialog procedure's answers to the messages.
class TColorWheelDlg : public TForm {
public:
    TColorSelect *Wheel;
    TLabel *RedLabel, *GreenLabel, *BlueLabel;
    TEdit *RedEdit, *GreenEdit, *BlueEdit;
    TUpDown *RedSpin, *GreenSpin, *BlueSpin;
    TButton *OKButton, *UndoButton, *CancelButton;

    // Holds a reference to the record, which Execute keeps alive for the whole modal run.
    explicit TColorWheelDlg(TColorDlgRec &rec) : rec_(rec)
    {
        SetBorderStyle(bsDialog);
        SetBorderIcons(biSystemMenu);
        SetPosition(poScreenCenter);
        SetClientWidth(372);
        SetClientHeight(330);

        Wheel = Make<TColorSelect>(this);
        Wheel->Name = "Wheel";
        // The wheel fills the 242 pixels above the spin rows, the size worked through in
        // TWheelLayout::For.
        Wheel->SetBounds(0, 88, 372, 242);
        Wheel->SetTabOrder(0);

        auto spinRow = [&](const char *name, const char *caption, int32_t bottom, TLabel *&label,
                           TEdit *&edit, TUpDown *&spin, int tab) {
            label = Make<TLabel>(this);
            label->Name = std::string(name) + "Label";
            label->SetBounds(8, bottom + 2, 52, 20);
            label->SetCaption(caption);
            edit = Make<TEdit>(this);
            edit->Name = std::string(name) + "Edit";
            edit->SetBounds(62, bottom, 48, 24);
            // Three digits allow up to 999; SpinChanged holds typed values to 0..255.
            edit->SetMaxLength(3);
            edit->SetDigitsOnly(true);
            edit->SetAlignment(taRightJustify);
            edit->SetTabOrder(tab);
            label->SetFocusControl(edit);
            spin = Make<TUpDown>(this);
            spin->Name = std::string(name) + "Spin";
            spin->SetBounds(0, bottom, 18, 24);
            spin->SetMin(0);
            spin->SetMax(255);
            spin->SetAssociate(edit);
            // A field left empty shows the value in use again.
            edit->OnExit = [spin](TObject *) { spin->SetPosition(spin->Position()); };
        };
        // Rows are placed from the bottom, so Red, at 60, is the top row and Blue, at 4, the
        // bottom one; tab order runs red, green, blue.
        spinRow("Red", "~Red:", 60, RedLabel, RedEdit, RedSpin, 1);
        spinRow("Green", "~Green:", 32, GreenLabel, GreenEdit, GreenSpin, 2);
        spinRow("Blue", "~Blue:", 4, BlueLabel, BlueEdit, BlueSpin, 3);

        OKButton = Make<TButton>(this);
        OKButton->Name = "OKButton";
        OKButton->SetBounds(140, 4, 74, 28);
        OKButton->SetCaption("~OK");
        // OK is the default button and ends the dialog with cmOK; Undo has no modal result, so
        // pressing it keeps the dialog open.
        OKButton->SetDefault(true);
        OKButton->SetModalResult(cmOK);
        OKButton->SetTabOrder(4);
        UndoButton = Make<TButton>(this);
        UndoButton->Name = "UndoButton";
        UndoButton->SetBounds(218, 4, 74, 28);
        UndoButton->SetCaption("~Undo");
        UndoButton->SetTabOrder(5);
        CancelButton = Make<TButton>(this);
        CancelButton->Name = "CancelButton";
        CancelButton->SetBounds(296, 4, 74, 28);
        CancelButton->SetCaption("~Cancel");
        CancelButton->SetModalResult(cmCancel);
        CancelButton->SetTabOrder(6);

        // InitDlg runs as the dialog is shown, while Ready is still false from Execute.
        OnShow = Handler(this, &TColorWheelDlg::InitDlg);
        // Of the wheel's messages only cwmColorPicked is taken; others are dropped.
        Wheel->Notify = [this](uint32_t msg, uint32_t mp1, uint32_t mp2) {
            if (msg == cwmColorPicked)
                ColorPicked(mp1, mp2);
        };
        // Each edit's change goes through SpinChanged with the setter of its own channel.
        RedEdit->OnChange = [this](TObject *) { SpinChanged(RedSpin, &TColorWheelColor::SetRed); };
        GreenEdit->OnChange = [this](TObject *) { SpinChanged(GreenSpin, &TColorWheelColor::SetGrn); };
        BlueEdit->OnChange = [this](TObject *) { SpinChanged(BlueSpin, &TColorWheelColor::SetBlu); };
        UndoButton->OnClick = Handler(this, &TColorWheelDlg::Undo);
    }

private:
    // The title, the spins and the wheel on the initial colour; spin changes count after.
    void InitDlg(TObject *)
    {
        SetCaption(rec_.Title);
        SetSpins(rec_.InitialColor);
        Wheel->SendMsg(cwmSetColor, rec_.InitialColor.lColor, 0);
        // Ready is set last, so the change events raised by SetSpins return early and leave
        // CurrentColor as Execute set it.
        rec_.Ready = true;
    }

    // Each spin to its channel of c; a spin whose value changes reports it as the user's
    // change would.
    void SetSpins(TColorWheelColor c)
    {
        const std::pair<TUpDown *, uint8_t> spins[] = {
            {RedSpin, c.Red()}, {GreenSpin, c.Grn()}, {BlueSpin, c.Blu()}};
        for (auto [spin, v] : spins)
            spin->SetPosition(v); // writes the edit, which reports a change
    }

    // A colour picked on the wheel replaces all 32 bits; the spins follow it without
    // feeding back into the wheel.
    void ColorPicked(uint32_t mp1, uint32_t)
    {
        rec_.CurrentColor.lColor = mp1;
        // Ready is cleared while the spins follow, so their change events do not send cwmSetColor
        // back to the wheel mid-drag and re-derive its hue, saturation and brightness from the
        // rounded bytes.
        rec_.Ready = false;
        SetSpins(rec_.CurrentColor);
        rec_.Ready = true;
    }

    // A spin's value replaces its channel of the colour; the other bytes stay.
    void SpinChanged(TUpDown *spin, void (TColorWheelColor::*set)(uint8_t))
    {
        // Events before InitDlg finishes, or while a wheel pick updates the spins, are ignored.
        if (!rec_.Ready)
            return;
        int32_t v = 0;
        try {
            v = StrToInt(spin->Associate()->Text());
        } catch (const EConvertError &) {
            return; // half-typed: nothing to take yet
        }
        // Typed values are held to 0..255; typing 300 sets the channel to 255.
        v = std::clamp(v, 0, 255);
        (rec_.CurrentColor.*set)(uint8_t(v));
        // The arrows step on from the typed value; a value beyond the limits shows as the limit.
        spin->SetPosition(v);
        // SendMsg does not notify, so this update does not come back as cwmColorPicked.
        Wheel->SendMsg(cwmSetColor, rec_.CurrentColor.lColor, 0);
    }

    // Back to the colour the dialog opened with; the dialog stays open.
    void Undo(TObject *)
    {
        // With Ready true, each spin whose value changes updates its channel and the wheel through
        // SpinChanged; the setters below cover spins that were already right. CurrentColor's
        // fourth byte stays as it is.
        SetSpins(rec_.InitialColor);
        rec_.CurrentColor.SetRed(rec_.InitialColor.Red());
        rec_.CurrentColor.SetGrn(rec_.InitialColor.Grn());
        rec_.CurrentColor.SetBlu(rec_.InitialColor.Blu());
        Wheel->SendMsg(cwmSetColor, rec_.CurrentColor.lColor, 0);
    }

    TColorDlgRec &rec_;
};

} // namespace

TColorWheel::TColorWheel() = default;

void TColorWheel::SetDlgTitle(const std::string &s)
{
    FDlgTitle = Utf8Left(s, 128);
}

bool TColorWheel::Execute()
{
    TColorDlgRec rec;
    rec.Title = FDlgTitle;
    rec.InitialColor = FColor;
    rec.CurrentColor = FColor;
    uint32_t result;
    {
        TColorWheelDlg dlg(rec);
        // OK returns CurrentColor and any other close returns InitialColor; the dialog is
        // destroyed at the end of the block, before FColor is touched.
        result = dlg.ShowModal() == cmOK ? rec.CurrentColor.lColor : rec.InitialColor.lColor;
    }
    // False whenever the 32-bit value is unchanged, including OK on the colour the dialog opened
    // with.
    if (result == FColor.lColor)
        return false;
    FColor.lColor = result;
    return true;
}

bool PickColor(TColorWheel &Wheel, TColor &color)
{
    // color goes in as its 32-bit value; when Execute answers false, color is left untouched.
    Wheel.FColor.lColor = uint32_t(color);
    if (!Wheel.Execute())
        return false;
    color = TColor(Wheel.FColor.lColor);
    return true;
}
