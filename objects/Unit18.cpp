/*
 * Holds the part common to every design object: creation defaults, the shared record fields, the
 * box and its repaint area, and the canvas and pixel conversion used for drawing. Save writes the
 * kind tag first, but ReadRecord starts after the tag, because the reader has already consumed it
 * to pick the kind. The five fields after the tag must keep the same order in both. Small helpers
 * for byte counts, text lines and fonts serve the kinds' records and drawing.
 */
#include "objects/Unit18.h"

#include <algorithm>

#include "objects/DesignAccount.h"
#include "objects/Unit10.h"
#include "platform/Classes.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Printers.h"
#include "platform/SysUtils.h"

void TCtrlObject::Init(TPanel *AOwner)
{
    // Each kind sets its own ObjectType after calling this, and some raise Object_version.
    ObjectType = CtrlBaseType;
    Owner = AOwner;
    Object_version = 1;
    Display_x = 100;
    Display_y = 100;
    Display_Width = 100;
    Display_height = 100;
}

bool TCtrlObject::RunCreate(TPanel *AOwner)
{
    Init(AOwner);
    // On a cancelled dialog nothing is invalidated, and Create returns null.
    if (!EditSettings())
        return false;
    Invalidate();
    return true;
}

bool TCtrlObject::EditSettings()
{
    return true;
}

void TCtrlObject::ReadRecord(TStream &Stream)
{
    Object_version = Stream.ReadInt32();
    Display_x = Stream.ReadInt32();
    Display_y = Stream.ReadInt32();
    // Height comes before width here, as in Save.
    Display_height = Stream.ReadInt32();
    Display_Width = Stream.ReadInt32();
}

void TCtrlObject::Save(TStream &Stream) const
{
    Stream.WriteInt32(ObjectType);
    Stream.WriteInt32(Object_version);
    Stream.WriteInt32(Display_x);
    Stream.WriteInt32(Display_y);
    Stream.WriteInt32(Display_height);
    Stream.WriteInt32(Display_Width);
}

TDesignCost TCtrlObject::Cost() const
{
    TCountingStream record;
    Save(record);
    TDesignCost c;
    c.FileBytes = record.GetSize();
    return c;
}

void TCtrlObject::DrawFocusFrame()
{
    if (!Owner)
        return;
    TRect r = GetRect();
    // Right and Top are widened by one so the frame covers the box's last column and row.
    r.Right += 1;
    r.Top += 1;
    Owner->Canvas().DrawFocusRect(r);
}

TRect TCtrlObject::GetRect() const
{
    return TRect{Display_x, Display_y, Display_x + Display_Width, Display_y + Display_height};
}

bool TCtrlObject::PointInside(int32_t X, int32_t Y) const
{
    // 64-bit sums: a box near the integer limits must not wrap round.
    int64_t right = int64_t(Display_x) + Display_Width;
    int64_t top = int64_t(Display_y) + Display_height;
    // Both edges count as inside: x = 10 with width 5 accepts X from 10 to 15.
    return Display_x <= X && X <= right && Display_y <= Y && Y <= top;
}

void TCtrlObject::Invalidate()
{
    if (Owner)
        Owner->InvalidateRect(DrawnRect());
}

TRect TCtrlObject::DrawnRect()
{
    // The box may have a negative width or height after mouse editing.
    const TRect r = GetRect();
    // past steps one beyond the larger edge but stops at INT32_MAX instead of overflowing.
    // Example: x = 10 with width -5 gives Left 5 and Right 11.
    const auto past = [](int32_t v) { return v == INT32_MAX ? v : v + 1; };
    return TRect{std::min(r.Left, r.Right), std::min(r.Bottom, r.Top), past(std::max(r.Left, r.Right)),
                 past(std::max(r.Bottom, r.Top))};
}

TCanvas &TCtrlObject::GetCanvas() const
{
    if (Printing)
        return Printer().Canvas();
    return Owner->Canvas();
}

void TCtrlObject::Draw()
{
    // PrinterConvert is passed only while Printing is set, so panel drawing never converts.
    DrawOn(GetCanvas(), Printing ? PrinterConvert : nullptr);
}

TCtrlObject::TDrawBox TCtrlObject::GetDrawBox(const TPrinterConvert *Convert) const
{
    if (!Convert)
        return TDrawBox{Display_x, Display_y, Display_Width, Display_height};
    const TPrinterConvert &pc = *Convert;
    return TDrawBox{pc.ConvX(Display_x), pc.ConvY(Display_y), pc.ConvWidth(Display_Width),
                    pc.ConvHeight(Display_height)};
}

TRect TCtrlObject::GetDrawRect(const TPrinterConvert *Convert) const
{
    return Convert ? Convert->ConvRect(GetRect()) : GetRect();
}

int32_t CanvasWidth(const TPrinterConvert *Convert, int32_t v)
{
    return Convert ? Convert->ConvWidth(v) : v;
}
int32_t CanvasHeight(const TPrinterConvert *Convert, int32_t v)
{
    return Convert ? Convert->ConvHeight(v) : v;
}

int32_t ReadByteCount(TStream &Stream)
{
    int32_t n = Stream.ReadInt32();
    // The count is checked against Remaining before the caller allocates a buffer of that size.
    if (n < 0 || n > Stream.Remaining())
        throw EReadError("Stream read error");
    return n;
}

void WriteTextLine(TStream &Stream, const std::string &s)
{
    // CR, LF and byte 26 would end the line early when it is read (a file name may hold
    // them): they are written as blanks, so that the record stays in step.
    std::string line = Utf8Left(s, kMaxLineBytes);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == 13 || c == 10 || c == 26; }, ' ');
    Stream.WriteLn(line);
}

void SelectFontCopy(TCanvas &Canvas, const TFont &Font)
{
    auto copy = Screen().CopyFont(Font);
    copy->AutoDestroy = true;
    Canvas.SetFont(std::move(copy));
}
