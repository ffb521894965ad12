// Forms and their controls, driven as a user would: placement in lower-left coordinates,
// modal results, keys and mouse in the library's terms, commands, the error report.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/Tabs.h"

namespace {

// A small dialog: an edit, a panel, OK (default) and Cancel (cancel button).
class SmallForm : public TForm {
public:
    // Edit1 and Button1 get names so that lookups by name work; the panel and the second button
    // stay unnamed.
    TEdit *Edit1;
    TPanel *Panel1;
    TButton *Button1;
    TButton *Button2;
    // clicks counts runs of Button1's OnClick, so the modal tests can tell a real click from the
    // Enter key going through the default button.
    int clicks = 0;

    // Bounds are left, bottom, width, height, measured from the client's lower-left corner. In the
    // 100-high client, Edit1 with bottom 70 and height 24 has its Qt top at 6.
    SmallForm()
    {
        SetCaption("Small");
        SetBorderStyle(bsDialog);
        SetClientWidth(200);
        SetClientHeight(100);
        Edit1 = Make<TEdit>(this);
        Edit1->Name = "Edit1";
        Edit1->SetBounds(10, 70, 180, 24);
        Panel1 = Make<TPanel>(this);
        Panel1->SetBounds(10, 35, 50, 20);
        Button1 = Make<TButton>(this);
        Button1->Name = "Button1";
        Button1->SetBounds(10, 0, 80, 30);
        Button1->SetCaption("~OK");
        // As the default button, Button1 is pressed by Enter; its ModalResult then ends a modal
        // run with cmOK.
        Button1->SetDefault(true);
        Button1->SetModalResult(cmOK);
        Button2 = Make<TButton>(this);
        Button2->SetBounds(100, 0, 80, 30);
        Button2->SetCaption("C~ancel");
        // As the cancel button, Button2 is pressed by Esc and ends a modal run with cmCancel.
        Button2->SetCancel(true);
        Button2->SetModalResult(cmCancel);
        Button1->OnClick = Handler(this, &SmallForm::Button1OnClick);
    }
    void Button1OnClick(TObject *) { ++clicks; }
};

// A zero-delay single-shot timer runs f only once the event loop next spins, so a test can queue
// what the user will do before calling ShowModal or a dialog function, which blocks until it is
// answered.
void Soon(std::function<void()> f)
{
    QTimer::singleShot(0, std::move(f));
}

// Press and release are delivered at once through sendEvent, not posted, so their effect can be
// checked on the next line. text is the character the key types, if any.
void SendKey(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// at is in the widget's own Qt coordinates, top-left origin; the global position is derived from
// it so that both agree.
void SendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

TEST(Forms, ControlsSitInLowerLeftCoordinatesAndKeepThemWhenTheParentGrows)
{
    SmallForm f;
    EXPECT_EQ(f.ClientHeight(), 100);
    QWidget *w = f.Button1->Widget();
    // Bottom 0 puts the button's lower edge at the client's lower edge, 100.
    EXPECT_EQ(w->y() + w->height(), 100); // Bottom 0: on the lower edge
    EXPECT_EQ(w->x(), 10);
    EXPECT_EQ(f.Edit1->Widget()->y(), 100 - 70 - 24);
    f.SetBorderStyle(bsSizeable);
    // After the client grows to 150, controls keep their distance to the lower edge, so Edit1's Qt
    // top moves from 6 to 150 - 70 - 24 = 56.
    f.SetClientHeight(150);
    EXPECT_EQ(w->y() + w->height(), 150);
    EXPECT_EQ(f.Edit1->Widget()->y(), 150 - 70 - 24);
    EXPECT_EQ(f.Button1->Bottom(), 0);

    // The form itself stands on the screen by its lower left corner.
    f.SetBounds(100, 200, 200, 150);
    f.Show();
    EXPECT_EQ(f.Left(), 100);
    EXPECT_EQ(f.Bottom(), 200);
    const TPoint corner = f.Panel1->ClientToScreen(TPoint{0, 0});
    // The form's Bottom is its frame's lower edge; adding the frame's thickness below the client
    // gives the client's lower edge on the screen.
    const int32_t frameBelowClient =
        f.Bottom() + (f.Widget()->frameGeometry().bottom() - f.Widget()->geometry().bottom());
    // x is the form's left, plus the frame's left border, plus the panel's left of 10; y is the
    // client's lower edge plus the panel's bottom of 35.
    EXPECT_EQ(corner,
              (TPoint{100 + f.Widget()->geometry().x() - f.Widget()->frameGeometry().x() + 10,
                      frameBelowClient + 35}));
    EXPECT_EQ(f.Panel1->ScreenToClient(corner), (TPoint{0, 0}));
    f.Hide();
}

// The right-aligned panel claims a 60-wide strip first, at left 300 - 60 = 240 and the full height
// of 200. The client-aligned panel then fills the remaining 240 by 200.
TEST(Forms, AlignedControlsShareTheClientArea)
{
    TForm f;
    f.SetClientWidth(300);
    f.SetClientHeight(200);
    auto *right = f.Make<TPanel>(&f);
    right->SetWidth(60);
    right->SetAlign(alRight);
    auto *rest = f.Make<TPanel>(&f);
    rest->SetAlign(alClient);
    EXPECT_EQ(right->Left(), 240);
    EXPECT_EQ(right->Height(), 200);
    EXPECT_EQ(rest->Width(), 240);
    EXPECT_EQ(rest->Bottom(), 0);
}

TEST(Forms, ModalResultsOfButtonsEnterEscAndTheCloseButton)
{
    SmallForm f;
    // The click is queued before ShowModal, because ShowModal does not return until something
    // closes the form.
    Soon([&] { f.Button1->Click(); });
    EXPECT_EQ(f.ShowModal(), cmOK);
    EXPECT_EQ(f.clicks, 1);

    Soon([&] { static_cast<QAbstractButton *>(f.Button2->Widget())->click(); });
    EXPECT_EQ(f.ShowModal(), cmCancel);

    // Return in the edit reaches the default button, which also runs OnClick, so clicks rises to
    // 2.
    Soon([&] { SendKey(f.Edit1->Widget(), Qt::Key_Return); });
    EXPECT_EQ(f.ShowModal(), cmOK);
    EXPECT_EQ(f.clicks, 2);

    Soon([&] { SendKey(f.Edit1->Widget(), Qt::Key_Escape); });
    EXPECT_EQ(f.ShowModal(), cmCancel);

    // Closing by the window's close button counts as cancel and hides the form.
    Soon([&] { f.Widget()->close(); });
    EXPECT_EQ(f.ShowModal(), cmCancel);
    EXPECT_FALSE(f.Widget()->isVisible());

    // A close handler may refuse.
    int asked = 0;
    // The handler refuses only the first close, by setting the action to caNone. asked ending at 2
    // shows that the button's modal result also goes through OnClose.
    f.OnClose = [&](TObject *, TCloseAction &a) {
        if (++asked == 1)
            a = caNone;
    };
    Soon([&] {
        f.Widget()->close();
        EXPECT_TRUE(f.Widget()->isVisible());
        f.Button1->Click();
    });
    EXPECT_EQ(f.ShowModal(), cmOK);
    EXPECT_EQ(asked, 2);
}

TEST(Forms, ShowRunsSetupShowOfEveryControlOnceThenOnShow)
{
    TForm f;
    auto *nb = f.Make<TTabbedNotebook>(&f);
    nb->SetBounds(0, 0, 200, 150);
    TPage *second = nb->AddPage("~Second", "The second page");
    nb->AddPage("~First");
    // The combo sits on a notebook page, not directly on the form, yet the form's setup still
    // reaches it.
    auto *combo = f.Make<TComboBox>(second); // on a page that is not shown
    std::vector<std::string> order;
    f.OnSetupShow = [&](TObject *) { order.push_back("form setup"); };
    combo->OnSetupShow = [&](TObject *) { order.push_back("combo setup"); };
    f.OnShow = [&](TObject *) { order.push_back("show"); };
    // Two modal runs in a row: the expected order shows setup happening once, form before control,
    // while OnShow runs on every show.
    Soon([&] { f.SetModalResult(cmOK); });
    f.ShowModal();
    Soon([&] { f.SetModalResult(cmOK); });
    f.ShowModal();
    EXPECT_EQ(order, (std::vector<std::string>{"form setup", "combo setup", "show", "show"}));
    EXPECT_EQ(combo->GetForm(), &f);
}

TEST(Forms, KeysArriveAsTheLibrarysKeyCodesAndCanBeSwallowed)
{
    SmallForm f;
    std::vector<TKeyCode> codes;
    f.Edit1->OnScan = [&](TObject *, TKeyCode &k) {
        codes.push_back(k);
        // Setting the code to 0 swallows the key, so the edit never receives that character.
        if (k == 'x')
            k = 0;
    };
    QWidget *e = f.Edit1->Widget();
    SendKey(e, Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier);
    SendKey(e, Qt::Key_Escape);
    SendKey(e, Qt::Key_Delete, Qt::ShiftModifier);
    SendKey(e, Qt::Key_Insert, Qt::ControlModifier);
    SendKey(e, Qt::Key_X, Qt::NoModifier, "x");
    SendKey(e, Qt::Key_Y, Qt::NoModifier, "y");
    // The first code is Ctrl+Alt+F8, as the next check shows. Plain letters arrive as their own
    // character codes.
    EXPECT_EQ(codes, (std::vector<TKeyCode>{0x0B27, 0x010F, 0x051B, 0x031A, 'x', 'y'}));
    EXPECT_EQ(kbCtrlAltF8, 0x0B27u);
    EXPECT_EQ(f.Edit1->Text(), "y"); // the swallowed x never reached the edit
}

TEST(Forms, MouseEventsCarryButtonShiftAndLowerLeftCoordinates)
{
    SmallForm f;
    // Defaulted equality lets the whole sequence of events be compared in one check.
    struct Seen {
        std::string what;
        TMouseButton button;
        TShiftState shift;
        int32_t x, y;
        bool operator==(const Seen &) const = default;
    };
    std::vector<Seen> seen;
    TPanel *p = f.Panel1; // 50 x 20
    p->OnMouseDown = [&](TObject *s, TMouseButton b, TShiftState sh, int32_t x, int32_t y) {
        EXPECT_EQ(s, p);
        seen.push_back({"down", b, sh, x, y});
    };
    p->OnMouseMove = [&](TObject *, TShiftState sh, int32_t x, int32_t y) {
        seen.push_back({"move", mbLeft, sh, x, y});
    };
    p->OnMouseUp = [&](TObject *, TMouseButton b, TShiftState sh, int32_t x, int32_t y) {
        seen.push_back({"up", b, sh, x, y});
    };
    std::vector<TPoint> formMoves; // the form reports only moves over itself
    f.OnMouseMove = [&](TObject *s, TShiftState, int32_t x, int32_t y) {
        EXPECT_EQ(s, &f);
        formMoves.push_back({x, y});
    };
    QWidget *w = p->Widget();
    // The panel is 20 high, so y flips as 20 - 1 - y: a Qt y of 19 becomes 0, 0 becomes 19, and 10
    // becomes 9, as the expected list shows.
    SendMouse(w, QEvent::MouseButtonPress, {5, 19}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    SendMouse(w, QEvent::MouseMove, {49, 0}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    // A release with no buttons still held gives an empty shift state, even though the released
    // button is left.
    SendMouse(w, QEvent::MouseButtonRelease, {0, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(seen,
              (std::vector<Seen>{{"down", mbRight, ssRight | ssCtrl, 5, 0},
                                 {"move", mbLeft, ssLeft | ssShift, 49, 19},
                                 {"up", mbLeft, 0, 0, 9}}));
    EXPECT_TRUE(formMoves.empty());
    // The form's client is 100 high, so Qt point (0,0) is reported as (0,99).
    SendMouse(f.ClientWidget(), QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(formMoves, std::vector<TPoint>{(TPoint{0, 99})});
    // These values are checked directly, so handlers that store or compare raw numbers keep
    // working.
    EXPECT_EQ(mbRight, 0);
    EXPECT_EQ(mbLeft, 1);
    EXPECT_EQ(ssCtrl, 4u);
}

TEST(Forms, MouseCaptureAndPointers)
{
    SmallForm f;
    f.Show();
    f.Panel1->SetMouseCapture(true);
    EXPECT_TRUE(f.Panel1->MouseCapture());
    f.Panel1->SetMouseCapture(false);
    EXPECT_FALSE(f.Panel1->MouseCapture());
    const std::pair<TCursor, Qt::CursorShape> shapes[] = {{crMove, Qt::SizeAllCursor},
                                                          {crSizeNESW, Qt::SizeBDiagCursor},
                                                          {crSizeNWSE, Qt::SizeFDiagCursor},
                                                          {crSizeWE, Qt::SizeHorCursor},
                                                          {crSizeNS, Qt::SizeVerCursor}};
    // Each library cursor must read back as itself and set the matching Qt cursor shape on the
    // widget.
    for (auto [c, shape] : shapes) {
        f.Panel1->SetCursor(c);
        EXPECT_EQ(f.Panel1->Cursor(), c);
        EXPECT_EQ(f.Panel1->Widget()->cursor().shape(), shape);
    }
    f.Panel1->SetCursor(crDefault);
    // With crDefault, the widget no longer holds a cursor of its own, so it shows its parent's
    // cursor.
    EXPECT_FALSE(f.Panel1->Widget()->testAttribute(Qt::WA_SetCursor));
    f.Hide();
}

// SendCommand calls the handler synchronously and returns its result; a handler that answers
// false, and a command without any handler, both give false.
TEST(Forms, SentCommandRunsItsHandlerBeforeReturning)
{
    TForm f;
    std::vector<int> ran;
    f.SetCommandHandler(0x9065, [&] {
        ran.push_back(0x9065);
        return true;
    });
    f.SetCommandHandler(0x9066, [&] { return false; });
    EXPECT_TRUE(SendCommand(&f, 0x9065));
    EXPECT_EQ(ran, std::vector<int>{0x9065});
    EXPECT_FALSE(SendCommand(&f, 0x9066)); // left unhandled
    EXPECT_FALSE(SendCommand(&f, 0x9999));

    // A menu entry sends its command the same way; a disabled one sends nothing.
    auto *menu = f.Make<TMainMenu>(&f);
    auto *tools = f.Make<TMenuItem>(menu->Items());
    tools->SetCaption("~Tools");
    auto *text = f.Make<TMenuItem>(tools);
    text->SetCaption("~Text");
    text->SetCommand(0x9065);
    // The entry's click sends 0x9065 to the form just as SendCommand does, so ran grows to two;
    // once disabled, it sends nothing.
    text->Click();
    EXPECT_EQ(ran.size(), 2u);
    text->SetEnabled(false);
    text->Click();
    EXPECT_EQ(ran.size(), 2u);
}

TEST(Forms, MenuCaptionsGiveMnemonicsShortcutsAndSeparators)
{
    TForm f;
    auto *menu = f.Make<TMainMenu>(&f);
    auto *edit = f.Make<TMenuItem>(menu->Items());
    edit->SetCaption("~Edit");
    auto *del = f.Make<TMenuItem>(edit);
    // The source here holds a backslash followed by t, and the expectation shows it is turned into
    // a tab that separates the caption from the shortcut text Del.
    del->SetCaption("~Delete object\\tDel");
    auto *sep = f.Make<TMenuItem>(edit);
    sep->SetCaption("-");
    auto *copy = f.Make<TMenuItem>(edit);
    copy->SetCaption("Copy && more\tCtrl+Ins");
    EXPECT_EQ(edit->Action()->text(), "&Edit");
    EXPECT_EQ(del->Action()->text(), "&Delete object\tDel");
    EXPECT_EQ(del->Action()->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(copy->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // A literal & in a caption is doubled for Qt, so "&&" becomes "&&&&". ~ becomes Qt's mnemonic
    // marker &.
    EXPECT_EQ(copy->Action()->text(), "Copy &&&& more\tCtrl+Ins");
    EXPECT_TRUE(sep->Action()->isSeparator());
    EXPECT_EQ(del->ShortCutText(), "Del");
    EXPECT_EQ(edit->Count(), 3);
    edit->Remove(sep);
    EXPECT_EQ(edit->Count(), 2);
    EXPECT_EQ(MnemonicToQt("C~ancel & go"), "C&ancel && go");
}

// A submenu shows its entries in their order when it opens, also those appended, inserted
// and removed while it was closed, and those that its OnPopup adds as it opens.
TEST(Forms, ASubmenuShowsItsEntriesInOrderWhenItOpens)
{
    TForm f;
    auto *menu = f.Make<TMainMenu>(&f);
    auto *sub = f.Make<TMenuItem>(menu->Items());
    std::vector<TMenuItem *> e;
    // OnPopup runs as the submenu opens, with the submenu item as Sender, and appends one more
    // entry, e[6].
    sub->SetOnPopup([&](TObject *Sender) {
        EXPECT_EQ(Sender, sub);
        e.push_back(f.Make<TMenuItem>(sub));
    });
    for (int i = 0; i < 4; ++i)
        e.push_back(f.Make<TMenuItem>(sub));
    // After these moves the entries are e[3], e[0], e[2], e[5], with e[4] added and then removed.
    // This is what the Qt menu must show once it opens, followed by e[6] from OnPopup.
    sub->Remove(e[3]);
    sub->Insert(0, e[3]);
    sub->Remove(e[1]);
    e.push_back(f.Make<TMenuItem>(sub));
    e.push_back(f.Make<TMenuItem>(sub));
    sub->Remove(e[4]);
    ASSERT_EQ(sub->Count(), 4);
    auto *shown = sub->Action()->menu<QMenu *>();
    shown->popup(QPoint(0, 0));
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(
        shown->actions(),
        (QList<QAction *>{e[3]->Action(), e[0]->Action(), e[2]->Action(), e[5]->Action(), e[6]->Action()}));
    EXPECT_TRUE(shown->isVisible());
    shown->hide();

    // A submenu filled when it opens is one before it has any entry.
    auto *filled = f.Make<TMenuItem>(menu->Items());
    filled->SetOnPopup([&](TObject *) { f.Make<TMenuItem>(filled); });
    auto *empty = filled->Action()->menu<QMenu *>();
    ASSERT_NE(empty, nullptr);
    empty->popup(QPoint(0, 0));
    EXPECT_EQ(filled->Count(), 1);
    empty->hide();
}

// An entry with a shortcut is in its submenu's Qt menu at once, though the submenu was
// never opened, so that its key works: given the shortcut there, or brought in with one.
TEST(Forms, AnEntryWithAShortcutIsInItsClosedSubmenuAtOnce)
{
    TForm f;
    auto *menu = f.Make<TMainMenu>(&f);
    auto *edit = f.Make<TMenuItem>(menu->Items());
    auto *other = f.Make<TMenuItem>(menu->Items());
    // plain has no shortcut, yet it appears as well: bringing in del fills the whole submenu in
    // order.
    auto *plain = f.Make<TMenuItem>(edit);
    auto *del = f.Make<TMenuItem>(edit);
    del->SetCaption("~Delete object\tDel");
    auto *shown = edit->Action()->menu<QMenu *>();
    EXPECT_EQ(shown->actions(), (QList<QAction *>{plain->Action(), del->Action()}));

    auto *later = f.Make<TMenuItem>(other);
    // Moving del takes it out of edit's Qt menu at once and puts it after later in other's.
    other->Add(del);
    EXPECT_EQ(other->Action()->menu<QMenu *>()->actions(),
              (QList<QAction *>{later->Action(), del->Action()}));
    EXPECT_EQ(shown->actions(), QList<QAction *>{plain->Action()});
}

// Clear takes every entry out of a submenu at once: those a component owns are freed, the
// owner's other components keep their order, an entry that nobody owns is only taken out,
// and the submenu stays an empty submenu that takes new entries. Cleared from the click of
// one of its own entries, the menu that delivers the click stays whole.
TEST(Forms, ClearEmptiesASubmenuAndFreesTheEntriesAComponentOwns)
{
    TForm f;
    auto *menu = f.Make<TMainMenu>(&f);
    auto *images = f.Make<TMenuItem>(menu->Items());
    // loose lives on the stack and no component owns it, so Clear may only take it out of the
    // submenu, never free it.
    TMenuItem loose;
    std::vector<QPointer<QAction>> owned;
    std::vector<TComponent *> kept;
    // Owned entries alternate with plain components, so freeing the entries must leave the plain
    // components in their original relative order.
    auto fill = [&] {
        for (int i = 0; i < 3; ++i) {
            owned.emplace_back(f.Make<TMenuItem>(images)->Action());
            kept.push_back(f.Make<TComponent>());
        }
        images->Add(&loose);
    };
    auto cleared = [&] {
        EXPECT_EQ(images->Count(), 0);
        EXPECT_EQ(loose.Parent(), nullptr);
        for (const auto &a : owned)
            EXPECT_TRUE(a.isNull());
        EXPECT_TRUE(images->SubMenu()->actions().isEmpty());
        EXPECT_EQ(images->Action()->menu(), images->SubMenu());
        // The first two components are the main menu and images; the kept components follow them
        // in their original order.
        ASSERT_EQ(f.ComponentCount(), 2 + int(kept.size()));
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_EQ(f.Components(2 + int(i)), kept[i]);
    };
    fill();
    ASSERT_EQ(images->SubMenu()->actions().size(), 4);
    images->Clear();
    cleared();
    auto *again = f.Make<TMenuItem>(images);
    EXPECT_EQ(images->SubMenu()->actions(), QList<QAction *>{again->Action()});
    // again is taken out of the form and freed, so the second fill starts from the same component
    // count as the first.
    f.RemoveComponent(again).reset();

    fill();
    QPointer<QMenu> shown = images->SubMenu();
    // Clear runs from inside the click of an entry of the very submenu it empties; shown checks
    // that this Qt menu object survives.
    loose.OnClick = [&](TObject *) { images->Clear(); };
    loose.Action()->trigger();
    cleared();
    EXPECT_EQ(images->SubMenu(), shown.data());
}

TEST(Forms, UpDownKeepsItsPositionWithinItsBoundsAndWritesItsEdit)
{
    TForm f;
    auto *edit = f.Make<TEdit>(&f);
    edit->SetBounds(10, 10, 40, 24);
    auto *ud = f.Make<TUpDown>(&f);
    int changes = 0;
    edit->OnChange = [&](TObject *) { ++changes; };
    ud->SetMin(1);
    ud->SetMax(4);
    ud->SetAssociate(edit);
    ud->SetPosition(1);
    EXPECT_EQ(edit->Text(), "1");
    // Associating places the up-down right of the edit: 10 + 40 = 50.
    EXPECT_EQ(ud->Left(), 50);
    // Positions are clamped to [1,4]: 7 gives 4, 0 and -5 give 1, and 3 stays 3. The edit follows
    // each time.
    const std::pair<int, int> cases[] = {{7, 4}, {0, 1}, {-5, 1}, {3, 3}};
    for (auto [set, want] : cases) {
        ud->SetPosition(set);
        EXPECT_EQ(ud->Position(), want) << set;
        EXPECT_EQ(edit->Text(), std::to_string(want));
    }
    ud->SetMax(2); // lowering the maximum lowers the position
    EXPECT_EQ(ud->Position(), 2);
    EXPECT_EQ(edit->Text(), "2");
    const int before = changes;
    // A step at the maximum changes nothing, so OnChange does not run; a step down does run it
    // once.
    ud->Step(+1); // at the maximum: nothing moves
    EXPECT_EQ(ud->Position(), 2);
    EXPECT_EQ(changes, before);
    ud->Step(-1);
    EXPECT_EQ(ud->Position(), 1);
    EXPECT_EQ(changes, before + 1);
}

TEST(Forms, RadioGroupSetFromCodeChecksSilentlyAndAUserClickRunsOnClick)
{
    TForm f;
    auto *g = f.Make<TRadioGroup>(&f);
    g->SetBounds(0, 0, 100, 100);
    g->SetCaption("Horiz.");
    g->SetItems({"Left", "Center", "Right"});
    std::vector<int> clicked;
    g->OnClick = [&](TObject *) { clicked.push_back(g->ItemIndex()); };
    // Setting the index from code checks the button but runs no OnClick.
    g->SetItemIndex(2);
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_TRUE(clicked.empty());
    auto buttons = g->Widget()->findChildren<QAbstractButton *>();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_TRUE(buttons[2]->isChecked());
    // A user click runs OnClick, already seeing the new index 1, and unchecks the previous button.
    buttons[1]->click();
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_FALSE(buttons[2]->isChecked());
    // Disabling the group disables each of its buttons.
    g->SetEnabled(false);
    EXPECT_FALSE(buttons[0]->isEnabled());
}

TEST(Forms, CheckBoxRunsOnClickForTheUserOnly)
{
    TForm f;
    auto *box = f.Make<TCheckBox>(&f);
    box->SetBounds(0, 0, 100, 24);
    std::vector<bool> clicks;
    box->OnClick = [&](TObject *) { clicks.push_back(box->Checked()); };
    // Only the user's click runs OnClick, and the handler already sees the new state, false.
    box->SetChecked(true);
    EXPECT_TRUE(clicks.empty());
    static_cast<QAbstractButton *>(box->Widget())->click();
    EXPECT_EQ(clicks, std::vector<bool>{false});
    EXPECT_FALSE(box->Checked());
}

TEST(Forms, TabSetAsksBeforeItsIndexMovesAndOnlyForARealChange)
{
    TForm f; // still loading its description
    auto *tabs = f.Make<TTabSet>(&f);
    tabs->SetBounds(0, 0, 200, 25);
    tabs->SetTabs({"CD", "Front", "Back"});
    std::vector<std::pair<int, int>> calls; // (index during the call, NewTab)
    bool allow = true;
    tabs->OnChange = [&](TObject *, int NewTab, bool &AllowChange) {
        calls.emplace_back(tabs->TabIndex(), NewTab);
        AllowChange = allow;
    };
    tabs->SetTabIndex(0); // while the form is built: no handler
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(tabs->TabIndex(), 0);
    // From here on, index changes ask OnChange first.
    f.EndLoading();

    // The handler sees the old index 0 during the call. Setting 2 again, or setting 3 where there
    // is no such tab, asks nothing.
    tabs->SetTabIndex(2);
    tabs->SetTabIndex(2); // no change
    tabs->SetTabIndex(3); // no such tab
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(tabs->TabIndex(), 2);
    allow = false;
    // A refusal leaves the index at 2.
    tabs->SetTabIndex(1);
    EXPECT_EQ(tabs->TabIndex(), 2);
    allow = true;

    // A click on a tab goes the same way.
    f.Show();
    auto *bar = static_cast<QTabBar *>(tabs->Widget());
    // A click on tab 1 asks with (2,1) before the bar and the index move.
    SendMouse(bar, QEvent::MouseButtonPress, bar->tabRect(1).center(), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(calls.back(), std::make_pair(2, 1));
    EXPECT_EQ(tabs->TabIndex(), 1);
    EXPECT_EQ(bar->currentIndex(), 1);

    // Clearing keeps the index; setting it within the new tabs is a change.
    tabs->ClearTabs();
    // The index 1 survives ClearTabs although only one tab now exists; setting 0 then counts as a
    // change from 1.
    tabs->SetTabs({"Label 1"});
    EXPECT_EQ(tabs->TabIndex(), 1);
    tabs->SetTabIndex(0);
    EXPECT_EQ(calls.back(), std::make_pair(1, 0));
    f.Hide();
}

TEST(Forms, EditLimitsItsTextAndCanTakeNumbersOnly)
{
    SmallForm f;
    // Without a set maximum, text is cut to 255 bytes.
    f.Edit1->SetText(std::string(300, 'a'));
    EXPECT_EQ(f.Edit1->Text().size(), 255u);
    f.Edit1->SetMaxLength(5);
    // "abcd" plus a two-byte character makes 6 bytes, over the limit of 5; the whole character is
    // dropped, not split.
    f.Edit1->SetText("abcd\xC3\xA9"); // the 2-byte character would end at byte 6
    EXPECT_EQ(f.Edit1->Text(), "abcd");
    f.Edit1->SetMaxLength(10);
    f.Edit1->SetText("");
    f.Edit1->SetNumbersOnly(true);
    QWidget *e = f.Edit1->Widget();
    // With numbers only, the letters a and x are rejected, while digits and . - + are kept.
    const char *typed = "1a.-+x9";
    for (const char *c = typed; *c; ++c)
        SendKey(e, Qt::Key_unknown, Qt::NoModifier, QString(QChar(*c)));
    EXPECT_EQ(f.Edit1->Text(), "1.-+9");
    f.Edit1->SetReadOnly(true);
    SendKey(e, Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_EQ(f.Edit1->Text(), "1.-+9");
}

TEST(Forms, ComboBoxKeepsSortedEntriesWithTheirObjects)
{
    TForm f;
    auto *c = f.Make<TComboBox>(&f);
    c->SetStyle(csDropDownList);
    c->SetSorted(true);
    TObject a, b;
    // The empty entry sorts first, then Alpha and Zeta, each keeping its object; an entry added
    // without an object holds null.
    c->Add("");
    c->Add("Zeta", &a);
    c->Add("Alpha", &b);
    ASSERT_EQ(c->Count(), 3);
    EXPECT_EQ(c->Items(1), "Alpha");
    EXPECT_EQ(c->Objects(1), &b);
    EXPECT_EQ(c->Objects(2), &a);
    EXPECT_EQ(c->Objects(0), nullptr);
    int selected = -1;
    c->OnItemSelect = [&](TObject *, int i) { selected = i; };
    // Emitting activated stands for the user picking entry 2.
    emit static_cast<QComboBox *>(c->Widget())->activated(2);
    EXPECT_EQ(selected, 2);

    // Ctrl+Alt+F8 in a template list reaches its key handler.
    std::vector<TKeyCode> keys;
    c->OnScan = [&](TObject *, TKeyCode &k) { keys.push_back(k); };
    SendKey(c->Widget(), Qt::Key_F8, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(keys, std::vector<TKeyCode>{kbCtrlAltF8});
}

TEST(Forms, ComboBoxTakesManyEntriesWhereAddWouldPutThemOneByOne)
{
    // Six distinct objects let each check tell apart entries that share the same text.
    TObject o[6];
    using Entries = std::vector<std::pair<std::string, TObject *>>;
    // Each case holds the entries present beforehand, the current index, and the entries to add.
    // In the first case, the added "b" entries must follow the held "b" in the order given.
    const struct {
        const char *what;
        bool sorted;
        std::vector<std::string> held;
        int current;
        Entries added;
    } cases[] = {
        {"sorted, among held entries, equal texts in the order given",
         true,
         {"", "b", "d", "f"},
         2,
         {{"c", &o[0]}, {"b", &o[1]}, {"a", &o[2]}, {"e", &o[3]}, {"b", &o[4]}, {"d", &o[5]}}},
        {"sorted, into an empty list", true, {}, -1, {{"c", &o[0]}, {"a", &o[1]}, {"b", &o[2]}}},
        {"sorted, all behind the held ones", true, {"", "a"}, 1, {{"c", &o[0]}, {"b", &o[1]}}},
        {"sorted, nothing", true, {"a"}, 0, {}},
        {"unsorted", false, {"x"}, 0, {{"b", &o[0]}, {"a", &o[1]}}},
        {"unsorted, into an empty list", false, {}, -1, {{"b", &o[0]}, {"a", &o[1]}}},
    };
    const auto entries = [](TComboBox *c) {
        Entries out;
        for (int i = 0; i < c->Count(); ++i)
            out.emplace_back(c->Items(i), c->Objects(i));
        return out;
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        TForm f;
        // Both boxes start alike; one takes entries through Add, the other through AddItems, and
        // then both entries and ItemIndex must agree, including any shift of the current index.
        TComboBox *boxes[2] = {f.Make<TComboBox>(&f), f.Make<TComboBox>(&f)};
        for (TComboBox *c : boxes) {
            c->SetStyle(csDropDownList);
            c->SetSorted(k.sorted);
            for (const std::string &text : k.held)
                c->Add(text);
            c->SetItemIndex(k.current);
        }
        for (const auto &[text, object] : k.added)
            boxes[0]->Add(text, object);
        boxes[1]->AddItems(k.added);
        EXPECT_EQ(entries(boxes[1]), entries(boxes[0]));
        EXPECT_EQ(boxes[1]->ItemIndex(), boxes[0]->ItemIndex());
    }
}

TEST(Forms, InputBoxAnswersTheTextOrTheDefaultWhenCancelled)
{
    // The dialog is found as the active modal widget, once InputBox is waiting in its loop.
    Soon([] {
        auto *dlg = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Templatename");
        EXPECT_EQ(dlg->labelText(), "Please enter name of template");
        EXPECT_EQ(dlg->textValue(), "old");
        dlg->setTextValue("new one");
        dlg->accept();
    });
    EXPECT_EQ(InputBox("Templatename", "Please enter name of template", "old"), "new one");
    Soon([] {
        auto *dlg = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->setTextValue("typed");
        // A cancelled box answers the default "old", not the typed text.
        dlg->reject();
    });
    EXPECT_EQ(InputBox("Templatename", "Please enter name of template", "old"), "old");
}

TEST(Forms, MessageBoxesAnswerWithTheButtonPressed)
{
    auto press = [](QMessageBox::StandardButton which) {
        Soon([which] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // ShowMessage returns only once its Ok button is pressed.
            box->button(which)->click();
        });
    };
    press(QMessageBox::Yes);
    EXPECT_EQ(ConfirmBox("Continue ?"), cmYes);
    press(QMessageBox::No);
    EXPECT_EQ(ConfirmBox("Continue ?"), cmNo);
    press(QMessageBox::Ok);
    ShowMessage("Error opening, design could not be loaded !");
}

TEST(Forms, AnExceptionInAHandlerIsReportedAndTheUserMayGoOnOrEnd)
{
    SmallForm f;
    std::vector<std::string> boxes;
    std::string answer = std::to_string(cmNo);
    // The hook answers every box in place of a real dialog, with the pressed command given as a
    // decimal string.
    SetBoxHook([&](const std::string &, const std::string &, const std::string &text) {
        boxes.push_back(text);
        return answer;
    });
    int halted = -1;
    auto oldHalt = Application.Halt;
    // Halt is replaced so that "Terminate program ?" answered Yes does not end the test process.
    Application.Halt = [&](int code) { halted = code; };
    f.Button1->OnClick = [](TObject *) { throw Exception("Write Error."); };
    auto *qb = static_cast<QAbstractButton *>(f.Button1->Widget());
    // A click through Qt lets the exception escape into the event loop's handler, which builds the
    // report.
    qb->click(); // as the user would: the loop's report, not the caller's
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with("Write Error. at "));
    EXPECT_TRUE(boxes[0].ends_with(" !\n\nTerminate program ?"));
    EXPECT_EQ(halted, -1);
    answer = std::to_string(cmYes);
    qb->click();
    // Yes adds a third box, the termination notice, after the second error box, and then halts
    // with 1.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2], "Program is terminated.");
    EXPECT_EQ(halted, 1);
    Application.Halt = oldHalt;
    SetBoxHook(nullptr);
}

// The error box as the user meets it: Enter and Esc both go on with the program, only Yes
// ends it.
TEST(Forms, TheErrorBoxGoesOnWithEnterAndEscAndEndsOnlyWithYes)
{
    SmallForm f;
    int halted = -1;
    auto oldHalt = Application.Halt;
    Application.Halt = [&](int code) { halted = code; };
    f.Button1->OnClick = [](TObject *) { throw Exception("Write Error."); };
    auto *qb = static_cast<QAbstractButton *>(f.Button1->Widget());
    // Each box that comes up is noted and answered by the next of the answers; a box beyond
    // them is closed with its first button.
    std::vector<std::string> seen;
    std::vector<std::function<void(QMessageBox *)>> answers;
    // Before answering, the function reschedules itself, so that a box opened by this answer, such
    // as the termination notice, is handled too. When no modal box is open, it returns without
    // rescheduling, and that ends the chain.
    std::function<void()> answerBox = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.push_back(box->text().toStdString());
        const size_t i = seen.size() - 1;
        Soon(answerBox);
        if (i < answers.size())
            answers[i](box);
        else
            box->buttons().front()->click();
    };
    auto key = [](int k) {
        // Keys go to the box's focused widget, as a real keypress would, so the box's own Enter
        // and Esc handling decides the result.
        return [k](QMessageBox *box) { SendKey(box->focusWidget() ? box->focusWidget() : box, k); };
    };
    for (int k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        seen.clear();
        halted = -1;
        answers = {key(k)};
        Soon(answerBox);
        qb->click();
        ASSERT_FALSE(seen.empty()) << k;
        EXPECT_TRUE(seen[0].ends_with("Terminate program ?"));
        EXPECT_EQ(seen.size(), 1u) << k;
        EXPECT_EQ(halted, -1) << k;
    }
    seen.clear();
    // Yes ends the program, and Return then closes the termination notice.
    answers = {[](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); }, key(Qt::Key_Return)};
    Soon(answerBox);
    qb->click();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "Program is terminated.");
    EXPECT_EQ(halted, 1);
    Application.Halt = oldHalt;
}

} // namespace

namespace {

TEST(Forms, AnErrorWhileStartingEndsTheProgramWhateverTheAnswer)
{
    std::vector<std::string> boxes;
    std::string answer;
    SetBoxHook([&](const std::string &, const std::string &, const std::string &text) {
        boxes.push_back(text);
        return answer;
    });
    std::vector<int> halts;
    auto oldHalt = Application.Halt;
    Application.Halt = [&](int code) { halts.push_back(code); };
    // While starting, both No and Yes end the program with 1; only Yes also shows the termination
    // notice.
    for (int a : {cmNo, cmYes}) {
        answer = std::to_string(a);
        boxes.clear();
        Application.StartUp([] { throw Exception("Invalid integer"); });
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(boxes[0].starts_with("Invalid integer at "));
        EXPECT_EQ(boxes.size(), a == cmYes ? 2u : 1u);
    }
    // Also from the show handler of the window being shown.
    answer = std::to_string(cmNo);
    TForm f;
    f.OnShow = [](TObject *) { throw Exception("Invalid integer"); };
    // An exception from OnShow of a form shown during StartUp counts as a startup error too,
    // giving the third halt.
    Application.StartUp([&] { f.Show(); });
    EXPECT_EQ(halts, (std::vector<int>{1, 1, 1}));
    f.Hide();
    Application.Halt = oldHalt;
    SetBoxHook(nullptr);
}

TEST(Forms, PostedCommandRunsFromTheLoopAndHintsShowAsTooltips)
{
    TForm f;
    int ran = 0;
    f.SetCommandHandler(0x9064, [&] { return ++ran > 0; });
    // PostCommand only queues the command; it runs once the loop processes events.
    PostCommand(&f, 0x9064);
    EXPECT_EQ(ran, 0);
    QApplication::processEvents();
    EXPECT_EQ(ran, 1);

    auto *b = f.Make<TSpeedButton>(&f);
    b->SetHint("Add image");
    // The hint becomes a tooltip only after SetShowHint(true).
    EXPECT_TRUE(b->Widget()->toolTip().isEmpty());
    b->SetShowHint(true);
    EXPECT_EQ(b->Widget()->toolTip(), "Add image");
    EXPECT_EQ(b->Widget()->focusPolicy(), Qt::NoFocus);
}

} // namespace

namespace {

TEST(Forms, ResizeRunsOnResizeWithTheNewClientSize)
{
    TForm f;
    f.SetBorderStyle(bsSizeable);
    f.SetClientWidth(392);
    f.SetClientHeight(268);
    auto *memo = f.Make<TMemo>(&f);
    auto *bar = f.Make<TPanel>(&f);
    bar->SetBounds(0, 0, 392, 36);
    std::vector<int32_t> heights;
    f.OnResize = [&](TObject *) {
        heights.push_back(f.ClientHeight());
        // The bar has Bottom 0 and height 36, so the memo starts at bottom 36 and is 300 - 36 =
        // 264 high, which puts its Qt top at 0.
        memo->SetBounds(0, bar->Bottom() + bar->Height(), f.ClientWidth(), f.ClientHeight() - bar->Height());
    };
    f.Show();
    f.SetClientHeight(300);
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.back(), 300);
    EXPECT_EQ(memo->Widget()->geometry(), QRect(0, 0, 392, 264));
    f.Hide();
}

TEST(Forms, MemoLinesBitButtonKindsAndNotebookHints)
{
    TForm f;
    auto *memo = f.Make<TMemo>(&f);
    // CR LF, LF and lone CR each end a line.
    memo->SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
    // Untouched, the text comes back as it was set; once changed, lines end in CR LF.
    EXPECT_EQ(memo->Text(), "one\r\ntwo\nthree\rfour");
    // Once the text has changed, every line ends in CR LF, including those set with other endings.
    static_cast<QPlainTextEdit *>(memo->Widget())->appendPlainText("five");
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree\r\nfour\r\nfive");
    memo->SetMaxLength(5);
    memo->SetText("abcdefgh");
    EXPECT_EQ(memo->Text(), "abcde");

    auto *ok = f.Make<TBitBtn>(&f);
    ok->SetKind(bkOK);
    EXPECT_EQ(ok->ModalResult(), cmOK);
    EXPECT_TRUE(ok->Default());
    auto *cancel = f.Make<TBitBtn>(&f);
    cancel->SetKind(bkCancel);
    EXPECT_EQ(cancel->ModalResult(), cmCancel);
    EXPECT_TRUE(cancel->Cancel());

    auto *nb = f.Make<TTabbedNotebook>(&f);
    // Tab captions get Qt mnemonics, and page hints become tab tooltips.
    nb->AddPage("~Generel", "Generel settings");
    nb->AddPage("Jewel box", "Jewel box inserts settings");
    auto *tabs = nb->Widget()->findChild<QTabBar *>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), "&Generel");
    EXPECT_EQ(tabs->tabToolTip(1), "Jewel box inserts settings");
    nb->SetPageIndex(1);
    EXPECT_EQ(nb->PageIndex(), 1);
}

TEST(Forms, ANotebookBeingDestroyedReportsNoPageChange)
{
    int changes = 0;
    {
        TForm f;
        auto *nb = f.Make<TTabbedNotebook>(&f);
        nb->AddPage("One");
        nb->AddPage("Two");
        nb->OnChange = [&](TObject *) { ++changes; };
        nb->SetPageIndex(1);
        EXPECT_EQ(changes, 1);
    }
    EXPECT_EQ(changes, 1);
}

} // namespace
