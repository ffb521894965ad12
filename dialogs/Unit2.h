// The page settings dialog: the unit of lengths, the default font of new texts, the label
// sheet and the jewel-case inserts, with their templates.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/ColorWheel.h"
#include "objects/TemplateR.h"
#include "objects/Unit10.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/Tabs.h"

// Millimetres into the shown unit (inches when inches is set) and back.
double konverttoinch(double n, bool inches);
double konvertfrominch(double n, bool inches);
// Text typed in the shown unit into millimetres; e keeps its value when s is no number.
void tonumbere(const std::string &s, double &e, bool inches);

class TForm2 : public TForm {
public:
    TLabel *Label1;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;
    TFontDialog *FontDialog1;
    TColorWheel *ColorWheel1;
    TTabbedNotebook *TabbedNotebook1;
    // Page "~Generel"
    TCheckBox *CheckBox2;
    TGroupBox *GroupBox1;
    TButton *Button1;
    TButton *Button2;
    TCheckBox *CheckBox1;
    TButton *Button3;
    TPanel *Panel1;
    // Page "CD-labels"
    TLabel *Label3;
    TComboBox *ComboBox1;
    TLabel *Label2;
    TEdit *Edit1;
    TUpDown *UpDown1;
    TPanel *Panel2;
    TLabel *Label5;
    TEdit *Edit4;
    TLabel *Label6;
    TEdit *Edit2;
    TLabel *Label4;
    TEdit *Edit3;
    TTabSet *TabSet1;
    // Page "Jewel box"
    TLabel *Label7;
    TComboBox *ComboBox2;
    TBevel *Bevel1;
    TGroupBox *GroupBox2;
    TLabel *Label8;
    TEdit *Edit5;
    TLabel *Label9;
    TEdit *Edit6;
    TLabel *Label10;
    TEdit *Edit10;
    TLabel *Label11;
    TEdit *Edit11;
    TGroupBox *GroupBox3;
    TLabel *Label12;
    TEdit *Edit7;
    TLabel *Label13;
    TEdit *Edit8;
    TLabel *Label14;
    TEdit *Edit9;
    TLabel *Label15;
    TEdit *Edit12;
    TLabel *Label16;
    TEdit *Edit13;
    TTabSet *TabSet2;

    std::unique_ptr<TFont> wfont;
    Array1<double, 4> tm;
    Array1<double, 4> dm;
    Array1<double, 4> lm;
    uint8_t nr = 0;
    int32_t FontWidth = 0;
    int32_t FontHeight = 0;
    int32_t fontpointsize = 0;
    TFontAttributes FontAttributes = 0;
    std::string fontfacename;
    TColor fontcolor = 0;
    TColor fontBackground = 0;
    bool fontcoloredBackground = false;

    TForm2();
    ~TForm2() override;

    double konverttoinch(double n) const;
    // The length in millimetres that a length edit holds, read in the shown unit (or in
    // inches as given); e keeps its value when the edit holds no number.
    void tonumbere(const TEdit *Edit, double &e) const;
    void tonumbere(const TEdit *Edit, double &e, bool inches) const;
    // Shows a length in millimetres in the edit, in the shown unit.
    void ShowLength(TEdit *Edit, double mm);

    void Form2OnShow(TObject *Sender);
    void BitBtn1OnClick(TObject *Sender);
    void CheckBox2OnClick(TObject *Sender);
    void TabSet1OnChange(TObject *Sender, int NewTab, bool &AllowChange);
    void Edit4OnChange(TObject *Sender);
    void TabSet2OnChange(TObject *Sender, int NewTab, bool &AllowChange);
    void Button1OnClick(TObject *Sender);
    void Button2OnClick(TObject *Sender);
    void CheckBox1OnClick(TObject *Sender);
    void Button3OnClick(TObject *Sender);
    void Panel2OnPaint(TObject *Sender);
    void Panel1OnClick(TObject *Sender);
    // The templates.
    void ComboBox1OnSetupShow(TObject *Sender);
    void ComboBox1OnItemSelect(TObject *Sender, int Index);
    void ComboBox1OnScan(TObject *Sender, TKeyCode &KeyCode);

private:
    // What each length edit was last given: its text, the unit and the length. Text left as
    // shown reads back as exactly that length, not as its rounding to 15 digits.
    struct Shown {
        std::string Text;
        bool Inches = false;
        double Mm = 0;
    };
    std::map<const TEdit *, Shown> shown_;
    // The templates file as read, with the templates stored since: its template objects are
    // what the two lists' entries carry; its records that the lists cannot show and those past
    // the ones read are written back in their places.
    TTemplatesFile templates_;

    struct InsertEdit {
        TEdit *Edit;
        double TTemplateRec::*Field;
        double *Global;
    };
    // The nine insert edits with the template field and the global each one edits.
    std::vector<InsertEdit> InsertEdits() const;
    void ShowSlot(int slot);
    void StoreSlot(int slot, bool inches);
    void SetUnitCaption();
    void StoreTemplate(TComboBox *Box);
};

extern TForm2 *Form2;
