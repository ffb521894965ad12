/*
 * Holds the font, colours and background choice that the text objects share. InitStyle fills them
 * from the default globals. WriteStyle and ReadStyle move them through a record in one fixed order
 * around the kind's own text. BeginTextDraw prepares a canvas from them.
 */
#include "objects/TextStyle.h"

#include "objects/Unit10.h"
#include "objects/Unit18.h"
#include "platform/Classes.h"

void TTextStyle::InitStyle()
{
    Font = CreateDefaultFont();
    TextColor = DefaultTextColor;
    BackgroundColor = DefaultBackgroundColor;
    ColoredBackground = DefaultColoredBackground;
}

void TTextStyle::WriteStyle(TStream &Stream, TPointSizePlace PointSize,
                            const std::function<void()> &WriteText) const
{
    // This order must match ReadStyle item for item, or every later field of the record is
    // misread. The point size comes here only for AfterFont kinds.
    WriteTextLine(Stream, Font->FaceName);
    Stream.WriteInt32(Font->Width);
    Stream.WriteInt32(Font->Height);
    Stream.WriteInt32(Font->Attributes);
    if (PointSize == TPointSizePlace::AfterFont)
        Stream.WriteInt32(Font->PointSize);
    WriteText();
    Stream.WriteInt32(TextColor);
    Stream.WriteInt32(BackgroundColor);
    Stream.WriteBool(ColoredBackground);
}

void TTextStyle::ReadStyle(TStream &Stream, TPointSizePlace PointSize, const std::function<void()> &ReadText)
{
    const std::string face = Stream.ReadLn();
    const int32_t w = Stream.ReadInt32();
    const int32_t h = Stream.ReadInt32();
    // The lookup takes height before width, the reverse of the order in which they are stored.
    auto font = Screen().CopyFont(Screen().GetFont(face, h, w));
    font->AutoDestroy = true;
    // Only the five attribute bits exist; the set is one byte.
    font->Attributes = static_cast<TFontAttributes>(Stream.ReadInt32());
    Font = std::move(font);
    if (PointSize == TPointSizePlace::AfterFont)
        Font->PointSize = Stream.ReadInt32();
    ReadText();
    TextColor = Stream.ReadInt32();
    BackgroundColor = Stream.ReadInt32();
    ColoredBackground = Stream.ReadBool();
}

void TTextStyle::BeginTextDraw(TCanvas &Canvas, const TRect &R) const
{
    // The box is drawn before the text settings are made because it leaves the pen in the
    // background colour, which the lines below replace with the text colour.
    if (ColoredBackground) {
        Canvas.Brush.Color = BackgroundColor;
        Canvas.Pen.Color = BackgroundColor;
        Canvas.Pen.Mode = pmCopy;
        Canvas.Box(R);
    }
    SelectFontCopy(Canvas, *Font);
    Canvas.Brush.Mode = bmTransparent;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Color = TextColor;
}
