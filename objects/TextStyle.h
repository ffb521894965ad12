// The style that the text, text area and arc text objects share: their font, text colour,
// background colour and whether the background is painted, with the defaults of a new
// text and the colour items of their records.
#pragma once

#include <memory>

#include "platform/Graphics.h"

class TStream;

// Each text kind derives from it beside TCtrlObject, so that the fields keep their names
// on the object (Text->TextColor, Area->Font).
struct TTextStyle {
    TColor TextColor = 0;
    TColor BackgroundColor = 0;
    bool ColoredBackground = false; // paint the background box (the arc text's band)
    std::unique_ptr<TFont> Font;    // owned

    // A new text's style: the default font, text colour, background colour and
    // coloured-background choice.
    void InitStyle();
    // The record items TextColor and BackgroundColor (Int32 each), then ColoredBackground
    // (Byte), which every text kind writes in this order.
    void WriteColors(TStream &Stream) const;
    void ReadColors(TStream &Stream);
};
