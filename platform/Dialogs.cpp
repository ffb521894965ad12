#include "platform/Dialogs.h"

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/Forms.h"
#include "platform/QtBridge.h"

namespace {

TBoxHook &BoxHook()
{
    static TBoxHook hook;
    return hook;
}

std::function<bool(TComponent *)> &DialogHook()
{
    static std::function<bool(TComponent *)> hook;
    return hook;
}

QWidget *ActiveWindow()
{
    if (QWidget *m = QApplication::activeModalWidget())
        return m;
    return QApplication::activeWindow();
}

} // namespace

void SetBoxHook(TBoxHook hook)
{
    BoxHook() = std::move(hook);
}

bool RunDialogHook(TComponent *Dialog, bool &Confirmed)
{
    if (!DialogHook())
        return false;
    Confirmed = DialogHook()(Dialog);
    return true;
}

void SetDialogHook(std::function<bool(TComponent *Dialog)> hook)
{
    DialogHook() = std::move(hook);
}

int MessageBox(const std::string &Text, TMsgDlgType Type, TMsgDlgButtons Buttons, const std::string &Title,
               TMsgDlgButtons Default)
{
    const std::string title = !Title.empty() ? Title :
        !Application.Title.empty()           ? Application.Title :
                                               StdStr(QApplication::applicationName());
    if (BoxHook())
        return std::stoi(BoxHook()("message", title, Text), nullptr, 0);
    QMessageBox box(ActiveWindow());
    box.setWindowTitle(QStr(title));
    box.setText(QStr(Text));
    switch (Type) {
    case mtInformation:
        box.setIcon(QMessageBox::Information);
        break;
    case mtConfirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case mtWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mtError:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    QMessageBox::StandardButtons b;
    if (Buttons & mbOK)
        b |= QMessageBox::Ok;
    if (Buttons & mbCancel)
        b |= QMessageBox::Cancel;
    if (Buttons & mbYes)
        b |= QMessageBox::Yes;
    if (Buttons & mbNo)
        b |= QMessageBox::No;
    box.setStandardButtons(b ? b : QMessageBox::Ok);
    box.setEscapeButton(Buttons & mbCancel ? QMessageBox::Cancel :
                                             (Buttons & mbNo ? QMessageBox::No : QMessageBox::Ok));
    if (Default & Buttons & mbOK)
        box.setDefaultButton(QMessageBox::Ok);
    else if (Default & Buttons & mbCancel)
        box.setDefaultButton(QMessageBox::Cancel);
    else if (Default & Buttons & mbYes)
        box.setDefaultButton(QMessageBox::Yes);
    else if (Default & Buttons & mbNo)
        box.setDefaultButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return cmOK;
    case QMessageBox::Yes:
        return cmYes;
    case QMessageBox::No:
        return cmNo;
    default:
        return cmCancel;
    }
}

void ShowMessage(const std::string &Text)
{
    MessageBox(Text, mtInformation, mbOK);
}

int ConfirmBox(const std::string &Text)
{
    return MessageBox(Text, mtConfirmation, mbYes | mbNo);
}

std::string InputBox(const std::string &Caption, const std::string &Prompt, const std::string &Default)
{
    if (BoxHook()) {
        const std::string answer = BoxHook()("input", Caption, Prompt);
        return answer == "\x1b" ? Default : answer;
    }
    QInputDialog dlg(ActiveWindow());
    dlg.setWindowTitle(QStr(Caption));
    dlg.setLabelText(QStr(Prompt));
    dlg.setTextValue(QStr(Default));
    dlg.setInputMode(QInputDialog::TextInput);
    if (dlg.exec() != QDialog::Accepted)
        return Default;
    return StdStr(dlg.textValue());
}

namespace {

// The installed style of the font's family that is the font's own: the one it is drawn in
// when that has the font's slant and weight, else the nearest that has. Empty when the
// family has no style of that slant and weight.
QString OwnStyle(const QFont &f)
{
    const QString family = QFontInfo(f).family();
    const QStringList styles = QFontDatabase::styles(family);
    auto fits = [&](const QString &s) {
        return QFontDatabase::italic(family, s) == f.italic() &&
            (QFontDatabase::weight(family, s) >= QFont::DemiBold) == (f.weight() >= QFont::DemiBold);
    };
    const QString drawn = QFontInfo(f).styleName();
    if (styles.contains(drawn) && fits(drawn))
        return drawn;
    QString best;
    for (const QString &s : styles)
        if (fits(s) &&
            (best.isEmpty() ||
             std::abs(QFontDatabase::weight(family, s) - f.weight()) <
                 std::abs(QFontDatabase::weight(family, best) - f.weight()) ||
             (QFontDatabase::weight(family, s) == QFontDatabase::weight(family, best) &&
              s.size() < best.size())))
            best = s;
    return best;
}

} // namespace

bool TFontDialog::Execute()
{
    if (DialogHook())
        return DialogHook()(this);
    // The dialog opens on the font as it is drawn: its family, its own style, its size.
    QFont initial = QtFont(Font);
    initial.setFamily(QFontInfo(initial).family());
    if (Font.PointSize > 0)
        initial.setPointSize(Font.PointSize);
    initial.setStyleName(OwnStyle(initial));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, ActiveWindow());
    if (!ok)
        return false;
    // Nothing changed in the dialog: the font stays exactly as it was.
    if (chosen.family() == initial.family() && chosen.pointSize() == initial.pointSize() &&
        chosen.italic() == initial.italic() && chosen.bold() == initial.bold() &&
        chosen.underline() == initial.underline() && chosen.strikeOut() == initial.strikeOut())
        return true;
    TFontAttributes a = 0;
    if (chosen.italic())
        a |= faItalic;
    if (chosen.underline())
        a |= faUnderScore;
    if (chosen.strikeOut())
        a |= faStrikeOut;
    if (chosen.bold())
        a |= faBold;
    const int points = chosen.pointSize() > 0 ? chosen.pointSize() : (chosen.pixelSize() * 72 + 48) / 96;
    // The screen's font of that face and size, with its metrics.
    const int pixel = (points * 96 + 36) / 72;
    TFont f = *Screen().CopyFont(Screen().GetFont(StdStr(chosen.family()), pixel, 0));
    f.PointSize = points;
    f.Attributes = a;
    Font = f;
    return true;
}

namespace {

// "BMP|*.bmp|GIF|*.gif" as Qt's "BMP (*.bmp);;GIF (*.gif)".
QString QtFilter(const std::string &filter)
{
    QStringList parts = QStr(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return out.join(";;");
}

} // namespace

bool TOpenDialog::Execute()
{
    if (DialogHook())
        return DialogHook()(this);
    // Each dialog opens where it was last used: in the folder of the file it proposes, which
    // is the one last chosen in it unless its owner proposes another; else in the current
    // folder. Without a folder the toolkit would take the one last used in any file dialog.
    QString start = QDir::currentPath();
    if (!FileName.empty()) {
        const QString folder = QFileInfo(QStr(FileName)).absolutePath();
        if (QFileInfo(folder).isDir())
            start = folder;
    }
    QFileDialog dlg(ActiveWindow(), QStr(Title), start, QtFilter(Filter));
    dlg.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setDefaultSuffix(QStr(DefaultExt));
    // Whoever saves asks about an existing file itself.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, save_);
    if (!FileName.empty())
        dlg.selectFile(QStr(FileName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = StdStr(dlg.selectedFiles().first());
    return true;
}
