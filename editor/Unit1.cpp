// The main window: its form description, its life cycle, the design document with the
// Objects submenus, and the handlers of its menus.
#include "editor/Unit1.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/Unit2.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit9.h"
#include "objects/Limits.h"
#include "objects/ObjectKinds.h"
#include "objects/Unit10.h"
#include "platform/FormTable.h"
#include "platform/Params.h"
#include "platform/SysUtils.h"

// Set by the constructor and cleared by the destructor; tObjectmenuitem::Click reaches the window
// through it.
TForm1 *Form1 = nullptr;

namespace {

// An object's words as an entry's caption: a tab, or a backslash followed by t, would turn
// the rest into the entry's shortcut key; the tab becomes a blank, and an invisible space
// keeps the backslash from the t.
std::string MenuText(std::string s)
{
    // A tab turns into a blank, so "Name\tDel" shows as "Name Del" and keeps no shortcut text.
    std::replace(s.begin(), s.end(), '\t', ' ');
    // After each insertion the search goes on at i + 4, past the backslash and the three bytes the
    // invisible space takes in UTF-8, so it resumes at the t. That t no longer follows a backslash
    // and is not found again. With "C:\temp" the caption holds a backslash, the invisible space,
    // then "temp".
    for (size_t i = s.find("\\t"); i != std::string::npos; i = s.find("\\t", i + 4))
        s.insert(i + 1, "\u200B");
    return s;
}

// The window icon: a disc with its hole, drawn at the given size; the corners and the hole
// are left out (white is the colour left out).
void DiscIcon(TBitmap &icon, int32_t size)
{
    // Every pixel starts white, the colour the icon leaves out, so the corners outside the disc
    // and the hole stay out unless a band below paints them.
    std::vector<TColor> pixels(size_t(size) * size_t(size), 0xFFFFFF);
    // For size 32 the centre is 15.5, the outer radius 15.5 and the inner radius 4.48; for size 40
    // they are 19.5, 19.5 and 5.6.
    const double c = (size - 1) / 2.0, outer = size / 2.0 - 0.5, inner = size * 0.14;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            // r is the pixel's distance from the centre, and the bands below are chosen by it.
            const double dx = x - c, dy = y - c, r = std::sqrt(dx * dx + dy * dy);
            TColor &p = pixels[size_t(y) * size_t(size) + size_t(x)];
            // Pixels beyond the rim or inside the hole keep the white they started with.
            if (r > outer || r < inner)
                continue;
            // The two dark edges are bands 1.2 pixels wide inside the rim and round the hole. For
            // size 32 that is r above 14.3 or below 5.68.
            if (r > outer - 1.2 || r < inner + 1.2)
                p = 0x404040; // the edges
            else if (r < size * 0.22)
                p = 0xB0B0B0; // the clear ring round the hole
            else if (dx > 0 && dy > 0)
                p = 0x70A0E0; // light on the label, upper right
            else
                p = 0x2050B0; // the printed label
        }
    // The finished pixels go to the bitmap row by row, size by size.
    icon.SetPixels(size, size, pixels);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Form description
// ---------------------------------------------------------------------------------------

namespace {

// One Objects submenu per object kind, named and captioned as the kinds' table says.
std::vector<formtable::TRow<TForm1>> ObjectsEntries()
{
    using namespace formtable;
    // Each row hangs under "MenuItem5", the Objects menu. Its entries are not built here:
    // ObjectsMenuOnPopup makes them when the submenu opens.
    std::vector<TRow<TForm1>> rows;
    for (const TObjectKind &kind : kObjectKinds)
        rows.push_back({Kind<TMenuItem>, nullptr, kind.ObjectsName, "MenuItem5", kind.ObjectsCaption,
                        OnPopup(&TForm1::ObjectsMenuOnPopup)});
    return rows;
}

// One Tools entry per object kind, sending the kind's add command.
std::vector<formtable::TRow<TForm1>> ToolsEntries()
{
    using namespace formtable;
    // Each row hangs under "MenuItem6", the Tools menu, and sends the kind's command. The
    // constructor registers a handler for that command, which calls AddKind.
    std::vector<TRow<TForm1>> rows;
    for (const TObjectKind &kind : kObjectKinds)
        rows.push_back({Kind<TMenuItem>, nullptr, kind.ToolsName, "MenuItem6", kind.ToolsCaption,
                        Command(kind.Command)});
    return rows;
}

// The window's own properties come first, then the component rows, with the generated groups
// placed between the fixed ones so each kind's entries follow their parent menu. Several entries
// share one handler: both Print entries call Button2OnClick, and the CD, Front and Back settings
// entries call MenuItem4OnClick, which tells them apart by Sender. The popup menus reuse the main
// menus' handlers.
formtable::TFormDescription<TForm1> Form1Description()
{
    using namespace formtable;
    using F = TForm1;
    // Adds two icons, of 32 and 40 pixels, each drawn by DiscIcon. White is given as the colour
    // left out, to match DiscIcon's background.
    const auto icons = Prop([](auto &, TForm &form) {
        for (int32_t size : {32, 40}) {
            TBitmap icon;
            DiscIcon(icon, size);
            form.AddIcon(icon, 0xFFFFFF);
        }
    });
    // clang-format off
    return {{"Form1", "Vardel V.", BorderStyle(bsDialog), BorderIcons(biSystemMenu), ClientWidth(475), ClientHeight(420),
             Set(&TForm::EnableDocking, EdgeBit(tbRight)), icons, OnCreate(&F::Form1OnCreate), OnShow(&F::Form1OnShow),
             OnClose(&F::Form1OnClose), OnMouseMove(&F::Form1OnMouseMove)},
            Rows<F>({
              {
                // kind                    member                  name                   parent        caption                  properties and events
                {Kind<TPrintDialog>,       &F::PrintDialog1,       "PrintDialog1"},
                {Kind<TMainMenu>,          &F::MainMenu1,          "MainMenu1"},
                {Kind<TMenuItem>,          &F::MenuItem23,         "MenuItem23",          "MainMenu1",  "~File"},
                {Kind<TMenuItem>,          &F::MenuItem12,         "MenuItem12",          "MenuItem23", "~New",                  OnClick(&F::MenuItem12OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem11,         "MenuItem11",          "MenuItem23", "-"},
                {Kind<TMenuItem>,          &F::MenuItem24,         "MenuItem24",          "MenuItem23", "~Save",                 Enabled(false), OnClick(&F::MenuItem24OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem25,         "MenuItem25",          "MenuItem23", "Save ~as",              OnClick(&F::MenuItem25OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem28,         "MenuItem28",          "MenuItem23", "-"},
                {Kind<TMenuItem>,          &F::MenuItem27,         "MenuItem27",          "MenuItem23", "~Load",                 OnClick(&F::MenuItem27OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem26,         "MenuItem26",          "MenuItem23", "-"},
                {Kind<TMenuItem>,          &F::MenuItem29,         "MenuItem29",          "MenuItem23", "~Exit",                 Command(cmExit)},
                {Kind<TMenuItem>,          &F::MenuItem1,          "MenuItem1",           "MainMenu1",  "~Edit"},
                {Kind<TMenuItem>,          &F::MenuItem2,          "MenuItem2",           "MenuItem1",  "~Page settings",        OnClick(&F::MenuItemOnClick)},
                {Kind<TMenuItem>,          &F::MenuItem3,          "MenuItem3",           "MenuItem1",  "~Object settings",      Enabled(false), OnClick(&F::MenuItem3OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem4,          "MenuItem4",           "MenuItem1",  "~CD settings",          OnClick(&F::MenuItem4OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem35,         "MenuItem35",          "MenuItem1",  "C~over settings"},
                {Kind<TMenuItem>,          &F::MenuItem36,         "MenuItem36",          "MenuItem35", "~Front settings",       Enabled(false), OnClick(&F::MenuItem4OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem37,         "MenuItem37",          "MenuItem35", "~Back settings",        Enabled(false), OnClick(&F::MenuItem4OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem14,         "MenuItem14",          "MenuItem1",  "P~rint"},
                {Kind<TMenuItem>,          &F::MenuItem33,         "MenuItem33",          "MenuItem14", "Print CD-~Label",       OnClick(&F::Button2OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem34,         "MenuItem34",          "MenuItem14", "Print CD-~Cover",       OnClick(&F::Button2OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem31,         "MenuItem31",          "MenuItem1",  "-"},
                {Kind<TMenuItem>,          &F::MenuItem32,         "MenuItem32",          "MenuItem1",  "Move to ~front",        Enabled(false), OnClick(&F::MenuItem32OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem30,         "MenuItem30",          "MenuItem1",  "Move to ~back",         Enabled(false), OnClick(&F::MenuItem30OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem19,         "MenuItem19",          "MenuItem1",  "-"},
                {Kind<TMenuItem>,          &F::MenuItem20,         "MenuItem20",          "MenuItem1",  "~Delete object\tDel",   Enabled(false), OnClick(&F::MenuItem20OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem40,         "MenuItem40",          "MenuItem1",  "-"},
                {Kind<TMenuItem>,          &F::MenuItem43,         "MenuItem43",          "MenuItem1",  "Copy\tCtrl+Ins",        Command(cmCopy)},
                {Kind<TMenuItem>,          &F::MenuItem42,         "MenuItem42",          "MenuItem1",  "Cut\tShift+Del",        Command(cmCut)},
                {Kind<TMenuItem>,          &F::MenuItem41,         "MenuItem41",          "MenuItem1",  "Paste\tShift+Ins",      Command(cmPaste)},
                {Kind<TMenuItem>,          &F::MenuItem5,          "MenuItem5",           "MainMenu1",  "~Objects"},
              },
              ObjectsEntries(),
              {
                {Kind<TMenuItem>,          &F::MenuItem6,          "MenuItem6",           "MainMenu1",  "~Tools"},
              },
              ToolsEntries(),
              {
                {Kind<TMenuItem>,          &F::MenuItem13,         "MenuItem13",          "MainMenu1",  "~About",                OnClick(&F::MenuItem13OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem22,         "MenuItem22",          "MenuItem13", "R~ead me",              OnClick(&F::MenuItem22OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem16,         "MenuItem16",          "MenuItem13", "~About",                OnClick(&F::MenuItem13OnClick)},
                {Kind<TOpenDialog>,        &F::OpenDialog1,        "OpenDialog1",         Set(&TOpenDialog::Title, "Open image"), Set(&TOpenDialog::Filter, "BMP|*.bmp|GIF|*.gif"), Set(&TOpenDialog::DefaultExt, "bmp")},
                // kind                    member                  name                   parent    left bottom width height caption  tab    properties and events
                {Kind<TPanel>,             &F::Panel4,             "Panel4",              "",          2,     2,  471,  416, "",      kNoTab, Color(clDlgWindow)},
                {Kind<TTabSet>,            &F::TabSet1,            "TabSet1",             "Panel4",    0,     0,  471,   25, "",      kNoTab, Tabs({"CD", "Front", "Back"}), TabIndex(0), OnChange(&F::TabSet1OnChange)},
                {Kind<TPanel>,             &F::Panel1,             "Panel1",              "Panel4",    0,    25,  471,  391, "",      kNoTab, BevelOuter(bvNone), Color(clDlgWindow), OnMouseDown(&F::Panel1OnMouseDown), OnMouseMove(&F::Form1OnMouseMove), OnMouseUp(&F::Panel1OnMouseUp), OnPaint(&F::Panel1OnPaint)},
                // kind                    member                  name                   parent        caption                  properties and events
                {Kind<TPopupMenu>,         &F::PopupMenu1,         "PopupMenu1"},
                {Kind<TMenuItem>,          &F::MenuItem44,         "MenuItem44",          "PopupMenu1", "~Settings",             OnClick(&F::MenuItem3OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem45,         "MenuItem45",          "PopupMenu1", "-"},
                {Kind<TMenuItem>,          &F::MenuItem46,         "MenuItem46",          "PopupMenu1", "Move to ~front",        OnClick(&F::MenuItem32OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem47,         "MenuItem47",          "PopupMenu1", "Move to ~back",         OnClick(&F::MenuItem30OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem48,         "MenuItem48",          "PopupMenu1", "-"},
                {Kind<TMenuItem>,          &F::MenuItem49,         "MenuItem49",          "PopupMenu1", "Delete\tDel",           OnClick(&F::MenuItem20OnClick)},
                {Kind<TMenuItem>,          &F::MenuItem50,         "MenuItem50",          "PopupMenu1", "-"},
                {Kind<TMenuItem>,          &F::MenuItem51,         "MenuItem51",          "PopupMenu1", "Copy\tCtrl+Ins",        Command(cmCopy)},
                {Kind<TMenuItem>,          &F::MenuItem52,         "MenuItem52",          "PopupMenu1", "Cut\tShift+Del",        Command(cmCut)},
                {Kind<TPopupMenu>,         &F::PopupMenu2,         "PopupMenu2"},
                {Kind<TMenuItem>,          &F::MenuItem53,         "MenuItem53",          "PopupMenu2", "~Page settings",        OnClick(&F::MenuItemOnClick)},
                {Kind<TMenuItem>,          &F::MenuItem54,         "MenuItem54",          "PopupMenu2", "Paste\tShift+Ins",      Command(cmPaste)},
                {Kind<TPrinterSetupDialog>, &F::PrinterSetupDialog1, "PrinterSetupDialog1"},
                {Kind<TSaveDialog>,        &F::SaveDialog1,        "SaveDialog1",         Set(&TOpenDialog::Title, "Save CD dessign"), Set(&TOpenDialog::Filter, "CD design|*.cd"), Set(&TOpenDialog::DefaultExt, "CD")},
                {Kind<TOpenDialog>,        &F::OpenDialog2,        "OpenDialog2",         Set(&TOpenDialog::Title, "Open CD dessign"), Set(&TOpenDialog::Filter, "CD design|*.CD"), Set(&TOpenDialog::DefaultExt, "CD")},
              },
            })};
    // clang-format on
}

} // namespace

// The document is built from the limits before anything else, so the form description's handlers
// find it in place.
TForm1::TForm1(const TDesignLimits &limits) : Document(limits)
{
    // The global is set before BuildForm, so anything that reaches the window through Form1 while
    // the components are made finds it.
    Form1 = this;
    // Only the name is fixed here; Form1OnCreate opens the file.
    IniFileName = SettingsFileName(ProgramName());
    // Creates every component of the description and fills the member pointers the rows name.
    BuildForm(*this, Form1Description());
    // The entries of the object kinds, as the kinds' table names them.
    objectsmenus_.resize(kObjectKinds.size());
    std::vector<TMenuItem *> tools(kObjectKinds.size());
    for (size_t i = 0; i < kObjectKinds.size(); ++i) {
        // Finds each generated entry by the name the kinds' table gave its row.
        objectsmenus_[i].Menu = formtable::Row<TMenuItem>(*this, kObjectKinds[i].ObjectsName);
        tools[i] = formtable::Row<TMenuItem>(*this, kObjectKinds[i].ToolsName);
    }
    // The fixed member names are bound to the first four kinds, so kObjectKinds must hold at least
    // four entries in this order.
    MenuItem7 = objectsmenus_[0].Menu;
    MenuItem8 = objectsmenus_[1].Menu;
    MenuItem38 = objectsmenus_[2].Menu;
    MenuItem56 = objectsmenus_[3].Menu;
    MenuItem9 = tools[0];
    MenuItem10 = tools[1];
    MenuItem39 = tools[2];
    MenuItem55 = tools[3];

    // The commands that the menus and the tool palette send.
    SetCommandHandler(cmCopy, Handler(this, &TForm1::Cm_Copy));
    // Each handler answers whether it acted, and the command's senders are the Edit and popup
    // entries.
    SetCommandHandler(cmCut, Handler(this, &TForm1::Cm_Cut));
    SetCommandHandler(cmPaste, Handler(this, &TForm1::Cm_Paste));
    // Each lambda holds a reference to its entry of kObjectKinds, so the table must outlive the
    // window.
    for (const TObjectKind &kind : kObjectKinds)
        SetCommandHandler(kind.Command, [this, &kind] { return AddKind(kind); });
}

// No other cleanup happens here; settings and the clipboard are released by Form1OnClose.
TForm1::~TForm1()
{
    // The menu bar leaves the window while the window is still whole.
    SetMenu(nullptr);
    // The global is cleared only when it still names this window, so destroying another TForm1
    // leaves it alone.
    if (Form1 == this)
        Form1 = nullptr;
}

// ---------------------------------------------------------------------------------------
// Start-up and shut-down
// ---------------------------------------------------------------------------------------

std::string ParameterOf(const std::string &tail)
{
    // One leading blank is dropped, then one leading quote, then one trailing quote. ` "C:\My
    // CDs\a.cd"` becomes `C:\My CDs\a.cd`, and a lone `"` becomes empty. Blanks inside or at the
    // end are kept.
    std::string s = tail; // kept whole: a cut path would name another file
    if (!s.empty() && s.front() == ' ')
        s.erase(0, 1);
    if (!s.empty() && s.front() == '"')
        s.erase(0, 1);
    if (!s.empty() && s.back() == '"')
        s.pop_back();
    return s;
}

std::string getparameter()
{
    // An empty result means no file was named, and Form1OnShow then loads nothing.
    return ParameterOf(ArgumentTail());
}

// The CD view is made current before the settings are read.
void TForm1::Form1OnCreate(TObject *)
{
    // The document starts with three empty views.
    setobjects(TView::CD);
    // If the file cannot be opened, its message is kept in settingsproblem_. That both shows it
    // once in Form1OnShow and stops Form1OnClose from writing settings back.
    try {
        ini = std::make_unique<TIniFile>(IniFileName);
    } catch (const EIniFileError &e) {
        // The program still starts, with the defaults; that file is left as it is.
        settingsproblem_ = e.Message();
        // A TIniFile made without a name stands in, so every later read finds no values and takes
        // the defaults.
        ini = std::make_unique<TIniFile>();
    }
    // Reads the unit setting and records every key whose value was no valid number in
    // badsettings_.
    ReadCreateSettings(*ini, measurementsInInch, badsettings_);
    // The clipboard stream lives until Form1OnClose resets it.
    ClipData = std::make_unique<TMemoryStream>();
}

void TForm1::Form1OnShow(TObject *)
{
    // The window's current position is the default, so a missing key leaves the window where it
    // stands.
    const int32_t left = ReadIntSetting(*ini, "WindowPos", "Left", IntToStr(Left()), badsettings_);
    SetLeft(left);
    const int32_t bottom = ReadIntSetting(*ini, "WindowPos", "Bottom", IntToStr(Bottom()), badsettings_);
    SetBottom(bottom);
    // The sums are taken in 64 bits so a large saved value cannot overflow. With Left 1900, width
    // 475 and a screen 1920 wide, Left becomes 1445.
    if (int64_t(Left()) + Width() > ScreenWidth())
        SetLeft(ScreenWidth() - Width());
    if (int64_t(Bottom()) + Height() > ScreenHeight())
        SetBottom(ScreenHeight() - Height());
    // The version is appended to the caption, and the whole caption is cut to kMaxLineBytes bytes.
    SetCaption(Utf8Left(Caption() + kProgramVersion, kMaxLineBytes));

    // A design named on the command line is loaded once the window is placed.
    const std::string s = getparameter();
    if (!s.empty())
        load(s);

    // The palette's place defaults to 100, 100, and docking to state 1.
    toolsplace_.ToolsLeft = ReadIntSetting(*ini, "ToolBar", "PosX", "100", badsettings_);
    toolsplace_.ToolsBottom = ReadIntSetting(*ini, "ToolBar", "PosY", "100", badsettings_);
    toolsplace_.Dock = ReadIntSetting(*ini, "ToolBar", "Dock", "1", badsettings_);

    // The tool palette at its saved place and docking state; the width follows the state.
    Tools = Make<TTools>();
    Tools->SetLeft(toolsplace_.ToolsLeft);
    Tools->SetBottom(toolsplace_.ToolsBottom);
    Tools->DockingToolbar1->SetDockingState(TDockingState(toolsplace_.Dock));
    // Calling the change handler directly applies the width that belongs to the state just set.
    Tools->DockingToolbar1OnChange(this);

    // Both messages wait until the window is placed and any design is loaded.
    if (!settingsproblem_.empty())
        ShowMessage(UnusableSettingsMessage(settingsproblem_));
    // Values that were no valid numbers fell back to their defaults; say so once.
    if (!badsettings_.empty()) {
        const std::string text = BadSettingsMessage(ini->FileName(), badsettings_);
        // The list is cleared before the box shows, so the keys are reported only once.
        badsettings_.clear();
        ShowMessage(text);
    }
}

// Close runs its steps in order: confirm, empty the design, record positions, write settings,
// release the file and the clipboard.
void TForm1::Form1OnClose(TObject *, TCloseAction &Action)
{
    // Closing discards the design: ask first, as New does.
    if (!doclear()) {
        // caNone keeps the window open, and nothing below runs.
        Action = caNone;
        return;
    }
    // The design is emptied through ShowChange, so the Objects entries and focus frames go along
    // with the objects.
    ShowChange(Document.Clear(Document.CurrentView()));

    // These start from the values read at show time. If the palette was never made, those same
    // values are written back.
    TWindowPlaces places = toolsplace_;
    if (Tools) {
        places.ToolsLeft = Tools->Left();
        places.ToolsBottom = Tools->Bottom();
        places.Dock = Tools->DockingToolbar1->GetDockingState();
    }
    places.Left = Left();
    places.Bottom = Bottom();
    // Nothing is written when the settings file could not be used at start-up, so the file that
    // failed stays as it is.
    if (ini && settingsproblem_.empty()) {
        try {
            WriteCloseSettings(*ini, measurementsInInch, places);
        } catch (const Exception &e) {
            // The window still closes; the previous settings file stays as it was.
            MessageBox("The settings could not be saved in " + ini->FileName() + ": " + e.Message(), mtError,
                       mbOK);
        }
    }
    // The settings file is closed and the clipboard record freed only after all writing is done.
    ini.reset();
    ClipData.reset();
}

// ---------------------------------------------------------------------------------------
// The design document and the Objects submenus
// ---------------------------------------------------------------------------------------

void tObjectmenuitem::Click()
{
    // Selects the object this entry stands for through the document. The pointer is still valid,
    // because ShowChange removes an object's entry before the object is freed.
    if (Form1)
        Form1->setlockobject(Control);
}

TForm1::TObjectsMenu *TForm1::KindMenu(const TCtrlObject &o)
{
    // A null result means the object's tag has no kind in the table, and such an object gets no
    // entry.
    const TObjectKind *kind = KindOfTag(o.ObjectType);
    // The pointer difference is the kind's index, which is only valid when KindOfTag returns a
    // pointer into kObjectKinds itself.
    return kind ? &objectsmenus_[size_t(kind - kObjectKinds.data())] : nullptr;
}

void TForm1::AddObjectsEntry(TCtrlObject *o)
{
    // o must not be null, because it is dereferenced. The caption is taken now and kept even if
    // the object's words change later.
    if (TObjectsMenu *m = KindMenu(*o)) {
        m->Entries.push_back({o, MenuText(o->GetMenuCaption())});
        // Emptying the menu makes ObjectsMenuOnPopup rebuild it from Entries the next time it
        // opens.
        m->Menu->Clear();
    }
}

void TForm1::RemoveObjectsEntry(const TCtrlObject *o)
{
    // DeleteFromMenu: the first entry that stands for the object goes.
    if (TObjectsMenu *m = KindMenu(*o)) {
        auto &entries = m->Entries;
        // Only the first match is erased, and an object with no entry changes nothing.
        auto e = std::find_if(entries.begin(), entries.end(),
                              [o](const TObjectsEntry &x) { return x.Control == o; });
        if (e != entries.end()) {
            entries.erase(e);
            m->Menu->Clear();
        }
    }
}

void TForm1::ObjectsMenuOnPopup(TObject *Sender)
{
    // Only the submenu that sent the popup is rebuilt, and only when empty. One that was not
    // changed since it last opened keeps its items.
    for (TObjectsMenu &m : objectsmenus_) {
        // A menu that still holds entries shows its entries as they stand: every change
        // empties it.
        if (m.Menu != Sender || m.Menu->Count() > 0)
            continue;
        for (const TObjectsEntry &e : m.Entries) {
            // The menu owns each new item, and the item is freed when the menu is cleared.
            auto *item = Make<tObjectmenuitem>(m.Menu);
            item->Control = e.Control;
            item->SetCaption(e.Caption);
        }
    }
}

bool TForm1::ShowChange(TDocumentChange c)
{
    // The removal comes first, while the object is still alive.
    if (c.EntryRemoved)
        RemoveObjectsEntry(c.EntryRemoved);
    // The old frame is drawn first to erase it, then the new one is drawn. The four Edit entries
    // follow whether anything is selected, while the popup menu's entries are not touched here.
    if (c.SelectionMoved()) {
        if (c.Deselected)
            c.Deselected->DrawFocusFrame(); // erased
        if (c.Selected)
            c.Selected->DrawFocusFrame();
        const bool on = c.Selected != nullptr;
        MenuItem3->SetEnabled(on);
        MenuItem20->SetEnabled(on);
        MenuItem32->SetEnabled(on);
        MenuItem30->SetEnabled(on);
    }
    // A rebuild empties every submenu and lists again each object of the current list, in list
    // order.
    if (c.EntriesRebuilt) {
        for (TObjectsMenu &m : objectsmenus_) {
            m.Entries.clear();
            m.Menu->Clear(); // its entries are freed
        }
        for (const auto &o : Aobjects())
            AddObjectsEntry(o.get());
    }
    if (c.EntryAdded)
        AddObjectsEntry(c.EntryAdded);
    // Save is enabled only when the file name holds more than blanks.
    if (c.NameChanged)
        MenuItem24->SetEnabled(!Trim(Document.AFilename()).empty());
    // A full repaint takes precedence over the single rectangle.
    if (c.RepaintAll)
        Panel1->Invalidate();
    else if (c.Repaint)
        Panel1->InvalidateRect(*c.Repaint);
    // The message comes last, after the menus are updated and the repaint requested.
    if (!c.Message.empty())
        ShowMessage(c.Message);
    return c.Done; // a deleted object is freed with c, its frame and entry gone
}

// Only EDesignLimit is caught, so any other exception from the step passes through to the caller.
bool TForm1::ShowChangeOf(const std::function<TDocumentChange()> &step)
{
    TDocumentChange c;
    try {
        c = step();
    } catch (const EDesignLimit &e) {
        // The design's own limit, not a fault of the program: a refusal, with OK only.
        MessageBox(e.Message(), mtError, mbOK);
        // The refusal answers true, so a command that is refused still counts as handled.
        return true;
    }
    return ShowChange(std::move(c));
}

void TForm1::setobjects(TView v)
{
    ShowChange(Document.setobjects(v));
}

TView TForm1::TabView() const
{
    // Expects a selected tab whose index lies within kViews. The three tabs CD, Front and Back
    // give 0 to 2.
    return kViews[size_t(TabSet1->TabIndex())];
}

void TForm1::addobject(std::unique_ptr<TCtrlObject> o)
{
    // Goes through ShowChangeOf, so an object that the limits refuse ends in an error box rather
    // than an exception.
    ShowChangeOf([&] { return Document.addobject(std::move(o)); });
}

void TForm1::setlockobject(TCtrlObject *o)
{
    ShowChange(Document.setlockobject(o));
}

void TForm1::deleteObject()
{
    ShowChange(Document.deleteObject());
}

void TForm1::MenuItem30OnClick(TObject *)
{
    ShowChange(Document.MoveToBack());
}

void TForm1::MenuItem32OnClick(TObject *)
{
    ShowChange(Document.MoveToFront());
}

void TForm1::MenuItem3OnClick(TObject *)
{
    // Editing settings goes through ShowChangeOf, because the limits may refuse the new values.
    ShowChangeOf([this] { return Document.EditSettings(); });
}

bool TForm1::AddKind(const TObjectKind &kind)
{
    // The image open dialog is passed to every kind, and each kind's Add decides whether to use
    // it.
    addobject(kind.Add(Panel1, *OpenDialog1));
    // Answers true even when nothing was added, so the command counts as handled.
    return true;
}

// ---------------------------------------------------------------------------------------
// Dialogs of the menus
// ---------------------------------------------------------------------------------------

void TForm1::MenuItem20OnClick(TObject *)
{
    deleteObject();
}

void TForm1::MenuItemOnClick(TObject *)
{
    // The dialog is owned here; the global Form2 points to it only while it is modal.
    auto dialog = std::make_unique<TForm2>();
    Form2 = dialog.get();
    Form2->FontWidth = DefaultFontWidth;
    Form2->FontHeight = DefaultFontHeight;
    Form2->fontpointsize = DefaultFontPointSize;
    Form2->FontAttributes = DefaultFontAttributes;
    Form2->fontfacename = DefaultFontName;
    Form2->fontcolor = DefaultTextColor;
    Form2->fontBackground = DefaultBackgroundColor;
    Form2->fontcoloredBackground = DefaultColoredBackground;
    // The defaults are copied into the dialog, and copied back only when it ends with OK.
    Form2->CheckBox2->SetChecked(measurementsInInch);
    if (Form2->ShowModal() == cmOK) {
        DefaultFontWidth = Form2->FontWidth;
        DefaultFontHeight = Form2->FontHeight;
        DefaultFontPointSize = Form2->fontpointsize;
        DefaultFontAttributes = Form2->FontAttributes;
        DefaultFontName = Form2->fontfacename;
        DefaultTextColor = Form2->fontcolor;
        DefaultBackgroundColor = Form2->fontBackground;
        DefaultColoredBackground = Form2->fontcoloredBackground;
        measurementsInInch = Form2->CheckBox2->Checked();
    }
    // The global is cleared before the dialog is destroyed at the end of the scope.
    Form2 = nullptr;
}

void TForm1::MenuItem4OnClick(TObject *Sender)
{
    auto dialog = std::make_unique<TForm4>();
    // MenuItem4 gives "CD ", MenuItem36 gives "Front ", and any other sender gives "Back ".
    const std::string prefix = Sender == MenuItem4 ? "CD " : Sender == MenuItem36 ? "Front " : "Back ";
    dialog->SetCaption(prefix + dialog->Caption());
    // Panel2 stays visible only for the CD settings.
    if (Sender != MenuItem4)
        dialog->Panel2->Hide();
    // The settings shown are those of the selected tab's view.
    const TView i = TabView();
    const TViewSettings &view = Document.Settings(i);
    // The box is checked when the view is not filled, and the value is inverted back when read.
    dialog->CheckBox1->SetChecked(!view.Filled);
    dialog->ColorWheel1->FColor.lColor = static_cast<uint32_t>(view.FillColor);
    dialog->CheckBox2->SetChecked(view.PrintBorder);
    // The new settings take effect only on OK, and go through ShowChange so the panel is
    // repainted.
    if (dialog->ShowModal() == cmOK)
        ShowChange(Document.SetViewSettings(i,
                                            {!dialog->CheckBox1->Checked(),
                                             static_cast<TColor>(dialog->ColorWheel1->FColor.lColor),
                                             dialog->CheckBox2->Checked()}));
}

void TForm1::MenuItem13OnClick(TObject *)
{
    // The same pattern as the page settings: the global points to the box only while it is modal.
    auto box = std::make_unique<TAboutBox1>();
    AboutBox1 = box.get();
    AboutBox1->ShowModal();
    AboutBox1 = nullptr;
}

void TForm1::MenuItem22OnClick(TObject *)
{
    // The viewer is owned here, and Form8 is cleared before the viewer is destroyed.
    auto viewer = std::make_unique<TForm8>();
    Form8 = viewer.get();
    Form8->ShowModal();
    Form8 = nullptr;
}
