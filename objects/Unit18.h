// Base of the design objects: the kind tag, record version, box on the design panel and
// the panel the object draws on; the common part of every object record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/Limits.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

class TPanel;
class TPrinterConvert;
class TStream;
struct TDesignCost;

// The object kind, held and stored as a 32-bit integer.
enum TCtrlObjectType : int32_t {
    CtrlBaseType = 0,
    CtrlTextType = 1,
    CtrlBMPType = 2,
    ChangeCtrlOwner = 3, // marker between the views' object lists in a design file
    CtrlTextAreaType = 4,
    CtrlArcTextType = 5,
};

class TCtrlObject {
public:
    TCtrlObjectType ObjectType = CtrlBaseType;
    int32_t Object_version = 0;
    int32_t Display_x = 0;     // left edge, design-panel pixels
    int32_t Display_y = 0;     // bottom edge (origin lower left, y upwards)
    int32_t Display_Width = 0; // may be zero or negative after mouse editing
    int32_t Display_height = 0;
    TPanel *Owner = nullptr; // the design panel; not owned

    TCtrlObject() = default;
    TCtrlObject(const TCtrlObject &) = delete;
    TCtrlObject &operator=(const TCtrlObject &) = delete;
    virtual ~TCtrlObject() = default;

    // Set-up of a new object; every kind calls the inherited one first.
    virtual void Init(TPanel *AOwner);
    // Paints the object on GetCanvas, converted for the printer while Printing is set.
    void Draw();
    // Paints the object on Canvas. Convert turns panel pixels into the canvas's pixels (a
    // printer's); null draws in panel pixels, as on the panel.
    virtual void DrawOn(TCanvas &Canvas, const TPrinterConvert *Convert) = 0;

    // Interactive creation: the kind's set-up, then its settings dialog. Null when the
    // dialog was cancelled; otherwise the object's area of the panel is invalidated.
    template <class T>
    static std::unique_ptr<T> Create(TPanel *AOwner)
    {
        auto obj = std::make_unique<T>();
        if (!static_cast<TCtrlObject *>(obj.get())->RunCreate(AOwner))
            return nullptr;
        return obj;
    }

    // True when the user confirmed the settings; the base has no dialog.
    virtual bool EditSettings();
    // Toggles the inverting selection frame on the owner panel's canvas.
    virtual void DrawFocusFrame();
    // The entry of the Objects menu, at most kMaxLineBytes.
    virtual std::string GetMenuCaption() const = 0;
    // Writes the whole record: kind tag, common part, kind part.
    virtual void Save(TStream &Stream) const;
    // What the object costs a design: its record's bytes, those Save writes, counted without
    // being kept. A kind that holds more (a picture's pixels decoded, a text area's text)
    // adds it to this.
    virtual TDesignCost Cost() const;
    // Reads the object's own record back from a stream standing behind its kind tag, so
    // that it is again exactly what it was when that record was saved.
    void ReadBack(TStream &Stream) { ReadRecord(Stream); }

    TRect GetRect() const;
    bool PointInside(int32_t X, int32_t Y) const;
    // Asks the owner panel to repaint DrawnRect.
    void Invalidate();
    // The panel area that Draw may paint on screen: the box, its Right and Top included
    // (the exclusive Right and Top of the result lie one beyond). Kinds that paint past
    // their box widen it.
    virtual TRect DrawnRect();
    // The printer's canvas while Printing, else the owner panel's.
    TCanvas &GetCanvas() const;

protected:
    // Builds an object of kind T from its record; the stream stands behind the kind tag.
    template <class T>
    static std::unique_ptr<T> LoadAs(TPanel *AOwner, TStream &Stream)
    {
        auto obj = std::make_unique<T>();
        TCtrlObject *base = obj.get();
        base->Init(AOwner);
        base->ReadRecord(Stream);
        return obj;
    }
    // Reads the common part; every kind reads its own part after calling this.
    virtual void ReadRecord(TStream &Stream);

    // The box in the canvas's pixels: panel pixels, or converted by Convert when given.
    struct TDrawBox {
        int32_t x, y, w, h;
    };
    TDrawBox GetDrawBox(const TPrinterConvert *Convert) const;
    // GetRect, converted by Convert when given.
    TRect GetDrawRect(const TPrinterConvert *Convert) const;

private:
    bool RunCreate(TPanel *AOwner);
};

// Sums, differences and products of design coordinates, which a damaged file can set
// anywhere: they wrap round in 32 bits, as the design's integer arithmetic always has.
constexpr int32_t WrapAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Lengths in the canvas's pixels: unchanged without a converter, converted with one.
int32_t CanvasWidth(const TPrinterConvert *Convert, int32_t v);
int32_t CanvasHeight(const TPrinterConvert *Convert, int32_t v);

// Reads the Int32 count of bytes that follow in a record; a count that is negative or more
// than the stream holds raises the stream error before anything is allocated for it.
int32_t ReadByteCount(TStream &Stream);

// Strings in records are text lines of at most kMaxLineBytes; longer ones are cut first, and
// CR, LF and byte 26 inside them are written as blanks.
void WriteTextLine(TStream &Stream, const std::string &s);

// Selects a copy of the font into the canvas (the canvas frees it later).
void SelectFontCopy(TCanvas &Canvas, const TFont &Font);
