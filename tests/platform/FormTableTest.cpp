// Forms built from their tables: every row becomes its component, named, in its parent, at
// its place, with its caption, tab order and properties, and its events bound only once the
// form is built.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormTable.h"
#include "platform/Menus.h"
#include "platform/Tabs.h"

namespace {

// Each pointer member is filled in by BuildForm through the member pointer of its row in
// Description. The three counters record how often each handler ran, so the tests can tell whether
// a handler fired while the form was being built.
class TableForm : public TForm {
public:
    TLabel *Label1 = nullptr;
    TGroupBox *GroupBox1 = nullptr;
    TEdit *Edit1 = nullptr;
    TUpDown *UpDown1 = nullptr;
    TButton *Button1 = nullptr;
    TFontDialog *FontDialog1 = nullptr;
    TOpenDialog *OpenDialog1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *MenuItem1 = nullptr;
    TTabbedNotebook *Notebook1 = nullptr;
    TCheckBox *CheckBox1 = nullptr;
    int changes = 0, clicks = 0, shows = 0;

    TableForm();
    void Edit1OnChange(TObject *) { ++changes; }
    void Button1OnClick(TObject *) { ++clicks; }
    void FormOnShow(TObject *) { ++shows; }
};

// The first brace is the form's own row: name, caption, then form properties. Each control row
// gives kind, an optional member pointer, name, parent name ("" is the form), left, bottom, width
// and height from the parent's lower-left corner, caption and tab order, then setters applied in
// their written order. Rows without coordinates (dialogs, popup menu) hold no place. Label1's
// FocusControl names Edit1, which only a later row creates, and yet the build succeeds.
formtable::TFormDescription<TableForm> Description()
{
    using namespace formtable;
    using F = TableForm;
    // clang-format off
    return {{"Form1", "Table", BorderStyle(bsDialog), ClientWidth(300), ClientHeight(200), OnShow(&F::FormOnShow)},
            {
                {Kind<TLabel>,      &F::Label1,      "Label1",    "",           8, 170, 80, 20, "~Name",  kNoTab, FocusControl("Edit1")},
                {Kind<TGroupBox>,   &F::GroupBox1,   "GroupBox1", "",          10,  50, 200, 100, "Frame", 1},
                {Kind<TEdit>,       &F::Edit1,       "Edit1",     "GroupBox1", 10,  20, 60, 26, "",       1, Text("3"), MaxLength(2), OnChange(&F::Edit1OnChange)},
                {Kind<TUpDown>,     &F::UpDown1,     "UpDown1",   "GroupBox1", 70,  20, 20, 26, "",       kNoTab, Max(5), Position(4), Associate("Edit1")},
                {Kind<TButton>,     &F::Button1,     "Button1",   "",         220,   5, 70, 30, "~OK",    0, Default(true), ModalResult(cmOK), OnClick(&F::Button1OnClick)},
                {Kind<TFontDialog>, &F::FontDialog1, "FontDialog1"},
                {Kind<TOpenDialog>, &F::OpenDialog1, "OpenDialog1", Set(&TOpenDialog::Title, "Open image")},
                {Kind<TPopupMenu>,  &F::PopupMenu1,  "PopupMenu1"},
                {Kind<TMenuItem>,   &F::MenuItem1,   "MenuItem1", "PopupMenu1", "~Copy", Enabled(false), Command(cmCopy)},
                {Kind<TTabbedNotebook>, &F::Notebook1, "Notebook1", "",       220,  50, 70, 100, "",      kNoTab},
                {Kind<TPage>,       "Page1",         "Notebook1", "~First", "The first page"},
                {Kind<TCheckBox>,   &F::CheckBox1,   "CheckBox1", "Page1",      4,   4, 60, 24, "On",     kNoTab, Checked(true)},
            }};
    // clang-format on
}

// The members are null until BuildForm returns, so nothing in the constructor may touch them
// before this call.
TableForm::TableForm()
{
    BuildForm(*this, Description());
}

// Every check reads back what one row of Description put in, so a change to a row needs the
// matching expectation changed here.
TEST(FormTable, EveryRowBecomesItsComponentAsTheRowGivesIt)
{
    TableForm f;
    EXPECT_EQ(f.Name, "Form1");
    EXPECT_EQ(f.Caption(), "Table");
    EXPECT_EQ(f.BorderStyle(), bsDialog);
    EXPECT_EQ(f.ClientWidth(), 300);
    EXPECT_EQ(f.ClientHeight(), 200);

    // Members, names and parents; the form owns every component.
    for (TComponent *c :
         std::initializer_list<TComponent *>{f.Label1, f.GroupBox1, f.Edit1, f.UpDown1, f.Button1,
                                             f.FontDialog1, f.OpenDialog1, f.PopupMenu1, f.MenuItem1}) {
        // ASSERT rather than EXPECT stops the test before the null component is dereferenced on
        // the next line.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(f.FindComponent(c->Name), c);
    }
    EXPECT_EQ(f.Edit1->Parent(), f.GroupBox1);
    EXPECT_EQ(f.Button1->Parent(), &f);
    ASSERT_EQ(f.PopupMenu1->Items()->Count(), 1);
    EXPECT_EQ(f.PopupMenu1->Items()->Items(0), f.MenuItem1);
    EXPECT_EQ(f.MenuItem1->Caption(), "~Copy");
    EXPECT_FALSE(f.MenuItem1->Enabled());
    EXPECT_EQ(f.MenuItem1->Command(), cmCopy);
    EXPECT_EQ(f.OpenDialog1->Title, "Open image");
    ASSERT_EQ(f.Notebook1->PageCount(), 1);
    EXPECT_EQ(f.Notebook1->Pages(0)->Caption(), "~First");
    EXPECT_EQ(f.Notebook1->Pages(0)->Hint(), "The first page");
    EXPECT_EQ(f.CheckBox1->Parent(), f.Notebook1->Pages(0));
    EXPECT_TRUE(f.CheckBox1->Checked());

    // Place in lower-left coordinates of the parent, caption, tab order, properties in order.
    EXPECT_EQ(f.Edit1->Left(), 10);
    // Bottom is the distance from the parent's lower edge, here GroupBox1's, not a Qt y
    // coordinate.
    EXPECT_EQ(f.Edit1->Bottom(), 20);
    EXPECT_EQ(f.Edit1->Width(), 60);
    EXPECT_EQ(f.Edit1->Height(), 26);
    // Qt measures from the top: Button1 is 30 high with Bottom 5 in a 200-high client, so its top
    // is 200 - 5 - 30 = 165.
    EXPECT_EQ(f.Button1->Widget()->y(), 200 - 5 - 30);
    EXPECT_EQ(f.GroupBox1->Caption(), "Frame");
    EXPECT_EQ(f.GroupBox1->TabOrder(), 1);
    EXPECT_EQ(f.Button1->TabOrder(), 0);
    EXPECT_TRUE(f.Button1->Default());
    EXPECT_EQ(f.Button1->ModalResult(), cmOK);
    EXPECT_EQ(f.Edit1->MaxLength(), 2);
    EXPECT_EQ(f.UpDown1->Associate(), f.Edit1);
    // The UpDown1 row sets Max(5), then Position(4), then Associate("Edit1"). Linking the edit
    // writes the current position into it, replacing the row's Text("3").
    EXPECT_EQ(f.Edit1->Text(), "4"); // the up-down wrote its position into the edit
}

// Building the form changes the edit twice and may touch the button and the show state, yet each
// counter must still be zero until the user acts.
TEST(FormTable, EventsAreBoundOnlyOnceTheFormIsBuilt)
{
    TableForm f;
    // Text("3") and the up-down's position changed the edit while building: no handler ran.
    EXPECT_EQ(f.changes, 0);
    // Position 4 steps to 5, which is still within Max(5), so the edit changes and OnChange runs
    // exactly once.
    f.UpDown1->Step(+1);
    EXPECT_EQ(f.Edit1->Text(), "5");
    EXPECT_EQ(f.changes, 1);
    f.Button1->Click();
    EXPECT_EQ(f.clicks, 1);
    f.Show();
    EXPECT_EQ(f.shows, 1);
}

// One of two faulty tables is built, depending on the flag: a parent that does not exist, or a
// FocusControl target that does not exist.
class BadParentForm : public TForm {
public:
    TEdit *Edit1 = nullptr;
    TLabel *Label1 = nullptr;
    explicit BadParentForm(bool badParent)
    {
        using namespace formtable;
        using F = BadParentForm;
        // Only the form row is given, with name and caption, and no controls, so the single pushed
        // row is the only thing that can fail.
        TFormDescription<F> d{{"Form1", "Bad"}, {}};
        if (badParent)
            d.Controls.push_back({Kind<TEdit>, &F::Edit1, "Edit1", "Panel9", 0, 0, 10, 10, "", kNoTab});
        else
            d.Controls.push_back(
                {Kind<TLabel>, &F::Label1, "Label1", "", 0, 0, 10, 10, "x", kNoTab, FocusControl("Edit9")});
        BuildForm(*this, d);
    }
};

// Both faults must raise an Exception whose text contains the missing name, so the author of a
// table can find the bad row.
TEST(FormTable, ARowNamingAComponentThatIsNotThereRaisesWithItsName)
{
    for (bool badParent : {true, false}) {
        try {
            BadParentForm f(badParent);
            // This line is reached only if the constructor did not throw.
            ADD_FAILURE() << "no error";
        } catch (const Exception &e) {
            EXPECT_NE(std::string(e.what()).find(badParent ? "Panel9" : "Edit9"), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
