// The style the three text kinds share: a new object takes the default style, the style
// goes into the kind's settings dialog and comes back from it on OK, font included.
#include <gtest/gtest.h>

#include <functional>

#include "objects/Unit10.h"
#include "objects/Unit12.h"
#include "objects/Unit14.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "objects/Unit3.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"
#include "tests/DialogDriver.h"

namespace {

// Where a kind's dialog holds the style, and its buttons.
struct StyleParts {
    // Point into the kind's settings form, so the test reads the colours the dialog holds at that
    // moment.
    TColor *textcolor, *backcolor;
    TCheckBox *colored;
    TButton *font, *textColorButton, *ok;
};

template <class T>
void StyleGoesThroughTheDialog(std::function<StyleParts()> parts)
{
    ResetUnit10Globals();
    DefaultFontName = "DejaVu Serif";
    DefaultFontPointSize = 14;
    DefaultFontAttributes = 16; // bold
    DefaultTextColor = 0x102030;
    DefaultBackgroundColor = 0x405060;
    DefaultColoredBackground = true;
    T t;
    t.Init(nullptr);
    ASSERT_TRUE(t.Font);
    EXPECT_EQ(t.Font->FaceName, "DejaVu Serif");
    EXPECT_EQ(t.Font->PointSize, 14);
    EXPECT_EQ(t.Font->Attributes, 16);
    EXPECT_EQ(t.TextColor, 0x102030);
    EXPECT_EQ(t.BackgroundColor, 0x405060);
    EXPECT_TRUE(t.ColoredBackground);

    // Answers the font dialog: it must arrive with the object's font, and it leaves DejaVu Sans 20
    // italic, which is checked after `EditSettings`.
    SetDialogHook([](TComponent *d) {
        TFont &f = static_cast<TFontDialog *>(d)->Font;
        EXPECT_EQ(f.FaceName, "DejaVu Serif");
        EXPECT_EQ(f.PointSize, 14);
        EXPECT_EQ(f.Attributes, 16);
        f = Screen().GetFont("DejaVu Sans", 0, 0);
        f.PointSize = 20;
        f.Attributes = 1; // italic
        return true;
    });
    WhenModal([parts](TForm &) {
        // Registered only once the settings form is open, so `parts()` reads a form that exists.
        // It checks the form received the style, then clicks: the font button, which the hook
        // answers, the text-colour button, the background check box (which unchecks it), and OK.
        const StyleParts p = parts();
        EXPECT_EQ(*p.textcolor, 0x102030);
        EXPECT_EQ(*p.backcolor, 0x405060);
        EXPECT_TRUE(p.colored->Checked());
        UserClick(p.font);
        // Queued before the text-colour click so it handles the colour wheel that click opens.
        WhenModal([](TForm &wheel) {
            Find<TEdit>(wheel, "RedEdit")->SetText("255");
            UserClick(Find<TButton>(wheel, "OKButton"));
        });
        UserClick(p.textColorButton);
        UserClick(p.colored);
        UserClick(p.ok);
    });
    // Kept so the test can show that OK installs a new font object rather than editing the old
    // one.
    const TFont *before = t.Font.get();
    ASSERT_TRUE(t.EditSettings());
    // Cleared so later dialogs do not run this test's hook.
    SetDialogHook(nullptr);
    ASSERT_TRUE(t.Font);
    EXPECT_NE(t.Font.get(), before);
    EXPECT_EQ(t.Font->FaceName, "DejaVu Sans");
    EXPECT_EQ(t.Font->PointSize, 20);
    EXPECT_EQ(t.Font->Attributes, 1);
    EXPECT_TRUE(t.Font->AutoDestroy);
    // 255 typed into the wheel's red field turns 0x102030 into 0xFF2030; the background is left
    // alone.
    EXPECT_EQ(t.TextColor, 0xFF2030);
    EXPECT_EQ(t.BackgroundColor, 0x405060);
    EXPECT_FALSE(t.ColoredBackground);
    // Restores the start values for the tests that follow.
    ResetUnit10Globals();
}

TEST(TextStyle, EachKindTakesTheDefaultsAndItsDialogHandsTheStyleOverAndBack)
{
    {
        SCOPED_TRACE("text");
        StyleGoesThroughTheDialog<TTextCtrlObject>([] {
            Tform3 &f = *Form3;
            return StyleParts{&f.textcolor, &f.backgroundcolor, f.CheckBox1, f.Button1, f.Button3, f.Button2};
        });
    }
    {
        SCOPED_TRACE("text area");
        StyleGoesThroughTheDialog<TTextAreaCtrlObject>([] {
            Tform9 &f = *Form9;
            return StyleParts{&f.textcolor, &f.backgroundcolor, f.CheckBox1, f.Button1, f.Button3, f.Button2};
        });
    }
    {
        SCOPED_TRACE("arc text");
        StyleGoesThroughTheDialog<TArcTextCtrlObject>([] {
            TForm11 &f = *Form11;
            // On this form, Button2 is the text-colour button and Button4 is OK.
            return StyleParts{&f.Textcolor, &f.Backcolor, f.CheckBox1, f.Button1, f.Button2, f.Button4};
        });
    }
}

} // namespace
