// Standard controls: label, push button, single- and multi-line edit, check box, radio
// button and radio group, group box, combo box. Each is made in its parent:
// Button1 = Make<TButton>(GroupBox1); then SetBounds(Left, Bottom, Width, Height) etc.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Classes.h"
#include "platform/Controls.h"
#include "platform/Limits.h"

// A text. Color is the background, PenColor the text colour.
class TLabel : public TControl {
public:
    explicit TLabel(TWinControl *AParent);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    // The control that a mnemonic of the caption focuses.
    void SetFocusControl(TControl *c);

protected:
    void CaptionChanged(const std::string &qtText) override;
    void ColorsChanged() override;

private:
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
};

// A push button. A click runs OnClick, then closes a modal form with ModalResult when that
// is not 0. Enter presses the button that has the focus (which shows as default meanwhile),
// else the form's default button; Esc presses the cancel button.
class TButton : public TControl {
public:
    explicit TButton(TWinControl *AParent);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int r) { modalResult_ = r; }
    bool Default() const { return default_; }
    void SetDefault(bool v);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    void Click() override;

protected:
    TButton(TWinControl *AParent, QWidget *widget);
    void CaptionChanged(const std::string &qtText) override;

private:
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

// A single-line entry field. MaxLength (kMaxLineBytes unless set; 0 = no limit) counts bytes of the
// UTF-8 text and never splits a character; it also cuts text set from code. NumbersOnly
// lets only 0-9, '+', '-' and '.' be typed; DigitsOnly lets only 0-9 in, typed or pasted.
// OnChange runs for every change of the text, from the user or from code. Until the user
// changes it, Text gives back the bytes set from code (as cut to MaxLength), also those
// that the field can only show as replacement characters. OnExit runs when the focus leaves
// the field, except for a popup menu opened over it.
class TEdit : public TControl {
public:
    explicit TEdit(TWinControl *AParent);
    std::string Text() const;
    void SetText(const std::string &s);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    bool NumbersOnly() const { return numbersOnly_; }
    void SetNumbersOnly(bool v) { numbersOnly_ = v; }
    bool DigitsOnly() const { return digitsOnly_; }
    void SetDigitsOnly(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    void SelectAll();
    TNotifyEvent OnChange;
    TNotifyEvent OnExit;
    void ScanKey(TKeyCode &KeyCode) override;

private:
    int maxLength_ = kMaxLineBytes;
    bool numbersOnly_ = false;
    bool digitsOnly_ = false;
    TAlignment alignment_ = taLeftJustify;
    std::string given_; // the text set from code
    std::string shown_; // what the field showed for it
};

enum TScrollStyle { ssNone = 0, ssHorizontal = 1, ssVertical = 2, ssBoth = 3 };

// A multi-line entry field. Text joins the lines with CR LF; SetText accepts CR LF, LF or CR.
// Until the user changes it, Text gives back the bytes set from code, line breaks and bytes
// that are not UTF-8 as they were; once changed, the text as shown, no-break spaces kept.
class TMemo : public TControl {
public:
    explicit TMemo(TWinControl *AParent);
    std::string Text() const;
    void SetText(const std::string &s);
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string> &lines);
    void SetLines(const TStringList &lines);
    int MaxLength() const { return maxLength_; }
    // Bytes of the text as a change by the user gives it back (EditLength); 0 = no limit. A
    // change by the user that would pass the limit is refused whole (the text stays as it
    // was); text set from code is cut to it.
    void SetMaxLength(int n);
    // Bytes of the text shown, in the form Text gives for a changed text.
    size_t EditLength() const;
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TNotifyEvent OnChange;

private:
    int maxLength_ = 0;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool settingText_ = false;
    std::string accepted_; // the text shown before the latest change, to go back to
    std::string given_;    // the text set from code
    std::string shown_;    // what the memo showed for it
    std::string Shown() const;
};

// A check box; a click by the user toggles it and runs OnClick. Setting Checked from code
// changes the tick only: the handlers that must follow are called by the code that sets it.
class TCheckBox : public TControl {
public:
    explicit TCheckBox(TWinControl *AParent);
    bool Checked() const;
    void SetChecked(bool v);
    void Click() override;

protected:
    void CaptionChanged(const std::string &qtText) override;
};

// A single radio button; the radio buttons of one parent exclude each other.
class TRadioButton : public TControl {
public:
    explicit TRadioButton(TWinControl *AParent);
    bool Checked() const;
    void SetChecked(bool v); // does not run OnClick

protected:
    void CaptionChanged(const std::string &qtText) override;
    void ColorsChanged() override; // PenColor is the caption's colour
};

// A frame with a caption around other controls.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TWinControl *AParent);

protected:
    void CaptionChanged(const std::string &qtText) override;
};

// A group box of radio buttons made from Items, one column. ItemIndex -1 = none. A click by
// the user checks its button and runs OnClick; setting ItemIndex from code checks the button
// without running OnClick.
class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TWinControl *AParent);
    void SetItems(const std::vector<std::string> &items);
    std::vector<std::string> Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    void SetEnabled(bool v) override;
    void ArrangeControls() override;

protected:
    void CaptionChanged(const std::string &qtText) override;

private:
    struct Buttons;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::vector<QWidget *> buttons_;
};

enum TComboBoxStyle { csDropDown = 0, csSimple = 1, csDropDownList = 2 };

// A combo box: a list of texts, each carrying an object (not owned), with an entry field
// (csDropDown) or a pick list only (csDropDownList). Sorted lists keep their texts in
// ascending order as they are added. OnItemSelect runs when the user picks an entry, with
// its index; OnChange when the text changes.
class TComboBox : public TControl {
public:
    explicit TComboBox(TWinControl *AParent);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    int Count() const;
    std::string Items(int i) const;
    TObject *Objects(int i) const;
    int Add(const std::string &s, TObject *o = nullptr); // index where it went
    // Adds the entries where Add would put them one after another, at a cost that grows with
    // their number (one Add to a sorted list moves every entry behind it).
    void AddItems(const std::vector<std::pair<std::string, TObject *>> &items);
    void Delete(int i);
    void Clear();
    int IndexOf(const std::string &s) const;
    int ItemIndex() const;
    void SetItemIndex(int i); // does not run OnItemSelect
    std::string Text() const;
    void SetText(const std::string &s);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    std::function<void(TObject *Sender, int Index)> OnItemSelect;
    TNotifyEvent OnChange;

private:
    TComboBoxStyle style_ = csDropDown;
    bool sorted_ = false;
    int maxLength_ = kMaxLineBytes;
};
