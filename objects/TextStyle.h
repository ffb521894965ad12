// The style that the text, text area and arc text objects share: their font, text colour,
// background colour and whether the background is painted, with the defaults of a new
// text, the style's part of their records and the start of their drawing.
#pragma once

#include <functional>
#include <memory>

#include "platform/Graphics.h"
#include "platform/Types.h"

class TStream;

// Where a text kind's record holds the font's point size: right behind the font's other
// items, or among the kind's own items (the text kind puts it last, where older records
// of it end without one).
enum class TPointSizePlace { AfterFont, KindsOwn };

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

    // The style's part of a record, which the kind's text splits: the font's face name
    // (text line), cell width, cell height and attributes (Int32 each), its point size
    // (Int32) when the kind puts it there; then the kind's text, which WriteText writes;
    // then TextColor and BackgroundColor (Int32 each) and ColoredBackground (Byte).
    void WriteStyle(TStream &Stream, TPointSizePlace PointSize, const std::function<void()> &WriteText) const;
    // Reads those items; the font is looked up by face and cell size, an unknown face
    // giving the default font, and takes the attributes and point size read.
    void ReadStyle(TStream &Stream, TPointSizePlace PointSize, const std::function<void()> &ReadText);

    // The start of drawing a boxed text: fills R with the background colour when asked,
    // then selects a copy of the font with a transparent brush and the text colour in the
    // pen.
    void BeginTextDraw(TCanvas &Canvas, const TRect &R) const;
};
