// What a form asks of the window system and how it answers it: close requests, the
// buttons of its frame, the keyboard focus after a dialog, a palette kept above its owner,
// the file dialog's questions and the title of message boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace {

class PlainForm : public TForm {
public:
    int closes = 0;
    explicit PlainForm(TBorderStyle style = bsDialog, TBorderIcons icons = biSystemMenu)
    {
        SetCaption("Plain");
        SetBorderStyle(style);
        SetBorderIcons(icons);
        SetPosition(poDesigned);
        SetClientWidth(120);
        SetClientHeight(80);
        OnClose = [this](TObject *, TCloseAction &) { ++closes; };
    }
};

TEST(WindowSystem, AFormWithoutSystemMenuRefusesTheWindowManagersCloseRequest)
{
    PlainForm palette(bsDialog, 0);
    palette.SetBounds(300, 400, 128, 88);
    palette.Show();
    palette.Widget()->close(); // the close button a window manager draws anyway
    EXPECT_TRUE(palette.Visible());
    EXPECT_TRUE(palette.Widget()->isVisible());
    EXPECT_EQ(palette.closes, 0);
    EXPECT_EQ(palette.Left(), 300);
    EXPECT_EQ(palette.Bottom(), 400);

    PlainForm other; // with its system menu it closes as before
    other.Show();
    other.Widget()->close();
    EXPECT_FALSE(other.Widget()->isVisible());
    EXPECT_EQ(other.closes, 1);
}

// Maximised or made full screen by the window system (which changes its frame too), a
// placed window fills the screen; restored, it stands where it was.
TEST(WindowSystem, AMaximisedWindowStaysOnTheScreenAndComesBackWhereItWas)
{
    PlainForm f(bsSizeable, biSystemMenu | biMaximize);
    f.SetBounds(300, 400, 200, 150);
    f.Show();
    QApplication::processEvents();
    const int32_t width = f.Width(), height = f.Height();
    const QRect screen = f.Widget()->screen()->geometry();
    for (Qt::WindowState s : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        f.Widget()->setWindowState(s);
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(f.Widget()->frameGeometry())) << s;
        EXPECT_GT(f.Width(), width) << s;
        f.Widget()->setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
        EXPECT_EQ(f.Left(), 300) << s;
        EXPECT_EQ(f.Bottom(), 400) << s;
        EXPECT_EQ(f.Width(), width) << s;
        EXPECT_EQ(f.Height(), height) << s;
    }
}

TEST(WindowSystem, WindowFlagsAskForNoButtonsTheFormDoesNotHave)
{
    PlainForm palette(bsDialog, 0);
    const Qt::WindowFlags p = palette.Widget()->windowFlags();
    EXPECT_TRUE(p & Qt::WindowTitleHint);
    EXPECT_FALSE(p &
                 (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                  Qt::WindowSystemMenuHint));
    // A form that cannot be resized has no maximise button, whatever its icons.
    PlainForm fixed(bsDialog, biSystemMenu | biMaximize);
    EXPECT_FALSE(fixed.Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(fixed.Widget()->windowFlags() & Qt::WindowCloseButtonHint);
    PlainForm sizeable(bsSizeable, biMaximize);
    EXPECT_TRUE(sizeable.Widget()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(WindowSystem, TheWindowActiveBeforeADialogIsActiveAgainAfterIt)
{
    PlainForm main;
    main.Show();
    main.Widget()->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), main.Widget());

    PlainForm dialog;
    QTimer::singleShot(0, [&] { dialog.SetModalResult(cmOK); });
    EXPECT_EQ(dialog.ShowModal(), cmOK);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), main.Widget());

    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessage("Done.");
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), main.Widget());
}

TEST(WindowSystem, ADialogOpenedWhileNoWindowIsActiveLeavesTheMainFormActive)
{
    PlainForm main;
    Application.MainForm = &main;
    main.Show();
    QApplication::processEvents();
    QApplication::setActiveWindow(nullptr); // as on a display without a window manager
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    PlainForm dialog;
    QTimer::singleShot(0, [&] { dialog.SetModalResult(cmOK); });
    EXPECT_EQ(dialog.ShowModal(), cmOK);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), main.Widget());
    Application.MainForm = nullptr;
}

// The windows that the window system is asked to show, in that order.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    std::vector<QWindow *> shown;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (auto *w = qobject_cast<QWindow *>(o); w && e->type() == QEvent::Show)
            shown.push_back(w);
        return false;
    }
};

// A palette shown by its owner's OnShow, as the main window shows the floating tool palette:
// a tool window over its owner's window, put on the screen after the owner's, so that the
// owner does not come up over it. It still takes no keyboard and has no close button.
TEST(WindowSystem, AToolWindowShownWithItsOwnerStandsAboveIt)
{
    PlainForm main(bsSizeable, biSystemMenu | biMinimize);
    PlainForm *palette = main.Make<PlainForm>(bsDialog, 0);
    palette->SetTakesKeyboard(false);
    palette->SetToolWindow(true);
    palette->SetBounds(500, 300, 70, 240);
    int paletteShows = 0;
    palette->OnShow = [&](TObject *) { ++paletteShows; };
    main.OnShow = [&](TObject *) { palette->Show(); };
    ShownWindows order;
    main.Show();
    QApplication::processEvents();

    QWindow *mainWindow = main.Widget()->windowHandle(), *paletteWindow = palette->Widget()->windowHandle();
    ASSERT_NE(paletteWindow, nullptr);
    EXPECT_EQ(paletteWindow->transientParent(), mainWindow);
    EXPECT_EQ(paletteWindow->type(), Qt::Tool);
    EXPECT_FALSE(paletteWindow->flags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_TRUE(paletteWindow->flags() & Qt::WindowDoesNotAcceptFocus);
    // The window system is asked to show the palette once, after the main window.
    EXPECT_EQ(order.shown, (std::vector<QWindow *>{mainWindow, paletteWindow}));
    EXPECT_TRUE(palette->Visible());
    EXPECT_EQ(paletteShows, 1);
    EXPECT_EQ(palette->Left(), 500);
    EXPECT_EQ(palette->Bottom(), 300);

    // Hidden and shown again later, it is still over its owner.
    palette->Hide();
    palette->Show();
    EXPECT_EQ(palette->Widget()->windowHandle()->transientParent(), mainWindow);
    EXPECT_EQ(paletteShows, 2);
}

TEST(WindowSystem, SavingOntoAnExistingFileAsksNothingInTheFileDialog)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vardel-save-dialog";
    std::filesystem::create_directories(dir);
    const std::string existing = (dir / "old.CD").string();
    std::ofstream(existing) << "x";

    int questions = 0;
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->selectFile(QString::fromStdString(existing));
        QTimer::singleShot(0, [&] {
            // The toolkit's own "already exists" question, if it comes, is answered Yes.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++questions;
                box->button(QMessageBox::Yes)->click();
            }
        });
        QMetaObject::invokeMethod(dlg, "accept");
    });
    TSaveDialog save;
    save.Title = "Save CD dessign";
    save.Filter = "CD design|*.cd";
    save.DefaultExt = "CD";
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, existing);
    EXPECT_EQ(questions, 0);
    std::filesystem::remove_all(dir);
}

TEST(WindowSystem, MessageBoxesAreTitledWithTheApplicationsTitle)
{
    const std::string old = Application.Title;
    Application.Title = "Vardel";
    std::string title;
    SetBoxHook([&](const std::string &, const std::string &t, const std::string &) {
        title = t;
        return std::to_string(cmOK);
    });
    ShowMessage("Hello");
    EXPECT_EQ(title, "Vardel");
    SetBoxHook(nullptr);
    Application.Title = old;
}

} // namespace
