// Toolbar areas at a form's edges shrink its client area; screen outlines erase themselves.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/Forms.h"
#include "platform/ScreenCanvas.h"
#include "platform/StdCtrls.h"
#include "platform/Toolbars.h"

namespace {

TEST(Toolbars, AreasAtTheEdgesShrinkTheClientAreaInTheirOrder)
{
    TForm f;
    f.SetBorderStyle(bsSizeable);
    f.SetClientWidth(300);
    f.SetClientHeight(200);
    auto *button = f.Make<TButton>(&f);
    button->SetBounds(10, 0, 80, 30);
    auto *bottom = f.Make<TToolbar>(&f);
    bottom->SetAlignment(tbBottom);
    bottom->SetSize(20);
    auto *right = f.Make<TToolbar>(&f);
    right->SetAlignment(tbRight);
    right->SetSize(40);
    EXPECT_EQ(f.ClientWidth(), 260);
    EXPECT_EQ(f.ClientHeight(), 180);
    // Controls keep their place in the client area: above the bottom area.
    const QWidget *bw = button->Widget(), *client = bw->parentWidget();
    EXPECT_EQ(client->y() + client->height(), bottom->Widget()->y());
    EXPECT_EQ(bw->y() + bw->height(), client->height());
    // Bottom areas run the whole width, side areas between them.
    EXPECT_EQ(bottom->Width(), 300);
    EXPECT_EQ(right->Height(), 180);
    // A second area on the right edge, then moved to the outside.
    auto *outer = f.Make<TToolbar>(&f);
    outer->SetAlignment(tbRight);
    outer->SetSize(10);
    EXPECT_EQ(outer->Order(), 1);
    EXPECT_EQ(outer->Widget()->x() + 10, right->Widget()->x());
    outer->SetOrder(0);
    EXPECT_EQ(right->Order(), 1);
    EXPECT_EQ(right->Widget()->x() + 40, outer->Widget()->x());
    EXPECT_EQ(f.ClientWidth(), 250);
    // Setting the client width keeps the areas: the window grows.
    f.SetClientWidth(300);
    EXPECT_EQ(f.ClientWidth(), 300);
    // A sizeable area carries a size border, a detail child of its own.
    right->SetBevelStyle(tbNone);
    right->SetSizeable(true);
    ASSERT_EQ(right->ControlCount(), 1);
    EXPECT_TRUE(right->Controls(0)->ComponentState & csDetail);
    EXPECT_EQ(right->ClientWidth(), 36);
    right->SetSizeable(false);
    EXPECT_EQ(right->ControlCount(), 0);
    // Gone, the client area takes the room back.
    f.RemoveComponent(right).reset();
    f.RemoveComponent(outer).reset();
    f.RemoveComponent(bottom).reset();
    EXPECT_EQ(f.ClientWidth(), 350);
    EXPECT_EQ(f.ClientHeight(), 200);
}

TEST(ScreenCanvas, AnOutlineDrawnTwiceIsGone)
{
    TScreenCanvas &s = ScreenCanvas();
    const TRect a{10, 10, 100, 80}, b{11, 11, 99, 79};
    s.Rectangle(a);
    s.Rectangle(b);
    EXPECT_EQ(s.Outlines(), (std::vector<TRect>{a, b}));
    s.Rectangle(a);
    EXPECT_EQ(s.Outlines(), (std::vector<TRect>{b}));
    s.Rectangle(b);
    EXPECT_TRUE(s.Outlines().empty());
}

} // namespace
