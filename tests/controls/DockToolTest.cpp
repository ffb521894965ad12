// The docking toolbar on real forms offscreen: docking after load, frames, the floating
// arrangement and its track limits, and drags driven with synthesised mouse and key events.
#include <gtest/gtest.h>

#include <vector>

#include "controls/DockTool.h"
#include "platform/Buttons.h"
#include "platform/ScreenCanvas.h"
#include "platform/StdCtrls.h"
#include "tests/controls/DockTestUtil.h"

using namespace docktest;

namespace {

// A panel form with a toolbar of n buttons, described as the palette's is.
class ToolForm : public TForm {
public:
    TDockingToolbar *Bar;
    std::vector<TSpeedButton *> Buttons;
    int changes = 0;

    ToolForm(int n, int32_t w, int32_t h, int32_t left, TDockingState state = dsHide,
             TToolbarAlign align = tbRight)
    {
        SetCaption("Tools");
        SetBorderStyle(bsDialog);
        SetPosition(poDesigned);
        SetBounds(left, 100, 63, 216);
        SetClientWidth(63);
        SetClientHeight(216);
        Bar = Make<TDockingToolbar>(this);
        Bar->SetDockingState(state);
        Bar->SetToolbarAlign(align);
        for (int i = 0; i < n; ++i) {
            auto *b = Make<TSpeedButton>(Bar);
            b->SetBounds(6, 6, w, h);
            Buttons.push_back(b);
        }
        Bar->OnChange = [this](TObject *) { ++changes; };
    }
};

class MainForm : public TForm {
public:
    TEdit *Edit1;
    MainForm()
    {
        SetCaption("Main");
        SetBorderStyle(bsSizeable);
        SetPosition(poDesigned);
        SetBounds(40, ScreenHeight() - 300, 300, 200);
        SetClientWidth(300);
        SetClientHeight(200);
        Edit1 = Make<TEdit>(this);
        Edit1->SetBounds(10, 10, 100, 24);
    }
};

std::vector<TDockingFrame *> Frames(const TForm &f)
{
    std::vector<TDockingFrame *> v;
    for (int i = 0; i < f.ControlCount(); ++i)
        if (auto *d = dynamic_cast<TDockingFrame *>(f.Controls(i)))
            v.push_back(d);
    return v;
}

TDockingFrame *FrameOf(TDockingToolbar *t)
{
    return dynamic_cast<TDockingFrame *>(t->Parent());
}

class DockTool : public ::testing::Test {
protected:
    MainForm main;
    // A screen point where no window lies.
    const TPoint nowhere{420, 400};

    void SetUp() override
    {
        main.EndLoading();
        Application.MainForm = &main;
        main.EnableDocking = tbAllEdges;
        main.Show();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ScreenCanvas().Outlines().empty());
        Application.MainForm = nullptr;
    }
    // A shown floating toolbar of the palette's four buttons.
    std::unique_ptr<ToolForm> Floating(int32_t left = 500)
    {
        auto t = std::make_unique<ToolForm>(4, 51, 51, left);
        t->EndLoading();
        t->Bar->SetDockingState(dsFloat);
        return t;
    }
    // A point of the main window's client area, from its lower left corner.
    TPoint InMain(int32_t x, int32_t y) { return main.ClientToScreen({x, y}); }
};

TEST_F(DockTool, DescribedDockDocksAfterLoadInANewFrameAtTheRightEdge)
{
    const int32_t clientWidth = main.ClientWidth();
    ToolForm t(4, 51, 51, 500, dsDock, tbRight);
    EXPECT_EQ(t.Bar->GetDockingState(), dsHide); // only remembered while the description is read
    t.EndLoading();
    ASSERT_EQ(t.Bar->GetDockingState(), dsDock);
    TDockingFrame *frame = FrameOf(t.Bar);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Parent(), &main);
    EXPECT_EQ(frame->Alignment(), tbRight);
    EXPECT_EQ(frame->Size(), 63);
    EXPECT_TRUE(frame->FWrapping);
    EXPECT_FALSE(frame->Sizeable());
    EXPECT_EQ(t.Bar->Width(), 63);
    EXPECT_EQ(t.Bar->Height(), 216);
    EXPECT_EQ(t.Bar->Owner(), &main);
    EXPECT_EQ(t.changes, 1);
    EXPECT_FALSE(t.Visible());
    // The frame takes its width from the client area.
    EXPECT_EQ(main.ClientWidth(), clientWidth - 63);
    int32_t w = 0, h = 0;
    EXPECT_TRUE(t.Bar->CalcSize(true, false, w, h));
    EXPECT_EQ(w, 63);
    EXPECT_EQ(h, 216);
    // The state it is in already: nothing happens.
    t.Bar->SetDockingState(dsDock);
    EXPECT_EQ(t.changes, 1);
    // Hidden: the frame goes and the client area takes its room back.
    t.Bar->SetDockingState(dsHide);
    EXPECT_TRUE(Frames(main).empty());
    EXPECT_EQ(main.ClientWidth(), clientWidth);
    EXPECT_EQ(t.Bar->Owner(), &t);
    EXPECT_EQ(t.changes, 1);
}

TEST_F(DockTool, FloatingToolbarFitsItsPanelFormToTheButtons)
{
    auto t = Floating();
    ASSERT_EQ(t->Bar->GetDockingState(), dsFloat);
    EXPECT_EQ(t->changes, 0); // floating by the property fires nothing
    EXPECT_EQ(t->ClientWidth(), 63);
    EXPECT_EQ(t->ClientHeight(), 216);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t->Buttons[size_t(i)]->Left(), 6) << i;
        EXPECT_EQ(216 - t->Buttons[size_t(i)]->Bottom() - 51, 6 + 51 * i) << i; // from the top
    }
    // From one column to one row of buttons.
    const int32_t dw = t->Width() - t->ClientWidth() + 12, dh = t->Height() - t->ClientHeight() + 12;
    EXPECT_EQ(t->MinTrackWidth, 51 + dw);
    EXPECT_EQ(t->MaxTrackWidth, 204 + dw);
    EXPECT_EQ(t->MinTrackHeight, 51 + dh);
    EXPECT_EQ(t->MaxTrackHeight, 204 + dh);
    // The user widens the form to its widest.
    const int32_t top = t->Bottom() + t->Height();
    t->SetBorderStyle(bsSizeable);
    t->Widget()->resize(t->MaxTrackWidth - (t->Width() - t->Widget()->width()), t->Widget()->height());
    EXPECT_EQ(t->ClientWidth(), 216);
    EXPECT_EQ(t->ClientHeight(), 63);
    EXPECT_EQ(t->Bottom() + t->Height(), top); // the top edge stays
    EXPECT_EQ(t->Buttons[3]->Left(), 159);
    EXPECT_EQ(t->Buttons[3]->Bottom(), 6);
    // Margin: a negative one is ignored, 0 leaves the block of buttons exactly.
    t->Bar->SetMargin(-1);
    EXPECT_EQ(t->Bar->Margin(), 6);
    t->Bar->SetMargin(0);
    EXPECT_EQ(t->ClientWidth(), 204);
    EXPECT_EQ(t->ClientHeight(), 51);
    EXPECT_EQ(t->Buttons[0]->Left(), 0);
    // Closing the panel form destroys its window only: the toolbar is then hidden.
    t->Close();
    EXPECT_EQ(t->Bar->GetDockingState(), dsHide);
    EXPECT_EQ(t->Bar->Parent(), t.get());
}

TEST_F(DockTool, WrappingToolbarsShareAFrameThatShrinksAndGoes)
{
    ToolForm a(4, 51, 51, 500), b(2, 40, 40, 600);
    a.EndLoading();
    b.EndLoading();
    a.Bar->SetToolbarAlign(tbRight);
    a.Bar->SetDockingState(dsDock);
    TDockingFrame *frame = FrameOf(a.Bar);
    ASSERT_NE(frame, nullptr);
    b.Bar->DockInto(frame);
    EXPECT_EQ(FrameOf(b.Bar), frame);
    EXPECT_EQ(Frames(main).size(), 1u);
    EXPECT_EQ(frame->Size(), 63);
    a.Bar->SetDockingState(dsFloat);
    ASSERT_EQ(Frames(main).size(), 1u);
    EXPECT_EQ(frame->Size(), 52); // the other's thickness
    // Docked again on that edge, it returns to the frame it left.
    a.Bar->SetDockingState(dsDock);
    EXPECT_EQ(FrameOf(a.Bar), frame);
    a.Bar->SetDockingState(dsHide);
    b.Bar->SetDockingState(dsHide);
    EXPECT_TRUE(Frames(main).empty());
}

TEST_F(DockTool, MovingADockedToolbarPushesItsNeighbourAlong)
{
    ToolForm a(4, 51, 51, 500, dsHide, tbTop), b(2, 40, 40, 600, dsHide, tbTop);
    a.EndLoading();
    b.EndLoading();
    a.Bar->SetDockingState(dsDock);
    b.Bar->DockInto(FrameOf(a.Bar));
    EXPECT_EQ(a.Bar->Width(), 216);
    b.Bar->SetLeft(300);
    EXPECT_EQ(b.Bar->Left(), 300);
    const int changes = b.changes;
    a.Bar->SetLeft(150);
    EXPECT_EQ(a.Bar->Left(), 150);
    EXPECT_EQ(b.Bar->Left(), 366);
    EXPECT_EQ(b.changes, changes + 1);
    EXPECT_EQ(a.changes, 1); // its own move fires nothing
}

TEST_F(DockTool, NonWrappingToolbarDocksInASizeableFrameOfItsOwn)
{
    ToolForm t(2, 40, 40, 500, dsHide, tbLeft);
    t.EndLoading();
    t.Bar->SetAutoWrap(false);
    t.Bar->SetDockingState(dsDock);
    TDockingFrame *frame = FrameOf(t.Bar);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->Sizeable());
    EXPECT_FALSE(frame->FWrapping);
    EXPECT_EQ(frame->ControlCount(), 2); // the toolbar and the size border
    EXPECT_EQ(t.Bar->Align(), alClient);
    EXPECT_EQ(t.Bar->Height(), frame->ClientHeight());
}

TEST_F(DockTool, PressWithoutAFivePixelMoveIsAClick)
{
    auto t = Floating();
    const int32_t left = t->Left(), bottom = t->Bottom();
    const TPoint start = At(t->Bar, 2, 100);
    Press(t->Bar, start);
    EXPECT_FALSE(ScreenCanvas().Outlines().empty());
    Move(t->Bar, {start.X + 4, start.Y - 4});
    Release(t->Bar, {start.X + 4, start.Y - 4});
    EXPECT_EQ(t->Left(), left);
    EXPECT_EQ(t->changes, 0);
    // Five pixels across is a drag: the panel form moves with the pointer.
    Drag(t->Bar, start, {start.X + 5, start.Y});
    EXPECT_EQ(t->Left(), left + 5);
    EXPECT_EQ(t->Bottom(), bottom);
    EXPECT_EQ(t->changes, 1);
}

TEST_F(DockTool, EscCancelsTheDragAndGivesTheFocusBack)
{
    auto t = Floating();
    main.Edit1->SetFocus();
    const TControl *focused = ScreenActiveControl();
    const int32_t left = t->Left();
    const TPoint start = At(t->Bar, 2, 100);
    Press(t->Bar, start);
    Move(t->Bar, nowhere);
    EXPECT_EQ(ScreenCanvas().Outlines().size(), 3u); // a floating band
    Key(t->Bar, Qt::Key_Escape);
    EXPECT_TRUE(ScreenCanvas().Outlines().empty());
    Release(t->Bar, nowhere);
    EXPECT_EQ(t->Left(), left);
    EXPECT_EQ(t->changes, 0);
    EXPECT_EQ(ScreenActiveControl(), focused);
}

TEST_F(DockTool, DropsOnTheMainWindowDockAtAllowedEdgesAndFloatOtherwise)
{
    main.EnableDocking = EdgeBit(tbRight);
    auto t = Floating();
    const TPoint grab = At(t->Bar, 2, 100);
    // Near the bottom edge: refused there, so it floats at the outline.
    const TPoint nearBottom = InMain(150, 3);
    Press(t->Bar, grab);
    Move(t->Bar, nearBottom);
    ASSERT_EQ(ScreenCanvas().Outlines().size(), 3u);
    const TRect band = ScreenCanvas().Outlines()[0];
    Release(t->Bar, nearBottom);
    EXPECT_EQ(t->Bar->GetDockingState(), dsFloat);
    EXPECT_EQ(t->Left(), band.Left);
    EXPECT_EQ(t->Bottom(), band.Bottom);
    EXPECT_EQ(t->changes, 1);
    // Ctrl over the right edge turns the dock outline into the floating band at once.
    const TPoint nearRight = InMain(main.ClientWidth() - 4, 100);
    Press(t->Bar, At(t->Bar, 2, 100));
    Move(t->Bar, nearRight);
    EXPECT_EQ(ScreenCanvas().Outlines().size(), 1u);
    Key(t->Bar, Qt::Key_Control); // arrives with the Ctrl flag set
    EXPECT_EQ(ScreenCanvas().Outlines().size(), 3u);
    Release(t->Bar, nearRight);
    EXPECT_EQ(t->Bar->GetDockingState(), dsFloat);
    // Without Ctrl it docks there, in a new frame on the right (the panel form, which
    // floated over that spot, is put back out of the way first).
    t->SetBounds(500, 100, t->Width(), t->Height());
    Press(t->Bar, At(t->Bar, 2, 100));
    Move(t->Bar, nearRight);
    Release(t->Bar, nearRight);
    ASSERT_EQ(t->Bar->GetDockingState(), dsDock);
    EXPECT_EQ(FrameOf(t->Bar)->Alignment(), tbRight);
    EXPECT_FALSE(t->Visible());
    // Dragged off the main window it floats again, with the panel form's outer size.
    Press(t->Bar, At(t->Bar, 2, 100));
    Move(t->Bar, nowhere);
    const TRect out = ScreenCanvas().Outlines()[0];
    Release(t->Bar, nowhere);
    EXPECT_EQ(t->Bar->GetDockingState(), dsFloat);
    EXPECT_EQ(t->Left(), out.Left);
    EXPECT_EQ(t->Bottom(), out.Bottom);
    EXPECT_TRUE(Frames(main).empty());
}

TEST_F(DockTool, ReleaseOverAnotherToolbarsPanelFormFloats)
{
    auto t = Floating(500), other = Floating(650);
    const TPoint over = At(other->Bar, 30, 100);
    Drag(t->Bar, At(t->Bar, 2, 100), over);
    EXPECT_EQ(t->Bar->GetDockingState(), dsFloat);
    EXPECT_EQ(other->Bar->GetDockingState(), dsFloat);
    EXPECT_EQ(t->changes, 1);
}

TEST_F(DockTool, DockedToolbarSlidesAlongItsOwnFrame)
{
    ToolForm t(4, 51, 51, 500, dsHide, tbTop);
    t.EndLoading();
    t.Bar->SetDockingState(dsDock);
    ASSERT_EQ(t.Bar->Left(), 0);
    const TPoint grab = At(t.Bar, 2, 30);
    Drag(t.Bar, grab, {grab.X + 40, grab.Y});
    EXPECT_EQ(t.Bar->GetDockingState(), dsDock);
    EXPECT_EQ(t.Bar->Left(), 40);
    EXPECT_EQ(t.changes, 2);
    // Held within the frame's extent.
    ASSERT_EQ(FrameOf(t.Bar)->Width(), 300);
    const TPoint left = At(t.Bar, 2, 30);
    Drag(t.Bar, left, {left.X + 80, left.Y});
    ASSERT_EQ(t.Bar->GetDockingState(), dsDock);
    EXPECT_EQ(t.Bar->Left(), 300 - 216);
    const TPoint right = At(t.Bar, 200, 30);
    Drag(t.Bar, right, {right.X - 150, right.Y});
    ASSERT_EQ(t.Bar->GetDockingState(), dsDock);
    EXPECT_EQ(t.Bar->Left(), 0);
    EXPECT_EQ(t.changes, 4);
}

TEST_F(DockTool, DoubleClickDocksAFloatingToolbarAndFloatsADockedOne)
{
    main.EnableDocking = EdgeBit(tbRight);
    auto t = Floating();
    // Never docked: no docking form yet, nothing happens.
    DoubleClick(t->Bar, At(t->Bar, 2, 100));
    EXPECT_EQ(t->Bar->GetDockingState(), dsFloat);
    t->Bar->SetDockingState(dsDock);
    const int changes = t->changes;
    DoubleClick(t->Bar, At(t->Bar, 2, 100));
    EXPECT_EQ(t->Bar->GetDockingState(), dsFloat);
    EXPECT_EQ(t->changes, changes + 1);
    // The right button drags as the left one does, but its double click does nothing.
    DoubleClick(t->Bar, At(t->Bar, 2, 100), Qt::RightButton);
    EXPECT_EQ(t->Bar->GetDockingState(), dsFloat);
    DoubleClick(t->Bar, At(t->Bar, 2, 100));
    EXPECT_EQ(t->Bar->GetDockingState(), dsDock);
    EXPECT_EQ(FrameOf(t->Bar)->Alignment(), tbRight);
    Drag(t->Bar, At(t->Bar, 2, 100), nowhere, Qt::RightButton);
    EXPECT_EQ(t->Bar->GetDockingState(), dsFloat);
}

TEST_F(DockTool, NearestEdgeOfAFormTiesGoLeftThenRight)
{
    ToolForm t(4, 51, 51, 500);
    const int32_t r = main.ClientWidth() - 1, top = main.ClientHeight() - 1;
    EXPECT_EQ(t.Bar->NearestEdge(&main, InMain(10, 10)), tbLeft);
    EXPECT_EQ(t.Bar->NearestEdge(&main, InMain(r - 10, top - 10)), tbRight);
    EXPECT_EQ(t.Bar->NearestEdge(&main, InMain(100, 9)), tbBottom);
    EXPECT_EQ(t.Bar->NearestEdge(&main, InMain(100, top - 9)), tbTop);
    EXPECT_EQ(t.Bar->NearestEdge(nullptr, InMain(10, 10)), tbRight); // its own edge
}

} // namespace
