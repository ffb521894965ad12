// TEMPORARY stand-in for the graphics implementation so that the design objects link
// before it lands on main; deleted on merge.
#include <deque>

#include "objects/Unit10.h"
#include "platform/Classes.h"
#include "platform/ExtCtrls.h"
#include "platform/Printers.h"

// A deque keeps references to its elements valid when more are pushed at the back, so every
// reference GetFont returns stays usable for the life of the program.
static std::deque<TFont> fonts;

// One function-local font is built on the first call, and the same reference is returned on every
// call after that.
const TFont &TScreen::DefaultFont()
{
    static TFont f{"Default", 8, 16, 10, 4, 0, false};
    return f;
}
// An empty face name or the name "Nonexistent" gives the default font. Any other name appends a
// new entry on each call, even when the same font was asked for before, so the deque grows by one
// per call.
const TFont &TScreen::GetFont(const std::string &faceName, int32_t height, int32_t width)
{
    if (faceName.empty() || faceName == "Nonexistent")
        return DefaultFont();
    fonts.push_back(TFont{faceName, width, height, 12, 3, 0, false});
    return fonts.back();
}
// The caller owns the copy, which is independent of the font it was made from.
std::unique_ptr<TFont> TScreen::CopyFont(const TFont &f) { return std::make_unique<TFont>(f); }
// The screen object is created on first use and is shared by every caller.
TScreen &Screen()
{
    static TScreen s;
    return s;
}

struct TCanvas::State {
    std::unique_ptr<TFont> font;
};
TCanvas::TCanvas() : d_(std::make_unique<State>()) {}
TCanvas::~TCanvas() = default;
void TCanvas::SetFont(std::unique_ptr<TFont> font) { d_->font = std::move(font); }
// SetFont must have supplied a font before this is called, because the stored pointer is
// dereferenced unchecked.
const TFont &TCanvas::Font() const { return *d_->font; }
void TCanvas::FillRect(const TRect &, TColor) {}
void TCanvas::Box(const TRect &) {}
void TCanvas::Rectangle(const TRect &) {}
void TCanvas::Ellipse(int32_t, int32_t, int32_t, int32_t) {}
void TCanvas::FillEllipse(int32_t, int32_t, int32_t, int32_t) {}
void TCanvas::Arc(int32_t, int32_t, int32_t, int32_t, double, double) {}
void TCanvas::MoveTo(int32_t, int32_t) {}
void TCanvas::LineTo(int32_t, int32_t) {}
void TCanvas::SetClipRect(const TRect &) {}
void TCanvas::ClearClipRect() {}
// Eight pixels per byte of the string, so "abc" measures 24. A multi-byte UTF-8 character counts
// once for each of its bytes.
int32_t TCanvas::TextWidth(const std::string &s) { return 8 * static_cast<int32_t>(s.size()); }
int32_t TCanvas::TextHeight(const std::string &) { return 16; }
void TCanvas::TextOut(int32_t, int32_t, const std::string &) {}
void TCanvas::TextRect(const TRect &, int32_t, int32_t, const std::string &) {}
void TCanvas::SetCharDirection(int32_t, int32_t) {}
void TCanvas::SetCharMode(int) {}
void TCanvas::StretchDraw(const TRect &, const TBitmap *) {}
void TCanvas::DrawFocusRect(const TRect &) {}

struct TBitmap::State {
    std::vector<uint8_t> bytes;
};
TBitmap::TBitmap() : d_(std::make_unique<State>()) {}
TBitmap::~TBitmap() = default;
// The whole file is read through a memory stream and its bytes replace any bitmap data held
// before.
void TBitmap::LoadFromFile(const std::string &fileName)
{
    TMemoryStream m;
    m.LoadFromFile(fileName);
    d_->bytes = m.Bytes();
}
void TBitmap::LoadFromStream(TStream &stream)
{
    // Everything from the stream's current position to its end is taken as the bitmap's bytes.
    d_->bytes.resize(static_cast<size_t>(stream.Remaining()));
    stream.ReadBuffer(d_->bytes.data(), static_cast<int64_t>(d_->bytes.size()));
}
void TBitmap::SaveToStream(TStream &stream) const
{
    // The stored bytes are written back unchanged, so a load followed by a save reproduces the
    // input.
    stream.WriteBuffer(d_->bytes.data(), static_cast<int64_t>(d_->bytes.size()));
}
bool TBitmap::Empty() const { return d_->bytes.empty(); }

// A single static canvas is shared by all panels, whichever panel asks for it.
TCanvas &TPanel::Canvas()
{
    static struct C : TCanvas {} c;
    return c;
}
void TPanel::Invalidate() {}
void TPanel::InvalidateRect(const TRect &) {}
// The printer has its own static canvas, separate from the one the panels share.
TCanvas &TPrinter::Canvas()
{
    static struct C : TCanvas {} c;
    return c;
}
TPrinter &Printer()
{
    static TPrinter p;
    return p;
}

// The copy comes from the screen font for the default name and size, then gets its point size,
// attributes and AutoDestroy set. The caller owns the result.
std::unique_ptr<TFont> CreateDefaultFont()
{
    auto f = Screen().CopyFont(Screen().GetFont(DefaultFontName, DefaultFontHeight, DefaultFontWidth));
    f->PointSize = DefaultFontPointSize;
    f->Attributes = DefaultFontAttributes;
    f->AutoDestroy = true;
    return f;
}
struct TPrinter::State {};
TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;
