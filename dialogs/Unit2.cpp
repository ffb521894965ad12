#include "dialogs/Unit2.h"

#include <cmath>
#include <limits>

#include "platform/SysUtils.h"

TForm2 *Form2 = nullptr;

namespace {
constexpr double MmPerInch = 25.4;
constexpr TColor Red = 0xFF0000;
// Stores a template as Ctrl+Alt+F8 does: X11 desktops often keep that key for themselves.
constexpr TKeyCode kbCtrlShiftF8 = kbVirtual + kbCtrl + kbShift + vkF1 + 7;
} // namespace

double konverttoinch(double n, bool inches) { return inches ? n / MmPerInch : n; }

double konvertfrominch(double n, bool inches) { return inches ? n * MmPerInch : n; }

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

// A label with an edit for one length, the label left of the edit.
static void lengthRow(TWinControl *Parent, TLabel *&Label, const std::string &Caption, TEdit *&Edit,
                      int32_t Bottom)
{
    Label = Parent->Make<TLabel>(Parent);
    Label->SetBounds(16, Bottom + 3, 280, 20);
    Label->SetCaption(Caption);
    Edit = Parent->Make<TEdit>(Parent);
    Edit->SetBounds(310, Bottom, 150, 26);
    Edit->SetAlignment(taRightJustify);
    Edit->SetNumbersOnly(true);
    Label->SetFocusControl(Edit);
}

TForm2::TForm2()
{
    // The form.
    Name = "Form2";
    SetCaption("Settings");
    SetBorderStyle(bsDialog);
    SetBorderIcons(0);
    SetPosition(poScreenCenter);
    SetClientWidth(597);
    SetClientHeight(451);

    // Bottom row.
    Label1 = Make<TLabel>(this);
    Label1->SetBounds(10, 12, 300, 18);
    Label1->SetPenColor(Red);
    Label1->SetColor(clDlgWindow);
    Label1->SetCaption("All measurements in mm");
    BitBtn1 = Make<TBitBtn>(this);
    BitBtn1->SetBounds(389, 5, 100, 30);
    BitBtn1->SetKind(bkOK);
    BitBtn1->SetCaption("~OK");
    BitBtn1->SetDefault(true);
    BitBtn1->SetModalResult(cmOK);
    BitBtn2 = Make<TBitBtn>(this);
    BitBtn2->SetBounds(493, 5, 100, 30);
    BitBtn2->SetKind(bkCancel);
    BitBtn2->SetCaption("~Cancel");
    BitBtn2->SetCancel(true);
    BitBtn2->SetModalResult(cmCancel);

    FontDialog1 = Make<TFontDialog>();
    ColorWheel1 = Make<TColorWheel>();

    TabbedNotebook1 = Make<TTabbedNotebook>(this);
    TabbedNotebook1->SetBounds(0, 39, 596, 412);
    TPage *general = TabbedNotebook1->AddPage("~Generel", "Generel settings");
    TPage *labels = TabbedNotebook1->AddPage("CD-labels", "Settings for the CD-labels");
    TPage *jewel = TabbedNotebook1->AddPage("Jewel box", "Jewel box inserts settings");

    // Page "~Generel".
    CheckBox2 = Make<TCheckBox>(general);
    CheckBox2->SetBounds(24, 322, 300, 24);
    CheckBox2->SetCaption("Measurements in inches.");
    GroupBox1 = Make<TGroupBox>(general);
    GroupBox1->SetBounds(24, 60, 540, 250);
    GroupBox1->SetCaption("Default font");
    Button1 = Make<TButton>(GroupBox1);
    Button1->SetBounds(44, 20, 160, 30);
    Button1->SetCaption(" Font");
    Button2 = Make<TButton>(GroupBox1);
    Button2->SetBounds(260, 20, 200, 30);
    Button2->SetCaption("~Text color");
    CheckBox1 = Make<TCheckBox>(GroupBox1);
    CheckBox1->SetBounds(44, 80, 200, 24);
    CheckBox1->SetCaption("Colored background");
    Button3 = Make<TButton>(GroupBox1);
    Button3->SetBounds(260, 77, 200, 30);
    Button3->SetCaption("~Background color");
    Button3->SetEnabled(false);
    Panel1 = Make<TPanel>(GroupBox1);
    Panel1->SetBounds(44, 140, 451, 70);
    Panel1->SetCaption("Default font");
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetColor(clDlgWindow);

    // Page "CD-labels".
    Label3 = Make<TLabel>(labels);
    Label3->SetBounds(24, 327, 100, 20);
    Label3->SetCaption("Template");
    ComboBox1 = Make<TComboBox>(labels);
    ComboBox1->SetBounds(130, 322, 300, 28);
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetSorted(true);
    Label3->SetFocusControl(ComboBox1);
    Label2 = Make<TLabel>(labels);
    Label2->SetBounds(24, 283, 220, 20);
    Label2->SetCaption("Number of labels on page");
    Edit1 = Make<TEdit>(labels);
    Edit1->SetBounds(250, 279, 40, 26);
    Edit1->SetText("1");
    Edit1->SetReadOnly(true);
    Edit1->SetAlignment(taRightJustify);
    Edit1->SetMaxLength(1);
    Edit1->SetNumbersOnly(true);
    UpDown1 = Make<TUpDown>(labels);
    UpDown1->SetBounds(290, 279, 20, 26);
    UpDown1->SetMin(1);
    UpDown1->SetMax(4);
    UpDown1->SetPosition(1);
    UpDown1->SetAssociate(Edit1);
    Panel2 = Make<TPanel>(labels);
    Panel2->SetBounds(24, 80, 540, 180);
    Panel2->SetBevelOuter(bvLowered);
    // The label edits hold 6 characters, typed or shown; a length shown cut to them (in
    // inches it needs more) comes back exact while the edit is not changed (showLength).
    lengthRow(Panel2, Label5, "Distance from paper top to label top", Edit4, 125);
    lengthRow(Panel2, Label6, "Distance from paper left to label left", Edit2, 75);
    lengthRow(Panel2, Label4, "Diameter of label", Edit3, 25);
    for (TEdit *e : {Edit4, Edit2, Edit3})
        e->SetMaxLength(6);
    TabSet1 = Make<TTabSet>(labels);
    TabSet1->SetBounds(24, 52, 540, 28);
    TabSet1->SetTabs({"Label 1"});
    TabSet1->SetTabIndex(0);

    // Page "Jewel box".
    Label7 = Make<TLabel>(jewel);
    Label7->SetBounds(24, 327, 100, 20);
    Label7->SetCaption("Template");
    ComboBox2 = Make<TComboBox>(jewel);
    ComboBox2->SetBounds(130, 322, 300, 28);
    ComboBox2->SetStyle(csDropDownList);
    ComboBox2->SetSorted(true);
    Label7->SetFocusControl(ComboBox2);
    Bevel1 = Make<TBevel>(jewel);
    Bevel1->SetBounds(24, 305, 540, 4);
    Bevel1->SetShape(bsTopLine);
    GroupBox2 = Make<TGroupBox>(jewel);
    GroupBox2->SetBounds(24, 80, 540, 215);
    lengthRow(GroupBox2, Label8, "Distance from top of page", Edit5, 150);
    lengthRow(GroupBox2, Label10, "Distance from left of page", Edit10, 110);
    lengthRow(GroupBox2, Label9, "Width", Edit6, 70);
    lengthRow(GroupBox2, Label11, "Height", Edit11, 30);
    GroupBox3 = Make<TGroupBox>(jewel);
    GroupBox3->SetBounds(24, 80, 540, 215);
    lengthRow(GroupBox3, Label12, "Distance from top of page", Edit7, 165);
    lengthRow(GroupBox3, Label15, "Distance from left side of page", Edit12, 129);
    lengthRow(GroupBox3, Label13, "Width (incl flaps)", Edit8, 93);
    lengthRow(GroupBox3, Label14, "Flap width", Edit9, 57);
    lengthRow(GroupBox3, Label16, "Height", Edit13, 21);
    TabSet2 = Make<TTabSet>(jewel);
    TabSet2->SetBounds(24, 52, 540, 28);
    TabSet2->SetTabs({"Front", "Back"});
    TabSet2->SetTabIndex(0);

    // Event bindings.
    OnShow = Handler(this, &TForm2::Form2OnShow);
    BitBtn1->OnClick = Handler(this, &TForm2::BitBtn1OnClick);
    CheckBox2->OnClick = Handler(this, &TForm2::CheckBox2OnClick);
    Button1->OnClick = Handler(this, &TForm2::Button1OnClick);
    Button2->OnClick = Handler(this, &TForm2::Button2OnClick);
    CheckBox1->OnClick = Handler(this, &TForm2::CheckBox1OnClick);
    Button3->OnClick = Handler(this, &TForm2::Button3OnClick);
    Panel1->OnPaint = Handler(this, &TForm2::Panel2OnPaint);
    ComboBox1->OnSetupShow = Handler(this, &TForm2::ComboBox1OnSetupShow);
    ComboBox1->OnItemSelect = Handler(this, &TForm2::ComboBox1OnItemSelect);
    ComboBox1->OnScan = Handler(this, &TForm2::ComboBox1OnScan);
    Edit1->OnChange = Handler(this, &TForm2::Edit4OnChange);
    Panel2->OnClick = Handler(this, &TForm2::Panel1OnClick);
    Edit3->OnSetupShow = Handler(this, &TForm2::ComboBox1OnSetupShow);
    Edit3->OnScan = Handler(this, &TForm2::ComboBox1OnScan);
    TabSet1->OnChange = Handler(this, &TForm2::TabSet1OnChange);
    ComboBox2->OnItemSelect = Handler(this, &TForm2::ComboBox1OnItemSelect);
    ComboBox2->OnScan = Handler(this, &TForm2::ComboBox1OnScan);
    TabSet2->OnChange = Handler(this, &TForm2::TabSet2OnChange);
}

TForm2::~TForm2() = default;

double TForm2::konverttoinch(double n) const { return ::konverttoinch(n, CheckBox2->Checked()); }

void TForm2::tonumbere(const TEdit *Edit, double &e) const { tonumbere(Edit, e, CheckBox2->Checked()); }

void TForm2::tonumbere(const TEdit *Edit, double &e, bool inches) const
{
    const std::string text = Edit->Text();
    auto it = shown_.find(Edit);
    if (it != shown_.end() && it->second.Text == text && it->second.Inches == inches)
        e = it->second.Mm;
    else
        ::tonumbere(text, e, inches);
}

void TForm2::showLength(TEdit *Edit, double mm)
{
    Edit->SetText(FloatToStr(konverttoinch(mm)));
    shown_[Edit] = Shown{Edit->Text(), CheckBox2->Checked(), mm};
}

std::vector<TForm2::InsertEdit> TForm2::insertEdits() const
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
void TForm2::showSlot(int slot)
{
    showLength(Edit4, tm[slot]);
    showLength(Edit3, dm[slot]);
    showLength(Edit2, lm[slot]);
}

// The label edits, read in inches or millimetres, go into slot `slot`; an edit that holds
// no number leaves its value.
void TForm2::storeSlot(int slot, bool inches)
{
    if (slot < 1 || slot > 4)
        return;
    tonumbere(Edit4, tm[slot], inches);
    tonumbere(Edit3, dm[slot], inches);
    tonumbere(Edit2, lm[slot], inches);
}

void TForm2::setUnitCaption()
{
    Label1->SetCaption(CheckBox2->Checked() ? "All measurements in inches" : "All measurements in mm");
}

void TForm2::Form2OnShow(TObject *)
{
    for (const InsertEdit &e : insertEdits())
        showLength(e.Edit, *e.Global);
    tm = TopMargen;
    dm = Diameter;
    lm = LeftMargen;
    Edit1->SetText(IntToStr(NrLabels));
    UpDown1->SetPosition(NrLabels);
    Edit4OnChange(this);
    bool allow = true;
    TabSet1OnChange(this, 0, allow);
    Edit4->SetFocus();
    wfont = Screen().CopyFont(Screen().GetFont(fontfacename, FontHeight, FontWidth));
    wfont->PointSize = fontpointsize;
    wfont->Attributes = FontAttributes;
    wfont->AutoDestroy = false;
    CheckBox1->SetChecked(fontcoloredBackground);
    CheckBox1OnClick(this);
    Panel1->Invalidate();
    setUnitCaption();
    GroupBox2->SetVisible(true);
    GroupBox3->SetVisible(false);
    TabbedNotebook1->SetPageIndex(0);
}

void TForm2::BitBtn1OnClick(TObject *)
{
    bool allow = true;
    TabSet1OnChange(this, -1, allow);
    TopMargen = tm;
    Diameter = dm;
    LeftMargen = lm;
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
        {Edit5, &InsertFrontTop},       {Edit10, &InsertFrontLeft},  {Edit7, &InsertBackTop},
        {Edit12, &InsertBackLeft},      {Edit9, &InsertBackFlapWidth}, {Edit6, &InsertFrontWidth},
        {Edit11, &InsertFrontHeight},   {Edit8, &InsertBackWidth},   {Edit13, &InsertBackHeight}};
    for (const auto &[edit, global] : insertGlobals)
        tonumbere(edit, *global);
}

void TForm2::CheckBox2OnClick(TObject *)
{
    const bool inches = CheckBox2->Checked();
    const int slot = TabSet1->TabIndex() + 1;
    storeSlot(slot, !inches);
    if (slot >= 1 && slot <= 4)
        showSlot(slot);
    for (const InsertEdit &e : insertEdits()) {
        // An edit that holds no number keeps its text.
        double mm = std::numeric_limits<double>::quiet_NaN();
        tonumbere(e.Edit, mm, !inches);
        if (!std::isnan(mm))
            showLength(e.Edit, mm);
    }
    setUnitCaption();
}

void TForm2::TabSet1OnChange(TObject *, int NewTab, bool &AllowChange)
{
    const int k = TabSet1->TabIndex();
    if (k != NewTab)
        storeSlot(k + 1, CheckBox2->Checked());
    if (NewTab >= 0 && NewTab < 4)
        showSlot(NewTab + 1);
    AllowChange = true;
}

void TForm2::Edit4OnChange(TObject *)
{
    TabSet1->ClearTabs();
    const int c = UpDown1->Position();
    for (int w = 1; w <= c; ++w)
        TabSet1->AddTab("Label " + IntToStr(w));
    if (TabSet1->TabIndex() > c - 1)
        TabSet1->SetTabIndex(c - 1);
    nr = static_cast<uint8_t>(c);
}

void TForm2::TabSet2OnChange(TObject *, int NewTab, bool &AllowChange)
{
    GroupBox2->SetVisible(NewTab == 0);
    GroupBox3->SetVisible(NewTab == 1);
    AllowChange = true;
}

void TForm2::Button1OnClick(TObject *)
{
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
    canvas.TextOut(Panel1->Width() / 2 - (w >> 1), Panel1->Height() / 2 - (h >> 1), caption);
}

void TForm2::Panel1OnClick(TObject *) {}

// ---- Templates

void TForm2::ComboBox1OnSetupShow(TObject *)
{
    ComboBox1->Clear();
    ComboBox1->Add("");
    ComboBox2->Clear();
    ComboBox2->Add("");
    TTemplatesFile file = ReadTemplatesFile(TemplatesFileName);
    templates_ = std::move(file.Templates);
    kept_ = std::move(file.Kept);
    for (const auto &t : templates_)
        (t->Template.NrLabels != 0 ? ComboBox1 : ComboBox2)->Add(t->Template.Name, t.get());
}

void TForm2::ComboBox1OnItemSelect(TObject *Sender, int)
{
    auto *box = dynamic_cast<TComboBox *>(Sender);
    if (!box || box->ItemIndex() < 0)
        return;
    auto *obj = dynamic_cast<TtemplateObject *>(box->Objects(box->ItemIndex()));
    if (!obj)
        return; // the empty entry
    const TTemplateRec &t = obj->Template;
    if (box == ComboBox1) {
        // The shown slot is stored first and the tab row goes back to "Label 1", so that
        // nothing typed is lost; then the template's values win in every slot it covers.
        bool allow = true;
        TabSet1OnChange(this, -1, allow);
        TabSet1->SetTabIndex(0);
        const int n = t.NrLabels & 0xFF;
        for (int i = 1; i <= n && i <= 4; ++i) {
            tm[i] = t.Sizes[i].FromTop;
            lm[i] = t.Sizes[i].FromLeft;
            dm[i] = t.Sizes[i].Radius;
        }
        UpDown1->SetPosition(n);
        Edit4OnChange(this);
        showSlot(1);
    } else {
        for (const InsertEdit &e : insertEdits())
            showLength(e.Edit, t.*e.Field);
    }
}

void TForm2::ComboBox1OnScan(TObject *Sender, TKeyCode &KeyCode)
{
    if (KeyCode != kbCtrlAltF8 && KeyCode != kbCtrlShiftF8)
        return;
    // The diameter edit passes its keys here too, but it has no template list to store into.
    if (auto *box = dynamic_cast<TComboBox *>(Sender))
        storeTemplate(box);
}

void TForm2::storeTemplate(TComboBox *Box)
{
    TTemplateRec rec;
    rec.Name = Utf8Left(InputBox("Templatename", "Please enter name of template", Box->Text()), TemplateNameMax);
    if (rec.Name.empty())
        return; // the empty entry holds no template
    TtemplateObject *target = nullptr;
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
        for (const InsertEdit &e : insertEdits())
            tonumbere(e.Edit, rec.*e.Field);
    }
    if (!target) {
        templates_.push_back(std::make_unique<TtemplateObject>());
        target = templates_.back().get();
        Box->Add(rec.Name, target);
    }
    target->Template = rec;

    std::vector<const TTemplateRec *> records;
    for (TComboBox *list : {ComboBox1, ComboBox2})
        for (int i = 0; i < list->Count(); ++i)
            if (auto *t = dynamic_cast<TtemplateObject *>(list->Objects(i)))
                records.push_back(&t->Template);
    if (!WriteTemplatesFile(TemplatesFileName, records, kept_))
        ShowMessage(std::string("The templates could not be written to ") + TemplatesFileName +
                    ". The file was left as it was.");
}
