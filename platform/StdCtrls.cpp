/*
 * Qt-backed standard controls: each constructor builds its Qt widget, hands it to the base class,
 * routes the widget's signals to the control's events through RunGuarded, and only then attaches
 * the control to its parent. Small widget subclasses in anonymous namespaces change focus and key
 * handling: an edit that reports leaving, a button that Enter presses, and radio buttons that keep
 * their tab stops. The edit and the memo keep a given_/shown_ pair, so Text returns the bytes set
 * from code for as long as the widget still shows exactly what it showed for them. The memo also
 * keeps accepted_ so that it can roll back a user change that passes its limit. A sorted combo box
 * relies on its entries staying in byte order, which SortedPlace's binary search needs.
 */
#include "platform/StdCtrls.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>

#include "platform/Forms.h"
#include "platform/QtBridge.h"
#include "platform/SysUtils.h"

namespace {

// Every result is centred vertically. Any value other than right or centre maps to left.
Qt::Alignment QtAlign(TAlignment a)
{
    switch (a) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A line edit that reports the focus leaving it; a popup menu over it does not count.
class EditWidget : public QLineEdit {
public:
    std::function<void()> onExit;

protected:
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        // The base handler runs first. A popup reason is skipped, so a context menu opened over
        // the field does not count as leaving it.
        if (e->reason() != Qt::PopupFocusReason && onExit)
            onExit();
    }
};

} // namespace

// ---- Label --------------------------------------------------------------------------------

TLabel::TLabel(TWinControl *AParent) : TControl(new QLabel)
{
    clickOnRelease_ = true;
    SetTabStop(false);
    static_cast<QLabel *>(Widget())->setAlignment(QtAlign(taLeftJustify) | Qt::AlignTop);
    ColorsChanged();
    SetParent(AParent);
}

void TLabel::SetAlignment(TAlignment a)
{
    alignment_ = a;
    auto *l = static_cast<QLabel *>(Widget());
    // The mask keeps only the horizontal part of QtAlign and replaces its vertical centring with
    // top, so a wrapped caption starts at the top.
    l->setAlignment((QtAlign(a) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void TLabel::SetWordWrap(bool v)
{
    wordWrap_ = v;
    static_cast<QLabel *>(Widget())->setWordWrap(v);
}

void TLabel::SetFocusControl(TControl *c)
{
    static_cast<QLabel *>(Widget())->setBuddy(c ? c->Widget() : nullptr);
}

void TLabel::CaptionChanged(const std::string &qtText)
{
    auto *l = static_cast<QLabel *>(Widget());
    // Plain text format keeps a caption from ever being read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setText(QStr(qtText));
}

void TLabel::ColorsChanged()
{
    QWidget *w = Widget();
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QtColor(Color()));
    p.setColor(QPalette::WindowText, QtColor(PenColor()));
    w->setPalette(p);
    // Without auto-fill the Window colour would not be painted, and the parent's background would
    // show through.
    w->setAutoFillBackground(true);
}

// ---- Buttons ------------------------------------------------------------------------------

namespace {

// A push button as every desktop has it: Enter presses the button that has the focus, and
// while it has the focus it shows as the default button in place of the form's own, which
// shows as default again when the focus moves on. Enter on other controls goes on to the
// form, which presses its default button.
class PushButton : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // The keypad modifier is masked off so keypad Enter counts too. Enter with any other
        // modifier goes to the base handler.
        if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A repeat is still consumed by the return below, so it does not reach the form
            // either.
            if (!e->isAutoRepeat()) // a held key presses once
                click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent *e) override
    {
        // Focus returning from a popup does not change which button shows as default.
        if (e->reason() != Qt::PopupFocusReason)
            setDefault(true);
        QPushButton::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        // A button being destroyed is no TButton any more.
        auto *button = dynamic_cast<TButton *>(ControlOfWidget(this));
        if (e->reason() != Qt::PopupFocusReason && button) {
            // The button goes back to its own Default flag, and then the form's default button, if
            // it is another one, shows as default again.
            setDefault(button->Default());
            TForm *form = button->GetForm();
            if (TButton *main = form ? form->DefaultButton() : nullptr; main && main != button)
                static_cast<QPushButton *>(main->Widget())->setDefault(true);
        }
        QPushButton::focusOutEvent(e);
    }
};

} // namespace

TButton::TButton(TWinControl *AParent) : TButton(AParent, new PushButton) {}

TButton::TButton(TWinControl *AParent, QWidget *widget) : TControl(widget)
{
    auto *b = static_cast<QPushButton *>(Widget());
    // Qt's own auto-default handling is off; the PushButton focus handlers above decide which
    // button shows as default.
    b->setAutoDefault(false);
    // This covers mouse clicks, Space, and the click() that keyPressEvent issues for Enter.
    QObject::connect(b, &QPushButton::clicked, b, [this] { RunGuarded([this] { Click(); }); });
    SetParent(AParent);
}

void TButton::SetDefault(bool v)
{
    default_ = v;
    static_cast<QPushButton *>(Widget())->setDefault(v);
}

void TButton::Click()
{
    TControl::Click();
    // A result of 0 means none. A non-zero result is passed on only when the button sits on a
    // form.
    if (modalResult_ != 0)
        if (TForm *f = GetForm())
            f->SetModalResult(modalResult_);
}

void TButton::CaptionChanged(const std::string &qtText)
{
    static_cast<QPushButton *>(Widget())->setText(QStr(qtText));
}

// ---- Edit ---------------------------------------------------------------------------------

TEdit::TEdit(TWinControl *AParent) : TControl(new EditWidget)
{
    auto *e = static_cast<EditWidget *>(Widget());
    e->onExit = [this] {
        RunGuarded([this] {
            if (OnExit)
                OnExit(this);
        });
    };
    QObject::connect(e, &QLineEdit::textChanged, e, [this, e] {
        // The byte limit, kept also for pasted text.
        const std::string s = StdStr(e->text());
        if (maxLength_ > 0 && s.size() > size_t(maxLength_)) {
            const int pos = e->cursorPosition();
            // The blocker keeps the shortening setText from re-entering this slot. OnChange still
            // runs once, below.
            QSignalBlocker block(e);
            e->setText(QStr(Utf8Left(s, size_t(maxLength_))));
            e->setCursorPosition(std::min(pos, int(e->text().size())));
        }
        RunGuarded([this] {
            if (OnChange)
                OnChange(this);
        });
    });
    SetParent(AParent);
}

std::string TEdit::Text() const
{
    const std::string now = StdStr(static_cast<QLineEdit *>(Widget())->text());
    // If the field still shows what SetText produced, the code-set bytes are returned, including
    // bytes that only show as replacement characters.
    return now == shown_ ? given_ : now;
}

void TEdit::SetText(const std::string &s)
{
    auto *e = static_cast<QLineEdit *>(Widget());
    // The cut happens on the original bytes and never splits a character.
    given_ = maxLength_ > 0 ? Utf8Left(s, size_t(maxLength_)) : s;
    const QString q = QStr(given_);
    // This is set before setText because setText emits textChanged, and an OnChange handler run
    // from there must already get given_ back through Text.
    shown_ = StdStr(q);
    e->setText(q);
    shown_ = StdStr(e->text()); // the limit may have cut what replacement characters made longer
}

void TEdit::SetDigitsOnly(bool v)
{
    digitsOnly_ = v;
    auto *e = static_cast<QLineEdit *>(Widget());
    // "[0-9]*" also admits empty text. The validator also filters pasted text, while ScanKey only
    // sees typed keys.
    e->setValidator(v ? new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e) : nullptr);
}

void TEdit::SetMaxLength(int n)
{
    // A negative limit becomes 0, meaning no limit.
    maxLength_ = std::max(n, 0);
    // The new limit is applied to the current text at once, which also makes that text the
    // code-set text.
    SetText(Text());
}

bool TEdit::ReadOnly() const
{
    return static_cast<QLineEdit *>(Widget())->isReadOnly();
}

void TEdit::SetReadOnly(bool v)
{
    static_cast<QLineEdit *>(Widget())->setReadOnly(v);
}

void TEdit::SetAlignment(TAlignment a)
{
    alignment_ = a;
    static_cast<QLineEdit *>(Widget())->setAlignment(QtAlign(a));
}

void TEdit::SelectAll()
{
    static_cast<QLineEdit *>(Widget())->selectAll();
}

void TEdit::ScanKey(TKeyCode &KeyCode)
{
    TControl::ScanKey(KeyCode);
    // Only plain character keys are filtered; virtual keys and Ctrl or Alt combinations pass, so
    // navigation and shortcuts keep working. Setting KeyCode to 0 drops the key.
    if ((numbersOnly_ || digitsOnly_) && KeyCode != 0 && !(KeyCode & (kbVirtual | kbCtrl | kbAlt))) {
        const TKeyCode ch = KeyCode & 0xFF;
        const bool allowed =
            (ch >= '0' && ch <= '9') || (!digitsOnly_ && (ch == '+' || ch == '-' || ch == '.'));
        if (!allowed)
            KeyCode = 0;
    }
}

// ---- Memo ---------------------------------------------------------------------------------

namespace {

// The memo's text as a change gives it back: each line break (a block's end, or a line
// separator typed within one) as CR LF.
std::string AsEdited(const std::string &shown)
{
    std::string out;
    // The reserve adds one byte per 16 for the extra CR bytes.
    out.reserve(shown.size() + shown.size() / 16);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\n')
            out += "\r\n";
        else if (shown.compare(i, 3, "\xE2\x80\xA8") == 0) {
            out += "\r\n";
            i += 2;
        } else
            out += shown[i];
    }
    return out;
}

} // namespace

TMemo::TMemo(TWinControl *AParent) : TControl(new QPlainTextEdit)
{
    auto *m = static_cast<QPlainTextEdit *>(Widget());
    // Tab moves the focus instead of inserting a tab character.
    m->setTabChangesFocus(true);
    SetScrollBars(ssNone);
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [this, m] {
        const std::string now = Shown();
        // The limit is checked in the form Text gives back. Text set from code is skipped here,
        // because SetText has already cut it.
        if (!settingText_ && maxLength_ > 0 && AsEdited(now).size() > size_t(maxLength_)) {
            // Refused whole, so that no text is lost unseen at its far end.
            // The cursor stays where the refused text would have gone in.
            QSignalBlocker block(m);
            const QString before = QStr(accepted_);
            // characterCount counts one trailing paragraph separator, so minus 1 it is the shown
            // length. The difference is what the change added, and taking it from the cursor gives
            // where the change began. For example, "abc" with "XY" pasted at 1 gives "aXYbc", a
            // count of 6, a difference of 2, a cursor of 3, and so 1.
            const int at =
                m->textCursor().position() - int(m->document()->characterCount() - 1 - before.length());
            m->setPlainText(before);
            QTextCursor c = m->textCursor();
            // A refused deletion can make the position negative or too large, hence the clamp.
            c.setPosition(std::clamp(at, 0, int(before.length())));
            m->setTextCursor(c);
            // OnChange does not run for a refused change.
            return;
        }
        accepted_ = now;
        // During SetText, shown_ is recorded before OnChange runs, so a handler calling Text gets
        // given_.
        if (settingText_)
            shown_ = now;
        RunGuarded([this] {
            if (OnChange)
                OnChange(this);
        });
    });
    SetParent(AParent);
}

// The text as shown, lines joined by LF, no-break spaces as they are (the plain-text export
// would make them plain spaces).
std::string TMemo::Shown() const
{
    const QTextDocument *d = static_cast<QPlainTextEdit *>(Widget())->document();
    QString all;
    // Each block's text excludes its separator, so blocks are joined with LF. A line separator
    // typed within a block stays in the text. An empty document is one empty block and gives "".
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        if (b != d->begin())
            all += '\n';
        all += b.text();
    }
    return StdStr(all);
}

std::string TMemo::Text() const
{
    const std::string now = Shown();
    return now == shown_ ? given_ : AsEdited(now);
}

size_t TMemo::EditLength() const
{
    // This uses the same measure as the limit check in the textChanged slot.
    return AsEdited(Shown()).size();
}

void TMemo::SetText(const std::string &text)
{
    std::string plain;
    // CR LF and a lone CR both become LF, and LF stays as it is. For example, "a\r\nb\rc" becomes
    // "a\nb\nc".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            plain += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else
            plain += text[i];
    }
    // The limit counts the text as shown: bytes that are not UTF-8 show as replacement
    // characters, each line break comes back as CR LF. The cut never splits either.
    std::string shown = StdStr(QStr(plain));
    bool cut = false;
    if (maxLength_ > 0) {
        size_t bytes = 0, i = 0;
        while (i < shown.size()) {
            const size_t next = Utf8NextChar(shown, i);
            // An LF counts as 2 because it comes back as CR LF. For example, with a limit of 4,
            // "ab\ncd" reaches 4 at the LF and 5 at 'c', stops at i = 3, and keeps "ab\n", giving
            // a given_ of "ab\r\n".
            bytes += shown[i] == '\n' ? 2 : next - i;
            if (bytes > size_t(maxLength_))
                break;
            i = next;
        }
        cut = i < shown.size();
        shown.resize(i);
    }
    // Uncut text keeps its original bytes and line breaks. Cut text is stored in edited form, with
    // replacement characters in place of the bytes that are not UTF-8.
    given_ = cut ? AsEdited(shown) : text;
    shown_.clear();
    auto *m = static_cast<QPlainTextEdit *>(Widget());
    // The flag marks the textChanged that setPlainText emits as coming from code, so the limit
    // check is skipped and shown_ is recorded.
    settingText_ = true;
    m->setPlainText(QStr(shown));
    settingText_ = false;
    // Both are read back from the memo, so later comparisons and rollbacks use what it really
    // shows.
    shown_ = accepted_ = Shown();
}

std::vector<std::string> TMemo::Lines() const
{
    std::vector<std::string> lines;
    const std::string all = Shown();
    // An empty memo gives no lines, not one empty line.
    if (all.empty())
        return lines;
    size_t from = 0;
    for (size_t at; (at = all.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(all.substr(from, at - from));
    // The last piece is always added, so a trailing LF yields a final empty line.
    lines.push_back(all.substr(from));
    return lines;
}

void TMemo::SetLines(const std::vector<std::string> &lines)
{
    std::string s;
    // The lines are joined with LF, which SetText accepts. An empty vector gives an empty text.
    for (size_t i = 0; i < lines.size(); ++i)
        s += (i ? "\n" : "") + lines[i];
    SetText(s);
}

void TMemo::SetLines(const TStringList &lines)
{
    std::vector<std::string> v;
    for (int i = 0; i < lines.Count(); ++i)
        v.push_back(lines[i]);
    SetLines(v);
}

void TMemo::SetMaxLength(int n)
{
    // The current text is not cut; the limit applies to the next SetText and to user changes.
    maxLength_ = std::max(n, 0);
}

bool TMemo::ReadOnly() const
{
    return static_cast<QPlainTextEdit *>(Widget())->isReadOnly();
}

void TMemo::SetReadOnly(bool v)
{
    static_cast<QPlainTextEdit *>(Widget())->setReadOnly(v);
}

void TMemo::SetScrollBars(TScrollStyle s)
{
    scrollBars_ = s;
    auto *m = static_cast<QPlainTextEdit *>(Widget());
    // Each bit is tested on its own, so ssBoth shows both bars. A bar is either always on or
    // always off.
    m->setVerticalScrollBarPolicy((s & ssVertical) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m->setHorizontalScrollBarPolicy((s & ssHorizontal) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool v)
{
    wordWrap_ = v;
    static_cast<QPlainTextEdit *>(Widget())->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth :
                                                                 QPlainTextEdit::NoWrap);
}

// ---- Check box and radio button -----------------------------------------------------------

TCheckBox::TCheckBox(TWinControl *AParent) : TControl(new QCheckBox)
{
    auto *b = static_cast<QCheckBox *>(Widget());
    // Qt emits clicked only for user action, not for setChecked, so SetChecked does not run Click.
    QObject::connect(b, &QCheckBox::clicked, b, [this] { RunGuarded([this] { Click(); }); });
    SetParent(AParent);
}

bool TCheckBox::Checked() const
{
    return static_cast<QCheckBox *>(Widget())->isChecked();
}

void TCheckBox::SetChecked(bool v)
{
    static_cast<QCheckBox *>(Widget())->setChecked(v);
}

void TCheckBox::Click()
{
    TControl::Click();
}

void TCheckBox::CaptionChanged(const std::string &qtText)
{
    static_cast<QCheckBox *>(Widget())->setText(QStr(qtText));
}

namespace {

// A radio button that stays a tab stop of its own, as its tab order says: Qt keeps only the
// focused one of a parent's radio buttons in the tab chain.
class RadioButtonWidget : public QRadioButton {
protected:
    void focusInEvent(QFocusEvent *e) override
    {
        QRadioButton::focusInEvent(e);
        // Focus policies are restored only for direct siblings of this widget class whose control
        // is a tab stop. A radio group's own plain buttons are left alone.
        for (auto *b : parentWidget()->findChildren<RadioButtonWidget *>(Qt::FindDirectChildrenOnly))
            if (const TControl *c = ControlOfWidget(b); c && c->TabStop())
                b->setFocusPolicy(Qt::StrongFocus);
    }
};

} // namespace

TRadioButton::TRadioButton(TWinControl *AParent) : TControl(new RadioButtonWidget)
{
    auto *b = static_cast<QRadioButton *>(Widget());
    QObject::connect(b, &QRadioButton::clicked, b, [this] { RunGuarded([this] { Click(); }); });
    SetParent(AParent);
}

bool TRadioButton::Checked() const
{
    return static_cast<QRadioButton *>(Widget())->isChecked();
}

void TRadioButton::SetChecked(bool v)
{
    static_cast<QRadioButton *>(Widget())->setChecked(v);
}

void TRadioButton::CaptionChanged(const std::string &qtText)
{
    static_cast<QRadioButton *>(Widget())->setText(QStr(qtText));
}

void TRadioButton::ColorsChanged()
{
    QPalette p = Widget()->palette();
    p.setColor(QPalette::WindowText, QtColor(PenColor()));
    // Both roles are set so the caption colour applies whichever one the style paints text with.
    p.setColor(QPalette::ButtonText, QtColor(PenColor()));
    Widget()->setPalette(p);
}

// ---- Group box and radio group ------------------------------------------------------------

TGroupBox::TGroupBox(TWinControl *AParent) : TWinControl(new QGroupBox)
{
    clickOnRelease_ = true;
    SetTabStop(false);
    SetParent(AParent);
}

void TGroupBox::CaptionChanged(const std::string &qtText)
{
    static_cast<QGroupBox *>(Widget())->setTitle(QStr(qtText));
}

TRadioGroup::TRadioGroup(TWinControl *AParent) : TWinControl(new QGroupBox)
{
    SetTabStop(false);
    SetParent(AParent);
}

void TRadioGroup::CaptionChanged(const std::string &qtText)
{
    static_cast<QGroupBox *>(Widget())->setTitle(QStr(qtText));
}

void TRadioGroup::SetItems(const std::vector<std::string> &items)
{
    // The old buttons are destroyed. itemIndex_ survives if it is still in range.
    for (QWidget *b : buttons_)
        delete b;
    buttons_.clear();
    items_ = items;
    for (size_t i = 0; i < items.size(); ++i) {
        // Parenting to the group's widget makes the group own the button. show() is needed because
        // a child added to a widget already shown stays hidden.
        auto *b = new QRadioButton(QStr(MnemonicToQt(items[i])), Widget());
        b->setAutoExclusive(true);
        b->setEnabled(Enabled());
        b->show();
        // The index is captured by value and stored before Click, so OnClick sees the new
        // ItemIndex.
        QObject::connect(b, &QRadioButton::clicked, b, [this, i] {
            itemIndex_ = int(i);
            RunGuarded([this] { Click(); });
        });
        buttons_.push_back(b);
    }
    if (itemIndex_ >= int(items.size()))
        itemIndex_ = -1;
    SetItemIndex(itemIndex_);
    ArrangeControls();
    OrderFocusChain(*this);
}

void TRadioGroup::SetItemIndex(int i)
{
    // Any index out of range becomes -1, meaning none is checked.
    if (i < -1 || i >= int(buttons_.size()))
        i = -1;
    itemIndex_ = i;
    for (size_t k = 0; k < buttons_.size(); ++k) {
        auto *b = static_cast<QRadioButton *>(buttons_[k]);
        QSignalBlocker block(b);
        // Qt will not uncheck the checked button of an auto-exclusive set, so exclusivity is off
        // while checking. Without this, -1 could never clear the check.
        b->setAutoExclusive(false);
        b->setChecked(int(k) == i);
        b->setAutoExclusive(true);
        // Tab enters the group at its checked item (the first when none is); the arrow keys
        // move within it.
        b->setFocusPolicy(int(k) == std::max(i, 0) ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void TRadioGroup::SetEnabled(bool v)
{
    TWinControl::SetEnabled(v);
    // The buttons are plain Qt widgets, not controls, so the enabled state must be passed to them.
    for (QWidget *b : buttons_)
        b->setEnabled(v);
}

void TRadioGroup::ArrangeControls()
{
    TWinControl::ArrangeControls();
    if (buttons_.empty())
        return;
    // One column below the caption, the rows sharing the height.
    const QWidget *w = Widget();
    const int top = w->fontMetrics().height() + 2;
    // For example, a font height of 14 gives top = 16. A height of 100 with 4 buttons then gives
    // rows of (100 − 16 − 4) / 4 = 20, at 16, 36, 56 and 76. Each row is at least 1 pixel high.
    const int h = std::max(1, (w->height() - top - 4) / int(buttons_.size()));
    for (size_t k = 0; k < buttons_.size(); ++k)
        buttons_[k]->setGeometry(8, top + int(k) * h, std::max(0, w->width() - 12), h);
}

// ---- Combo box ----------------------------------------------------------------------------

namespace {

// Objects carried by combo box entries are kept as item data.
TObject *ObjectAt(const QComboBox *c, int i)
{
    // The object pointer is stored as a void* and is not owned.
    return static_cast<TObject *>(c->itemData(i).value<void *>());
}

// Where a sorted list takes an entry of the shown text: ascending by the texts' bytes, after
// equal texts. A binary search: the list is kept in that order.
int SortedPlace(const QComboBox *c, const std::string &shown)
{
    int below = 0;
    int at = c->count();
    while (below < at) {
        const int middle = below + (at - below) / 2;
        // This is an upper bound on byte order. For example, in "a","b","b","c" a new "b" gets
        // place 3, after both "b"s.
        if (StdStr(c->itemText(middle)) <= shown)
            below = middle + 1;
        else
            at = middle;
    }
    return at;
}

} // namespace

TComboBox::TComboBox(TWinControl *AParent) : TControl(new QComboBox)
{
    auto *c = static_cast<QComboBox *>(Widget());
    // NoInsert keeps Enter in the entry field from adding its text as a new entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    SetStyle(csDropDown);
    // activated comes only from a user pick, so SetItemIndex does not run OnItemSelect.
    QObject::connect(c, &QComboBox::activated, c, [this](int index) {
        RunGuarded([this, index] {
            if (OnItemSelect)
                OnItemSelect(this, index);
        });
    });
    // Add, Delete, Clear and AddItems block signals, so a current-text change they cause does not
    // run OnChange.
    QObject::connect(c, &QComboBox::currentTextChanged, c, [this] {
        RunGuarded([this] {
            if (OnChange)
                OnChange(this);
        });
    });
    SetParent(AParent);
}

void TComboBox::SetStyle(TComboBoxStyle s)
{
    style_ = s;
    auto *c = static_cast<QComboBox *>(Widget());
    // Every style except csDropDownList, csSimple included, gets an entry field.
    c->setEditable(s != csDropDownList);
    if (c->lineEdit()) {
        // The line edit exists only when the box is editable. A limit of 0 becomes 32767.
        c->lineEdit()->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    }
}

void TComboBox::SetSorted(bool v)
{
    sorted_ = v;
    // Turning sorting off leaves the current order as it is.
    if (v)
        static_cast<QComboBox *>(Widget())->model()->sort(0);
}

int TComboBox::Count() const
{
    return static_cast<QComboBox *>(Widget())->count();
}

std::string TComboBox::Items(int i) const
{
    return StdStr(static_cast<QComboBox *>(Widget())->itemText(i));
}

TObject *TComboBox::Objects(int i) const
{
    return ObjectAt(static_cast<QComboBox *>(Widget()), i);
}

int TComboBox::Add(const std::string &s, TObject *o)
{
    auto *c = static_cast<QComboBox *>(Widget());
    QSignalBlocker block(c);
    const QString text = QStr(s);
    // The text is compared in the form the list stores it, the same form SortedPlace reads back.
    const int at = sorted_ ? SortedPlace(c, StdStr(text)) : c->count();
    c->insertItem(at, text, QVariant::fromValue(static_cast<void *>(o)));
    return at;
}

void TComboBox::AddItems(const std::vector<std::pair<std::string, TObject *>> &items)
{
    auto *c = static_cast<QComboBox *>(Widget());
    QSignalBlocker block(c);
    struct Entry {
        QString text;
        std::string shown;
        void *object;
        bool chosen; // the entry to be the current one afterwards
    };
    const int current = c->currentIndex();
    std::vector<Entry> added;
    added.reserve(items.size());
    for (const auto &[s, o] : items) {
        const QString text = QStr(s);
        added.push_back({text, StdStr(text), static_cast<void *>(o), false});
    }
    // The first entry put in an empty list becomes its current one.
    if (current < 0 && c->count() == 0 && !added.empty())
        added.front().chosen = true;
    int from = c->count();
    if (sorted_ && !added.empty()) {
        const auto byShown = [](const Entry &a, const Entry &b) { return a.shown < b.shown; };
        // A stable sort keeps equal new texts in their given order, as a series of Add calls
        // would. For example, adding "d","b" to "a","c","e" sorts them to "b","d".
        std::stable_sort(added.begin(), added.end(), byShown);
        // The entries above the first new one come out and go back merged with the new
        // ones, each held entry before the new ones of its text, as Add places them.
        from = SortedPlace(c, added.front().shown);
        std::vector<Entry> held;
        // The current entry is flagged because removing rows changes the current index. If the
        // current entry was "c" at 1, it ends up at 2.
        for (int i = from; i < c->count(); ++i)
            held.push_back({c->itemText(i), StdStr(c->itemText(i)), ObjectAt(c, i), i == current});
        c->model()->removeRows(from, c->count() - from);
        std::vector<Entry> merged;
        merged.reserve(held.size() + added.size());
        // On equal texts, std::merge takes from held first, which puts new entries after equal old
        // ones, as Add does.
        std::merge(held.begin(), held.end(), added.begin(), added.end(), std::back_inserter(merged), byShown);
        added = std::move(merged);
    }
    int chosen = -1;
    for (const Entry &e : added) {
        if (e.chosen)
            chosen = c->count();
        c->addItem(e.text, QVariant::fromValue(e.object));
    }
    // This runs under the blocker, so it does not run OnChange.
    if (chosen >= 0)
        c->setCurrentIndex(chosen);
}

void TComboBox::Delete(int i)
{
    auto *c = static_cast<QComboBox *>(Widget());
    QSignalBlocker block(c);
    c->removeItem(i);
}

void TComboBox::Clear()
{
    auto *c = static_cast<QComboBox *>(Widget());
    QSignalBlocker block(c);
    c->clear();
}

int TComboBox::IndexOf(const std::string &s) const
{
    // This looks for an exact, case-sensitive match and returns -1 when there is none.
    return static_cast<QComboBox *>(Widget())->findText(QStr(s), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

int TComboBox::ItemIndex() const
{
    return static_cast<QComboBox *>(Widget())->currentIndex();
}

void TComboBox::SetItemIndex(int i)
{
    static_cast<QComboBox *>(Widget())->setCurrentIndex(i);
}

std::string TComboBox::Text() const
{
    return StdStr(static_cast<QComboBox *>(Widget())->currentText());
}

void TComboBox::SetText(const std::string &s)
{
    auto *c = static_cast<QComboBox *>(Widget());
    // An editable box takes any text. A list-only box selects the matching entry, or none (index
    // -1) when nothing matches.
    if (c->isEditable())
        c->setEditText(QStr(s));
    else
        c->setCurrentIndex(c->findText(QStr(s)));
}

void TComboBox::SetMaxLength(int n)
{
    maxLength_ = std::max(n, 0);
    // Reapplying the style passes the new limit, with a negative value already turned into 0, to
    // the line edit.
    SetStyle(style_);
}
