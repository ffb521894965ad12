// The about box and the read-me viewer.
#include "dialogs/Unit5.h"
#include "dialogs/Unit9.h"

#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "DialogTestUtil.h"
#include "dialogs/AboutPicture.h"
#include "platform/Params.h"
#include "tests/DialogDriver.h"
#include "tests/platform/FileHelpers.h"

namespace {

TEST(AboutBox, EveryShowingCarriesTheVersionOnce)
{
    for (int i = 0; i < 2; ++i) {
        TAboutBox1 box;
        // RunModal returns what ShowModal returned, so cmOK shows the click closed the box rather
        // than RunModal's Cancel fallback; checking the caption on a fresh box each time catches a
        // version line added twice.
        EXPECT_EQ(RunModal(box, [&] { box.OkButton->Click(); }), cmOK);
        EXPECT_EQ(box.Version->Caption(), "Version 3.04");
    }
}

TEST(AboutBox, PictureIsInSixteenColours)
{
    auto bitmap = AboutPicture();
    EXPECT_EQ(bitmap->Width(), 213);
    EXPECT_EQ(bitmap->Height(), 92);
    EXPECT_EQ(bitmap->Pixel(0, 0), 0xFFFFFF);
    // A set keeps each colour once, so after visiting all 213 × 92 pixels its size is the number
    // of distinct colours.
    std::set<TColor> colours;
    for (int32_t y = 0; y < bitmap->Height(); ++y)
        for (int32_t x = 0; x < bitmap->Width(); ++x)
            colours.insert(bitmap->Pixel(x, y));
    EXPECT_LE(colours.size(), 16u);
}

// Each test gets a fresh folder made current and a second one set as the program folder. Members
// are built in declaration order, so dir exists before here enters it. They are destroyed in
// reverse, so the old current directory is back before dir goes.
class ReadMe : public ::testing::Test {
protected:
    TempDir dir{"readme"};
    CurrentDirectory here{dir.Path()};
    TempDir programDir{"readme-program"};
    // SetUp runs after the members are built, so the program folder is programDir in every test
    // unless the test clears it.
    void SetUp() override { ReadMeProgramFolder = programDir.Path().string(); }

    // Shows the viewer, lets the script look at it, and closes it with "~Ok".
    void view(const std::function<void(TForm8 &)> &script)
    {
        TForm8 f;
        EXPECT_EQ(RunModal(f,
                           [&] {
                               // An ASSERT failing in the script returns before the click.
                               // RunModal then cancels, and the cmOK check fails too.
                               script(f);
                               f.BitBtn1->Click();
                           }),
                  cmOK);
    }
};

TEST_F(ReadMe, ShowsTheFileLineByLine)
{
    // CRLF and LF ends both split lines without keeping the end characters, the blank middle line
    // stays as an empty entry, and the final newline adds no extra line.
    PutFile(dir / "Read.Me", "Vardel\r\n\r\nPrints labels.\n");
    view([](TForm8 &f) {
        EXPECT_TRUE(f.Memo1->Visible());
        EXPECT_FALSE(f.Label1->Visible());
        EXPECT_TRUE(f.Memo1->ReadOnly());
        EXPECT_EQ(f.Memo1->Lines(), (std::vector<std::string>{"Vardel", "", "Prints labels."}));
    });
}

TEST_F(ReadMe, EmptyFileGivesAnEmptyMemo)
{
    // An empty file still counts as found: the memo shows, empty, instead of the notice.
    PutFile(dir / "Read.Me", "");
    view([](TForm8 &f) {
        EXPECT_TRUE(f.Memo1->Visible());
        EXPECT_FALSE(f.Label1->Visible());
        EXPECT_EQ(f.Memo1->Text(), "");
    });
}

TEST_F(ReadMe, MissingOrUnreadableFileShowsTheNotice)
{
    // The current directory and the program's folder count, no other.
    TempDir other("readme-other");
    PutFile(other / "Read.Me", "elsewhere");
    auto notice = [](TForm8 &f) {
        EXPECT_FALSE(f.Memo1->Visible());
        EXPECT_TRUE(f.Label1->Visible());
        EXPECT_EQ(f.Label1->Caption(), "The file READ.ME was not found, or was unreadable.");
    };
    // First the only Read.Me lies in an unrelated folder; then a directory of that name stands
    // where the file would be, which has the name but can't be read as a file.
    view(notice);
    std::filesystem::create_directory(dir / "Read.Me");
    view(notice);
}

TEST_F(ReadMe, TheCurrentDirectoryComesFirstThenTheProgramsFolder)
{
    // Only the program folder has the file at first; once the current directory has one too, that
    // one is shown.
    PutFile(programDir / "Read.Me", "beside the program\n");
    view([](TForm8 &f) {
        EXPECT_TRUE(f.Memo1->Visible());
        EXPECT_EQ(f.Memo1->Lines(), (std::vector<std::string>{"beside the program"}));
    });
    PutFile(dir / "Read.Me", "here\n");
    view([](TForm8 &f) { EXPECT_EQ(f.Memo1->Lines(), (std::vector<std::string>{"here"})); });
}

TEST_F(ReadMe, WithNoFolderSetItLooksBesideTheRunningProgram)
{
    ReadMeProgramFolder.clear();
    const std::filesystem::path beside = std::filesystem::path(ProgramDir()) / "Read.Me";
    // The test writes and then removes this file, so it refuses to run if one is already there.
    ASSERT_FALSE(std::filesystem::exists(beside));
    PutFile(beside, "beside the running program\n");
    view([](TForm8 &f) {
        EXPECT_TRUE(f.Memo1->Visible());
        EXPECT_EQ(f.Memo1->Lines(), (std::vector<std::string>{"beside the running program"}));
    });
    std::filesystem::remove(beside);
}

TEST_F(ReadMe, TheProgramsGuideFitsTheViewerLineByLine)
{
    // The guide the build puts beside the program: every line fits the memo's width, so
    // the memo never wraps a line the file already wrapped.
    std::filesystem::copy_file(
        std::filesystem::path(VARDEL_TEST_DATA).parent_path().parent_path().parent_path() / "Read.Me",
        dir / "Read.Me");
    view([](TForm8 &f) {
        auto *edit = static_cast<QPlainTextEdit *>(f.Memo1->Widget());
        // Processing events first lets the layout give the viewport its real width before it is
        // measured.
        QApplication::processEvents();
        const QFontMetrics fm(edit->font());
        // The room is the viewport minus the document margin on both sides: a 380 pixel viewport
        // with a margin of 4 leaves 372.
        const int room = edit->viewport()->width() - 2 * int(edit->document()->documentMargin());
        const std::vector<std::string> lines = f.Memo1->Lines();
        // More than ten lines keeps a nearly empty read from passing the width check trivially.
        ASSERT_GT(lines.size(), 10u);
        for (const std::string &line : lines)
            EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(line)), room) << line;
    });
}

TEST_F(ReadMe, ResizingKeepsTheMemoAboveTheButtonPanel)
{
    PutFile(dir / "Read.Me", "text");
    view([](TForm8 &f) {
        // Coordinates count from the bottom, so a memo bottom of 36 sits on the 36 high panel. A
        // 600 × 400 client leaves a 600 × 364 memo. The button is centred by integer halves: 392
        // wide with a 75 wide button gives 196 - 37 = 159.
        for (auto [w, h] : {std::pair{392, 268}, {600, 400}}) {
            f.SetClientWidth(w);
            f.SetClientHeight(h);
            QApplication::processEvents();
            EXPECT_EQ(f.Panel1->Height(), 36);
            EXPECT_EQ(f.Memo1->Bottom(), 36);
            EXPECT_EQ(f.Memo1->Width(), w);
            EXPECT_EQ(f.Memo1->Height(), h - 36);
            EXPECT_EQ(f.BitBtn1->Left(), w / 2 - f.BitBtn1->Width() / 2);
        }
    });
}

// Enter pressed where the focus is (on the control given, when one is), as the user
// presses it.
void PressEnter(TForm &f, TControl *focus = nullptr)
{
    // Activating and processing events first gives the form a focus widget. The press and release
    // then go straight to it, with the "\r" a real Return types.
    f.Widget()->activateWindow();
    QApplication::processEvents();
    if (focus)
        focus->SetFocus();
    QWidget *target = QApplication::focusWidget();
    // In a void function this ASSERT returns early, so nothing is sent when no widget has the
    // focus.
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Tab pressed in the form until the control has the focus.
void TabTo(TForm &f, TControl *c)
{
    // At most ten Tabs, and none when the control already has the focus.
    for (int i = 0; i < 10 && !c->Focused(); ++i)
        PressKey(f, Qt::Key_Tab);
    ASSERT_TRUE(c->Focused()) << "Tab never reaches " << c->Name;
}

TEST_F(ReadMe, EnterPressesOnlyTheFocusedButton)
{
    // The viewer has no default button. It opens with the focus on "~Ok", where Enter
    // presses it; in the text Enter leaves it open, until Tab brings the focus back to it.
    PutFile(dir / "Read.Me", "line 1\nline 2\n");
    {
        TForm8 f;
        EXPECT_EQ(RunModal(f,
                           [&] {
                               // No control is given, so Enter goes where the viewer put the focus
                               // on opening.
                               PressEnter(f);
                               EXPECT_EQ(f.ModalResult(), cmOK);
                           }),
                  cmOK);
    }
    {
        TForm8 f;
        EXPECT_EQ(RunModal(f,
                           [&] {
                               PressEnter(f, f.Memo1);
                               QApplication::processEvents();
                               EXPECT_TRUE(f.Memo1->Focused());
                               // Enter in the memo leaves the modal result at 0: the viewer stays
                               // open.
                               EXPECT_EQ(f.ModalResult(), 0);
                               TabTo(f, f.BitBtn1);
                               PressEnter(f);
                               EXPECT_EQ(f.ModalResult(), cmOK);
                           }),
                  cmOK);
    }
    {
        // Esc closes it from the text.
        TForm8 f;
        RunModal(f, [&] {
            PressEnter(f, f.Memo1);
            PressKey(f, Qt::Key_Escape);
            EXPECT_EQ(f.ModalResult(), cmCancel);
        });
    }
    // With the notice the button is all there is to focus.
    std::filesystem::remove(dir / "Read.Me");
    TForm8 notice;
    EXPECT_EQ(RunModal(notice, [&] { PressEnter(notice); }), cmOK);
}

TEST(AboutBox, EnterPressesItsDefaultButton)
{
    TAboutBox1 box;
    // Enter closes with cmOK wherever the focus lands, because the about box has a default button.
    EXPECT_EQ(RunModal(box, [&] { PressEnter(box); }), cmOK);
}

} // namespace
