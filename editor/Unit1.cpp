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
#include "objects/ObjectKinds.h"
#include "objects/Unit10.h"
#include "platform/Params.h"
#include "platform/SysUtils.h"

TForm1 *Form1 = nullptr;

namespace {

// Appends an entry to a menu's submenu; Name keeps the form description's name.
TMenuItem *Entry(TForm1 *form, TMenuItem *parent, const char *name, const char *caption, bool enabled = true)
{
    TMenuItem *m = form->Make<TMenuItem>(parent);
    m->Name = name;
    m->SetCaption(caption);
    m->SetEnabled(enabled);
    return m;
}

// An object's words as an entry's caption: a tab, or a backslash followed by t, would turn
// the rest into the entry's shortcut key; the tab becomes a blank, and an invisible space
// keeps the backslash from the t.
std::string MenuText(std::string s)
{
    std::replace(s.begin(), s.end(), '\t', ' ');
    for (size_t i = s.find("\\t"); i != std::string::npos; i = s.find("\\t", i + 4))
        s.insert(i + 1, "\u200B");
    return s;
}

// The window icon: a disc with its hole, drawn at the given size; the corners and the hole
// are left out (white is the colour left out).
void discIcon(TBitmap &icon, int32_t size)
{
    std::vector<TColor> pixels(size_t(size) * size, 0xFFFFFF);
    const double c = (size - 1) / 2.0, outer = size / 2.0 - 0.5, inner = size * 0.14;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const double dx = x - c, dy = y - c, r = std::sqrt(dx * dx + dy * dy);
            TColor &p = pixels[size_t(y) * size + x];
            if (r > outer || r < inner)
                continue;
            if (r > outer - 1.2 || r < inner + 1.2)
                p = 0x404040;                 // the edges
            else if (r < size * 0.22)
                p = 0xB0B0B0;                 // the clear ring round the hole
            else if (dx > 0 && dy > 0)
                p = 0x70A0E0;                 // light on the label, upper right
            else
                p = 0x2050B0;                 // the printed label
        }
    icon.SetPixels(size, size, pixels);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Form description
// ---------------------------------------------------------------------------------------

TForm1::TForm1()
{
    Form1 = this;
    IniFileName = SettingsFileName(ProgramName());
    Name = "Form1";
    SetCaption("Vardel V.");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetClientWidth(475);
    SetClientHeight(420);
    EnableDocking = EdgeBit(tbRight);
    for (int32_t size : {32, 40}) {
        TBitmap icon;
        discIcon(icon, size);
        AddIcon(icon, 0xFFFFFF);
    }

    PrintDialog1 = Make<TPrintDialog>();

    MainMenu1 = Make<TMainMenu>(this);
    TMenuItem *bar = MainMenu1->Items();
    MenuItem23 = Entry(this, bar, "MenuItem23", "~File");
    MenuItem12 = Entry(this, MenuItem23, "MenuItem12", "~New");
    MenuItem11 = Entry(this, MenuItem23, "MenuItem11", "-");
    MenuItem24 = Entry(this, MenuItem23, "MenuItem24", "~Save", false);
    MenuItem25 = Entry(this, MenuItem23, "MenuItem25", "Save ~as");
    MenuItem28 = Entry(this, MenuItem23, "MenuItem28", "-");
    MenuItem27 = Entry(this, MenuItem23, "MenuItem27", "~Load");
    MenuItem26 = Entry(this, MenuItem23, "MenuItem26", "-");
    MenuItem29 = Entry(this, MenuItem23, "MenuItem29", "~Exit");
    MenuItem1 = Entry(this, bar, "MenuItem1", "~Edit");
    MenuItem2 = Entry(this, MenuItem1, "MenuItem2", "~Page settings");
    MenuItem3 = Entry(this, MenuItem1, "MenuItem3", "~Object settings", false);
    MenuItem4 = Entry(this, MenuItem1, "MenuItem4", "~CD settings");
    MenuItem35 = Entry(this, MenuItem1, "MenuItem35", "C~over settings");
    MenuItem36 = Entry(this, MenuItem35, "MenuItem36", "~Front settings", false);
    MenuItem37 = Entry(this, MenuItem35, "MenuItem37", "~Back settings", false);
    MenuItem14 = Entry(this, MenuItem1, "MenuItem14", "P~rint");
    MenuItem33 = Entry(this, MenuItem14, "MenuItem33", "Print CD-~Label");
    MenuItem34 = Entry(this, MenuItem14, "MenuItem34", "Print CD-~Cover");
    MenuItem31 = Entry(this, MenuItem1, "MenuItem31", "-");
    MenuItem32 = Entry(this, MenuItem1, "MenuItem32", "Move to ~front", false);
    MenuItem30 = Entry(this, MenuItem1, "MenuItem30", "Move to ~back", false);
    MenuItem19 = Entry(this, MenuItem1, "MenuItem19", "-");
    MenuItem20 = Entry(this, MenuItem1, "MenuItem20", "~Delete object\tDel", false);
    MenuItem40 = Entry(this, MenuItem1, "MenuItem40", "-");
    MenuItem43 = Entry(this, MenuItem1, "MenuItem43", "Copy\tCtrl+Ins");
    MenuItem42 = Entry(this, MenuItem1, "MenuItem42", "Cut\tShift+Del");
    MenuItem41 = Entry(this, MenuItem1, "MenuItem41", "Paste\tShift+Ins");
    MenuItem5 = Entry(this, bar, "MenuItem5", "~Objects");
    // One submenu per object kind, then one Tools entry per kind sending its add command.
    for (size_t i = 0; i < ObjectKinds.size(); ++i)
        kindmenus_[i] = Entry(this, MenuItem5, ObjectKinds[i].ObjectsName, ObjectKinds[i].ObjectsCaption);
    MenuItem6 = Entry(this, bar, "MenuItem6", "~Tools");
    std::array<TMenuItem *, ObjectKinds.size()> tools{};
    for (size_t i = 0; i < ObjectKinds.size(); ++i) {
        tools[i] = Entry(this, MenuItem6, ObjectKinds[i].ToolsName, ObjectKinds[i].ToolsCaption);
        tools[i]->SetCommand(ObjectKinds[i].Command);
    }
    MenuItem7 = kindmenus_[0];
    MenuItem8 = kindmenus_[1];
    MenuItem38 = kindmenus_[2];
    MenuItem56 = kindmenus_[3];
    MenuItem9 = tools[0];
    MenuItem10 = tools[1];
    MenuItem39 = tools[2];
    MenuItem55 = tools[3];
    MenuItem13 = Entry(this, bar, "MenuItem13", "~About");
    MenuItem22 = Entry(this, MenuItem13, "MenuItem22", "R~ead me");
    MenuItem16 = Entry(this, MenuItem13, "MenuItem16", "~About");

    OpenDialog1 = Make<TOpenDialog>();
    OpenDialog1->Title = "Open image";
    OpenDialog1->Filter = "BMP|*.bmp|GIF|*.gif";
    OpenDialog1->DefaultExt = "bmp";

    Panel4 = Make<TPanel>(this);
    Panel4->Name = "Panel4";
    Panel4->SetBounds(2, 2, 471, 416);
    Panel4->SetCaption("");
    Panel4->SetColor(clDlgWindow);

    TabSet1 = Make<TTabSet>(Panel4);
    TabSet1->Name = "TabSet1";
    TabSet1->SetBounds(0, 0, 471, 25);
    TabSet1->SetTabs({"CD", "Front", "Back"});
    TabSet1->SetTabIndex(0);

    Panel1 = Make<TPanel>(Panel4);
    Panel1->Name = "Panel1";
    Panel1->SetBounds(0, 25, 471, 391);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption("");
    Panel1->SetColor(clDlgWindow);

    PopupMenu1 = Make<TPopupMenu>(this);
    TMenuItem *objectMenu = PopupMenu1->Items();
    MenuItem44 = Entry(this, objectMenu, "MenuItem44", "~Settings");
    MenuItem45 = Entry(this, objectMenu, "MenuItem45", "-");
    MenuItem46 = Entry(this, objectMenu, "MenuItem46", "Move to ~front");
    MenuItem47 = Entry(this, objectMenu, "MenuItem47", "Move to ~back");
    MenuItem48 = Entry(this, objectMenu, "MenuItem48", "-");
    MenuItem49 = Entry(this, objectMenu, "MenuItem49", "Delete\tDel");
    MenuItem50 = Entry(this, objectMenu, "MenuItem50", "-");
    MenuItem51 = Entry(this, objectMenu, "MenuItem51", "Copy\tCtrl+Ins");
    MenuItem52 = Entry(this, objectMenu, "MenuItem52", "Cut\tShift+Del");

    PopupMenu2 = Make<TPopupMenu>(this);
    TMenuItem *pageMenu = PopupMenu2->Items();
    MenuItem53 = Entry(this, pageMenu, "MenuItem53", "~Page settings");
    MenuItem54 = Entry(this, pageMenu, "MenuItem54", "Paste\tShift+Ins");

    PrinterSetupDialog1 = Make<TPrinterSetupDialog>();

    SaveDialog1 = Make<TSaveDialog>();
    SaveDialog1->Title = "Save CD dessign";
    SaveDialog1->Filter = "CD design|*.cd";
    SaveDialog1->DefaultExt = "CD";

    OpenDialog2 = Make<TOpenDialog>();
    OpenDialog2->Title = "Open CD dessign";
    OpenDialog2->Filter = "CD design|*.CD";
    OpenDialog2->DefaultExt = "CD";

    // Event bindings.
    OnCreate = Handler(this, &TForm1::Form1OnCreate);
    OnShow = Handler(this, &TForm1::Form1OnShow);
    OnClose = Handler(this, &TForm1::Form1OnClose);
    OnMouseMove = Handler(this, &TForm1::Form1OnMouseMove);
    TabSet1->OnChange = Handler(this, &TForm1::TabSet1OnChange);
    Panel1->OnMouseDown = Handler(this, &TForm1::Panel1OnMouseDown);
    Panel1->OnMouseMove = Handler(this, &TForm1::Form1OnMouseMove);
    Panel1->OnMouseUp = Handler(this, &TForm1::Panel1OnMouseUp);
    Panel1->OnPaint = Handler(this, &TForm1::Panel1OnPaint);

    MenuItem12->OnClick = Handler(this, &TForm1::MenuItem12OnClick);
    MenuItem24->OnClick = Handler(this, &TForm1::MenuItem24OnClick);
    MenuItem25->OnClick = Handler(this, &TForm1::MenuItem25OnClick);
    MenuItem27->OnClick = Handler(this, &TForm1::MenuItem27OnClick);
    MenuItem29->SetCommand(cmExit);
    MenuItem2->OnClick = Handler(this, &TForm1::MenuItemOnClick);
    MenuItem3->OnClick = Handler(this, &TForm1::MenuItem3OnClick);
    MenuItem4->OnClick = Handler(this, &TForm1::MenuItem4OnClick);
    MenuItem36->OnClick = Handler(this, &TForm1::MenuItem4OnClick);
    MenuItem37->OnClick = Handler(this, &TForm1::MenuItem4OnClick);
    MenuItem33->OnClick = Handler(this, &TForm1::Button2OnClick);
    MenuItem34->OnClick = Handler(this, &TForm1::Button2OnClick);
    MenuItem32->OnClick = Handler(this, &TForm1::MenuItem32OnClick);
    MenuItem30->OnClick = Handler(this, &TForm1::MenuItem30OnClick);
    MenuItem20->OnClick = Handler(this, &TForm1::MenuItem20OnClick);
    MenuItem43->SetCommand(cmCopy);
    MenuItem42->SetCommand(cmCut);
    MenuItem41->SetCommand(cmPaste);
    MenuItem13->OnClick = Handler(this, &TForm1::MenuItem13OnClick);
    MenuItem22->OnClick = Handler(this, &TForm1::MenuItem22OnClick);
    MenuItem16->OnClick = Handler(this, &TForm1::MenuItem13OnClick);
    MenuItem44->OnClick = Handler(this, &TForm1::MenuItem3OnClick);
    MenuItem46->OnClick = Handler(this, &TForm1::MenuItem32OnClick);
    MenuItem47->OnClick = Handler(this, &TForm1::MenuItem30OnClick);
    MenuItem49->OnClick = Handler(this, &TForm1::MenuItem20OnClick);
    MenuItem51->SetCommand(cmCopy);
    MenuItem52->SetCommand(cmCut);
    MenuItem53->OnClick = Handler(this, &TForm1::MenuItemOnClick);
    MenuItem54->SetCommand(cmPaste);

    SetCommandHandler(cmCopy, Handler(this, &TForm1::Cm_Copy));
    SetCommandHandler(cmCut, Handler(this, &TForm1::Cm_Cut));
    SetCommandHandler(cmPaste, Handler(this, &TForm1::Cm_Paste));
    for (const TObjectKind &kind : ObjectKinds)
        SetCommandHandler(kind.Command, [this, &kind] { return addkind(kind); });
}

TForm1::~TForm1()
{
    // The menu bar leaves the window while the window is still whole.
    SetMenu(nullptr);
    if (Form1 == this)
        Form1 = nullptr;
}

// ---------------------------------------------------------------------------------------
// Start-up and shut-down
// ---------------------------------------------------------------------------------------

std::string getparameterOf(const std::string &tail)
{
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
    return getparameterOf(ArgumentTail());
}

void TForm1::Form1OnCreate(TObject *)
{
    for (TObjectList &l : Document.ObjectArray)
        l.clear();
    setobjects(&Document.ObjectArray[0]);
    try {
        ini = std::make_unique<TIniFile>(IniFileName);
    } catch (const EIniFileError &e) {
        // The program still starts, with the defaults; that file is left as it is.
        settingsproblem_ = e.Message();
        ini = std::make_unique<TIniFile>();
    }
    ReadCreateSettings(*ini, measurementsInInch, badsettings_);
    ClipData = std::make_unique<TMemoryStream>();
}

void TForm1::Form1OnShow(TObject *)
{
    const int32_t left = ReadIntSetting(*ini, "WindowPos", "Left", IntToStr(Left()), badsettings_);
    SetLeft(left);
    const int32_t bottom = ReadIntSetting(*ini, "WindowPos", "Bottom", IntToStr(Bottom()), badsettings_);
    SetBottom(bottom);
    if (int64_t(Left()) + Width() > ScreenWidth())
        SetLeft(ScreenWidth() - Width());
    if (int64_t(Bottom()) + Height() > ScreenHeight())
        SetBottom(ScreenHeight() - Height());
    SetCaption(Utf8Left(Caption() + kProgramVersion, 255));

    const std::string s = getparameter();
    if (!s.empty())
        load(s);

    toolsplace_.ToolsLeft = ReadIntSetting(*ini, "ToolBar", "PosX", "100", badsettings_);
    toolsplace_.ToolsBottom = ReadIntSetting(*ini, "ToolBar", "PosY", "100", badsettings_);
    toolsplace_.Dock = ReadIntSetting(*ini, "ToolBar", "Dock", "1", badsettings_);

    // The tool palette at its saved place and docking state; the width follows the state.
    Tools = Make<TTools>();
    Tools->SetLeft(toolsplace_.ToolsLeft);
    Tools->SetBottom(toolsplace_.ToolsBottom);
    Tools->DockingToolbar1->SetDockingState(TDockingState(toolsplace_.Dock));
    Tools->DockingToolbar1OnChange(this);

    if (!settingsproblem_.empty())
        ShowMessage(UnusableSettingsMessage(settingsproblem_));
    // Values that were no valid numbers fell back to their defaults; say so once.
    if (!badsettings_.empty()) {
        const std::string text = BadSettingsMessage(ini->FileName(), badsettings_);
        badsettings_.clear();
        ShowMessage(text);
    }
}

void TForm1::Form1OnClose(TObject *, TCloseAction &Action)
{
    // Closing discards the design: ask first, as New does.
    if (!doclear()) {
        Action = caNone;
        return;
    }
    setlockobject(nullptr);
    for (TObjectList &l : Document.ObjectArray)
        l.clear();
    setobjects(Aobjects);

    TWindowPlaces places = toolsplace_;
    if (Tools) {
        places.ToolsLeft = Tools->Left();
        places.ToolsBottom = Tools->Bottom();
        places.Dock = Tools->DockingToolbar1->GetDockingState();
    }
    places.Left = Left();
    places.Bottom = Bottom();
    if (ini && settingsproblem_.empty()) {
        try {
            WriteCloseSettings(*ini, measurementsInInch, places);
        } catch (const Exception &e) {
            // The window still closes; the previous settings file stays as it was.
            MessageBox("The settings could not be saved in " + ini->FileName() + ": " + e.Message(),
                       mtError, mbOK);
        }
    }
    ini.reset();
    ClipData.reset();
}

// ---------------------------------------------------------------------------------------
// The design document and the Objects submenus
// ---------------------------------------------------------------------------------------

void tObjectmenuitem::Click()
{
    if (Form1)
        Form1->setlockobject(Control);
}

TMenuItem *TForm1::kindmenu(const TCtrlObject &o) const
{
    const TObjectKind *kind = KindOfTag(o.ObjectType);
    return kind ? kindmenus_[size_t(kind - ObjectKinds.data())] : nullptr;
}

void TForm1::addmenuentry(TCtrlObject *o)
{
    TMenuItem *sub = kindmenu(*o);
    if (!sub)
        return;
    auto *e = Make<tObjectmenuitem>(sub);
    e->Control = o;
    e->SetCaption(MenuText(o->GetMenuCaption()));
    menuentries_[o] = e;
}

void TForm1::setobjects(TObjectList *l)
{
    setlockobject(nullptr);
    for (TMenuItem *sub : kindmenus_)
        while (sub->Count() > 0) {
            TMenuItem *e = sub->Items(sub->Count() - 1);
            sub->Remove(e);
            RemoveComponent(e); // frees it
        }
    menuentries_.clear();
    Aobjects = l;
    for (const auto &o : *l)
        addmenuentry(o.get());
}

void TForm1::addobject(std::unique_ptr<TCtrlObject> o)
{
    if (!o)
        return;
    TCtrlObject *raw = o.get();
    Aobjects->push_back(std::move(o));
    setlockobject(raw);
    addmenuentry(raw);
}

void TForm1::setlockobject(TCtrlObject *o)
{
    if (o == fLockObject)
        return;
    if (fLockObject)
        fLockObject->DrawFocusFrame();
    fLockObject = o;
    if (o)
        o->DrawFocusFrame();
    const bool on = o != nullptr;
    MenuItem3->SetEnabled(on);
    MenuItem20->SetEnabled(on);
    MenuItem32->SetEnabled(on);
    MenuItem30->SetEnabled(on);
}

TObjectList::iterator TForm1::lockedplace()
{
    // From the newest: the selected object is mostly one just added or drawn on top.
    const auto it = std::find_if(Aobjects->rbegin(), Aobjects->rend(),
                                 [this](const auto &p) { return p.get() == fLockObject; });
    return it == Aobjects->rend() ? Aobjects->end() : std::prev(it.base());
}

void TForm1::deleteObject()
{
    if (!fLockObject)
        return;
    auto it = lockedplace();
    if (it == Aobjects->end()) {
        setlockobject(nullptr);
        return;
    }
    std::unique_ptr<TCtrlObject> held = std::move(*it);
    Aobjects->erase(it);
    // DeleteFromMenu: the entry that stands for the object leaves its submenu and is freed.
    if (auto e = menuentries_.find(held.get()); e != menuentries_.end()) {
        e->second->Parent()->Remove(e->second);
        RemoveComponent(e->second);
        menuentries_.erase(e);
    }
    setlockobject(nullptr);
    held->Invalidate();
}

void TForm1::MenuItem30OnClick(TObject *)
{
    if (!fLockObject)
        return;
    auto it = lockedplace();
    if (it != Aobjects->end())
        std::rotate(Aobjects->begin(), it, it + 1);
    fLockObject->Invalidate();
}

void TForm1::MenuItem32OnClick(TObject *)
{
    if (!fLockObject)
        return;
    auto it = lockedplace();
    if (it != Aobjects->end())
        std::rotate(it, it + 1, Aobjects->end());
    fLockObject->Invalidate();
}

void TForm1::MenuItem3OnClick(TObject *)
{
    if (!fLockObject)
        return;
    // What the object drew before its new settings is repainted too.
    const TRect before = fLockObject->DrawnRect();
    if (fLockObject->EditSettings()) {
        Panel1->InvalidateRect(before);
        fLockObject->Invalidate();
    }
}

bool TForm1::addkind(const TObjectKind &kind)
{
    addobject(kind.Add(Panel1, *OpenDialog1));
    return true;
}

bool TForm1::cm_btn1() { return addkind(ObjectKinds[0]); }
bool TForm1::cm_btn2() { return addkind(ObjectKinds[1]); }
bool TForm1::cm_btn3() { return addkind(ObjectKinds[2]); }
bool TForm1::cm_btn4() { return addkind(ObjectKinds[3]); }

// ---------------------------------------------------------------------------------------
// Dialogs of the menus
// ---------------------------------------------------------------------------------------

void TForm1::MenuItem20OnClick(TObject *)
{
    deleteObject();
}

void TForm1::MenuItemOnClick(TObject *)
{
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
    Form2 = nullptr;
}

void TForm1::MenuItem4OnClick(TObject *Sender)
{
    auto dialog = std::make_unique<TForm4>();
    const std::string prefix = Sender == MenuItem4 ? "CD " : Sender == MenuItem36 ? "Front " : "Back ";
    dialog->SetCaption(prefix + dialog->Caption());
    if (Sender != MenuItem4)
        dialog->Panel2->Hide();
    TViewSettings &view = Document.Settings[static_cast<size_t>(TabSet1->TabIndex())];
    dialog->CheckBox1->SetChecked(!view.Filled);
    dialog->ColorWheel1->FColor.lColor = static_cast<uint32_t>(view.FillColor);
    dialog->CheckBox2->SetChecked(view.PrintBorder);
    if (dialog->ShowModal() == cmOK) {
        view.Filled = !dialog->CheckBox1->Checked();
        view.FillColor = static_cast<TColor>(dialog->ColorWheel1->FColor.lColor);
        view.PrintBorder = dialog->CheckBox2->Checked();
        Panel1->Invalidate();
    }
}

void TForm1::MenuItem13OnClick(TObject *)
{
    auto box = std::make_unique<TAboutBox1>();
    AboutBox1 = box.get();
    AboutBox1->ShowModal();
    AboutBox1 = nullptr;
}

void TForm1::MenuItem22OnClick(TObject *)
{
    auto viewer = std::make_unique<TForm8>();
    Form8 = viewer.get();
    Form8->ShowModal();
    Form8 = nullptr;
}
