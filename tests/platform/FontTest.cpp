// The screen's installed fonts: lookup by face and cell size, the default font, and point
// sizes realised at the canvas's resolution.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Printers.h"

namespace {

TEST(Font, LookupFindsTheInstalledSizeNearestInBothRespects)
{
    const TFont &small = Screen().GetFont("DejaVu Sans", 0, 0);
    const TFont &large = Screen().GetFont("DejaVu Sans", 10000, 10000);
    EXPECT_EQ(small.FaceName, "DejaVu Sans");
    EXPECT_LT(small.Height, large.Height);
    EXPECT_LT(small.Width, large.Width);
    EXPECT_GT(small.MaxDescender, 0);

    // An installed size is found again from its own cell, whatever the case of the name.
    const TFont &mid = Screen().GetFont("DejaVu Sans", 30, 1000);
    const TFont &again = Screen().GetFont("dejavu sans", mid.Height, mid.Width);
    EXPECT_EQ(&again, &mid);
    // Nearer in height but farther in width does not replace the smaller candidate.
    EXPECT_EQ(&Screen().GetFont("DejaVu Sans", mid.Height, 0), &small);
    // A cell height between two sizes gives the nearer one.
    const TFont &below = Screen().GetFont("DejaVu Sans", mid.Height - 1, 1000);
    EXPECT_LE(std::abs(below.Height - (mid.Height - 1)), 1);
}

// Every spelling of an installed face (letter case, blanks around it, a name padded to the
// most a record holds) finds the very fonts of that face, so that spellings cost nothing
// more than the face; names of no installed face give the default font.
TEST(Font, SpellingsOfAFaceFindItsOwnFonts)
{
    const TFont &face = Screen().GetFont("DejaVu Sans", 30, 1000);
    const std::string padded = std::string(120, ' ') + "dEJAvU sANS" + std::string(124, ' ');
    for (const std::string &name : std::vector<std::string>{"dejavu sans", "DEJAVU SANS", " DejaVu Sans",
                                                            "DejaVu Sans  ", "\tdejavu SANS \t", padded}) {
        SCOPED_TRACE("'" + name + "'");
        EXPECT_EQ(&Screen().GetFont(name, 30, 1000), &face);
    }
    const TFont &def = Screen().DefaultFont();
    for (const std::string &name : std::vector<std::string>{"DejaVu  Sans", "DejaVuSans", "No Such Face",
                                                            std::string(255, 'x'), std::string(255, ' ')}) {
        SCOPED_TRACE("'" + name + "'");
        EXPECT_EQ(&Screen().GetFont(name, 30, 1000), &def);
    }
}

TEST(Font, EmptyOrUnknownFaceGivesTheDefaultFont)
{
    const TFont &def = Screen().DefaultFont();
    EXPECT_FALSE(def.FaceName.empty());
    EXPECT_GT(def.Height, 0);
    EXPECT_GT(def.PointSize, 0);
    EXPECT_EQ(&Screen().GetFont("", 12, 5), &def);
    EXPECT_EQ(&Screen().GetFont("No Such Face 123", 40, 20), &def);

    std::unique_ptr<TFont> copy = Screen().CopyFont(def);
    EXPECT_NE(copy.get(), &def);
    EXPECT_EQ(copy->FaceName, def.FaceName);
    EXPECT_EQ(copy->Height, def.Height);
    EXPECT_EQ(copy->Width, def.Width);
    EXPECT_EQ(copy->PointSize, def.PointSize);
    EXPECT_EQ(copy->MaxDescender, def.MaxDescender);
}

TEST(Font, PointSizeIsRealisedAtTheCanvasResolution)
{
    TPanel panel;
    panel.SetClientSize(10, 10);
    std::unique_ptr<TFont> f = Screen().CopyFont(Screen().GetFont("DejaVu Sans", 0, 0));
    f->PointSize = 24; // 32 pixels at 96 dots per inch
    panel.Canvas().SetFont(*f);
    const int32_t screenHeight = panel.Canvas().TextHeight("X");
    EXPECT_EQ(screenHeight, Screen().GetFont("DejaVu Sans", screenHeight, 1000).Height);
    EXPECT_NEAR(screenHeight, 32 * 1.16, 3); // DejaVu's cell is about 1.16 em

    Printer().SetResolution(960); // ten times the screen
    TCanvas &paper = Printer().Canvas();
    paper.SetFont(*f);
    EXPECT_NEAR(paper.TextHeight("X"), 10 * screenHeight, screenHeight);
    EXPECT_NEAR(paper.TextWidth("Vardel"), 10 * panel.Canvas().TextWidth("Vardel"),
                panel.Canvas().TextWidth("Vardel"));

    // Attributes change the realised font.
    f->Attributes = faBold;
    panel.Canvas().SetFont(*f);
    const int32_t bold = panel.Canvas().TextWidth("Vardel");
    f->Attributes = 0;
    panel.Canvas().SetFont(*f);
    EXPECT_GT(bold, panel.Canvas().TextWidth("Vardel"));
}

TEST(Font, DamagedPointSizesGiveBoundedFonts)
{
    TPanel panel;
    panel.SetClientSize(10, 10);
    std::unique_ptr<TFont> f = Screen().CopyFont(Screen().GetFont("DejaVu Sans", 0, 0));
    f->PointSize = 72;
    panel.Canvas().SetFont(*f);
    const int32_t inch = panel.Canvas().TextHeight("X");
    // Sizes whose product with the resolution leaves 32 bits realise the largest font, far
    // above an inch and below any size that would not be sane.
    int32_t largest = 0;
    for (int32_t points : {30000000, INT32_MAX}) {
        f->PointSize = points;
        panel.Canvas().SetFont(*f);
        const int32_t height = panel.Canvas().TextHeight("X");
        EXPECT_GT(height, 50 * inch) << points;
        EXPECT_LT(height, 20000) << points;
        EXPECT_TRUE(largest == 0 || height == largest) << points;
        largest = height;
    }
    f->PointSize = -5;
    panel.Canvas().SetFont(*f);
    EXPECT_LT(panel.Canvas().TextHeight("X"), inch / 4);

    // Many sizes one after the other: each canvas keeps measuring with its own font.
    TPanel other;
    other.SetClientSize(10, 10);
    f->PointSize = 72;
    other.Canvas().SetFont(*f);
    EXPECT_EQ(other.Canvas().TextHeight("X"), inch);
    for (int32_t points = 1; points <= 300; ++points) {
        f->PointSize = points;
        panel.Canvas().SetFont(*f);
        panel.Canvas().TextWidth("X");
    }
    EXPECT_EQ(other.Canvas().TextHeight("X"), inch);
    EXPECT_GT(other.Canvas().TextWidth("Vardel"), inch);
}

} // namespace
