// Mouse editing driven by mouse events sent to the offscreen design panel: the pointer at
// each zone of an object, the nine drag modes, Ctrl keeping the proportions, the minimum
// size, a press without a move, the outline drawn over the panel and the two popups.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include "tests/editor/EditorWindow.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

class MouseEdit : public EditorWindow {
protected:
    int paints = 0; // paints of the design panel

    void SetUp() override
    {
        EditorWindow::SetUp();
        auto paint = form->Panel1->OnPaint;
        form->Panel1->OnPaint = [this, paint](TObject *s) {
            ++paints;
            paint(s);
        };
        form->Panel1->Update();
    }

    // Pixels darker than mid-grey in column x from row y0 to y1.
    int DarkOnColumn(int32_t x, int32_t y0, int32_t y1) const
    {
        int n = 0;
        for (int32_t y = y0; y <= y1; ++y)
            n += (form->Panel1->Pixel(x, y) & 0xFF) < 128;
        return n;
    }

    // Sends a mouse event at panel point (x, y) (lower left, y up).
    void Send(QEvent::Type type, int32_t x, int32_t y, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *w = form->Panel1->Widget();
        const QPointF local(x, w->height() - 1 - y);
        QMouseEvent e(type, local, w->mapToGlobal(local), button, held, mods);
        QApplication::sendEvent(w, &e);
    }
    void Hover(int32_t x, int32_t y) { Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton); }
    void Press(int32_t x, int32_t y, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonPress, x, y, b, b, mods);
    }
    void DragTo(int32_t x, int32_t y, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton, mods);
    }
    void Release(int32_t x, int32_t y, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, x, y, b, Qt::NoButton);
    }
    // Hover, press, drag and release: the whole gesture of a user.
    void Drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Hover(x0, y0);
        Press(x0, y0, Qt::LeftButton, mods);
        DragTo(x1, y1, mods);
        Release(x1, y1);
    }

    struct Box {
        int32_t x, y, w, h;
        bool operator==(const Box &) const = default;
    };
    static Box BoxOf(const TCtrlObject &o)
    {
        return {o.Display_x, o.Display_y, o.Display_Width, o.Display_height};
    }
};

TEST_F(MouseEdit, PointerShowsTheZoneUnderIt)
{
    AddText(100, 100, 100, 50, "box"); // x 100..200, y 100..150
    struct Case {
        int32_t x, y;
        TCursor cursor;
    } cases[] = {
        {100, 100, crSizeNESW}, {104, 104, crSizeNESW}, {200, 150, crSizeNESW}, {196, 146, crSizeNESW},
        {100, 150, crSizeNWSE}, {200, 100, crSizeNWSE}, {103, 125, crSizeWE},   {197, 125, crSizeWE},
        {150, 100, crSizeNS},   {150, 150, crSizeNS},   {105, 125, crMove},     {150, 125, crMove},
        {99, 125, crDefault},   {150, 151, crDefault},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Hover(c.x, c.y);
        EXPECT_EQ(form->Panel1->Cursor(), c.cursor);
    }
}

TEST_F(MouseEdit, EachModeMovesOrResizesAsItsZoneSays)
{
    // The object is 100 x 50 at (100, 100); each press is 3 pixels inside its zone, then
    // the pointer moves by (+10, +20).
    struct Case {
        const char *zone;
        int32_t px, py;
        TDragMode mode;
        Box after;
    } cases[] = {
        {"left edge", 103, 125, TDragMode::LeftEdge, {110, 100, 90, 50}},
        {"right edge", 197, 125, TDragMode::RightEdge, {100, 100, 107, 50}},
        {"body", 150, 125, TDragMode::Whole, {110, 120, 100, 50}},
        {"bottom edge", 150, 103, TDragMode::BottomEdge, {100, 120, 100, 30}},
        {"top edge", 150, 147, TDragMode::TopEdge, {100, 100, 100, 67}},
        {"bottom-left corner", 103, 103, TDragMode::BottomLeft, {110, 120, 90, 30}},
        {"top-right corner", 197, 147, TDragMode::TopRight, {100, 100, 107, 67}},
        {"top-left corner", 103, 147, TDragMode::TopLeft, {110, 100, 90, 67}},
        {"bottom-right corner", 197, 103, TDragMode::BottomRight, {100, 120, 107, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        form->MenuItem12->Click(); // New
        TTextCtrlObject *t = AddText(100, 100, 100, 50, c.zone);
        form->setlockobject(nullptr);
        Drag(c.px, c.py, c.px + 10, c.py + 20);
        EXPECT_EQ(form->mode, c.mode);
        EXPECT_EQ(form->fLockObject(), t);
        EXPECT_EQ(BoxOf(*t), c.after);
    }
}

TEST_F(MouseEdit, CtrlKeepsTheProportionsOnEdgesOnly)
{
    TTextCtrlObject *t = AddText(100, 100, 100, 50, "ctrl");
    Drag(197, 125, 300, 125, Qt::ControlModifier); // right edge from width 97 + 3 to 200
    EXPECT_TRUE(form->keepaspect);
    EXPECT_EQ(BoxOf(*t), (Box{100, 100, 200, 100}));

    // Dragged onto the left edge itself: width 0, height at its minimum of 5.
    Drag(297, 150, 100, 150, Qt::ControlModifier);
    EXPECT_EQ(BoxOf(*t), (Box{100, 100, 0, 5}));

    // The top edge with Ctrl: the width follows the height.
    t->Display_Width = 100;
    t->Display_height = 50;
    Drag(150, 147, 150, 200, Qt::ControlModifier);
    EXPECT_EQ(BoxOf(*t), (Box{100, 100, 200, 100}));

    // A corner with Ctrl changes width and height on their own.
    Drag(297, 197, 310, 300, Qt::ControlModifier);
    EXPECT_EQ(BoxOf(*t), (Box{100, 100, 210, 200}));

    // Without Ctrl only the dragged side changes.
    Drag(307, 250, 260, 250);
    EXPECT_FALSE(form->keepaspect);
    EXPECT_EQ(BoxOf(*t), (Box{100, 100, 160, 200}));
}

TEST_F(MouseEdit, APressWithoutAMoveLeavesTheObjectAndRepaintsOnce)
{
    tab(1); // no view outline crosses the object there
    TTextCtrlObject *t = AddText(100, 100, 100, 50, "still");
    form->setlockobject(nullptr);
    form->Panel1->Update();
    const int before = paints;
    Hover(150, 125);
    Press(150, 125);
    EXPECT_EQ(form->fLockObject(), t);
    Release(150, 125);
    form->Panel1->Update();
    EXPECT_EQ(paints, before + 1);
    EXPECT_EQ(BoxOf(*t), (Box{100, 100, 100, 50}));
    EXPECT_EQ(DarkOnColumn(200, 102, 148), 47); // the frame, shown once after the repaint
}

TEST_F(MouseEdit, TheOutlineIsInvertedOverThePanelWithoutARepaint)
{
    // The empty front view is white inside its square; the object draws nothing itself.
    tab(1);
    TTextCtrlObject *t = AddText(100, 100, 100, 50, "");
    form->Panel1->Update();
    const int before = paints;
    Hover(150, 125);
    Press(150, 125);
    DragTo(160, 135);
    form->Panel1->Update();
    EXPECT_EQ(paints, before);
    EXPECT_EQ(BoxOf(*t), (Box{110, 110, 100, 50}));
    const int dashed = DarkOnColumn(110, 112, 158); // the new outline's left edge, dashed
    EXPECT_GT(dashed, 5);
    EXPECT_LT(dashed, 47);

    DragTo(170, 145);
    form->Panel1->Update();
    EXPECT_EQ(paints, before);
    EXPECT_EQ(DarkOnColumn(110, 112, 158), 0); // drawn twice: gone
    EXPECT_EQ(DarkOnColumn(120, 122, 168), dashed);

    Release(170, 145);
    form->Panel1->Update();
    EXPECT_EQ(paints, before + 1);
    EXPECT_EQ(DarkOnColumn(100, 102, 148), 0);  // the outline at the start went with the repaint
    EXPECT_EQ(DarkOnColumn(120, 122, 168), 47); // the frame at the new place
}

// A text area narrowed with the mouse draws its lines wrapped for its new width, as a new
// text area of that box draws them.
TEST_F(MouseEdit, ANarrowedTextAreaWrapsItsLinesAnew)
{
    tab(1); // no view outline crosses the object there
    auto a = std::make_unique<TTextAreaCtrlObject>();
    a->Init(form->Panel1);
    a->Text = "Several words that wrap over a few lines of the box, and some more of them\r\nA paragraph";
    a->Display_x = 100;
    a->Display_y = 100;
    a->Display_Width = 200;
    a->Display_height = 150;
    TTextAreaCtrlObject *area = a.get();
    form->addobject(std::move(a));
    form->Panel1->Update();
    Drag(297, 175, 240, 175);
    form->Panel1->Update();
    ASSERT_EQ(BoxOf(*area), (Box{100, 100, 140, 150}));

    TPanel ref;
    ref.SetClientSize(form->Panel1->ClientWidth(), form->Panel1->ClientHeight());
    ref.Canvas().FillRect(TRect{0, 0, ref.ClientWidth(), ref.ClientHeight()}, clWhite);
    Reloaded(*area, &ref)->Draw();
    // Inside the focus frame along the box's edges.
    int differing = 0, ink = 0;
    for (int32_t y = 101; y < 250; ++y)
        for (int32_t x = 101; x < 240; ++x) {
            differing += form->Panel1->Pixel(x, y) != ref.Pixel(x, y);
            ink += ref.Pixel(x, y) != clWhite;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(ink, 0);
}

TEST_F(MouseEdit, ModeStaysWhenThePointerWasNeverComputed)
{
    TTextCtrlObject *t = AddText(100, 100, 100, 50, "fresh");
    Hover(10, 10); // over nothing: default pointer
    Press(150, 125);
    EXPECT_EQ(form->mode, TDragMode::None);
    DragTo(160, 135);
    Release(160, 135);
    EXPECT_EQ(BoxOf(*t), (Box{100, 100, 100, 50}));
}

TEST_F(MouseEdit, TopmostObjectIsHitAndNegativeBoxesAreNot)
{
    TTextCtrlObject *below = AddText(100, 100, 100, 100, "below");
    TTextCtrlObject *above = AddText(150, 150, 100, 100, "above");
    Hover(175, 175);
    Press(175, 175);
    Release(175, 175);
    EXPECT_EQ(form->fLockObject(), above);
    Hover(125, 125);
    Press(125, 125);
    Release(125, 125);
    EXPECT_EQ(form->fLockObject(), below);

    // The right edge dragged past the left one: the width goes negative unchecked.
    Drag(197, 120, 50, 120);
    EXPECT_EQ(below->Display_Width, -50);
    EXPECT_EQ(form->findObject(75, 120), nullptr);
}

TEST_F(MouseEdit, RightAndMiddlePressesSelectAndOpenThePopups)
{
    TTextCtrlObject *t = AddText(100, 100, 100, 50, "popup");
    form->setlockobject(nullptr);
    // The popup menu that is open now, closed again; nullptr when none is.
    auto opened = [&]() -> QMenu * {
        auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (m)
            m->close();
        return m;
    };
    Press(150, 125, Qt::RightButton);
    EXPECT_EQ(form->fLockObject(), t);
    EXPECT_EQ(opened(), form->PopupMenu1->Items()->SubMenu());
    Release(150, 125, Qt::RightButton);

    Press(10, 10, Qt::RightButton);
    EXPECT_EQ(form->fLockObject(), nullptr);
    EXPECT_EQ(opened(), form->PopupMenu2->Items()->SubMenu());
    Release(10, 10, Qt::RightButton);

    form->setlockobject(t);
    Press(150, 125, Qt::MiddleButton);
    EXPECT_EQ(form->fLockObject(), t);
    Press(10, 10, Qt::MiddleButton);
    EXPECT_EQ(form->fLockObject(), nullptr);
    EXPECT_EQ(opened(), nullptr);

    // Moves with the left button held but nothing selected change nothing.
    DragTo(150, 125);
    EXPECT_EQ(BoxOf(*t), (Box{100, 100, 100, 50}));
}

} // namespace
