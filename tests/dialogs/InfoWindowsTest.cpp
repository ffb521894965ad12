// The about box and the read-me viewer.
#include "dialogs/Unit5.h"
#include "dialogs/Unit9.h"

#include <gtest/gtest.h>

#include "DialogTestUtil.h"
#include "dialogs/AboutPicture.h"
#include "tests/platform/FileHelpers.h"

namespace {

TEST(AboutBox, EveryShowingCarriesTheVersionOnce)
{
    for (int i = 0; i < 2; ++i) {
        TAboutBox1 box;
        EXPECT_EQ(RunModal(box, [&] { box.OkButton->Click(); }), cmOK);
        EXPECT_EQ(box.Version->Caption(), "Version 3.04");
    }
}

TEST(AboutBox, PictureIsASixteenColourBitmap)
{
    EXPECT_EQ(AboutPictureFile()[28], 4); // bits per pixel
    auto bitmap = AboutPicture();
    EXPECT_EQ(bitmap->Width(), 213);
    EXPECT_EQ(bitmap->Height(), 92);
    EXPECT_EQ(bitmap->Pixel(0, 0), 0xFFFFFF);
}

class ReadMe : public ::testing::Test {
protected:
    TempDir dir{"readme"};
    CurrentDirectory here{dir.path()};

    // Shows the viewer, lets the script look at it, and closes it with "~Ok".
    void view(const std::function<void(TForm8 &)> &script)
    {
        TForm8 f;
        EXPECT_EQ(RunModal(f,
                           [&] {
                               script(f);
                               f.BitBtn1->Click();
                           }),
                  cmOK);
    }
};

TEST_F(ReadMe, ShowsTheFileLineByLine)
{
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
    PutFile(dir / "Read.Me", "");
    view([](TForm8 &f) {
        EXPECT_TRUE(f.Memo1->Visible());
        EXPECT_FALSE(f.Label1->Visible());
        EXPECT_EQ(f.Memo1->Text(), "");
    });
}

TEST_F(ReadMe, MissingOrUnreadableFileShowsTheNotice)
{
    // Only the current directory counts: a file of that name elsewhere is not looked at.
    TempDir other("readme-other");
    PutFile(other / "Read.Me", "elsewhere");
    auto notice = [](TForm8 &f) {
        EXPECT_FALSE(f.Memo1->Visible());
        EXPECT_TRUE(f.Label1->Visible());
        EXPECT_EQ(f.Label1->Caption(), "The file READ.ME was not found, or was unreadable.");
    };
    view(notice);
    std::filesystem::create_directory(dir / "Read.Me");
    view(notice);
}

TEST_F(ReadMe, ResizingKeepsTheMemoAboveTheButtonPanel)
{
    PutFile(dir / "Read.Me", "text");
    view([](TForm8 &f) {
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

} // namespace
