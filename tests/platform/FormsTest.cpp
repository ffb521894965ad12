// Forms and controls: placement in lower-left coordinates, modal results, commands.
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

namespace {

class SmallForm : public TForm {
public:
    TButton *Button1;
    TButton *Button2;
    int clicks = 0;

    SmallForm()
    {
        SetCaption("Small");
        SetBorderStyle(bsDialog);
        SetClientWidth(200);
        SetClientHeight(100);
        Button1 = Make<TButton>(this);
        Button1->Name = "Button1";
        Button1->SetBounds(10, 0, 80, 30);
        Button1->SetCaption("~OK");
        Button1->SetModalResult(cmOK);
        Button2 = Make<TButton>(this);
        Button2->SetBounds(100, 0, 80, 30);
        Button2->SetCaption("C~ancel");
        Button2->SetModalResult(cmCancel);
        Button1->OnClick = Handler(this, &SmallForm::Button1OnClick);
    }
    void Button1OnClick(TObject *) { ++clicks; }
};

TEST(Forms, ControlWithBottomZeroSitsOnTheLowerEdgeAndStaysThereOnResize)
{
    SmallForm f;
    EXPECT_EQ(f.ClientHeight(), 100);
    QWidget *w = f.Button1->Widget();
    EXPECT_EQ(w->y() + w->height(), 100);
    EXPECT_EQ(w->x(), 10);
    f.SetBorderStyle(bsSizeable);
    f.SetClientHeight(150);
    EXPECT_EQ(w->y() + w->height(), 150);
    EXPECT_EQ(f.Button1->Bottom(), 0);
}

TEST(Forms, ButtonClickEndsTheModalRunWithItsResult)
{
    SmallForm f;
    QTimer::singleShot(0, [&] { f.Button1->Click(); });
    EXPECT_EQ(f.ShowModal(), cmOK);
    EXPECT_EQ(f.clicks, 1);
    QTimer::singleShot(0, [&] { f.Button2->Click(); });
    EXPECT_EQ(f.ShowModal(), cmCancel);
}

TEST(Forms, SentCommandRunsItsHandlerBeforeReturning)
{
    TForm f;
    int ran = 0;
    f.SetCommandHandler(0x9065, [&] {
        ++ran;
        return true;
    });
    f.SetCommandHandler(0x9066, [&] { return false; });
    EXPECT_TRUE(SendCommand(&f, 0x9065));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(SendCommand(&f, 0x9066));
    EXPECT_FALSE(SendCommand(&f, 0x9999));
}

} // namespace
