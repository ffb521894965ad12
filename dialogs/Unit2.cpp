/*
 * The settings dialog, built from a table of rows, edits lengths that are kept in millimetres but
 * shown in millimetres or inches, as CheckBox2 chooses. shown_ remembers what each length edit was
 * last given, so an edit the user has not touched reads back as its exact length. The label edits
 * show one slot of tm, dm and lm (1 to 4), chosen by TabSet1; a slot is stored from the edits
 * before another is shown. Form2OnShow copies the globals into the dialog, BitBtn1OnClick copies
 * them back, and the template handlers fill both lists from the templates file and write them back
 * to it.
 */
#include "dialogs/Unit2.h"

#include <cmath>
#include <limits>

#include "platform/FormTable.h"
#include "platform/SysUtils.h"

TForm2 *Form2 = nullptr;

namespace {
constexpr double kMmPerInch = 25.4;
constexpr TColor kRed = 0xFF0000;
// Stores a template as Ctrl+Alt+F8 does: X11 desktops often keep that key for themselves.
constexpr TKeyCode kbCtrlShiftF8 = kbVirtual + kbCtrl + kbShift + vkF1 + 7;
} // namespace

// With inches set, 50.8 mm gives 2; without it n passes through unchanged, so millimetres stay
// millimetres.
double konverttoinch(double n, bool inches)
{
    return inches ? n / kMmPerInch : n;
}

double konvertfrominch(double n, bool inches)
{
    return inches ? n * kMmPerInch : n;
}

// StrToFloat throws EConvertError on text that is no number; that and a non-finite result both
// leave e as the caller set it. A caller can therefore preset e to NaN and test it afterwards to
// tell failure apart, as CheckBox2OnClick does.
void tonumbere(const std::string &s, double &e, bool inches)
{
    try {
        // A number that overflows once turned into millimetres is no length either.
        const double mm = konvertfrominch(StrToFloat(s), inches);
        if (std::isfinite(mm))
            e = mm;
    } catch (const EConvertError &) {
        // No number: the value stays.
    }
}

namespace {

using formtable::TRow;

// A length: its label at the left and its edit, right-aligned and numbers only, at the
// right of the same parent; Bottom is the edit's. More holds the edit's further properties
// and events.
template <class... EditItems>
std::vector<TRow<TForm2>> Length(TLabel *TForm2::*Label, const char *LabelName, const char *Caption,
                                 TEdit *TForm2::*Edit, const char *EditName, const char *Parent,
                                 int32_t Bottom, EditItems... More)
{
    using namespace formtable;
    // Two rows: the label is placed 3 above the edit's bottom so the two line up. FocusControl
    // ties the label to the edit by name, so EditName must match the edit row's name.
    return {{Kind<TLabel>, Label, LabelName, Parent, 16, Bottom + 3, 280, 20, Caption, kNoTab,
             FocusControl(EditName)},
            {Kind<TEdit>, Edit, EditName, Parent, 310, Bottom, 150, 26, "", kNoTab, Alignment(taRightJustify),
             NumbersOnly(true), More...}};
}

// GroupBox2 (front insert) and GroupBox3 (back insert) have the same bounds on the "Jewel box"
// page; TabSet2OnChange and Form2OnShow keep only one of them visible. Edit3 also carries
// ComboBox1's setup-show and scan handlers; ComboBox1OnScan ignores it, since it is no combo box.
formtable::TFormDescription<TForm2> Form2Description()
{
    using namespace formtable;
    using F = TForm2;
    // clang-format off
    return {{"Form2", "Settings", BorderStyle(bsDialog), BorderIcons(0u), Position(poScreenCenter), ClientWidth(597),
             ClientHeight(451), OnShow(&F::Form2OnShow)},
            Rows<F>({
                {
                    // kind                member              name               parent       left bottom width height caption                   tab    properties and events
                    {Kind<TLabel>,         &F::Label1,         "Label1",          "",            10,   12,  300,   18, "All measurements in mm", kNoTab, PenColor(kRed), Color(clDlgWindow)},
                    {Kind<TBitBtn>,        &F::BitBtn1,        "BitBtn1",         "",           389,    5,  100,   30, "~OK",                    kNoTab, ButtonKind(bkOK), Default(true), ModalResult(cmOK), OnClick(&F::BitBtn1OnClick)},
                    {Kind<TBitBtn>,        &F::BitBtn2,        "BitBtn2",         "",           493,    5,  100,   30, "~Cancel",                kNoTab, ButtonKind(bkCancel), Cancel(true), ModalResult(cmCancel)},
                    {Kind<TFontDialog>,    &F::FontDialog1,    "FontDialog1"},
                    {Kind<TColorWheel>,    &F::ColorWheel1,    "ColorWheel1"},
                    {Kind<TTabbedNotebook>, &F::TabbedNotebook1, "TabbedNotebook1", "",           0,   39,  596,  412, "",                       kNoTab},
                    // kind         name         notebook           caption      hint
                    {Kind<TPage>,   "Generel",   "TabbedNotebook1", "~Generel",  "Generel settings"},
                    {Kind<TPage>,   "CD-labels", "TabbedNotebook1", "CD-labels", "Settings for the CD-labels"},
                    {Kind<TPage>,   "Jewel box", "TabbedNotebook1", "Jewel box", "Jewel box inserts settings"},
                    // Page "~Generel".
                    {Kind<TCheckBox>,      &F::CheckBox2,      "CheckBox2",       "Generel",     24,  322,  300,   24, "Measurements in inches.", kNoTab, OnClick(&F::CheckBox2OnClick)},
                    {Kind<TGroupBox>,      &F::GroupBox1,      "GroupBox1",       "Generel",     24,   60,  540,  250, "Default font",           kNoTab},
                    {Kind<TButton>,        &F::Button1,        "Button1",         "GroupBox1",   44,   20,  160,   30, " Font",                  kNoTab, OnClick(&F::Button1OnClick)},
                    {Kind<TButton>,        &F::Button2,        "Button2",         "GroupBox1",  260,   20,  200,   30, "~Text color",            kNoTab, OnClick(&F::Button2OnClick)},
                    {Kind<TCheckBox>,      &F::CheckBox1,      "CheckBox1",       "GroupBox1",   44,   80,  200,   24, "Colored background",     kNoTab, OnClick(&F::CheckBox1OnClick)},
                    {Kind<TButton>,        &F::Button3,        "Button3",         "GroupBox1",  260,   77,  200,   30, "~Background color",      kNoTab, Enabled(false), OnClick(&F::Button3OnClick)},
                    {Kind<TPanel>,         &F::Panel1,         "Panel1",          "GroupBox1",   44,  140,  451,   70, "Default font",           kNoTab, BevelOuter(bvNone), Color(clDlgWindow), OnPaint(&F::Panel2OnPaint)},
                    // Page "CD-labels".
                    {Kind<TLabel>,         &F::Label3,         "Label3",          "CD-labels",   24,  327,  100,   20, "Template",               kNoTab, FocusControl("ComboBox1")},
                    {Kind<TComboBox>,      &F::ComboBox1,      "ComboBox1",       "CD-labels",  130,  322,  300,   28, "",                       kNoTab, Style(csDropDownList), Sorted(true), OnSetupShow(&F::ComboBox1OnSetupShow), OnItemSelect(&F::ComboBox1OnItemSelect), OnScan(&F::ComboBox1OnScan)},
                    {Kind<TLabel>,         &F::Label2,         "Label2",          "CD-labels",   24,  283,  220,   20, "Number of labels on page", kNoTab},
                    {Kind<TEdit>,          &F::Edit1,          "Edit1",           "CD-labels",  250,  279,   40,   26, "",                       kNoTab, Text("1"), ReadOnly(true), Alignment(taRightJustify), MaxLength(1), NumbersOnly(true), OnChange(&F::Edit4OnChange)},
                    {Kind<TUpDown>,        &F::UpDown1,        "UpDown1",         "CD-labels",  290,  279,   20,   26, "",                       kNoTab, Min(1), Max(4), Position(1), Associate("Edit1")},
                    {Kind<TPanel>,         &F::Panel2,         "Panel2",          "CD-labels",   24,   80,  540,  180, "",                       kNoTab, BevelOuter(bvLowered), OnClick(&F::Panel1OnClick)},
                },
                // The label edits hold 6 characters, typed or shown; a length shown cut to them
                // (in inches it needs more) comes back exact while the edit is not changed
                // (ShowLength).
                Length(&F::Label5, "Label5", "Distance from paper top to label top", &F::Edit4, "Edit4", "Panel2", 125, MaxLength(6)),
                Length(&F::Label6, "Label6", "Distance from paper left to label left", &F::Edit2, "Edit2", "Panel2", 75, MaxLength(6)),
                Length(&F::Label4, "Label4", "Diameter of label", &F::Edit3, "Edit3", "Panel2", 25, MaxLength(6),
                       OnSetupShow(&F::ComboBox1OnSetupShow), OnScan(&F::ComboBox1OnScan)),
                {
                    {Kind<TTabSet>,        &F::TabSet1,        "TabSet1",         "CD-labels",   24,   52,  540,   28, "",                       kNoTab, Tabs({"Label 1"}), TabIndex(0), OnChange(&F::TabSet1OnChange)},
                    // Page "Jewel box".
                    {Kind<TLabel>,         &F::Label7,         "Label7",          "Jewel box",   24,  327,  100,   20, "Template",               kNoTab, FocusControl("ComboBox2")},
                    {Kind<TComboBox>,      &F::ComboBox2,      "ComboBox2",       "Jewel box",  130,  322,  300,   28, "",                       kNoTab, Style(csDropDownList), Sorted(true), OnItemSelect(&F::ComboBox1OnItemSelect), OnScan(&F::ComboBox1OnScan)},
                    {Kind<TBevel>,         &F::Bevel1,         "Bevel1",          "Jewel box",   24,  305,  540,    4, "",                       kNoTab, Shape(bsTopLine)},
                    {Kind<TGroupBox>,      &F::GroupBox2,      "GroupBox2",       "Jewel box",   24,   80,  540,  215, "",                       kNoTab},
                },
                Length(&F::Label8, "Label8", "Distance from top of page", &F::Edit5, "Edit5", "GroupBox2", 150),
                Length(&F::Label10, "Label10", "Distance from left of page", &F::Edit10, "Edit10", "GroupBox2", 110),
                Length(&F::Label9, "Label9", "Width", &F::Edit6, "Edit6", "GroupBox2", 70),
                Length(&F::Label11, "Label11", "Height", &F::Edit11, "Edit11", "GroupBox2", 30),
                {{Kind<TGroupBox>,      &F::GroupBox3,      "GroupBox3",       "Jewel box",   24,   80,  540,  215, "",                       kNoTab}},
                Length(&F::Label12, "Label12", "Distance from top of page", &F::Edit7, "Edit7", "GroupBox3", 165),
                Length(&F::Label15, "Label15", "Distance from left side of page", &F::Edit12, "Edit12", "GroupBox3", 129),
                Length(&F::Label13, "Label13", "Width (incl flaps)", &F::Edit8, "Edit8", "GroupBox3", 93),
                Length(&F::Label14, "Label14", "Flap width", &F::Edit9, "Edit9", "GroupBox3", 57),
                Length(&F::Label16, "Label16", "Height", &F::Edit13, "Edit13", "GroupBox3", 21),
                {{Kind<TTabSet>,        &F::TabSet2,        "TabSet2",         "Jewel box",   24,   52,  540,   28, "",                       kNoTab, Tabs({"Front", "Back"}), TabIndex(0), OnChange(&F::TabSet2OnChange)}},
            })};
    // clang-format on
}

} // namespace

TForm2::TForm2()
{
    // BuildForm creates the controls and sets the member pointers named in each row.
    BuildForm(*this, Form2Description());
}

TForm2::~TForm2() = default;

double TForm2::konverttoinch(double n) const
{
    // The shown unit is whatever CheckBox2 currently says.
    return ::konverttoinch(n, CheckBox2->Checked());
}

void TForm2::tonumbere(const TEdit *Edit, double &e) const
{
    tonumbere(Edit, e, CheckBox2->Checked());
}

// A cached length is used only when the edit still holds exactly the text it was given and is read
// in the unit it was shown in. Example: 10 mm shown in inches becomes a cut decimal; reading it
// back in inches returns exactly 10, while after a unit switch or any typing the text is parsed
// again.
void TForm2::tonumbere(const TEdit *Edit, double &e, bool inches) const
{
    const std::string text = Edit->Text();
    auto it = shown_.find(Edit);
    if (it != shown_.end() && it->second.Text == text && it->second.Inches == inches)
        e = it->second.Mm;
    else
        ::tonumbere(text, e, inches);
}

void TForm2::ShowLength(TEdit *Edit, double mm)
{
    Edit->SetText(FloatToStr(konverttoinch(mm)));
    // The text is read back from the edit rather than taken from FloatToStr, so a text the edit
    // shortened (MaxLength) still matches at the next read.
    shown_[Edit] = Shown{Edit->Text(), CheckBox2->Checked(), mm};
}

// Each entry ties an edit to the template field and the global it edits. Edits 5, 6, 10 and 11 are
// the front insert; 7, 8, 12, 13 and 9 are the back.
std::vector<TForm2::InsertEdit> TForm2::InsertEdits() const
{
    return {{Edit5, &TTemplateRec::FrontFromTop, &InsertFrontTop},
            {Edit6, &TTemplateRec::FrontWidth, &InsertFrontWidth},
            {Edit10, &TTemplateRec::FrontFromLeft, &InsertFrontLeft},
            {Edit11, &TTemplateRec::FrontHeight, &InsertFrontHeight},
            {Edit7, &TTemplateRec::BackFromTop, &InsertBackTop},
            {Edit8, &TTemplateRec::BackWidth, &InsertBackWidth},
            {Edit12, &TTemplateRec::BackFromLeft, &InsertBackLeft},
            {Edit13, &TTemplateRec::Backheight, &InsertBackHeight},
            {Edit9, &TTemplateRec::BackFlapSize, &InsertBackFlapWidth}};
}

// The label edits show slot `slot` (1 to 4) in the shown unit.
void TForm2::ShowSlot(int slot)
{
    // Every caller passes a slot from 1 to 4: CheckBox2OnClick and TabSet1OnChange check the range
    // first, and ComboBox1OnItemSelect passes 1.
    ShowLength(Edit4, tm[slot]);
    ShowLength(Edit3, dm[slot]);
    ShowLength(Edit2, lm[slot]);
}

// The label edits, read in inches or millimetres, go into slot `slot`; an edit that holds
// no number leaves its value.
void TForm2::StoreSlot(int slot, bool inches)
{
    // An index of -1 (no tab) gives slot 0, which stores nothing.
    if (slot < 1 || slot > 4)
        return;
    tonumbere(Edit4, tm[slot], inches);
    tonumbere(Edit3, dm[slot], inches);
    tonumbere(Edit2, lm[slot], inches);
}

void TForm2::SetUnitCaption()
{
    Label1->SetCaption(CheckBox2->Checked() ? "All measurements in inches" : "All measurements in mm");
}

void TForm2::Form2OnShow(TObject *)
{
    for (const InsertEdit &e : InsertEdits())
        ShowLength(e.Edit, *e.Global);
    // The slots are the dialog's working copies; the globals change only in BitBtn1OnClick.
    tm = TopMargen;
    dm = Diameter;
    lm = LeftMargen;
    Edit1->SetText(IntToStr(NrLabels));
    UpDown1->SetPosition(NrLabels);
    // The tabs are rebuilt for NrLabels and the index clamped before slot 1 is shown.
    Edit4OnChange(this);
    bool allow = true;
    TabSet1OnChange(this, 0, allow);
    Edit4->SetFocus();
    // wfont is the dialog's own copy of the default font; Button1OnClick replaces it and
    // BitBtn1OnClick copies it back.
    wfont = Screen().CopyFont(Screen().GetFont(fontfacename, FontHeight, FontWidth));
    wfont->PointSize = fontpointsize;
    wfont->Attributes = FontAttributes;
    wfont->AutoDestroy = false;
    CheckBox1->SetChecked(fontcoloredBackground);
    // When the box is unchecked this resets fontBackground to clDlgWindow and disables Button3.
    CheckBox1OnClick(this);
    Panel1->Invalidate();
    SetUnitCaption();
    GroupBox2->SetVisible(true);
    GroupBox3->SetVisible(false);
    TabbedNotebook1->SetPageIndex(0);
}

void TForm2::BitBtn1OnClick(TObject *)
{
    // NewTab -1 stores the shown slot and shows none, so the edits' last values reach tm, dm and
    // lm before they are copied out.
    bool allow = true;
    TabSet1OnChange(this, -1, allow);
    TopMargen = tm;
    Diameter = dm;
    LeftMargen = lm;
    // nr was set by Edit4OnChange from the up-down's position.
    NrLabels = nr;
    if (wfont) {
        FontWidth = wfont->Width;
        FontHeight = wfont->Height;
        fontpointsize = wfont->PointSize;
        FontAttributes = wfont->Attributes;
        fontfacename = wfont->FaceName;
    }
    fontcoloredBackground = CheckBox1->Checked();
    const std::pair<TEdit *, double *> insertGlobals[] = {
        {Edit5, &InsertFrontTop},     {Edit10, &InsertFrontLeft},    {Edit7, &InsertBackTop},
        {Edit12, &InsertBackLeft},    {Edit9, &InsertBackFlapWidth}, {Edit6, &InsertFrontWidth},
        {Edit11, &InsertFrontHeight}, {Edit8, &InsertBackWidth},     {Edit13, &InsertBackHeight}};
    // Untouched edits give their exact lengths through shown_; an edit without a number leaves its
    // global as it was.
    for (const auto &[edit, global] : insertGlobals)
        tonumbere(edit, *global);
}

void TForm2::CheckBox2OnClick(TObject *)
{
    // The box has already flipped, so the edits still hold text in the previous unit, which is
    // !inches.
    const bool inches = CheckBox2->Checked();
    const int slot = TabSet1->TabIndex() + 1;
    // The shown slot is saved in the old unit and then shown again in the new one. Example: "25.4"
    // in mm is stored as 25.4 and shown as "1" in inches.
    StoreSlot(slot, !inches);
    if (slot >= 1 && slot <= 4)
        ShowSlot(slot);
    for (const InsertEdit &e : InsertEdits()) {
        // An edit that holds no number keeps its text.
        double mm = std::numeric_limits<double>::quiet_NaN();
        // mm stays NaN when the edit holds no number, and that edit is left alone.
        tonumbere(e.Edit, mm, !inches);
        if (!std::isnan(mm))
            ShowLength(e.Edit, mm);
    }
    SetUnitCaption();
}

void TForm2::TabSet1OnChange(TObject *, int NewTab, bool &AllowChange)
{
    // k is the tab being left; its slot is stored in the current unit unless the tab is not
    // changing. Example: k 0, NewTab 2 stores slot 1 and shows slot 3. NewTab -1 only stores.
    const int k = TabSet1->TabIndex();
    if (k != NewTab)
        StoreSlot(k + 1, CheckBox2->Checked());
    if (NewTab >= 0 && NewTab < 4)
        ShowSlot(NewTab + 1);
    AllowChange = true;
}

void TForm2::Edit4OnChange(TObject *)
{
    TabSet1->ClearTabs();
    // The up-down keeps its position between 1 and 4 (Min and Max), so between one and four tabs
    // are built.
    const int c = UpDown1->Position();
    for (int w = 1; w <= c; ++w)
        TabSet1->AddTab("Label " + IntToStr(w));
    // Example: index 3 with c 2 becomes 1, the last tab left.
    if (TabSet1->TabIndex() > c - 1)
        TabSet1->SetTabIndex(c - 1);
    nr = static_cast<uint8_t>(c);
}

void TForm2::TabSet2OnChange(TObject *, int NewTab, bool &AllowChange)
{
    // Tab 0 shows the front box (GroupBox2), tab 1 the back box (GroupBox3).
    GroupBox2->SetVisible(NewTab == 0);
    GroupBox3->SetVisible(NewTab == 1);
    AllowChange = true;
}

void TForm2::Button1OnClick(TObject *)
{
    // The dialog opens on the current font; a cancelled dialog leaves wfont unchanged.
    if (wfont)
        FontDialog1->Font = *wfont;
    if (FontDialog1->Execute())
        wfont = std::make_unique<TFont>(FontDialog1->Font);
    Panel1->Invalidate();
}

void TForm2::Button2OnClick(TObject *)
{
    PickColor(*ColorWheel1, fontcolor);
    Panel1->Invalidate();
}

void TForm2::CheckBox1OnClick(TObject *)
{
    if (CheckBox1->Checked()) {
        Button3->SetEnabled(true);
    } else {
        fontBackground = clDlgWindow;
        Button3->SetEnabled(false);
    }
    Panel1->Invalidate();
}

void TForm2::Button3OnClick(TObject *)
{
    PickColor(*ColorWheel1, fontBackground);
    Panel1->Invalidate();
}

void TForm2::Panel2OnPaint(TObject *)
{
    TCanvas &canvas = Panel1->Canvas();
    // With a coloured background the preview uses fontBackground, otherwise the panel's own
    // colour.
    canvas.Brush.Color = CheckBox1->Checked() ? fontBackground : Panel1->Color();
    canvas.Brush.Mode = bmTransparent;
    canvas.FillRect(TRect{0, 0, Panel1->ClientWidth(), Panel1->ClientHeight()}, canvas.Brush.Color);
    if (wfont)
        canvas.SetFont(*wfont);
    canvas.Pen.Color = fontcolor;
    canvas.Pen.Mode = pmCopy;
    const std::string caption = Panel1->Caption();
    const int32_t w = canvas.TextWidth(caption);
    const int32_t h = canvas.TextHeight(caption);
    // The caption is centred: in a panel 451 wide, a text 100 wide starts at 225 - 50 = 175.
    canvas.TextOut(Panel1->Width() / 2 - (w >> 1), Panel1->Height() / 2 - (h >> 1), caption);
}

void TForm2::Panel1OnClick(TObject *) {}

// ---- Templates

void TForm2::ComboBox1OnSetupShow(TObject *)
{
    // Both lists are cleared before templates_ is replaced, since their entries point at template
    // objects that templates_ owns. Each list then starts with an empty entry that has no object.
    ComboBox1->Clear();
    ComboBox1->Add("");
    ComboBox2->Clear();
    ComboBox2->Add("");
    templates_ = ReadTemplatesFile(kTemplatesFileName);
    std::vector<std::pair<std::string, TObject *>> labels, inserts;
    for (const auto &t : templates_.Templates)
        (t->Template.NrLabels != 0 ? labels : inserts).emplace_back(t->Template.Name, t.get());
    ComboBox1->AddItems(labels);
    ComboBox2->AddItems(inserts);
}

void TForm2::ComboBox1OnItemSelect(TObject *Sender, int)
{
    auto *box = dynamic_cast<TComboBox *>(Sender);
    if (!box || box->ItemIndex() < 0)
        return;
    auto *obj = dynamic_cast<TtemplateObject *>(box->Objects(box->ItemIndex()));
    // The empty entry carries no object, so the cast gives null.
    if (!obj)
        return; // the empty entry
    const TTemplateRec &t = obj->Template;
    if (box == ComboBox1) {
        // The shown slot is stored first and the tab row goes back to "Label 1", so that
        // nothing typed is lost; then the template's values win in every slot it covers.
        bool allow = true;
        TabSet1OnChange(this, -1, allow);
        TabSet1->SetTabIndex(0);
        // Only the count's low byte is used, and only up to 4 slots are filled; slots past n keep
        // their values. Example: n 2 fills slots 1 and 2, and the up-down is set to 2.
        const int n = t.NrLabels & 0xFF;
        for (int i = 1; i <= n && i <= 4; ++i) {
            tm[i] = t.Sizes[i].FromTop;
            lm[i] = t.Sizes[i].FromLeft;
            dm[i] = t.Sizes[i].Radius;
        }
        UpDown1->SetPosition(n);
        // The tabs are rebuilt for the new count, then slot 1 is shown because tab 0 is selected.
        Edit4OnChange(this);
        ShowSlot(1);
    } else {
        for (const InsertEdit &e : InsertEdits())
            ShowLength(e.Edit, t.*e.Field);
    }
}

void TForm2::ComboBox1OnScan(TObject *Sender, TKeyCode &KeyCode)
{
    if (KeyCode != kbCtrlAltF8 && KeyCode != kbCtrlShiftF8)
        return;
    // The diameter edit passes its keys here too, but it has no template list to store into.
    if (auto *box = dynamic_cast<TComboBox *>(Sender))
        StoreTemplate(box);
}

void TForm2::StoreTemplate(TComboBox *Box)
{
    TTemplateRec rec;
    // The prompt starts with the list's current text, so the shown template's name can be kept to
    // overwrite it; the name is cut to kMaxTemplateNameBytes bytes.
    rec.Name = Utf8Left(InputBox("Templatename", "Please enter name of template", Box->Text()),
                        kMaxTemplateNameBytes);
    if (rec.Name.empty())
        return; // the empty entry holds no template
    TtemplateObject *target = nullptr;
    // If several entries match the name, the last one is used.
    for (int i = 0; i < Box->Count(); ++i)
        if (Box->Items(i) == rec.Name)
            target = dynamic_cast<TtemplateObject *>(Box->Objects(i));
    if (Box == ComboBox1) {
        rec.NrLabels = static_cast<uint16_t>(UpDown1->Position());
        TabSet1->SetTabIndex(0);
        bool allow = true;
        TabSet1OnChange(this, -1, allow);
        for (int i = 1; i <= UpDown1->Position(); ++i)
            rec.Sizes[i] = TLabelSize{tm[i], lm[i], dm[i]};
    } else {
        // A field whose edit holds no number keeps the value it has in the newly made record.
        for (const InsertEdit &e : InsertEdits())
            tonumbere(e.Edit, rec.*e.Field);
    }
    // A new name gets a new object owned by templates_, which its list entry then points at.
    if (!target) {
        templates_.Templates.push_back(std::make_unique<TtemplateObject>());
        target = templates_.Templates.back().get();
        Box->Add(rec.Name, target);
    }
    target->Template = rec;

    // Every template in both lists is written, label list first, each in its list's order; the
    // empty entries have no object and are skipped.
    std::vector<const TTemplateRec *> records;
    for (TComboBox *list : {ComboBox1, ComboBox2})
        for (int i = 0; i < list->Count(); ++i)
            if (auto *t = dynamic_cast<TtemplateObject *>(list->Objects(i)))
                records.push_back(&t->Template);
    if (!WriteTemplatesFile(kTemplatesFileName, records, templates_.Kept, &templates_.Unread))
        ShowMessage(std::string("The templates could not be written to ") + kTemplatesFileName +
                    ". The file was left as it was.");
}
