// The text area object: paragraphs word-wrapped to the box's width, with line alignment,
// block alignment and a first-line or hanging indent.
#pragma once

#include <memory>
#include <string>

#include "objects/Limits.h"
#include "objects/TextStyle.h"
#include "objects/Unit18.h"

class TStringList;
class WrappedLines;

// Marks a wrapped line that begins a paragraph.
constexpr char kParagraphMark = 30;

// TextColor, BackgroundColor, ColoredBackground and Font are the text style's.
class TTextAreaCtrlObject : public TCtrlObject, public TTextStyle {
public:
    std::string Text; // paragraphs separated by CR LF; ends at its first zero byte, if any
    // True: the indent applies to first lines; False: to all other lines.
    bool FirstLineIndent = false;
    int16_t Indent = 0; // design-panel pixels
    int16_t VAlign = 0; // 0 bottom, 1 centre, 2 top
    int16_t HAlign = 0; // 0 left, 1 centre, 2 right

    TTextAreaCtrlObject();
    ~TTextAreaCtrlObject() override;

    void Init(TPanel *AOwner) override;
    void DrawOn(TCanvas &Canvas, const TPrinterConvert *Convert) override;
    // Runs the text area settings dialog on the object; True on OK, which copies its
    // values back.
    bool EditSettings() override;
    std::string GetMenuCaption() const override;
    void Save(TStream &Stream) const override;
    // The record and the text as the record carries it.
    TDesignCost Cost() const override;

    static std::unique_ptr<TTextAreaCtrlObject> Load(TPanel *AOwner, TStream &Stream)
    {
        return LoadAs<TTextAreaCtrlObject>(AOwner, Stream);
    }

protected:
    void ReadRecord(TStream &Stream) override;

private:
    // The record's text, between the style's font and colours.
    void WriteText(TStream &Stream) const;
    void ReadText(TStream &Stream);
    // The lines of the last draw on the panel, kept for the next draws until the text, the
    // canvas's font, the box's width or the indents change.
    std::unique_ptr<WrappedLines> kept_;
};

// Text up to its first zero byte.
std::string TextBeforeZero(const std::string &Text);

// Word-wraps Text (up to its first zero byte) to the width w with the canvas's current
// font. first is the indent of a paragraph's first line, other that of the lines after a
// break. Each line that begins a paragraph gets kParagraphMark in front; lines are cut to
// kMaxLineBytes. Lines break after the last blank, or inside a word at the widest prefix that
// fits when the line has no blank; CR ends a paragraph and the byte after it is skipped.
void WrapText(TCanvas &Canvas, const std::string &Text, int32_t w, int32_t first, int32_t other,
              TStringList &L);

// Wraps Text (up to its first zero byte) to the width w as WrapText does and writes the
// lines in a box w x h whose lower-left corner is (x0, y0): the block placed by VAlign (0
// bottom, 1 centre, 2 top), lines lh apart, each at indent first (a paragraph's first line)
// or other, or placed by HAlign 1 or 2. Stops after the first line drawn below the box.
// Clipped to Clip when it is given, else written unclipped.
void DrawWrappedText(TCanvas &Canvas, const std::string &Text, int32_t x0, int32_t y0, int32_t w, int32_t h,
                     int32_t lh, int32_t first, int32_t other, int16_t HAlign, int16_t VAlign,
                     const TRect *Clip);
