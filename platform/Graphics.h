// Fonts, pens, brushes, canvases and bitmaps of the platform layer, over Qt's painting.
// Every coordinate here is in the program's system: origin at the lower left, y upwards.
// Only platform/ turns them into Qt's top-left coordinates.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class TStream;
class TMemoryStream;
class QPainter;
class QImage;
class QPaintDevice;
class QRegion;
class QSize;
class QPoint;

// The RGB value $00RRGGBB of a colour; system colours (bit 31 set) give their fixed value.
TColor ColorToRGB(TColor color);

// A font description: face, cell size, point size and attributes. The cell width is the
// face's maximum character increment, the cell height its maximum baseline extent, both in
// screen pixels of the installed font that the lookup found; MaxDescender comes from the
// same metrics. Text output raises the cell's lower edge by the descender of the font as
// the screen realises it at its point size (MaxDescender when it has no point size), on
// every canvas, the printer's included.
class TFont {
public:
    std::string FaceName;
    int32_t Width = 0;        // cell width (maximum character increment), screen pixels
    int32_t Height = 0;       // cell height (maximum baseline extent), screen pixels
    int32_t PointSize = 0;    // takes effect when the font is next selected into a canvas
    int32_t MaxDescender = 0; // of the installed screen font, screen pixels
    TFontAttributes Attributes = 0;
    bool AutoDestroy = false;
};

// The screen object's fonts.
class TScreen {
public:
    // The screen's default font.
    const TFont &DefaultFont();
    // Among the installed fonts of that face, the one whose cell height is nearest height
    // and whose cell width is nearest width; an empty or unknown face gives the default font.
    const TFont &GetFont(const std::string &faceName, int32_t height, int32_t width);
    // A new font with f's complete metrics and point size; the caller owns it.
    std::unique_ptr<TFont> CopyFont(const TFont &f);
};
TScreen &Screen();

enum TPenMode { pmCopy, pmInvert };
enum TPenStyle { psSolid, psDot, psDash };
enum TBrushMode { bmTransparent, bmOpaque };

struct TPen {
    TColor Color = clBlack;
    TPenMode Mode = pmCopy;
    TPenStyle Style = psSolid;
    int32_t Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushMode Mode = bmOpaque;
};

class TBitmap;

// Widths of the characters of a text as a canvas's font sets them, in 1/64 pixel, for
// measuring many runs of one text without laying out each run anew. Character i runs from
// byte starts[i] to starts[i + 1] of the text that was measured. A run of characters
// [j, k) is RunWidth(j, k) pixels wide; that is exactly what TextWidth gives for the run's
// bytes when Sure(j, k) holds, and a close estimate otherwise (scripts that join their
// letters, combining marks, invalid bytes).
struct TCharWidths {
    std::vector<int64_t> Sum;     // [i]: characters [0, i), with the kerning between them
    std::vector<int64_t> Pair;    // [i]: kerning between characters i - 1 and i
    std::vector<uint32_t> Unsure; // [i]: how many of characters [0, i) are not sure

    int32_t RunWidth(size_t j, size_t k) const
    {
        return k <= j ? 0 : int32_t((Sum[k] - Sum[j] - Pair[j] + 32) >> 6);
    }
    bool Sure(size_t j, size_t k) const { return k <= j || Unsure[k] == Unsure[j]; }
};

// Where a character set on its own goes: the lower-left corner of its cell, and the
// direction of its baseline as SetCharDirection takes it.
struct TCharPlace {
    int32_t X = 0, Y = 0;
    int32_t DirX = 1, DirY = 0;
};

// A drawing surface: a panel's backing image, a bitmap or the printer's page.
class TCanvas {
public:
    TPen Pen;
    TBrush Brush;

    virtual ~TCanvas();

    // Takes the font; a font marked AutoDestroy is freed when the canvas takes another.
    void SetFont(std::unique_ptr<TFont> font);
    // Takes a copy of the font; the caller keeps its own.
    void SetFont(const TFont &font);
    const TFont &Font() const;

    // Fills r (Right and Top excluded) with color.
    void FillRect(const TRect &r, TColor color);
    // Filled box in the pen colour, both corners included.
    void Box(const TRect &r);
    // Outline through both corners, pen colour, width, style and mode.
    void Rectangle(const TRect &r);
    void Ellipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry);     // outline
    void FillEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry); // filled, pen colour
    // Elliptic arc: angles in degrees from twelve o'clock, positive sweep anticlockwise,
    // negative sweep clockwise.
    void Arc(int32_t cx, int32_t cy, int32_t rx, int32_t ry, double startAngle, double sweep);
    // The rings of radii (rx + i, ry + i) for i from 0 to count, in the pen colour and mode
    // copy: one pixel wide at i = 0 and i = count, two pixels wide between; whole ellipses,
    // or arcs of the angles as Arc takes them. The pixels are those of stroking each ring,
    // at a cost that does not grow with count (beyond a count of 512, the ends of an arc are
    // cut straight instead of ring by ring).
    void Rings(int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t count, bool whole, double startAngle,
               double sweep);
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);

    // Clip rectangle (Right and Top included) for everything drawn later; cleared by
    // ClearClipRect.
    void SetClipRect(const TRect &r);
    void ClearClipRect();

    // Unturned width and height of s in the current font.
    int32_t TextWidth(const std::string &s);
    int32_t TextHeight(const std::string &s);
    // Names the font as this canvas realises it, which is all that its text widths depend on:
    // canvases that give the same name measure every text alike.
    std::string TextMeasureKey();
    // The widths of every character of text (starts: the byte offset of each whole
    // character, then the text's end) in the current font.
    void MeasureChars(const std::string &text, const std::vector<size_t> &starts, TCharWidths &out);
    // Text in the pen colour; y is the lower edge of the character cell (the baseline is
    // raised by the font's MaxDescender), along the current character direction.
    void TextOut(int32_t x, int32_t y, const std::string &s);
    // TextOut clipped to r (Right and Top included).
    void TextRect(const TRect &r, int32_t x, int32_t y, const std::string &s);
    // Width of each character of text alone, as TextWidth gives it (starts: the byte
    // offset of each whole character, then the text's end).
    void CharWidths(const std::string &text, const std::vector<size_t> &starts, std::vector<int32_t> &widths);
    // Draws each character of text at its place, as TextOut draws it alone in character
    // mode 2 along the place's direction; each character is shaped once for the font. The
    // character direction and mode stay as they are.
    void TextOutChars(const std::string &text, const std::vector<size_t> &starts,
                      const std::vector<TCharPlace> &places);

    // Character direction: (0, 0) or (1, 0) is plain horizontal text; mode 2 turns the
    // glyphs with the direction, mode 1 keeps them upright.
    void SetCharDirection(int32_t gx, int32_t gy);
    void SetCharMode(int mode);

    // Draws the bitmap scaled into r; nothing for a null or empty bitmap.
    void StretchDraw(const TRect &r, const TBitmap *bitmap);
    // One-pixel inverting frame along the inside of r (Right and Top excluded).
    void DrawFocusRect(const TRect &r);

    int32_t Width() const;
    int32_t Height() const;
    // Dots per inch at which point sizes are realised (96 on screen).
    int32_t Resolution() const;

protected:
    TCanvas();
    // The device drawn on; set by the panel, bitmap or printer that owns the canvas. A
    // printer whose vertical resolution differs from its horizontal one has canvas rows of
    // yScale device rows each.
    void Attach(QPaintDevice *device, int32_t dpi, double yScale = 1);

private:
    struct State;
    std::unique_ptr<State> d_;
    friend class TPanel;
    friend class TPrinter;

    // For the panel and the printer that own the canvas.
    bool BeginPainting();                          // opens the painter on the device; false if refused
    void Flush();                                  // closes it, so the device can be read or finished
    void SetPaintClip(const QRegion *region);      // clip of a running paint; null clears it
    void ResetState();                             // pen, brush, font, clip and direction as new
    void SetOnDrawn(std::function<void()> notify); // called after each drawing
    void TextAt(int32_t x, int32_t y, const std::string &s, const TRect *clipTo);
};

// A picture loaded from a bitmap file. It keeps the file's exact bytes and writes them
// back unchanged. An uncompressed picture is drawn straight from those bytes; only a
// run-length picture keeps its pixels decoded besides them (as colour indexes).
class TBitmap {
public:
    TBitmap();
    ~TBitmap();
    // Raises EFOpenError when the file cannot be read, EInvalidGraphic for bad data.
    void LoadFromFile(const std::string &fileName);
    // Reads from the stream's position to its end.
    void LoadFromStream(TStream &stream);
    // Reads count bytes from the stream's position, straight into the block it keeps.
    void LoadFromStream(TStream &stream, int64_t count);
    // Loads the whole of a memory stream, taking its bytes over instead of copying them;
    // the stream is left empty.
    void TakeFromStream(TMemoryStream &stream);
    // Makes the bitmap a picture drawn in memory: width x height colours $00RRGGBB, rows
    // from the bottom one up. It has no file bytes.
    void SetPixels(int32_t width, int32_t height, const std::vector<TColor> &pixels);
    // The bytes it was loaded from; nothing when empty.
    void SaveToStream(TStream &stream) const;
    // How many bytes SaveToStream writes.
    int64_t StreamSize() const;
    bool Empty() const;
    int32_t Width() const;
    int32_t Height() const;
    // Colour $00RRGGBB at (x, y), y counted from the bottom row.
    TColor Pixel(int32_t x, int32_t y) const;
    // The whole picture as colours, top row first: made for the caller (the printer, a
    // button's glyph), except for a picture drawn in memory, which is shared. A null image
    // when Qt cannot hold a colour copy of the whole picture.
    QImage Colours() const;
    // Memory the bitmap keeps: its file bytes and the pixels it holds decoded (not the part
    // it keeps for drawing, which takes at most a quarter of that).
    int64_t HeldBytes() const;
    // How many pixels it holds decoded besides its file bytes: a run-length picture's or
    // one drawn in memory; none for a picture drawn from its file's bytes.
    int64_t DecodedPixels() const;

private:
    friend class TCanvas;
    // The part (offset, part size) of the picture scaled to full, as colours picked straight
    // from the picture's own pixels (its file's rows, or its decoded pixels), with no colour
    // copy of the whole picture. A part that is small beside what the picture holds is kept
    // until another size or part is asked for, so that repaints draw it as it is.
    QImage DrawnPart(const QSize &full, const QPoint &offset, const QSize &part) const;
    // The same part, picked anew.
    QImage PickPart(const QSize &full, const QPoint &offset, const QSize &part) const;

    // Decodes the bytes of a bitmap file and keeps them; owner holds them.
    void Load(std::shared_ptr<const void> owner, const uint8_t *bytes, size_t size);

    struct State;
    std::unique_ptr<State> d_;
};
