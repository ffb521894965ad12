// The default font of new texts, built from the default-font globals.
#include <gtest/gtest.h>

#include "objects/Unit10.h"
#include "platform/Graphics.h"

namespace {

class DefaultFontTest : public ::testing::Test {
protected:
    // Resetting the default-font globals after each test keeps the face, sizes and attributes set
    // here from reaching other tests.
    void TearDown() override { ResetUnit10Globals(); }
};

TEST_F(DefaultFontTest, BuiltFromTheGlobalsThroughTheScreenLookup)
{
    // The expected metrics come from the screen's own lookup for this face. CreateDefaultFont must
    // return those same height and width, and also the lookup's MaxDescender, which no global
    // sets.
    const TFont &installed = Screen().GetFont("DejaVu Sans", 30, 1000);
    DefaultFontName = "DejaVu Sans";
    DefaultFontHeight = installed.Height;
    DefaultFontWidth = installed.Width;
    DefaultFontPointSize = 17;
    DefaultFontAttributes = faBold | faItalic;
    std::unique_ptr<TFont> f = CreateDefaultFont();
    EXPECT_EQ(f->FaceName, "DejaVu Sans");
    EXPECT_EQ(f->Height, installed.Height);
    EXPECT_EQ(f->Width, installed.Width);
    EXPECT_EQ(f->MaxDescender, installed.MaxDescender);
    EXPECT_EQ(f->PointSize, 17);
    EXPECT_EQ(f->Attributes, faBold | faItalic);
    EXPECT_TRUE(f->AutoDestroy);
}

TEST_F(DefaultFontTest, EmptyOrUnknownFaceGivesTheScreensDefaultFont)
{
    // An empty face and a face that is not installed take the same path. Both give the screen's
    // default font, so the height of 50 written to the global does not show up in the result.
    for (const char *face : {"", "Not Installed Anywhere"}) {
        SCOPED_TRACE(face);
        DefaultFontName = face;
        DefaultFontHeight = 50;
        std::unique_ptr<TFont> f = CreateDefaultFont();
        EXPECT_EQ(f->FaceName, Screen().DefaultFont().FaceName);
        EXPECT_EQ(f->Height, Screen().DefaultFont().Height);
        EXPECT_EQ(f->PointSize, 0); // the global's value, taken over as it stands
    }
}

} // namespace
