#include "objects/Unit21.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "objects/Unit10.h"
#include "objects/Unit12.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

TTextAreaCtrlObject::TTextAreaCtrlObject() = default;
TTextAreaCtrlObject::~TTextAreaCtrlObject() = default;

std::string TextBeforeZero(const std::string &Text)
{
    return Text.substr(0, Text.find('\0'));
}

void TTextAreaCtrlObject::Init(TPanel *AOwner)
{
    TCtrlObject::Init(AOwner);
    ObjectType = CtrlTextAreaType;
    Font = CreateDefaultFont();
    TextColor = DefaultTextColor;
    BackgroundColor = DefaultBackgroundColor;
    ColoredBackground = DefaultColoredBackground;
}

bool TTextAreaCtrlObject::EditSettings()
{
    auto dlg = std::make_unique<Tform9>();
    Form9 = dlg.get();
    dlg->tekst = TextBeforeZero(Text);
    dlg->textcolor = TextColor;
    dlg->backgroundcolor = BackgroundColor;
    dlg->CheckBox1->SetChecked(ColoredBackground);
    dlg->CheckBox2->SetChecked(FirstLineIndent);
    if (Font)
        dlg->FontDialog1->Font = *Font;
    dlg->vmode = VAlign;
    dlg->hmode = HAlign;
    dlg->Margin = Indent;
    const bool ok = dlg->ShowModal() == cmOK;
    if (ok) {
        // Exactly what the memo holds, also when no paint has taken it since the last change.
        dlg->tekst = TextBeforeZero(dlg->Memo1->Text());
        Text = dlg->tekst.empty() ? " " : dlg->tekst;
        TextColor = dlg->textcolor;
        BackgroundColor = dlg->backgroundcolor;
        ColoredBackground = dlg->CheckBox1->Checked();
        FirstLineIndent = dlg->CheckBox2->Checked();
        Font = Screen().CopyFont(dlg->FontDialog1->Font);
        Font->AutoDestroy = true;
        VAlign = dlg->vmode;
        HAlign = dlg->hmode;
        Indent = dlg->Margin;
    }
    Form9 = nullptr;
    return ok;
}

void TTextAreaCtrlObject::Save(TStream &Stream) const
{
    TCtrlObject::Save(Stream);
    WriteFontHeader(Stream, *Font);
    Stream.WriteInt32(Font->PointSize);
    std::string t = TextBeforeZero(Text);
    t.push_back('\0');
    Stream.WriteInt32(static_cast<int32_t>(t.size()));
    Stream.WriteBuffer(t.data(), static_cast<int64_t>(t.size()));
    Stream.WriteInt32(TextColor);
    Stream.WriteInt32(BackgroundColor);
    Stream.WriteBool(ColoredBackground);
    Stream.WriteInt16(VAlign);
    Stream.WriteInt16(HAlign);
    Stream.WriteInt16(Indent);
    Stream.WriteBool(FirstLineIndent);
}

void TTextAreaCtrlObject::ReadRecord(TStream &Stream)
{
    TCtrlObject::ReadRecord(Stream);
    Font = ReadFontHeader(Stream);
    Font->PointSize = Stream.ReadInt32();
    int32_t n = ReadByteCount(Stream);
    Text.assign(static_cast<size_t>(n), '\0');
    Stream.ReadBuffer(Text.data(), n);
    TextColor = Stream.ReadInt32();
    BackgroundColor = Stream.ReadInt32();
    ColoredBackground = Stream.ReadBool();
    VAlign = Stream.ReadInt16();
    HAlign = Stream.ReadInt16();
    Indent = Stream.ReadInt16();
    FirstLineIndent = Stream.ReadBool();
}

std::string TTextAreaCtrlObject::GetMenuCaption() const
{
    return "Text area : " + Utf8FirstChars(TextBeforeZero(Text), 25);
}

namespace {

// One wrapped line: the bytes [s, e) of the text, and whether it begins a paragraph.
struct WrappedLine {
    size_t s, e;
    bool para;
};

// The wrap walks the text by whole UTF-8 characters. A line is always a run [s, e) of the
// text, so it is kept as two offsets. Widths are of the first 255 bytes of a line. They
// come from the widths of the text's characters, measured once per wrap; a line through
// characters whose widths do not simply add up (joining scripts, marks, controls, some
// ligatures) is measured as a whole instead, the first character at which it gets too
// wide and the widest prefix that fits found by galloping and halving from the estimate.
// Either way the lines come out as the character-by-character rule gives them.
class Wrapper {
public:
    Wrapper(TCanvas &canvas, const std::string &text, int32_t w) : canvas_(canvas), text_(text), w_(w)
    {
        for (size_t i = 0; i < text_.size(); ++i)
            if (i == 0 || !Utf8IsContinuation(text_[i]))
                starts_.push_back(i);
        starts_.push_back(text_.size());
        canvas_.MeasureChars(text_, starts_, widths_);
    }

    std::vector<WrappedLine> Run(int32_t first, int32_t other)
    {
        const size_t n = starts_.size() - 1; // characters
        size_t s = 0;                        // line start, byte offset
        size_t i = 0;                        // next character to append
        bool newPara = true;
        auto findCr = [&](size_t from) {
            while (from < n && text_[starts_[from]] != '\r')
                ++from;
            return from;
        };
        size_t cr = findCr(0); // the paragraph's CR, or n
        while (i < n) {
            int64_t ind = newPara ? first : other;
            size_t m = FirstTooWide(s, i, cr, ind);
            if (m < cr) {
                // Appending character m made the line too wide: break it.
                size_t e = starts_[m + 1];
                size_t k = BreakLength(s, e, ind);
                lines_.push_back({s, s + k, newPara});
                newPara = false;
                s += k;
                i = m + 1;
                continue;
            }
            i = cr;
            if (i == n)
                break;
            // CR ends the paragraph; the character after it (the LF) is skipped.
            lines_.push_back({s, starts_[i], newPara});
            i += 1;
            if (i < n)
                i += 1;
            s = starts_[i];
            newPara = true;
            cr = findCr(i);
        }
        if (s < text_.size())
            lines_.push_back({s, text_.size(), newPara});
        return std::move(lines_);
    }

    // Pixel width of the bytes [s, e) (whole characters), as TextWidth measures them.
    int32_t Width(size_t s, size_t e)
    {
        const size_t a = CharIndex(s), b = CharIndex(e);
        if (widths_.Sure(a, b))
            return widths_.RunWidth(a, b);
        return canvas_.TextWidth(text_.substr(s, e - s));
    }

private:
    // Width of the first 255 bytes of the line [s, e), measured as a whole.
    int64_t MeasuredWidth(size_t s, size_t e)
    {
        return canvas_.TextWidth(Utf8Left(text_.substr(s, std::min<size_t>(e - s, 259)), 255));
    }
    bool TooWide(size_t s, size_t e, int64_t ind) { return MeasuredWidth(s, e) + ind > w_; }

    // The characters of a line starting at character a that its first 255 bytes hold: [a, cut).
    size_t Cut(size_t a) const
    {
        auto it = std::upper_bound(starts_.begin() + std::ptrdiff_t(a), starts_.end(), starts_[a] + 255);
        return size_t(it - starts_.begin()) - 1;
    }

    // Width of characters [a, k) of a line starting at character a, from the characters'
    // widths.
    int64_t RunWidth(size_t a, size_t k, size_t cut) const { return widths_.RunWidth(a, std::min(k, cut)); }

    // The first character m in [i, cr) whose appending makes the line starting at byte s
    // too wide; cr when none does.
    size_t FirstTooWide(size_t s, size_t i, size_t cr, int64_t ind)
    {
        const size_t a = CharIndex(s), cut = Cut(a);
        for (size_t m = i; m < cr; ++m) {
            const size_t k = std::min(m + 1, cut);
            if (!widths_.Sure(a, k))
                return MeasuredFirstTooWide(s, m, cr, ind, Estimate(a, m, cr, ind, cut));
            if (widths_.RunWidth(a, k) + ind > w_)
                return m;
            if (m + 1 >= cut)
                return cr; // further characters lie past the 255 bytes that are measured
        }
        return cr;
    }

    // Where the characters' widths put the first too-wide character from m on.
    size_t Estimate(size_t a, size_t m, size_t cr, int64_t ind, size_t cut) const
    {
        for (; m < cr && m < cut; ++m)
            if (RunWidth(a, m + 1, cut) + ind > w_)
                return m;
        return std::min(m, cr - 1);
    }

    // FirstTooWide by measuring lines as a whole. The search starts at guess and gallops
    // away from it before halving the bracket.
    size_t MeasuredFirstTooWide(size_t s, size_t i, size_t cr, int64_t ind, size_t guess)
    {
        if (i >= cr)
            return cr;
        auto tooWide = [&](size_t m) { return TooWide(s, starts_[m + 1], ind); };
        const size_t g = std::clamp(guess, i, cr - 1);
        size_t lo, hi; // the answer lies in [lo, hi]; hi is too wide, or cr
        if (tooWide(g)) {
            hi = g;
            lo = i;
            for (size_t step = 1; g - i >= step; step *= 2) {
                if (!tooWide(g - step)) {
                    lo = g - step + 1;
                    break;
                }
                hi = g - step;
            }
        } else {
            lo = g + 1;
            hi = cr;
            for (size_t step = 1; g + step < cr; step *= 2) {
                if (tooWide(g + step)) {
                    hi = g + step;
                    break;
                }
                lo = g + step + 1;
            }
        }
        while (lo < hi) {
            size_t mid = lo + (hi - lo) / 2;
            if (tooWide(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return hi;
    }

    // Bytes to cut off the too-wide line [s, e): up to and including its last blank, or
    // the widest prefix of whole characters that fits (possibly none).
    size_t BreakLength(size_t s, size_t e, int64_t ind)
    {
        const size_t blank = std::string_view(text_).substr(s, e - s).rfind(' ');
        if (blank != std::string_view::npos)
            return blank + 1;
        // Characters of the line are [a, b); find the largest count that fits, counting down.
        const size_t a = CharIndex(s), b = CharIndex(e), cut = Cut(a);
        if (widths_.Sure(a, std::min(b, cut))) {
            for (size_t k = b - 1; k > a; --k)
                if (RunWidth(a, k, cut) + ind <= w_)
                    return starts_[k] - s;
            return 0;
        }
        if (TooWide(s, starts_[a + 1], ind))
            return 0;              // not even one character fits (a narrow box)
        size_t lo = a + 1, hi = b; // prefix ending at starts_[lo] fits; starts_[hi] does not
        while (hi - lo > 1) {
            size_t mid = lo + (hi - lo) / 2;
            if (TooWide(s, starts_[mid], ind))
                hi = mid;
            else
                lo = mid;
        }
        return starts_[lo] - s;
    }

    size_t CharIndex(size_t offset) const
    {
        return static_cast<size_t>(std::lower_bound(starts_.begin(), starts_.end(), offset) -
                                   starts_.begin());
    }

    TCanvas &canvas_;
    const std::string &text_;
    int64_t w_;
    std::vector<size_t> starts_; // byte offset of each character, then the text's end
    TCharWidths widths_;
    std::vector<WrappedLine> lines_;
};

// What a wrapped line holds: its first 255 bytes with the paragraph marker, so 254 of its
// own when it begins a paragraph.
size_t LineBytes(const std::string &text, const WrappedLine &l)
{
    const size_t room = l.para ? 254 : 255;
    if (l.e - l.s <= room)
        return l.e - l.s;
    size_t n = room;
    while (n > 0 && Utf8IsContinuation(text[l.s + n]))
        --n;
    return n;
}

} // namespace

void WrapText(TCanvas &Canvas, const std::string &Text, int32_t w, int32_t first, int32_t other,
              TStringList &L)
{
    std::string text = TextBeforeZero(Text);
    for (const WrappedLine &l : Wrapper(Canvas, text, w).Run(first, other))
        L.Add((l.para ? std::string(1, ParagraphMark) : std::string()) +
              text.substr(l.s, LineBytes(text, l)));
}

void TTextAreaCtrlObject::DrawOn(TCanvas &canvas, const TPrinterConvert *Convert)
{
    TRect R = GetDrawRect(Convert);
    BeginTextDraw(canvas, R, *Font, TextColor, ColoredBackground, BackgroundColor);

    TDrawBox b = GetDrawBox(Convert);
    int32_t ind = CanvasWidth(Convert, Indent);
    std::string text = TextBeforeZero(Text);
    int32_t lh = canvas.TextHeight(Utf8Left(text, 255));
    if (Convert)
        b.y = WrapAdd(b.y, lh / 4);

    int32_t first = 0, other = 0;
    if (HAlign == 0) {
        if (FirstLineIndent)
            first = ind;
        else
            other = ind;
    }
    DrawWrappedText(canvas, text, b.x, b.y, b.w, b.h, lh, first, other, HAlign, VAlign, &R);
}

void DrawWrappedText(TCanvas &Canvas, const std::string &Text, int32_t x0, int32_t y0, int32_t w, int32_t h,
                     int32_t lh, int32_t first, int32_t other, int16_t HAlign, int16_t VAlign,
                     const TRect *Clip)
{
    const std::string text = TextBeforeZero(Text);
    Wrapper wrapper(Canvas, text, w);
    const std::vector<WrappedLine> L = wrapper.Run(first, other);

    const int32_t n = static_cast<int32_t>(L.size());
    int32_t yOff;
    switch (VAlign) {
    case 1:
        yOff = WrapSub(WrapAdd(h / 2, WrapMul(n - 1, lh) / 2), lh / 2);
        break;
    case 2:
        yOff = WrapSub(h, lh);
        break;
    default:
        yOff = WrapMul(n - 1, lh);
    }
    // Lines whose cells lie more than a line above the clip (or the canvas, unclipped) show
    // nothing: they are passed over without being drawn.
    const int64_t top = Clip ? std::max(Clip->Top, Clip->Bottom) : int64_t(Canvas.Height());
    for (int32_t j = 0; j < n; ++j) {
        const WrappedLine &l = L[size_t(j)];
        if (int64_t(y0) + yOff - lh <= top) {
            const size_t bytes = LineBytes(text, l);
            int32_t x = l.para ? first : other;
            if (HAlign == 1)
                x = WrapSub(w / 2, wrapper.Width(l.s, l.s + bytes) / 2);
            else if (HAlign == 2)
                x = WrapSub(w, wrapper.Width(l.s, l.s + bytes));
            if (Clip)
                Canvas.TextRect(*Clip, WrapAdd(x0, x), WrapAdd(y0, yOff), text.substr(l.s, bytes));
            else
                Canvas.TextOut(WrapAdd(x0, x), WrapAdd(y0, yOff), text.substr(l.s, bytes));
        }
        int32_t drawnAt = yOff;
        yOff = WrapSub(yOff, lh);
        if (drawnAt < 0)
            break;
    }
}
