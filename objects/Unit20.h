// The text object: one line of up to kMaxLineBytes aligned in its box, normal or turned
// to run downwards or upwards, clipped to the box.
#pragma once

#include <memory>
#include <string>

#include "objects/TextStyle.h"
#include "objects/Unit18.h"

// TextColor, BackgroundColor, ColoredBackground and Font are the text style's.
class TTextCtrlObject : public TCtrlObject, public TTextStyle {
public:
    std::string Text;
    int16_t TextDirection = 0; // 0 normal, 1 running downwards, 2 running upwards
    int16_t HAlign = 0;        // 0 left, 1 centre, 2 right
    int16_t VAlign = 0;        // 0 bottom, 1 centre, 2 top

    TTextCtrlObject();
    ~TTextCtrlObject() override;

    void Init(TPanel *AOwner) override;
    void DrawOn(TCanvas &Canvas, const TPrinterConvert *Convert) override;
    // Runs the text settings dialog on the object; True on OK, which copies its values back.
    bool EditSettings() override;
    std::string GetMenuCaption() const override;
    void Save(TStream &Stream) const override;

    static std::unique_ptr<TTextCtrlObject> Load(TPanel *AOwner, TStream &Stream)
    {
        return LoadAs<TTextCtrlObject>(AOwner, Stream);
    }

protected:
    void ReadRecord(TStream &Stream) override;
};

// Offset from a box's lower-left corner at which a text of that direction (0 normal, 1
// running downwards, 2 upwards) lands by the alignments in a box w x h. The text's width
// and height are measured unturned in the canvas's current font.
TPoint TextAlignOffset(TCanvas &Canvas, const std::string &S, int16_t Direction, int16_t HAlign,
                       int16_t VAlign, int32_t w, int32_t h);
// Turns the canvas's characters to the direction, glyphs turned with it; any direction
// other than 1 and 2 is plain horizontal text.
void SetTextDirection(TCanvas &Canvas, int16_t Direction);
