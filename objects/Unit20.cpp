#include "objects/Unit20.h"

#include "objects/Unit10.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

bool (*TTextCtrlObject::SettingsDialog)(TTextCtrlObject &) = [](TTextCtrlObject &) { return false; };

TTextCtrlObject::TTextCtrlObject() = default;
TTextCtrlObject::~TTextCtrlObject() = default;

void TTextCtrlObject::Init(TPanel *AOwner)
{
    TCtrlObject::Init(AOwner);
    ObjectType = CtrlTextType;
    Object_version = 2;
    Font = CreateDefaultFont();
    TextColor = DefaultTextColor;
    BackgroundColor = DefaultBackgroundColor;
    ColoredBackground = DefaultColoredBackground;
}

bool TTextCtrlObject::EditSettings() { return SettingsDialog(*this); }

void TTextCtrlObject::Save(TStream &Stream) const
{
    TCtrlObject::Save(Stream);
    WriteFontHeader(Stream, *Font);
    WriteTextLine(Stream, Text);
    Stream.WriteInt32(TextColor);
    Stream.WriteInt32(BackgroundColor);
    Stream.WriteBool(ColoredBackground);
    Stream.WriteInt16(HAlign);
    Stream.WriteInt16(VAlign);
    // Object_version is always 2 here: the set-up and Load both make it so.
    Stream.WriteInt16(TextDirection);
    Stream.WriteInt32(Font->PointSize);
}

void TTextCtrlObject::ReadRecord(TStream &Stream)
{
    TCtrlObject::ReadRecord(Stream);
    Font = ReadFontHeader(Stream);
    Text = Stream.ReadLn();
    TextColor = Stream.ReadInt32();
    BackgroundColor = Stream.ReadInt32();
    ColoredBackground = Stream.ReadBool();
    HAlign = Stream.ReadInt16();
    VAlign = Stream.ReadInt16();
    if (Object_version >= 2) {
        TextDirection = Stream.ReadInt16();
        Font->PointSize = Stream.ReadInt32();
    }
    Object_version = 2;
}

void TTextCtrlObject::Draw()
{
    TCanvas &canvas = GetCanvas();
    TRect R = GetDrawRect();
    BeginTextDraw(canvas, R, *Font, TextColor, ColoredBackground, BackgroundColor);

    TDrawBox b = GetDrawBox();
    int32_t th = canvas.TextHeight(Text);
    int32_t dx = 0;
    switch (HAlign) {
    case 1: {
        int32_t d = TextDirection == 1   ? th / 2
                    : TextDirection == 2 ? (-th) / 2
                                         : canvas.TextWidth(Text);
        dx = b.w / 2 - d / 2;
        break;
    }
    case 2:
        dx = b.w - canvas.TextWidth(Text);
        break;
    }
    int32_t dy = 0;
    switch (VAlign) {
    case 1: {
        int32_t e = TextDirection == 1   ? -canvas.TextWidth(Text)
                    : TextDirection == 2 ? canvas.TextWidth(Text)
                                         : th;
        dy = b.h / 2 - e / 2;
        break;
    }
    case 2:
        dy = b.h - th;
        break;
    }
    if (Printing)
        b.y += th / 4;

    switch (TextDirection) {
    case 1:
        canvas.SetCharDirection(0, -1);
        break;
    case 2:
        canvas.SetCharDirection(0, 1);
        break;
    default:
        canvas.SetCharDirection(0, 0);
    }
    canvas.SetCharMode(2);
    canvas.TextRect(R, b.x + dx, b.y + dy, Text);
    canvas.SetCharDirection(1, 0);
    canvas.SetCharMode(1);
}

std::string TTextCtrlObject::GetMenuCaption() const { return "Text : " + Utf8FirstChars(Text, 25); }
