#include "objects/TextStyle.h"

#include "objects/Unit10.h"
#include "platform/Classes.h"

void TTextStyle::InitStyle()
{
    Font = CreateDefaultFont();
    TextColor = DefaultTextColor;
    BackgroundColor = DefaultBackgroundColor;
    ColoredBackground = DefaultColoredBackground;
}

void TTextStyle::WriteColors(TStream &Stream) const
{
    Stream.WriteInt32(TextColor);
    Stream.WriteInt32(BackgroundColor);
    Stream.WriteBool(ColoredBackground);
}

void TTextStyle::ReadColors(TStream &Stream)
{
    TextColor = Stream.ReadInt32();
    BackgroundColor = Stream.ReadInt32();
    ColoredBackground = Stream.ReadBool();
}
