// The design object base: set-up, box, hit test and interactive creation.
#include <gtest/gtest.h>

#include "objects/Unit10.h"
#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "objects/Unit3.h"
#include "platform/StdCtrls.h"
#include "tests/DialogDriver.h"

namespace {

// Init with no owner leaves the box at 100..200 on both axes. GetRect gives right as x + width and
// bottom as y + height, so 10 + 30 = 40 and 20 + 40 = 60.
TEST(CtrlObject, BoxAndPointInsideIncludeAllFourEdges)
{
    TTextCtrlObject t;
    t.Init(nullptr);
    EXPECT_EQ(t.GetRect(), (TRect{100, 100, 200, 200}));
    t.Display_x = 10;
    t.Display_y = 20;
    t.Display_Width = 30;
    t.Display_height = 40;
    EXPECT_EQ(t.GetRect(), (TRect{10, 20, 40, 60}));
    struct Case {
        int x, y;
        bool inside;
    };
    // Each of the four corners counts as inside, and a point one pixel beyond any edge does not.
    for (Case c : {Case{10, 20, true}, Case{40, 60, true}, Case{10, 60, true}, Case{40, 20, true},
                   Case{9, 30, false}, Case{41, 30, false}, Case{20, 19, false}, Case{20, 61, false}})
        EXPECT_EQ(t.PointInside(c.x, c.y), c.inside) << c.x << "," << c.y;
    // A negative width leaves no point inside.
    t.Display_Width = -5;
    EXPECT_FALSE(t.PointInside(10, 30));
}

TEST(CtrlObject, CreateRunsTheKindsDialog)
{
    // The globals are reset here and again at the end, so the default text colour set below cannot
    // leak into other tests.
    ResetUnit10Globals();
    DefaultTextColor = 0x123456;
    // Cancel in the kind's dialog: no object. The image kind has no dialog.
    auto cancel = [](TForm &f) { f.SetModalResult(cmCancel); };
    // One handler is queued before each Create that opens a dialog.
    WhenModal(cancel);
    EXPECT_EQ(TCtrlObject::Create<TTextCtrlObject>(nullptr), nullptr);
    WhenModal(cancel);
    EXPECT_EQ(TCtrlObject::Create<TTextAreaCtrlObject>(nullptr), nullptr);
    WhenModal(cancel);
    EXPECT_EQ(TCtrlObject::Create<TArcTextCtrlObject>(nullptr), nullptr);
    auto img = TCtrlObject::Create<TBitmapCtrlObject>(nullptr);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->ObjectType, CtrlBMPType);

    WhenModal([](TForm &) {
        // Typing into Form3's edit and pressing Button2 confirms the dialog, so Create returns an
        // object holding the typed text.
        Form3->Edit2->SetText("typed");
        UserClick(Form3->Button2);
    });
    auto t = TCtrlObject::Create<TTextCtrlObject>(nullptr);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text, "typed");
    // An object made by Create has version 2, takes DefaultTextColor, and keeps the same default
    // box as a bare Init.
    EXPECT_EQ(t->Object_version, 2);
    EXPECT_EQ(t->TextColor, 0x123456);
    EXPECT_EQ(t->GetRect(), (TRect{100, 100, 200, 200}));
    ResetUnit10Globals();
}

TEST(CtrlObject, SetUpOfEachKind)
{
    // Resetting first means the defaults checked below come from fresh globals, not from values an
    // earlier test changed.
    ResetUnit10Globals();
    TArcTextCtrlObject c;
    c.Init(nullptr);
    EXPECT_EQ(c.ObjectType, CtrlArcTextType);
    EXPECT_EQ(c.Object_version, 1);
    EXPECT_EQ(c.StartAngle, 270);
    EXPECT_EQ(c.EndAngle, 90);
    TTextAreaCtrlObject a;
    a.Init(nullptr);
    EXPECT_EQ(a.ObjectType, CtrlTextAreaType);
    EXPECT_EQ(a.Object_version, 1);
    // ASSERT stops the test before Font is dereferenced if no font was made.
    ASSERT_TRUE(a.Font);
    EXPECT_TRUE(a.Font->AutoDestroy);
}

} // namespace
