// The arc text object: a line of text set round the centre of its box between a start and
// an end angle, each character turned to follow the arc, optionally on a coloured band.
#pragma once

#include <memory>
#include <string>

#include "objects/TextStyle.h"
#include "objects/Unit18.h"

// TextColor, BackgroundColor, ColoredBackground (the band) and Font are the text style's.
class TArcTextCtrlObject : public TCtrlObject, public TTextStyle {
public:
    std::string Text;             // only its first kMaxLineBytes are used
    bool ColorFullCircle = false; // band round the whole circle, not along the text only
    double StartAngle = 0;        // degrees from twelve o'clock, clockwise
    double EndAngle = 0;

    TArcTextCtrlObject();
    ~TArcTextCtrlObject() override;

    void Init(TPanel *AOwner) override;
    void DrawOn(TCanvas &Canvas, const TPrinterConvert *Convert) override;
    // Runs the arc text settings dialog on the object; True on OK, which copies its values
    // back.
    bool EditSettings() override;
    std::string GetMenuCaption() const override;
    void Save(TStream &Stream) const override;
    // The square round the centre that holds the band and the characters.
    TRect DrawnRect() override;

    static std::unique_ptr<TArcTextCtrlObject> Load(TPanel *AOwner, TStream &Stream)
    {
        return LoadAs<TArcTextCtrlObject>(AOwner, Stream);
    }

protected:
    void ReadRecord(TStream &Stream) override;
};

// Sine and cosine of an angle in degrees.
double SinDeg(double a);
double CosDeg(double a);

// Sets the characters of S evenly from angle a0 to a1 along the ellipse (cx, cy, rx, ry)
// in the canvas's font and pen colour, each centred on the middle of its share, upright on
// the arc with its baseline along the tangent and lowered by a quarter of its height. lh is
// the height taken for every character, or 0 for each character's own height; the
// direction vector has the radii for its length, or DirLength when that is not 0.
void DrawArcCharacters(TCanvas &Canvas, const std::string &S, int32_t cx, int32_t cy, int32_t rx, int32_t ry,
                       double a0, double a1, int32_t lh, int32_t DirLength);
