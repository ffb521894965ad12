#include "objects/Unit22.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "objects/TextDialogBlock.h"
#include "objects/Unit10.h"
#include "objects/Unit14.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

TArcTextCtrlObject::TArcTextCtrlObject() = default;
TArcTextCtrlObject::~TArcTextCtrlObject() = default;

void TArcTextCtrlObject::Init(TPanel *AOwner)
{
    TCtrlObject::Init(AOwner);
    ObjectType = CtrlArcTextType;
    InitStyle();
    StartAngle = 270;
    EndAngle = 90;
}

bool TArcTextCtrlObject::EditSettings()
{
    auto dlg = std::make_unique<TForm11>();
    Form11 = dlg.get();
    const TStyleControls style{dlg->Textcolor, dlg->Backcolor, *dlg->CheckBox1, *dlg->FontDialog1};
    dlg->Edit1->SetText(Utf8Left(Text, kMaxLineBytes));
    StyleToDialog(*this, style);
    dlg->CheckBox2->SetChecked(ColorFullCircle);
    dlg->textStart = StartAngle;
    dlg->TextEnd = EndAngle;
    const bool ok = dlg->ShowModal() == cmOK;
    if (ok) {
        Text = dlg->Edit1->Text();
        StyleFromDialog(*this, style);
        ColorFullCircle = dlg->CheckBox2->Checked();
        StartAngle = dlg->textStart;
        EndAngle = dlg->TextEnd;
    }
    Form11 = nullptr;
    return ok;
}

void TArcTextCtrlObject::Save(TStream &Stream) const
{
    TCtrlObject::Save(Stream);
    WriteStyle(Stream, TPointSizePlace::AfterFont, [&] { WriteTextLine(Stream, Text); });
    Stream.WriteBool(ColorFullCircle);
    // A full stop whatever the locale, so that designs read the same everywhere.
    WriteTextLine(Stream, FloatToStrDot(StartAngle));
    WriteTextLine(Stream, FloatToStrDot(EndAngle));
}

void TArcTextCtrlObject::ReadRecord(TStream &Stream)
{
    TCtrlObject::ReadRecord(Stream);
    ReadStyle(Stream, TPointSizePlace::AfterFont, [&] { Text = Stream.ReadLn(); });
    ColorFullCircle = Stream.ReadBool();
    // Designs written with a comma as the separator read as well.
    StartAngle = StrToFloatAnySeparator(Stream.ReadLn());
    EndAngle = StrToFloatAnySeparator(Stream.ReadLn());
}

std::string TArcTextCtrlObject::GetMenuCaption() const
{
    return "Arc Text : " + Utf8FirstChars(Text, 25);
}

TRect TArcTextCtrlObject::DrawnRect()
{
    const TRect box = TCtrlObject::DrawnRect();
    const std::string S = Utf8Left(Text, kMaxLineBytes);
    if (S.empty() || !Owner)
        return box;
    TCanvas &canvas = Owner->Canvas();
    SelectFontCopy(canvas, *Font);
    const int64_t lh = canvas.TextHeight(S);
    const int64_t cw = canvas.TextWidth("X");
    int64_t widest = 0;
    for (size_t i = 0; i < S.size();) {
        const size_t e = Utf8NextChar(S, i);
        widest = std::max<int64_t>(widest, canvas.TextWidth(S.substr(i, e - i)));
        i = e;
    }
    // The band's rings reach lh beyond the radii r - cw and r - lh, with a pen two pixels
    // wide. A character is set about the radii r - cw / 2 and r - lh / 2, moved by at most
    // half its width and half its height, and covers its width and its cell height from
    // there, plus what the glyphs overhang (half a cell); each rounding adds a pixel.
    const int64_t r = std::min(Display_Width, Display_height) / 2;
    const int64_t band = std::max(std::abs(r - cw), std::abs(r - lh)) + lh + 1;
    const int64_t place = std::max(std::abs(r - cw + cw / 2), std::abs(r - lh + lh / 2));
    const int64_t chars = place + widest / 2 + lh / 2 + widest + lh + lh / 2 + 4;
    const int64_t reach = std::max(band, chars) + 1;
    const int64_t cx = int64_t(Display_x) + Display_Width / 2;
    const int64_t cy = int64_t(Display_y) + Display_height / 2;
    const auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return TRect{std::min(box.Left, clamp(cx - reach)), std::min(box.Bottom, clamp(cy - reach)),
                 std::max(box.Right, clamp(cx + reach + 1)), std::max(box.Top, clamp(cy + reach + 1))};
}

// Sine of degrees, exact where the value is a simple fraction, so that rounding halves
// (a character offset times sin 30, say) does not depend on the last bit of pi.
double SinDeg(double a)
{
    double r = std::fmod(a, 360.0);
    if (r < 0)
        r += 360;
    if (r == 0 || r == 180)
        return 0;
    if (r == 90)
        return 1;
    if (r == 270)
        return -1;
    if (r == 30 || r == 150)
        return 0.5;
    if (r == 210 || r == 330)
        return -0.5;
    return std::sin(r * std::numbers::pi / 180);
}
double CosDeg(double a)
{
    return SinDeg(a + 90);
}

void DrawArcCharacters(TCanvas &Canvas, const std::string &S, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                       double a0, double a1, int32_t lh, int32_t DirLength)
{
    // Whole UTF-8 characters, each set at the middle of its share of the arc.
    std::vector<size_t> starts;
    for (size_t i = 0; i < S.size(); i = Utf8NextChar(S, i))
        starts.push_back(i);
    if (starts.empty())
        return;
    const size_t n = starts.size();
    starts.push_back(S.size());
    std::vector<int32_t> widths;
    Canvas.CharWidths(S, starts, widths);
    const int32_t h = lh > 0 ? lh : Canvas.TextHeight(S); // every character's cell is as high
    const double d = (a1 - a0) / static_cast<double>(n);
    std::vector<TCharPlace> places(n);
    for (size_t j = 0; j < n; ++j) {
        int32_t a = (-widths[j]) / 2;
        int32_t bb = (-h) / 4;
        double ang = a0 + d / 2 + static_cast<double>(j) * d;
        double t = ang + 90;
        int32_t dx = Round(a * SinDeg(t) - bb * CosDeg(t));
        int32_t dy = Round(a * CosDeg(t) + bb * SinDeg(t));
        int32_t gx = Round(SinDeg(t) * (DirLength > 0 ? DirLength : rx));
        int32_t gy = Round(CosDeg(t) * (DirLength > 0 ? DirLength : ry));
        int32_t px = Round(SinDeg(ang) * rx);
        int32_t py = Round(CosDeg(ang) * ry);
        places[j] =
            TCharPlace{WrapAdd(WrapAdd(cx, px), dx), WrapSub(WrapAdd(WrapAdd(cy, py), dy), h / 4), gx, gy};
    }
    Canvas.TextOutChars(S, starts, places);
    Canvas.SetCharDirection(1, 0);
    Canvas.SetCharMode(1);
}

void TArcTextCtrlObject::DrawOn(TCanvas &canvas, const TPrinterConvert *Convert)
{
    SelectFontCopy(canvas, *Font);
    canvas.Brush.Mode = bmTransparent;
    canvas.Pen.Mode = pmCopy;

    TDrawBox b = GetDrawBox(Convert);
    int32_t r = std::min(Display_Width, Display_height) / 2;
    int32_t rx = CanvasWidth(Convert, r);
    int32_t ry = CanvasHeight(Convert, r);

    const std::string S = Utf8Left(Text, kMaxLineBytes);
    int32_t lh = canvas.TextHeight(S);
    if (Convert)
        b.y = WrapAdd(b.y, lh / 4);
    int32_t cw = canvas.TextWidth("X");
    int32_t cx = WrapAdd(b.x, b.w / 2);
    int32_t cy = WrapAdd(b.y, b.h / 2);
    if (S.empty())
        return;

    double a0 = StartAngle;
    double a1 = EndAngle;
    if (a1 < a0)
        a1 += 360;

    rx = WrapSub(rx, cw);
    ry = WrapSub(ry, lh);
    canvas.Pen.Width = 2;
    if (ColoredBackground) {
        canvas.Pen.Color = BackgroundColor;
        canvas.Rings(cx, cy, rx, ry, lh, ColorFullCircle, a0, a0 - a1);
    }
    canvas.Pen.Width = 1;
    rx = WrapAdd(rx, cw / 2);
    ry = WrapAdd(ry, lh / 2);

    canvas.Pen.Color = TextColor;
    canvas.Brush.Mode = bmTransparent;
    DrawArcCharacters(canvas, S, cx, cy, rx, ry, a0, a1, lh, 0);
}
