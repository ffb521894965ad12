// A tiny form with one control of each kind, for looking at the platform layer's controls
// on a real display. Not part of the program and not run as a test.
#include <QApplication>

#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Tabs.h"

namespace {

// A dialog-style form holding one control of each kind; each control is created with Make under
// its parent and its pointer is kept in a public field.
class TExampleForm : public TForm {
public:
    TMainMenu *MainMenu1;
    TMenuItem *MenuItem1, *MenuItem2, *MenuItem3, *MenuItem4;
    TLabel *Label1;
    TEdit *Edit1;
    TUpDown *UpDown1;
    TButton *Button1;
    TBitBtn *BitBtn1, *BitBtn2;
    TSpeedButton *SpeedButton1;
    TCheckBox *CheckBox1;
    TRadioGroup *RadioGroup1;
    TGroupBox *GroupBox1;
    TComboBox *ComboBox1;
    TMemo *Memo1;
    TPanel *Panel1;
    TBevel *Bevel1;
    TTabSet *TabSet1;
    TTabbedNotebook *TabbedNotebook1;
    TLabel *Label2;

    // SetBounds takes left, bottom, width and height from the lower left corner, so the OK and
    // Cancel buttons at y 6 sit along the bottom of the 400-pixel client area and the text row at
    // y 362 near its top.
    TExampleForm()
    {
        SetCaption("Controls");
        SetBorderStyle(bsDialog);
        SetBorderIcons(biSystemMenu);
        SetPosition(poScreenCenter);
        SetClientWidth(520);
        SetClientHeight(400);

        MainMenu1 = Make<TMainMenu>(this);
        MenuItem1 = Make<TMenuItem>(MainMenu1->Items());
        MenuItem1->SetCaption("~File");
        MenuItem2 = Make<TMenuItem>(MenuItem1);
        // The doubled backslash puts a backslash and a t into the caption, not a tab character.
        MenuItem2->SetCaption("~Delete object\\tDel");
        MenuItem3 = Make<TMenuItem>(MenuItem1);
        MenuItem3->SetCaption("-");
        MenuItem4 = Make<TMenuItem>(MenuItem1);
        MenuItem4->SetCaption("~Exit");
        MenuItem4->SetCommand(cmExit);

        Label1 = Make<TLabel>(this);
        Label1->SetBounds(8, 366, 40, 20);
        Label1->SetCaption("~Text");
        Edit1 = Make<TEdit>(this);
        Edit1->SetBounds(52, 362, 120, 28);
        Label1->SetFocusControl(Edit1);
        UpDown1 = Make<TUpDown>(this);
        // Min and Max are set before the position, so the position 2 falls inside the range 1 to
        // 4; the up-down is tied to Edit1.
        UpDown1->SetMin(1);
        UpDown1->SetMax(4);
        UpDown1->SetAssociate(Edit1);
        UpDown1->SetPosition(2);
        ComboBox1 = Make<TComboBox>(this);
        ComboBox1->SetBounds(200, 362, 150, 28);
        ComboBox1->SetStyle(csDropDownList);
        ComboBox1->SetSorted(true);
        // Zeta is added before Alpha so that the sorting can be seen in the list.
        ComboBox1->Add("Zeta");
        ComboBox1->Add("Alpha");
        ComboBox1->SetItemIndex(0);
        SpeedButton1 = Make<TSpeedButton>(this);
        SpeedButton1->SetBounds(360, 340, 51, 51);
        SpeedButton1->SetHint("Add text");
        SpeedButton1->SetShowHint(true);
        SpeedButton1->SetCaption("T");

        GroupBox1 = Make<TGroupBox>(this);
        GroupBox1->SetBounds(8, 200, 240, 150);
        GroupBox1->SetCaption("Alignment");
        // The radio group, check box and button have GroupBox1 as parent and take their bounds
        // inside it.
        RadioGroup1 = Make<TRadioGroup>(GroupBox1);
        RadioGroup1->SetBounds(8, 8, 110, 115);
        RadioGroup1->SetCaption("Horiz.");
        RadioGroup1->SetItems({"Left", "Center", "Right"});
        RadioGroup1->SetItemIndex(1);
        CheckBox1 = Make<TCheckBox>(GroupBox1);
        CheckBox1->SetBounds(124, 90, 110, 24);
        CheckBox1->SetCaption("~Colored");
        Button1 = Make<TButton>(GroupBox1);
        Button1->SetBounds(124, 50, 100, 30);
        Button1->SetCaption("~Font & more");

        Memo1 = Make<TMemo>(this);
        Memo1->SetBounds(256, 200, 256, 130);
        Memo1->SetScrollBars(ssVertical);
        Memo1->SetReadOnly(true);
        Memo1->SetText("A read-only memo\r\nwith a vertical scroll bar.");

        Panel1 = Make<TPanel>(this);
        Panel1->SetBounds(8, 70, 240, 120);
        Panel1->SetBevelOuter(bvLowered);
        Panel1->SetColor(clWhite);
        // Runs on each paint of the panel and draws with a blue pen, 0x0000FF as $RRGGBB, a
        // rectangle with text above it, since y grows upward.
        Panel1->OnPaint = [this](TObject *) {
            Panel1->Canvas().Pen.Color = 0x0000FF;
            Panel1->Canvas().Rectangle(TRect{10, 10, 100, 60});
            Panel1->Canvas().TextOut(12, 70, "Lower left origin");
        };
        TabSet1 = Make<TTabSet>(this);
        TabSet1->SetBounds(8, 45, 240, 25);
        TabSet1->SetTabs({"CD", "Front", "Back"});
        TabSet1->SetTabIndex(0);

        TabbedNotebook1 = Make<TTabbedNotebook>(this);
        TabbedNotebook1->SetBounds(256, 45, 256, 150);
        // AddPage returns the new page; only the first is kept, and Label2 and Bevel1 are placed
        // on it, leaving the second page empty.
        TPage *page = TabbedNotebook1->AddPage("~Generel", "Generel settings");
        TabbedNotebook1->AddPage("CD-labels", "Settings for the CD-labels");
        Label2 = Make<TLabel>(page);
        Label2->SetBounds(8, 8, 230, 70);
        // 0xFF0000 is red.
        Label2->SetPenColor(0xFF0000);
        Label2->SetWordWrap(true);
        Label2->SetCaption("The file READ.ME was not found, or was unreadable.");
        Bevel1 = Make<TBevel>(page);
        Bevel1->SetBounds(8, 84, 230, 4);
        Bevel1->SetShape(bsTopLine);

        BitBtn1 = Make<TBitBtn>(this);
        BitBtn1->SetBounds(330, 6, 88, 32);
        BitBtn1->SetCaption("~OK");
        BitBtn1->SetKind(bkOK);
        BitBtn2 = Make<TBitBtn>(this);
        BitBtn2->SetBounds(424, 6, 88, 32);
        BitBtn2->SetCaption("~Cancel");
        BitBtn2->SetKind(bkCancel);
    }
};

} // namespace

// QApplication has to exist before any form is created; Run enters the event loop and its result
// becomes the exit code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Application.CreateForm<TExampleForm>();
    return Application.Run();
}
