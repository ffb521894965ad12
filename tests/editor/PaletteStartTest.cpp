// The tool palette of the main window: made when the window shows, at its saved place and
// docking state, its state written back at close, and its buttons adding objects.
#include "tests/editor/MainWindowTest.h"

#include <fstream>

#include <QGuiApplication>
#include <QIcon>
#include <QTest>
#include <QWindow>

#include "tests/controls/DockTestUtil.h"

namespace {

class PaletteStartTest : public MainWindowTest {
protected:
    void writeIni(const std::string &text) { std::ofstream(iniName()) << text; }
    void show()
    {
        make();
        form->Show();
    }
};

TEST_F(PaletteStartTest, SavedDockingStateSetsThePaletteAndTheWindowWidth)
{
    struct Case {
        const char *dock;
        TDockingState state;
        int32_t width;
        const char *written;
    };
    for (Case c : {Case{"Dock=1\n", dsDock, 555, "1"}, Case{"", dsDock, 555, "1"},
                   Case{"Dock=2\n", dsFloat, 483, "2"}, Case{"Dock=0\n", dsHide, 483, "0"}}) {
        writeIni(std::string("[ToolBar]\nPosX=600\nPosY=150\n") + c.dock);
        show();
        ASSERT_NE(Tools, nullptr);
        EXPECT_EQ(Tools->Owner(), form.get());
        EXPECT_EQ(Tools->DockingToolbar1->GetDockingState(), c.state) << c.dock;
        EXPECT_EQ(form->Width(), c.width) << c.dock;
        EXPECT_EQ(Tools->Visible(), c.state == dsFloat) << c.dock;
        form->Close();
        TIniFile ini(iniName());
        EXPECT_EQ(ini.ReadString("ToolBar", "Dock", ""), c.written);
        EXPECT_EQ(ini.ReadString("ToolBar", "PosX", ""), std::to_string(Tools->Left()));
        EXPECT_EQ(ini.ReadString("ToolBar", "PosY", ""), std::to_string(Tools->Bottom()));
        form.reset();
        EXPECT_EQ(Tools, nullptr); // freed with the main window
    }
}

TEST_F(PaletteStartTest, FloatingPaletteStaysWhenTheWindowManagerAsksItToClose)
{
    writeIni("[ToolBar]\nPosX=600\nPosY=150\nDock=2\n");
    show();
    ASSERT_NE(Tools, nullptr);
    Tools->Widget()->close(); // the close button a window manager draws on it
    EXPECT_TRUE(Tools->Visible());
    EXPECT_EQ(Tools->DockingToolbar1->GetDockingState(), dsFloat);
    EXPECT_EQ(Tools->Left(), 600);
    EXPECT_EQ(Tools->Bottom(), 150);
    form->Close();
    TIniFile ini(iniName());
    EXPECT_EQ(ini.ReadString("ToolBar", "Dock", ""), "2");
    EXPECT_EQ(ini.ReadString("ToolBar", "PosX", ""), "600");
    EXPECT_EQ(ini.ReadString("ToolBar", "PosY", ""), "150");
}

// Floating at start or floated by a double click on its margin, the palette is a tool
// window over the main window: the window system keeps it above it.
TEST_F(PaletteStartTest, FloatingPaletteStandsOverTheMainWindow)
{
    writeIni("[ToolBar]\nPosX=600\nPosY=150\nDock=2\n");
    show();
    ASSERT_NE(Tools, nullptr);
    const auto overMainWindow = [&] {
        QApplication::processEvents();
        const QWindow *w = Tools->Widget()->windowHandle();
        return w && w->isVisible() && w->type() == Qt::Tool &&
            w->transientParent() == form->Widget()->windowHandle();
    };
    EXPECT_TRUE(overMainWindow());
    EXPECT_EQ(Tools->Left(), 600);
    EXPECT_EQ(Tools->Bottom(), 150);
    TDockingToolbar *bar = Tools->DockingToolbar1;
    docktest::DoubleClick(bar, docktest::At(bar, 2, 2));
    ASSERT_EQ(bar->GetDockingState(), dsDock);
    docktest::DoubleClick(bar, docktest::At(bar, 2, 2));
    ASSERT_EQ(bar->GetDockingState(), dsFloat);
    EXPECT_TRUE(overMainWindow());
}

TEST_F(PaletteStartTest, MainWindowAndPaletteCarryTheirIcons)
{
    show();
    ASSERT_NE(Tools, nullptr);
    const QList<QSize> main = form->Widget()->windowIcon().availableSizes();
    EXPECT_TRUE(main.contains(QSize(32, 32)));
    EXPECT_TRUE(main.contains(QSize(40, 40)));
    EXPECT_EQ(Tools->Widget()->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

TEST_F(PaletteStartTest, TextButtonAddsATextThroughItsDialog)
{
    show();
    ASSERT_NE(Tools, nullptr);
    TSpeedButton *b = Tools->SpeedButton2;
    answerSettings("Hello", true);
    docktest::Press(b, docktest::At(b, 25, 25));
    docktest::Release(b, docktest::At(b, 25, 25));
    // The click returns once the text dialog has closed and the text is added.
    ASSERT_EQ(form->Aobjects().size(), 1u);
    EXPECT_EQ(form->fLockObject(), form->Aobjects().back().get());
    answerSettings("Bye", false); // cancelled in its dialog: nothing added
    docktest::Press(b, docktest::At(b, 25, 25));
    docktest::Release(b, docktest::At(b, 25, 25));
    EXPECT_EQ(form->Aobjects().size(), 1u);
}

// The palette takes no keys: after its margin is double-clicked to float it, clicked, and
// double-clicked to dock it again, Del still reaches the main window and deletes.
TEST_F(PaletteStartTest, MainWindowKeepsTheKeyboardWhileThePaletteFloatsAndDocks)
{
    show();
    ASSERT_NE(Tools, nullptr);
    choose(form->MenuItem10); // Tools, Text
    ASSERT_NE(form->fLockObject(), nullptr);
    form->Widget()->activateWindow();
    QApplication::processEvents();
    TDockingToolbar *bar = Tools->DockingToolbar1;
    const auto mainHasTheKeyboard = [&] {
        QApplication::processEvents();
        return QGuiApplication::focusWindow() == form->Widget()->windowHandle();
    };

    docktest::DoubleClick(bar, docktest::At(bar, 2, 2));
    ASSERT_EQ(bar->GetDockingState(), dsFloat);
    EXPECT_TRUE(mainHasTheKeyboard());
    // A click on a window asks the window system to make it the active one.
    docktest::Press(bar, docktest::At(bar, 2, 2));
    Tools->Widget()->activateWindow();
    docktest::Release(bar, docktest::At(bar, 2, 2));
    EXPECT_TRUE(mainHasTheKeyboard());
    docktest::DoubleClick(bar, docktest::At(bar, 2, 2));
    ASSERT_EQ(bar->GetDockingState(), dsDock);
    ASSERT_TRUE(mainHasTheKeyboard());

    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Delete);
    EXPECT_EQ(form->fLockObject(), nullptr);
    EXPECT_TRUE(form->Aobjects().empty());
}

} // namespace
