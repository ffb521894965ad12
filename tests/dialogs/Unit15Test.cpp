// The tool palette: docked at the main window's right edge at start, the main window's
// width following the docking state, the buttons sending their commands.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <QImage>
#include <QToolButton>

#include "dialogs/Unit15.h"
#include "platform/ScreenCanvas.h"
#include "tests/controls/DockTestUtil.h"

using namespace docktest;

namespace {

// A stand-in for the main window: 483 wide, docking on its right edge only, recording
// the commands it receives.
class MainWindow : public TForm {
public:
    std::vector<int> commands;
    MainWindow()
    {
        SetCaption("Vardel");
        SetBorderStyle(bsDialog);
        SetPosition(poDesigned);
        SetBounds(40, ScreenHeight() - 520, 483, 475);
        SetClientWidth(475);
        SetClientHeight(420);
        EnableDocking = EdgeBit(tbRight);
        for (int c : {cmAddImage, cmAddText, cmAddTextArea, cmAddArcText})
            SetCommandHandler(c, [this, c] {
                commands.push_back(c);
                return true;
            });
    }
};

class Palette : public ::testing::Test {
protected:
    MainWindow main;
    TTools *tools = nullptr;

    void SetUp() override
    {
        main.EndLoading();
        Application.MainForm = &main;
        main.Show();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ScreenCanvas().Outlines().empty());
        Application.MainForm = nullptr;
    }
    // The main window's show handler: the palette, then its place and state from the
    // settings, then the width for that state.
    void Start(int32_t posX, int32_t posY, int dock)
    {
        tools = main.Make<TTools>();
        tools->SetLeft(posX);
        tools->SetBottom(posY);
        tools->DockingToolbar1->SetDockingState(TDockingState(dock));
        tools->DockingToolbar1OnChange(&main);
    }
    int32_t OuterWidth() const { return main.Width(); }
};

TEST_F(Palette, DocksAtTheRightEdgeWhenMadeAndWidensTheMainWindow)
{
    tools = main.Make<TTools>();
    TDockingToolbar *bar = tools->DockingToolbar1;
    ASSERT_EQ(bar->GetDockingState(), dsDock);
    auto *frame = dynamic_cast<TDockingFrame *>(bar->Parent());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Parent(), &main);
    EXPECT_EQ(frame->Alignment(), tbRight);
    EXPECT_EQ(frame->Size(), 63);
    int32_t w = 0, h = 0;
    EXPECT_TRUE(bar->CalcSize(true, false, w, h));
    EXPECT_EQ(w, 63);
    EXPECT_EQ(h, 216);
    // The change handler: 555 wide, the toolbar 72 x 391 at 25 in its frame.
    EXPECT_EQ(OuterWidth(), 555);
    EXPECT_EQ(bar->Left(), 0);
    EXPECT_EQ(bar->Bottom(), 25);
    EXPECT_EQ(bar->Width(), 72);
    EXPECT_EQ(bar->Height(), 391);
    EXPECT_FALSE(tools->Visible());
    EXPECT_EQ(tools->Caption(), "Tools");
    EXPECT_EQ(tools->BorderStyle(), bsDialog);
    EXPECT_EQ(tools->BorderIcons(), 0u);
}

TEST_F(Palette, ButtonsSendTheirCommandsToTheMainWindow)
{
    tools = main.Make<TTools>();
    struct Case {
        TSpeedButton *button;
        const char *hint;
        int command;
    };
    const Case cases[] = {{tools->SpeedButton1, "Add image", cmAddImage},
                          {tools->SpeedButton2, "Add text", cmAddText},
                          {tools->SpeedButton3, "Add text area", cmAddTextArea},
                          {tools->SpeedButton4, "Add arched text", cmAddArcText}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.button->Hint(), c.hint);
        EXPECT_TRUE(c.button->ShowHint());
        EXPECT_EQ(c.button->Width(), 51);
        EXPECT_EQ(c.button->Height(), 51);
        main.commands.clear();
        Press(c.button, At(c.button, 25, 25));
        Release(c.button, At(c.button, 25, 25));
        // The handler has run when the click returns.
        EXPECT_EQ(main.commands, std::vector<int>{c.command}) << c.hint;
    }
    // One column from the top at x 6 in the toolbar's width.
    EXPECT_EQ(tools->SpeedButton1->Left(), 6);
    EXPECT_EQ(tools->DockingToolbar1->Height() - tools->SpeedButton1->Bottom() - 51, 6);
    EXPECT_EQ(tools->DockingToolbar1->Height() - tools->SpeedButton4->Bottom() - 51, 159);
}

// Each button shows its kind's picture: a pixel of the picture's character shows one colour,
// each character its own.
TEST_F(Palette, EachButtonShowsItsKindsPicture)
{
    tools = main.Make<TTools>();
    TSpeedButton *const buttons[] = {tools->SpeedButton1, tools->SpeedButton2, tools->SpeedButton3,
                                     tools->SpeedButton4};
    ASSERT_EQ(kObjectKinds.size(), std::size(buttons));
    for (size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(kObjectKinds[i].Hint);
        const QImage picture =
            static_cast<QToolButton *>(buttons[i]->Widget())->icon().pixmap(32, 32).toImage();
        ASSERT_EQ(picture.size(), QSize(32, 32));
        std::map<char, QRgb> colours;
        int strays = 0; // pixels whose colour differs from another of their character's
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb seen = picture.pixel(x, y);
                strays += colours.try_emplace(kObjectKinds[i].Glyph[y][x], seen).first->second != seen;
            }
        EXPECT_EQ(strays, 0);
        std::map<QRgb, char> characters;
        for (auto [c, colour] : colours)
            EXPECT_TRUE(characters.try_emplace(colour, c).second)
                << c << " looks like " << characters[colour];
        EXPECT_GE(colours.size(), 2u);
    }
}

TEST_F(Palette, SavedDockingStateAtStart)
{
    struct Case {
        int dock;
        TDockingState state;
        int32_t width;
    };
    for (Case c : {Case{1, dsDock, 555}, Case{2, dsFloat, 483}, Case{0, dsHide, 483}}) {
        MainWindow m;
        m.EndLoading();
        Application.MainForm = &m;
        m.Show();
        TTools *t = m.Make<TTools>();
        t->SetLeft(600);
        t->SetBottom(150);
        t->DockingToolbar1->SetDockingState(TDockingState(c.dock));
        t->DockingToolbar1OnChange(&m);
        EXPECT_EQ(t->DockingToolbar1->GetDockingState(), c.state) << c.dock;
        EXPECT_EQ(m.Width(), c.width) << c.dock;
        EXPECT_EQ(t->Visible(), c.state == dsFloat) << c.dock;
        if (c.state == dsFloat) {
            // Its lower left corner there (give or take the frame the window system adds
            // round a window shown for the first time).
            const int32_t frame = t->Width() - t->ClientWidth();
            EXPECT_NEAR(t->Left(), 600, frame);
            EXPECT_NEAR(t->Bottom(), 150, frame);
        }
    }
    Application.MainForm = &main;
}

TEST_F(Palette, DraggedOffItFloatsAndTheWindowNarrowsDroppedBackItDocks)
{
    Start(700, 100, 1);
    TDockingToolbar *bar = tools->DockingToolbar1;
    ASSERT_EQ(bar->GetDockingState(), dsDock);
    const TPoint off{ScreenWidth() - 150, 300};
    Drag(bar, At(bar, 2, 200), off);
    EXPECT_EQ(bar->GetDockingState(), dsFloat);
    EXPECT_EQ(OuterWidth(), 483);
    EXPECT_TRUE(tools->Visible());
    // Near the bottom edge of the main window: refused, it floats there.
    Drag(bar, At(bar, 2, 100), main.ClientToScreen({200, 4}));
    EXPECT_EQ(bar->GetDockingState(), dsFloat);
    EXPECT_EQ(OuterWidth(), 483);
    tools->SetBounds(700, 100, tools->Width(), tools->Height());
    // Near the right edge: docked again, the window widens.
    Drag(bar, At(bar, 2, 100), main.ClientToScreen({main.ClientWidth() - 5, 200}));
    EXPECT_EQ(bar->GetDockingState(), dsDock);
    EXPECT_EQ(OuterWidth(), 555);
    EXPECT_FALSE(tools->Visible());
}

} // namespace
