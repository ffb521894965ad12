// Drawing the three views on the design panel, and the tab switch with its menu states.
#include "tests/editor/MainWindowTest.h"
#include "tests/objects/DrawTestUtil.h"

namespace {

// Adds inkOf, which shows one view and measures what it paints.
class ViewsTest : public MainWindowTest {
protected:
    // Switches to the view's tab, forces a repaint and returns the bounding box of every non-white
    // pixel, that is the outline's extent on the panel.
    TRect inkOf(int view)
    {
        tab(view);
        form->Panel1->Invalidate();
        return InkBounds(painted(), NotWhite);
    }
};

// Cyan is red inverted: 0xFF0000 XOR 0xFFFFFF = 0x00FFFF, so a cyan pixel over a red fill shows an
// outline drawn by inversion.
constexpr TColor kRed = 0xFF0000, kCyan = 0x00FFFF;

// On the 471 x 391 panel the centre is (235, 195): the disc spans 235 ± 190 by 195 ± 190, giving
// (45, 5, 425, 385), and the hole of radius 67 crosses x = 302 and 168 and y = 262.
TEST_F(ViewsTest, OutlinesOfTheThreeViews)
{
    make();
    ASSERT_EQ(form->Panel1->ClientWidth(), 471);
    ASSERT_EQ(form->Panel1->ClientHeight(), 391);

    // The disc: centre (235, 195), radius 190, hole radius 67.
    EXPECT_EQ(inkOf(0), (TRect{45, 5, 425, 385}));
    EXPECT_EQ(form->CDRadius, 190);
    TPanel &p = *form->Panel1;
    for (auto [x, y] :
         {std::pair{425, 195}, {45, 195}, {235, 385}, {235, 5}, {302, 195}, {168, 195}, {235, 262}})
        EXPECT_EQ(p.Pixel(x, y), clBlack) << x << "," << y;
    // Pixels 300 and 304 lie either side of the hole's outline at 302, so the outline is one pixel
    // wide; without a fill the ring stays white.
    for (auto [x, y] : {std::pair{235, 195}, {300, 195}, {304, 195}, {420, 195}})
        EXPECT_EQ(p.Pixel(x, y), clWhite) << x << "," << y;

    // The front square (50, 10, 420, 380).
    EXPECT_EQ(inkOf(1), (TRect{50, 10, 420, 380}));
    EXPECT_EQ(form->CDfrontSide, 370);
    EXPECT_EQ(p.Pixel(50, 200), clBlack);
    EXPECT_EQ(p.Pixel(200, 380), clBlack);
    EXPECT_EQ(p.Pixel(51, 200), clWhite);

    // The back rectangle (10, 15, 460, 375) with fold lines at x = 28 and 442, y 374 to 16.
    EXPECT_EQ(inkOf(2), (TRect{10, 15, 460, 375}));
    EXPECT_EQ(form->CDbackwidth, 450);
    EXPECT_EQ(form->CDbackheight, 360);
    // The fold lines lie 18 pixels inside each side, 28 - 10 = 18 and 460 - 442 = 18, and run from
    // y 16 to 374, inside the outline.
    for (int x : {10, 28, 442, 460})
        for (int y : {16, 200, 374})
            EXPECT_EQ(p.Pixel(x, y), clBlack) << x << "," << y;
    for (int x : {27, 29, 441, 443})
        EXPECT_EQ(p.Pixel(x, 200), clWhite) << x;
}

// With every view filled red, each outline is drawn over the fill by inversion.
TEST_F(ViewsTest, FillsAndInvertedOutlines)
{
    make();
    form->Document.SetViewSettings(TView::CD, {true, kRed, false});
    form->Document.SetViewSettings(TView::Front, {true, kRed, false});
    form->Document.SetViewSettings(TView::Back, {true, kRed, false});
    TPanel &p = *form->Panel1;

    EXPECT_EQ(inkOf(0), (TRect{45, 5, 425, 385}));
    EXPECT_EQ(p.Pixel(350, 195), kRed);
    EXPECT_EQ(p.Pixel(260, 195), clWhite) << "the hole is white";
    EXPECT_EQ(p.Pixel(425, 195), kCyan) << "the outline inverts the fill";
    EXPECT_EQ(p.Pixel(302, 195), clBlack) << "the hole's outline inverts the white hole";
    EXPECT_EQ(p.Pixel(10, 10), clWhite);

    inkOf(1);
    EXPECT_EQ(p.Pixel(200, 200), kRed);
    EXPECT_EQ(p.Pixel(50, 200), kCyan);
    // The fill stops at the outline: the pixel just outside the front square stays white.
    EXPECT_EQ(p.Pixel(49, 200), clWhite);

    inkOf(2);
    EXPECT_EQ(p.Pixel(200, 200), kRed);
    EXPECT_EQ(p.Pixel(28, 200), kCyan);
    EXPECT_EQ(p.Pixel(460, 200), kCyan);

    // Unfilled, the hole is not painted and its outline still shows.
    form->Document.SetViewSettings(TView::CD, {false, kRed, false});
    inkOf(0);
    EXPECT_EQ(p.Pixel(350, 195), clWhite);
    EXPECT_EQ(p.Pixel(302, 195), clBlack);
}

// The black-backed text box spans x 30 to 70 and y 150 to 240, so the disc's outline at x = 45
// crosses it. The focus frame is drawn after the outline: its left edge at x = 30 is inverted to
// white, while x = 31 inside keeps the black.
TEST_F(ViewsTest, OutlinesInvertObjectsAndTheFrameComesLast)
{
    make();
    // The object added by MenuItem10, the last in Aobjects, is treated as a text object.
    choose(form->MenuItem10);
    auto *text = static_cast<TTextCtrlObject *>(form->Aobjects().back().get());
    text->ColoredBackground = true;
    text->BackgroundColor = clBlack;
    text->Display_x = 30;
    text->Display_y = 150;
    text->Display_Width = 40;
    text->Display_height = 90;
    form->Panel1->Invalidate();
    TPanel &p = painted();
    EXPECT_EQ(p.Pixel(45, 195), clWhite) << "the disc outline inverts the black box";
    EXPECT_EQ(p.Pixel(30, 195), clWhite) << "the focus frame inverts it too";
    EXPECT_EQ(p.Pixel(31, 195), clBlack);
}

// The page and CD settings entries are enabled only on tab 0, front settings only on tab 1 and
// back settings only on tab 2; the tabs are visited as 1, 2, 0 so each entry changes state along
// the way.
TEST_F(ViewsTest, TabSwitchSetsTheSettingsEntries)
{
    make();
    struct Expect {
        int tab;
        bool page, cd, front, back;
    };
    for (const Expect &e : {Expect{1, false, false, true, false}, Expect{2, false, false, false, true},
                            Expect{0, true, true, false, false}}) {
        tab(e.tab);
        EXPECT_EQ(form->MenuItem2->Enabled(), e.page) << e.tab;
        EXPECT_EQ(form->MenuItem4->Enabled(), e.cd) << e.tab;
        EXPECT_EQ(form->MenuItem36->Enabled(), e.front) << e.tab;
        EXPECT_EQ(form->MenuItem37->Enabled(), e.back) << e.tab;
        EXPECT_TRUE(form->MenuItem53->Enabled()) << "the page popup's entry stays enabled";
    }
}

// Captions and enabled states right after make, before anything else is done.
TEST_F(ViewsTest, StoredMenuStates)
{
    make();
    struct Entry {
        TMenuItem *item;
        const char *caption;
        bool enabled;
    };
    const Entry entries[] = {
        {form->MenuItem24, "~Save", false},
        {form->MenuItem3, "~Object settings", false},
        {form->MenuItem36, "~Front settings", false},
        {form->MenuItem37, "~Back settings", false},
        {form->MenuItem32, "Move to ~front", false},
        {form->MenuItem30, "Move to ~back", false},
        {form->MenuItem20, "~Delete object\tDel", false},
        {form->MenuItem12, "~New", true},
        {form->MenuItem2, "~Page settings", true},
        {form->MenuItem43, "Copy\tCtrl+Ins", true},
        {form->MenuItem42, "Cut\tShift+Del", true},
        {form->MenuItem41, "Paste\tShift+Ins", true},
        {form->MenuItem49, "Delete\tDel", true},
        {form->MenuItem54, "Paste\tShift+Ins", true},
        {form->MenuItem56, "Te~xtarch", true},
        {form->MenuItem55, "Te~xtarc", true},
    };
    for (const Entry &e : entries) {
        EXPECT_EQ(e.item->Caption(), e.caption);
        EXPECT_EQ(e.item->Enabled(), e.enabled) << e.caption;
    }
    EXPECT_EQ(captions(form->MainMenu1->Items()),
              (std::vector<std::string>{"~File", "~Edit", "~Objects", "~Tools", "~About"}));
    EXPECT_EQ(captions(form->MenuItem1).size(), 14u);
    EXPECT_EQ(form->ClientWidth(), 475);
    EXPECT_EQ(form->ClientHeight(), 420);
    EXPECT_EQ(form->TabSet1->Tabs(), (std::vector<std::string>{"CD", "Front", "Back"}));
}

} // namespace
