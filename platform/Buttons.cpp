/*
 * Builds the picture buttons on Qt widgets. TBitBtn turns a kind into its push button's modal
 * result, its default or cancel role and a standard style icon. Both button types turn a TBitmap's
 * colours into a pixmap icon sized to the glyph. TSpeedButton makes its own tool button, sends its
 * clicks through RunGuarded into Click, and takes caption text through CaptionChanged.
 */
#include "platform/Buttons.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "platform/Forms.h"
#include "platform/QtBridge.h"

TBitBtn::TBitBtn(TWinControl *AParent) : TButton(AParent) {}

void TBitBtn::SetKind(TBitBtnKind k)
{
    kind_ = k;
    auto *b = static_cast<QPushButton *>(Widget());
    switch (k) {
    case bkOK:
        SetModalResult(cmOK);
        SetDefault(true);
        b->setIcon(b->style()->standardIcon(QStyle::SP_DialogOkButton));
        break;
    case bkCancel:
        SetModalResult(cmCancel);
        SetCancel(true);
        b->setIcon(b->style()->standardIcon(QStyle::SP_DialogCancelButton));
        break;
    case bkYes:
        SetModalResult(cmYes);
        b->setIcon(b->style()->standardIcon(QStyle::SP_DialogYesButton));
        break;
    case bkNo:
        SetModalResult(cmNo);
        b->setIcon(b->style()->standardIcon(QStyle::SP_DialogNoButton));
        break;
    case bkHelp:
        b->setIcon(b->style()->standardIcon(QStyle::SP_DialogHelpButton));
        break;
    case bkClose:
        b->setIcon(b->style()->standardIcon(QStyle::SP_DialogCloseButton));
        break;
    // A custom kind changes nothing, so the button keeps whatever modal result, role and icon it
    // already had.
    case bkCustom:
        break;
    }
}

void TBitBtn::SetGlyph(const TBitmap &glyph)
{
    auto *b = static_cast<QPushButton *>(Widget());
    const QPixmap pm = QPixmap::fromImage(glyph.Colours());
    b->setIcon(QIcon(pm));
    // The icon size follows the glyph's pixmap, so the glyph shows at its own size rather than the
    // style's default.
    b->setIconSize(pm.size());
}

TSpeedButton::TSpeedButton(TWinControl *AParent) : TControl(new QToolButton)
{
    auto *b = static_cast<QToolButton *>(Widget());
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);
    // The button is the connection's context object, so the connection ends with the widget; any
    // exception from Click is handled by RunGuarded.
    QObject::connect(b, &QToolButton::clicked, b, [this] { RunGuarded([this] { Click(); }); });
    SetParent(AParent);
}

void TSpeedButton::CaptionChanged(const std::string &qtText)
{
    static_cast<QToolButton *>(Widget())->setText(QStr(qtText));
}

void TSpeedButton::SetGlyph(const TBitmap &glyph)
{
    auto *b = static_cast<QToolButton *>(Widget());
    const QPixmap pm = QPixmap::fromImage(glyph.Colours());
    b->setIcon(QIcon(pm));
    b->setIconSize(pm.size());
}
