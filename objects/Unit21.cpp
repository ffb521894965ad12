#include "objects/Unit21.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "objects/DesignBudget.h"
#include "objects/TextDialogBlock.h"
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
    InitStyle();
}

bool TTextAreaCtrlObject::EditSettings()
{
    auto dlg = std::make_unique<Tform9>();
    Form9 = dlg.get();
    const TStyleControls style{dlg->textcolor, dlg->backgroundcolor, *dlg->CheckBox1, *dlg->FontDialog1};
    dlg->tekst = TextBeforeZero(Text);
    StyleToDialog(*this, style);
    dlg->CheckBox2->SetChecked(FirstLineIndent);
    dlg->vmode = VAlign;
    dlg->hmode = HAlign;
    dlg->Margin = Indent;
    const bool ok = dlg->ShowModal() == cmOK;
    if (ok) {
        // Exactly what the memo holds, also when no paint has taken it since the last change.
        dlg->tekst = TextBeforeZero(dlg->Memo1->Text());
        Text = dlg->tekst.empty() ? " " : dlg->tekst;
        StyleFromDialog(*this, style);
        FirstLineIndent = dlg->CheckBox2->Checked();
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
    WriteColors(Stream);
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
    if (n > kMaxTextAreaBytes)
        throw EReadError("Text area text too long");
    TDesignBudget::SpendText(n);
    Text.assign(static_cast<size_t>(n), '\0');
    Stream.ReadBuffer(Text.data(), n);
    ReadColors(Stream);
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

// Text up to its first zero byte, without copying it.
std::string_view BeforeZero(const std::string &Text)
{
    return std::string_view(Text).substr(0, Text.find('\0'));
}

// One wrapped line: the bytes [s, e) of the text, and whether it begins a paragraph.
struct WrappedLine {
    size_t s, e;
    bool para;
};

// The wrap walks the text by whole UTF-8 characters and hands each line on as soon as it is
// found, as two offsets into the text. Only the first 255 bytes of a line are measured, so
// the widths of the characters are taken for a window of the text from the line being
// wrapped on (with the characters on either side that a width depends on), and taken anew
// when the lines move past it: what a wrap holds does not grow with the text. Widths are of
// the first 255 bytes of a line. A line through characters whose widths do not simply add
// up (joining scripts, marks, controls, some ligatures) is measured as a whole instead, the
// first character at which it gets too wide and the widest prefix that fits found by
// galloping and halving from the estimate. Either way the lines come out as the
// character-by-character rule gives them.
class Wrapper {
public:
    Wrapper(TCanvas &canvas, std::string_view text, int32_t w) : canvas_(canvas), text_(text), w_(w) {}

    // Calls line(WrappedLine) for each line in order, while it returns true.
    template <class F>
    void Run(int32_t first, int32_t other, F &&line)
    {
        const size_t n = text_.size();
        blankS_ = SIZE_MAX; // what is known of blanks holds for one wrap from the start
        size_t s = 0;       // line start, byte offset
        size_t i = 0;       // next character to append, byte offset
        bool newPara = true;
        size_t cr = FindCr(0); // the paragraph's CR, or the text's end
        while (i < n) {
            int64_t ind = newPara ? first : other;
            Cover(s);
            const size_t a = CharIndex(s), cut = Cut(a);
            size_t e = kBeyond; // end of the character whose appending makes the line too wide
            if (i < cr && i > starts_[cut]) {
                // The line already holds more than the 255 bytes that are measured, so
                // every character appended leaves its width as it is.
                if (PrefixTooWide(s, a, cut, ind))
                    e = NextChar(i);
            } else if (i < cr) {
                const size_t crAt = cr < coveredEnd_ ? CharIndex(cr) : kBeyond;
                const size_t m = FirstTooWide(a, CharIndex(i), crAt, ind);
                if (m != kBeyond && m < crAt)
                    e = starts_[m + 1];
            }
            if (e != kBeyond) {
                // Appending the character before e made the line too wide: break it.
                const size_t k = BreakLength(s, e, ind);
                if (!line(WrappedLine{s, s + k, newPara}))
                    return;
                newPara = false;
                s += k;
                i = e;
                continue;
            }
            i = cr;
            if (i == n)
                break;
            // CR ends the paragraph; the character after it (the LF) is skipped.
            if (!line(WrappedLine{s, cr, newPara}))
                return;
            i = NextChar(i);
            if (i < n)
                i = NextChar(i);
            s = i;
            newPara = true;
            cr = FindCr(i);
        }
        if (s < n)
            line(WrappedLine{s, n, newPara});
    }

    // Pixel width of the bytes [s, e) (whole characters, at most 255 bytes) of the line
    // last handed on, as TextWidth measures them.
    int32_t Width(size_t s, size_t e)
    {
        Cover(s);
        const size_t a = CharIndex(s), b = CharIndex(e);
        if (widths_.Sure(a, b))
            return widths_.RunWidth(a, b);
        return canvas_.TextWidth(std::string(text_.substr(s, e - s)));
    }

private:
    static constexpr size_t kBeyond = SIZE_MAX;       // no such character in the window
    static constexpr size_t kWindow = 4096;           // bytes measured at a time
    static constexpr size_t kLineReach = 255 + 2 * 4; // what one line's wrap looks at

    size_t NextChar(size_t i) const
    {
        ++i;
        while (i < text_.size() && Utf8IsContinuation(text_[i]))
            ++i;
        return i;
    }

    size_t FindCr(size_t from) const
    {
        const size_t cr = text_.find('\r', from);
        return cr == std::string_view::npos ? text_.size() : cr;
    }

    // Makes sure the characters from byte s on are measured as far as a line from s looks.
    void Cover(size_t s)
    {
        if (!starts_.empty() && s >= coveredBegin_ &&
            (coveredEnd_ == text_.size() || s + kLineReach <= coveredEnd_))
            return;
        // Two characters before s and one behind the window take part in the widths of the
        // window's own characters.
        size_t from = s;
        for (int back = 0; back < 2 && from > 0; ++back) {
            --from;
            while (from > 0 && Utf8IsContinuation(text_[from]))
                --from;
        }
        size_t to = std::min(text_.size(), s + kWindow);
        while (to < text_.size() && Utf8IsContinuation(text_[to]))
            ++to;
        const size_t measuredEnd = to < text_.size() ? NextChar(to) : to;
        starts_.clear();
        for (size_t p = from; p < measuredEnd; p = NextChar(p))
            starts_.push_back(p);
        starts_.push_back(measuredEnd);
        std::vector<size_t> rel(starts_.size());
        for (size_t j = 0; j < starts_.size(); ++j)
            rel[j] = starts_[j] - from;
        canvas_.MeasureChars(std::string(text_.substr(from, measuredEnd - from)), rel, widths_);
        coveredBegin_ = s;
        coveredEnd_ = to;
    }

    // Width of the first 255 bytes of the line [s, e), measured as a whole.
    int64_t MeasuredWidth(size_t s, size_t e)
    {
        size_t n = std::min<size_t>(e - s, 255);
        if (n < e - s)
            while (n > 0 && Utf8IsContinuation(text_[s + n]))
                --n;
        return canvas_.TextWidth(std::string(text_.substr(s, n)));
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

    // The first character m in [i, cr) whose appending makes the line starting at character a
    // too wide; kBeyond when none does. Past the line's first 255 bytes the width no longer
    // changes, so the search ends there.
    size_t FirstTooWide(size_t a, size_t i, size_t cr, int64_t ind)
    {
        const size_t cut = Cut(a);
        for (size_t m = i; m < cr; ++m) {
            const size_t k = std::min(m + 1, cut);
            if (!widths_.Sure(a, k))
                return MeasuredFirstTooWide(a, m, std::min(cr, std::max(cut, m + 1)), ind,
                                            Estimate(a, m, cr, ind, cut));
            if (widths_.RunWidth(a, k) + ind > w_)
                return m;
            if (m + 1 >= cut)
                return kBeyond; // further characters lie past the 255 bytes that are measured
        }
        return kBeyond;
    }

    // Where the characters' widths put the first too-wide character from m on.
    size_t Estimate(size_t a, size_t m, size_t cr, int64_t ind, size_t cut) const
    {
        for (; m < cr && m < cut; ++m)
            if (RunWidth(a, m + 1, cut) + ind > w_)
                return m;
        return cr == kBeyond ? m : std::min(m, cr - 1);
    }

    // FirstTooWide among the characters [i, end) by measuring lines as a whole; kBeyond
    // when none is too wide. The search starts at guess and gallops away from it before
    // halving the bracket.
    size_t MeasuredFirstTooWide(size_t a, size_t i, size_t end, int64_t ind, size_t guess)
    {
        if (i >= end)
            return kBeyond;
        const size_t s = starts_[a];
        auto tooWide = [&](size_t m) { return TooWide(s, starts_[m + 1], ind); };
        const size_t g = std::clamp(guess, i, end - 1);
        size_t lo, hi; // the answer lies in [lo, hi]; hi is too wide, or end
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
            hi = end;
            for (size_t step = 1; g + step < end; step *= 2) {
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
        return hi == end ? kBeyond : hi;
    }

    // Bytes to cut off the too-wide line [s, e): up to and including its last blank, or
    // the widest prefix of whole characters that fits (possibly none).
    size_t BreakLength(size_t s, size_t e, int64_t ind)
    {
        // The bytes of the line from s up to blankFree_ are known to hold no blank: a box too
        // narrow for the line's first character breaks it afresh at every character.
        const size_t from = blankS_ == s ? blankFree_ : s;
        const size_t blank = text_.substr(from, e - from).rfind(' ');
        if (blank != std::string_view::npos)
            return from + blank + 1 - s;
        blankS_ = s;
        blankFree_ = e;
        // Characters of the line are [a, b); find the largest count that fits, counting down.
        // Past the first 255 bytes no count fits better than all of them.
        const size_t a = CharIndex(s), cut = Cut(a);
        const bool past = e > starts_[cut];
        const size_t b = past ? cut + 1 : CharIndex(e);
        if (past && fitS_ == s && fitInd_ == ind)
            return fitK_;
        const size_t k = WidestFit(s, a, b, cut, ind);
        if (past) {
            fitS_ = s;
            fitInd_ = ind;
            fitK_ = k;
        }
        return k;
    }

    // Bytes of the widest prefix of the characters [a, b) of the line from s that fits
    // (possibly none), counting down.
    size_t WidestFit(size_t s, size_t a, size_t b, size_t cut, int64_t ind)
    {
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

    // Whether the first 255 bytes of the line from s (characters [a, cut)) are too wide.
    bool PrefixTooWide(size_t s, size_t a, size_t cut, int64_t ind)
    {
        if (widths_.Sure(a, cut))
            return widths_.RunWidth(a, cut) + ind > w_;
        if (prefixS_ != s || prefixInd_ != ind) {
            prefixS_ = s;
            prefixInd_ = ind;
            prefixTooWide_ = TooWide(s, text_.size(), ind);
        }
        return prefixTooWide_;
    }

    // Index in the window of the character that starts at the offset.
    size_t CharIndex(size_t offset) const
    {
        return static_cast<size_t>(std::lower_bound(starts_.begin(), starts_.end(), offset) -
                                   starts_.begin());
    }

    TCanvas &canvas_;
    std::string_view text_;
    int64_t w_;
    std::vector<size_t> starts_; // byte offset of each character measured, then their end
    TCharWidths widths_;
    size_t coveredBegin_ = 0, coveredEnd_ = 0; // the lines from these bytes are measured
    // What a line that stays at one start while characters are appended need not find again.
    size_t blankS_ = SIZE_MAX, blankFree_ = 0;
    size_t fitS_ = SIZE_MAX, fitK_ = 0;
    int64_t fitInd_ = 0;
    size_t prefixS_ = SIZE_MAX;
    int64_t prefixInd_ = 0;
    bool prefixTooWide_ = false;
};

// What a wrapped line holds: its first 255 bytes with the paragraph marker, so 254 of its
// own when it begins a paragraph.
size_t LineBytes(std::string_view text, const WrappedLine &l)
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
    const std::string_view text = BeforeZero(Text);
    Wrapper(Canvas, text, w).Run(first, other, [&](const WrappedLine &l) {
        L.Add((l.para ? std::string(1, ParagraphMark) : std::string()) +
              std::string(text.substr(l.s, LineBytes(text, l))));
        return true;
    });
}

void TTextAreaCtrlObject::DrawOn(TCanvas &canvas, const TPrinterConvert *Convert)
{
    TRect R = GetDrawRect(Convert);
    BeginTextDraw(canvas, R, *Font, TextColor, ColoredBackground, BackgroundColor);

    TDrawBox b = GetDrawBox(Convert);
    int32_t ind = CanvasWidth(Convert, Indent);
    int32_t lh = canvas.TextHeight(Utf8Left(std::string(BeforeZero(Text).substr(0, 256)), 255));
    if (Convert)
        b.y = WrapAdd(b.y, lh / 4);

    int32_t first = 0, other = 0;
    if (HAlign == 0) {
        if (FirstLineIndent)
            first = ind;
        else
            other = ind;
    }
    DrawWrappedText(canvas, Text, b.x, b.y, b.w, b.h, lh, first, other, HAlign, VAlign, &R);
}

void DrawWrappedText(TCanvas &Canvas, const std::string &Text, int32_t x0, int32_t y0, int32_t w, int32_t h,
                     int32_t lh, int32_t first, int32_t other, int16_t HAlign, int16_t VAlign,
                     const TRect *Clip)
{
    const std::string_view text = BeforeZero(Text);
    Wrapper wrapper(Canvas, text, w);
    // Lines whose cells lie more than a line above the clip (or the canvas, unclipped) show
    // nothing: they are passed over without being drawn.
    const int64_t top = Clip ? std::max(Clip->Top, Clip->Bottom) : int64_t(Canvas.Height());
    const auto draw = [&](const WrappedLine &l, int64_t yOff) {
        if (int64_t(y0) + yOff - lh > top)
            return;
        const size_t bytes = LineBytes(text, l);
        int32_t x = l.para ? first : other;
        if (HAlign == 1)
            x = WrapSub(w / 2, wrapper.Width(l.s, l.s + bytes) / 2);
        else if (HAlign == 2)
            x = WrapSub(w, wrapper.Width(l.s, l.s + bytes));
        const std::string s(text.substr(l.s, bytes));
        const int32_t y = int32_t(int64_t(y0) + yOff);
        if (Clip)
            Canvas.TextRect(*Clip, WrapAdd(x0, x), y, s);
        else
            Canvas.TextOut(WrapAdd(x0, x), y, s);
    };
    // Top to bottom from yOff, until the first line drawn below the box.
    const auto drawFrom = [&](int64_t yOff) {
        wrapper.Run(first, other, [&](const WrappedLine &l) {
            draw(l, yOff);
            const int64_t drawnAt = yOff;
            yOff -= lh;
            return drawnAt >= 0;
        });
    };
    if (VAlign == 2) {
        drawFrom(int64_t(h) - lh);
        return;
    }
    // Centred, or at the bottom where the lines that show are too many to keep: the lines
    // are counted in a wrap of their own, and drawn in a second.
    const int64_t shown = lh > 0 ? (top - y0 + lh) / lh + 1 : -1; // lines at the bottom that show
    constexpr int64_t kMostKept = 1 << 16;
    if (VAlign == 1 || shown < 0 || shown > kMostKept) {
        int64_t n = 0;
        wrapper.Run(first, other, [&](const WrappedLine &) { return ++n, true; });
        drawFrom(VAlign == 1 ? int64_t(h / 2) + ((n - 1) * lh) / 2 - lh / 2 : (n - 1) * lh);
        return;
    }
    // At the bottom only the last lines show: they are kept while the text is wrapped once.
    if (int64_t(y0) - lh > top)
        return; // not even the last line shows
    std::vector<WrappedLine> last(static_cast<size_t>(shown));
    int64_t n = 0;
    wrapper.Run(first, other, [&](const WrappedLine &l) {
        last[static_cast<size_t>(n % shown)] = l;
        return ++n, true;
    });
    for (int64_t j = std::max<int64_t>(0, n - shown); j < n; ++j)
        draw(last[static_cast<size_t>(j % shown)], (n - 1 - j) * lh);
}
