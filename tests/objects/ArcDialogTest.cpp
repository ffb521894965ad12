// The arc text settings dialog run as a user runs it: the dial clicked, the band toggled,
// the preview's pixels, and what the arc text object holds afterwards.
#include <gtest/gtest.h>

#include "objects/Unit14.h"
#include "objects/Unit22.h"
#include "platform/ExtCtrls.h"
#include "platform/SysUtils.h"
#include "tests/DialogDriver.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

std::unique_ptr<TArcTextCtrlObject> NewArc()
{
    ResetUnit10Globals();
    auto t = std::make_unique<TArcTextCtrlObject>();
    t->Init(nullptr);
    t->Text = "Arc";
    return t;
}

TEST(ArcDialog, DialClicksSetTheCheckedAngle)
{
    auto t = NewArc();
    WhenModal([](TForm &) {
        TForm11 &f = *Form11;
        TPanel *dial = f.Panel1;
        const int32_t cx = dial->ClientWidth() / 2, cy = dial->ClientHeight() / 2;
        struct Click {
            int32_t x, y;
            double angle;
        };
        const Click compass[] = {{cx, cy + 30, 0}, {cx + 30, cy, 90}, {cx, cy - 30, 180}, {cx - 30, cy, 270}};
        for (const Click &c : compass) {
            LeftClick(dial, c.x, c.y);
            EXPECT_DOUBLE_EQ(f.textStart, c.angle);
        }
        LeftClick(dial, cx - 20, cy + 20); // up and to the left
        EXPECT_GT(f.textStart, 270);
        EXPECT_LT(f.textStart, 360);
        // "Text End" checked: only the end angle moves; the very centre moves neither.
        UserClick(f.RadioButton2);
        LeftClick(dial, cx + 30, cy);
        EXPECT_DOUBLE_EQ(f.TextEnd, 90);
        EXPECT_NEAR(f.textStart, 315, 1e-9);
        LeftClick(dial, cx, cy);
        EXPECT_DOUBLE_EQ(f.TextEnd, 90);
        EXPECT_NEAR(f.textStart, 315, 1e-9);
        // The dial shows the start in green, the end in red, the covered arc in blue.
        dial->Update();
        EXPECT_EQ(dial->Pixel(cx - 30, cy + 30), 0x008000);
        EXPECT_EQ(dial->Pixel(cx + 30, cy), 0xFF0000);
        EXPECT_EQ(dial->Pixel(cx, cy + 60), 0x0000FF); // twelve o'clock lies on 315..90
        EXPECT_NE(dial->Pixel(cx, cy - 60), 0x0000FF); // six o'clock does not
        UserClick(f.Button4);
    });
    ASSERT_TRUE(t->EditSettings());
    EXPECT_NEAR(t->StartAngle, 315, 1e-9);
    EXPECT_DOUBLE_EQ(t->EndAngle, 90);
}

TEST(ArcDialog, BandToggleAndCancel)
{
    auto t = NewArc();
    const auto before = Saved(*t);
    WhenModal([](TForm &) {
        TForm11 &f = *Form11;
        EXPECT_FALSE(f.Button3->Enabled());
        UserClick(f.CheckBox1);
        EXPECT_TRUE(f.Button3->Enabled());
        UserClick(f.CheckBox2);
        f.Edit1->SetText("Changed");
        LeftClick(f.Panel1, f.Panel1->ClientWidth() / 2 + 30, f.Panel1->ClientHeight() / 2);
        UserClick(f.Button5);
    });
    EXPECT_FALSE(t->EditSettings());
    EXPECT_EQ(Saved(*t), before);

    WhenModal([](TForm &) {
        UserClick(Form11->CheckBox1);
        UserClick(Form11->CheckBox2);
        Form11->Edit1->SetText("");
        UserClick(Form11->Button4);
    });
    ASSERT_TRUE(t->EditSettings());
    EXPECT_TRUE(t->ColoredBackground);
    EXPECT_TRUE(t->ColorFullCircle);
    EXPECT_EQ(t->Text, "");
}

TEST(ArcDialog, OneCharacterStandsCentredAtTwelveOclock)
{
    auto font = FontOf("DejaVu Sans", 12);
    auto p = WhitePanel(406, 161);
    DrawArcPreview(p->Canvas(), 406, "H", *font, clBlack, false, 0);
    // The character's cell: centred on x = 203, its lower edge at the top of the arc less
    // half the character's height (a quarter for the baseline, a quarter towards the centre).
    TCanvas &c = p->Canvas();
    UseFont(c, *font);
    const int32_t w = c.TextWidth("H"), h = c.TextHeight("H");
    const int32_t r = 250 - c.TextHeight("X") / 2;
    const int32_t cellBottom = -100 + r + (-h) / 4 - h / 4;
    const TRect ink = InkBounds(*p, NotWhite);
    ASSERT_LE(ink.Left, ink.Right);
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 203, 1.0);
    EXPECT_GE(ink.Left, 203 - w / 2);
    EXPECT_LE(ink.Right, 203 - w / 2 + w);
    EXPECT_GE(ink.Bottom, cellBottom);
    EXPECT_LT(ink.Top, cellBottom + h);
    // The band, when checked, is a ring of the background colour through the same point.
    auto band = WhitePanel(406, 161);
    DrawArcPreview(band->Canvas(), 406, "H", *font, clBlack, true, 0x00FF00);
    const int32_t bx = 203 + Round(SinDeg(330) * r), by = -100 + Round(CosDeg(330) * r);
    EXPECT_EQ(p->Pixel(bx, by), clWhite);
    EXPECT_EQ(band->Pixel(bx, by), 0x00FF00);
    EXPECT_EQ(band->Pixel(bx, by - 30), clWhite);
}

} // namespace
