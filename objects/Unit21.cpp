#include "objects/Unit21.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "objects/DesignAccount.h"
#include "objects/TextDialogBlock.h"
#include "objects/Unit10.h"
#include "objects/Unit12.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

namespace {

// Text up to its first zero byte, without copying it: what a record carries before the zero
// byte it ends with.
std::string_view BeforeZero(const std::string &Text)
{
    return std::string_view(Text).substr(0, Text.find('\0'));
}

} // namespace

TTextAreaCtrlObject::TTextAreaCtrlObject() = default;

std::string TextBeforeZero(const std::string &Text)
{
    return std::string(BeforeZero(Text));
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
    WriteStyle(Stream, TPointSizePlace::AfterFont, [&] { WriteText(Stream); });
    Stream.WriteInt16(VAlign);
    Stream.WriteInt16(HAlign);
    Stream.WriteInt16(Indent);
    Stream.WriteBool(FirstLineIndent);
}

TDesignCost TTextAreaCtrlObject::Cost() const
{
    TDesignCost c = TCtrlObject::Cost();
    c.TextBytes = int64_t(BeforeZero(Text).size()) + 1;
    return c;
}

// The text's count of bytes, then its bytes up to its first zero byte and one zero byte.
void TTextAreaCtrlObject::WriteText(TStream &Stream) const
{
    const size_t n = BeforeZero(Text).size();
    Stream.WriteInt32(static_cast<int32_t>(n + 1));
    Stream.WriteBuffer(Text.data(), static_cast<int64_t>(n));
    Stream.WriteByte(0);
}

void TTextAreaCtrlObject::ReadRecord(TStream &Stream)
{
    TCtrlObject::ReadRecord(Stream);
    ReadStyle(Stream, TPointSizePlace::AfterFont, [&] { ReadText(Stream); });
    VAlign = Stream.ReadInt16();
    HAlign = Stream.ReadInt16();
    Indent = Stream.ReadInt16();
    FirstLineIndent = Stream.ReadBool();
}

void TTextAreaCtrlObject::ReadText(TStream &Stream)
{
    int32_t n = ReadByteCount(Stream);
    if (n > kMaxTextAreaRecordBytes)
        throw EReadError("Text area text too long");
    Text.assign(static_cast<size_t>(n), '\0');
    Stream.ReadBuffer(Text.data(), n);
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

// Where a wrap stands between two lines: the next line's first byte, the next character to
// append to it (a line broken inside leaves the rest of it there), and its paragraph's CR.
struct WrapState {
    size_t s = 0, i = 0, cr = 0;
    bool newPara = true;
    bool started = false, done = false;
};

// The wrap walks the text by whole UTF-8 characters and hands each line on as soon as it is
// found, as two offsets into the text. Only the first kMaxLineBytes of a line are measured, so
// the widths of the characters are taken for a window of the text from the line being
// wrapped on (with the characters on either side that a width depends on), and taken anew
// when the lines move past it: what a wrap holds does not grow with the text. Widths are of
// the first kMaxLineBytes of a line. A line through characters whose widths do not simply add
// up (joining scripts, marks, controls, some ligatures) is measured as a whole instead, the
// first character at which it gets too wide and the widest prefix that fits found by
// galloping and halving from the estimate; no line is measured twice, and where a line
// measures as its characters add up, the widest prefix is the line without that character
// when that fits. Either way the lines come out as the character-by-character rule gives
// them wherever a line gets no narrower for the characters appended to it (letters that
// join may make it narrower; a line of those may then break elsewhere).
class Wrapper {
public:
    Wrapper(TCanvas &canvas, std::string_view text, int32_t w) : canvas_(canvas), text_(text), w_(w) {}

    // Hands on the line that follows the position st in l and moves st behind it; false
    // when the text has no further line. A wrap may be taken up again by another wrapper of
    // the same text, width and font from where st stands.
    bool Next(WrapState &st, int32_t first, int32_t other, WrappedLine &l)
    {
        const size_t n = text_.size();
        if (st.done)
            return false;
        if (!st.started) {
            st.cr = FindCr(0);
            st.started = true;
        }
        while (st.i < n) {
            const size_t s = st.s;
            const int64_t ind = st.newPara ? first : other;
            Cover(s);
            const size_t a = CharIndex(s), cut = Cut(a);
            size_t e = kBeyond; // end of the character whose appending makes the line too wide
            if (st.i < st.cr && st.i > starts_[cut]) {
                // The line already holds more than the kMaxLineBytes that are measured, so
                // every character appended leaves its width as it is.
                if (PrefixTooWide(s, a, cut, ind))
                    e = NextChar(st.i);
            } else if (st.i < st.cr) {
                const size_t crAt = st.cr < coveredEnd_ ? CharIndex(st.cr) : kBeyond;
                const size_t m = FirstTooWide(a, CharIndex(st.i), crAt, ind);
                if (m != kBeyond && m < crAt)
                    e = starts_[m + 1];
            }
            if (e != kBeyond) {
                // Appending the character before e made the line too wide: break it.
                const size_t k = BreakLength(s, e, ind);
                l = WrappedLine{s, s + k, st.newPara};
                st.newPara = false;
                st.s = s + k;
                st.i = e;
                return true;
            }
            st.i = st.cr;
            if (st.i == n)
                break;
            // CR ends the paragraph; the character after it (the LF) is skipped.
            l = WrappedLine{s, st.cr, st.newPara};
            st.i = NextChar(st.i);
            if (st.i < n)
                st.i = NextChar(st.i);
            st.s = st.i;
            st.newPara = true;
            st.cr = FindCr(st.i);
            return true;
        }
        st.done = true;
        if (st.s >= n)
            return false;
        l = WrappedLine{st.s, n, st.newPara};
        return true;
    }

private:
    static constexpr size_t kBeyond = SIZE_MAX;                 // no such character in the window
    static constexpr size_t kWindow = 4096;                     // bytes measured at a time
    static constexpr size_t kLineReach = kMaxLineBytes + 2 * 4; // what one line's wrap looks at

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

    // Width of the first kMaxLineBytes of the line [s, e), measured as a whole.
    int64_t MeasuredWidth(size_t s, size_t e)
    {
        size_t n = std::min<size_t>(e - s, kMaxLineBytes);
        if (n < e - s)
            while (n > 0 && Utf8IsContinuation(text_[s + n]))
                --n;
        return canvas_.TextWidth(std::string(text_.substr(s, n)));
    }
    bool TooWide(size_t s, size_t e, int64_t ind) { return MeasuredWidth(s, e) + ind > w_; }

    // MeasuredWidth of the line from s up to e, measured once: what the searches of a line
    // have measured is kept while the line keeps its start.
    int64_t Measured(size_t s, size_t e)
    {
        if (measuredS_ != s || measured_.size() >= kMostMeasured) {
            measuredS_ = s;
            measured_.clear();
        }
        for (const auto &[end, width] : measured_)
            if (end == e)
                return width;
        const int64_t width = MeasuredWidth(s, e);
        measured_.emplace_back(e, width);
        return width;
    }
    bool Probe(size_t s, size_t e, int64_t ind) { return Measured(s, e) + ind > w_; }
    // Whether the line from s (character a) up to character k has been measured, and as wide
    // as its characters' widths add up to.
    bool MeasuredAsAdded(size_t s, size_t a, size_t k) const
    {
        if (measuredS_ != s)
            return false;
        for (const auto &[end, width] : measured_)
            if (end == starts_[k])
                return width == widths_.RunWidth(a, k);
        return false;
    }
    // The characters of a line starting at character a that its first kMaxLineBytes hold:
    // [a, cut).
    size_t Cut(size_t a) const
    {
        auto it =
            std::upper_bound(starts_.begin() + std::ptrdiff_t(a), starts_.end(), starts_[a] + kMaxLineBytes);
        return size_t(it - starts_.begin()) - 1;
    }

    // Width of characters [a, k) of a line starting at character a, from the characters'
    // widths.
    int64_t RunWidth(size_t a, size_t k, size_t cut) const { return widths_.RunWidth(a, std::min(k, cut)); }

    // The first character m in [i, cr) whose appending makes the line starting at character a
    // too wide; kBeyond when none does. Past the line's first kMaxLineBytes the width no longer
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
                return kBeyond; // further characters lie past the bytes that are measured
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
        auto tooWide = [&](size_t m) { return Probe(s, starts_[m + 1], ind); };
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
        // Past the first kMaxLineBytes no count fits better than all of them.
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
        if (Probe(s, starts_[a + 1], ind))
            return 0; // not even one character fits (a narrow box)
        // Where the line is as wide as its characters add up to, with and without its last
        // character (as the search for that character has mostly measured it), halving ends
        // at the line without that character when that fits.
        const size_t last = b - 1;
        if (last > a + 1 && b <= cut && MeasuredAsAdded(s, a, last) && MeasuredAsAdded(s, a, b) &&
            !Probe(s, starts_[last], ind))
            return starts_[last] - s;
        size_t lo = a + 1, hi = b; // prefix ending at starts_[lo] fits; starts_[hi] does not
        while (hi - lo > 1) {
            size_t mid = lo + (hi - lo) / 2;
            if (Probe(s, starts_[mid], ind))
                hi = mid;
            else
                lo = mid;
        }
        return starts_[lo] - s;
    }

    // Whether the first kMaxLineBytes of the line from s (characters [a, cut)) are too wide.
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
    static constexpr size_t kMostMeasured = 64;
    size_t measuredS_ = SIZE_MAX;
    std::vector<std::pair<size_t, int64_t>> measured_; // end of the line measured, its width
};

// What a wrapped line holds: its first kMaxLineBytes with the paragraph marker, so one byte
// fewer of its own when it begins a paragraph.
size_t LineBytes(std::string_view text, const WrappedLine &l)
{
    const size_t room = l.para ? kMaxLineBytes - 1 : kMaxLineBytes;
    if (l.e - l.s <= room)
        return l.e - l.s;
    size_t n = room;
    while (n > 0 && Utf8IsContinuation(text[l.s + n]))
        --n;
    return n;
}

} // namespace

// The lines of a text wrapped to a width and indents in a canvas's font, found as far as
// they are asked for and kept. A line is held as its first byte, marked when it begins a
// paragraph; it ends where the next line begins, or at its paragraph's CR (the text's end)
// when the next line begins a paragraph or there is none.
class WrappedLines {
public:
    // Makes these the lines of Text (up to its first zero byte) wrapped to w with these
    // indents in the canvas's current font: kept when they are already, started afresh
    // otherwise.
    void For(TCanvas &Canvas, const std::string &Text, int32_t w, int32_t first, int32_t other)
    {
        const std::string_view text = BeforeZero(Text);
        std::string measure = Canvas.TextMeasureKey();
        if (valid_ && w == w_ && first == first_ && other == other_ && measure == measure_ && text == text_)
            return;
        valid_ = true;
        text_.assign(text);
        measure_ = std::move(measure);
        w_ = w;
        first_ = first;
        other_ = other;
        starts_.clear();
        state_ = WrapState();
    }

    std::string_view Text() const { return text_; }

    // Wraps on until there are more than j lines or the text ends; false when it has no
    // line j.
    bool Reach(TCanvas &Canvas, size_t j)
    {
        if (j < starts_.size() || state_.done)
            return j < starts_.size();
        Wrapper wrapper(Canvas, text_, w_);
        WrappedLine l;
        while (j >= starts_.size() && wrapper.Next(state_, first_, other_, l))
            starts_.push_back(l.s | (l.para ? kPara : 0));
        return j < starts_.size();
    }

    // How many lines the text has: wraps it to its end.
    size_t Count(TCanvas &Canvas)
    {
        Reach(Canvas, SIZE_MAX - 1);
        return starts_.size();
    }

    // Line j, wrapping on as far as it and the line after it; false when there is none.
    bool Get(TCanvas &Canvas, size_t j, WrappedLine &l)
    {
        if (!Reach(Canvas, j))
            return false;
        l.s = starts_[j] & ~kPara;
        l.para = (starts_[j] & kPara) != 0;
        if (Reach(Canvas, j + 1) && !(starts_[j + 1] & kPara)) {
            l.e = starts_[j + 1];
        } else {
            const size_t cr = text_.find('\r', l.s);
            l.e = cr == std::string::npos ? text_.size() : cr;
        }
        return true;
    }

private:
    static constexpr size_t kPara = size_t(1) << (sizeof(size_t) * 8 - 1);

    bool valid_ = false;
    std::string text_;
    std::string measure_; // the canvas font the widths were measured in
    int32_t w_ = 0, first_ = 0, other_ = 0;
    std::vector<size_t> starts_;
    WrapState state_; // where the wrap goes on
};

void WrapText(TCanvas &Canvas, const std::string &Text, int32_t w, int32_t first, int32_t other,
              TStringList &L)
{
    WrappedLines lines;
    lines.For(Canvas, Text, w, first, other);
    lines.Count(Canvas); // wrapped in one go, not a line at a time
    const std::string_view text = lines.Text();
    WrappedLine l;
    for (size_t j = 0; lines.Get(Canvas, j, l); ++j)
        L.Add((l.para ? std::string(1, kParagraphMark) : std::string()) +
              std::string(text.substr(l.s, LineBytes(text, l))));
}

TTextAreaCtrlObject::~TTextAreaCtrlObject() = default;

namespace {

// Writes the lines in a box w x h whose lower-left corner is (x0, y0), as DrawWrappedText
// says, wrapping them only as far as they show.
void DrawLines(TCanvas &Canvas, WrappedLines &lines, int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t lh,
               int32_t first, int32_t other, int16_t HAlign, int16_t VAlign, const TRect *Clip)
{
    const std::string_view text = lines.Text();
    // Lines whose cells lie more than a line above the clip (or the canvas, unclipped) show
    // nothing: they are passed over without being drawn.
    const int64_t top = Clip ? std::max(Clip->Top, Clip->Bottom) : int64_t(Canvas.Height());
    // Lines run down from start, one line height apart, until the first below the box.
    int64_t start;
    if (VAlign == 2) {
        start = int64_t(h) - lh;
    } else {
        const int64_t n = int64_t(lines.Count(Canvas));
        start = VAlign == 1 ? int64_t(h / 2) + ((n - 1) * lh) / 2 - lh / 2 : (n - 1) * lh;
    }
    size_t j = 0;
    size_t last = start < 0 ? 0 : SIZE_MAX - 2; // the last line the block may draw
    if (lh > 0) {
        // The lines above the top come first, and the first below the box ends the block.
        const int64_t above = int64_t(y0) + start - lh - top;
        const int64_t below = start < 0 ? 0 : start / lh + 1;
        const int64_t from = above > 0 ? (above + lh - 1) / lh : 0;
        if (from > below)
            return;
        j = size_t(from);
        last = size_t(below);
    }
    // Wrapped as far as the line after that in one go, not a line at a time.
    lines.Reach(Canvas, last + 1);
    WrappedLine l;
    for (; lines.Get(Canvas, j, l); ++j) {
        const int64_t yOff = start - int64_t(j) * lh;
        if (int64_t(y0) + yOff - lh <= top) {
            const std::string s(text.substr(l.s, LineBytes(text, l)));
            int32_t x = l.para ? first : other;
            if (HAlign == 1)
                x = WrapSub(w / 2, Canvas.TextWidth(s) / 2);
            else if (HAlign == 2)
                x = WrapSub(w, Canvas.TextWidth(s));
            const int32_t y = int32_t(int64_t(y0) + yOff);
            if (Clip)
                Canvas.TextRect(*Clip, WrapAdd(x0, x), y, s);
            else
                Canvas.TextOut(WrapAdd(x0, x), y, s);
        }
        if (yOff < 0)
            break;
    }
}

} // namespace

void TTextAreaCtrlObject::DrawOn(TCanvas &canvas, const TPrinterConvert *Convert)
{
    TRect R = GetDrawRect(Convert);
    BeginTextDraw(canvas, R);

    TDrawBox b = GetDrawBox(Convert);
    int32_t ind = CanvasWidth(Convert, Indent);
    int32_t lh = canvas.TextHeight(
        Utf8Left(std::string(BeforeZero(Text).substr(0, kMaxLineBytes + 1)), kMaxLineBytes));
    if (Convert)
        b.y = WrapAdd(b.y, lh / 4);

    int32_t first = 0, other = 0;
    if (HAlign == 0) {
        if (FirstLineIndent)
            first = ind;
        else
            other = ind;
    }
    if (Convert) {
        // On paper the lines are wrapped afresh in the printer's widths; the panel's stay kept.
        DrawWrappedText(canvas, Text, b.x, b.y, b.w, b.h, lh, first, other, HAlign, VAlign, &R);
        return;
    }
    if (!kept_)
        kept_ = std::make_unique<WrappedLines>();
    kept_->For(canvas, Text, b.w, first, other);
    DrawLines(canvas, *kept_, b.x, b.y, b.w, b.h, lh, first, other, HAlign, VAlign, &R);
}

void DrawWrappedText(TCanvas &Canvas, const std::string &Text, int32_t x0, int32_t y0, int32_t w, int32_t h,
                     int32_t lh, int32_t first, int32_t other, int16_t HAlign, int16_t VAlign,
                     const TRect *Clip)
{
    WrappedLines lines;
    lines.For(Canvas, Text, w, first, other);
    DrawLines(Canvas, lines, x0, y0, w, h, lh, first, other, HAlign, VAlign, Clip);
}
