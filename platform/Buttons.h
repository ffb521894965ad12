// Picture buttons: the bitmap button with its kinds, and the speed button of tool palettes.
#pragma once

#include "platform/StdCtrls.h"

enum TBitBtnKind { bkCustom = 0, bkOK = 1, bkCancel = 2, bkHelp = 3, bkYes = 4, bkNo = 5, bkClose = 6 };

// A push button with a glyph left of its caption. The OK kind is the default button with
// ModalResult cmOK, the Cancel kind the cancel button with cmCancel; both show a standard
// glyph until one is set.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TWinControl *AParent);
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind k);
    void SetGlyph(const TBitmap &glyph);

private:
    TBitBtnKind kind_ = bkCustom;
};

// A square button with a glyph (or a short caption); its Hint shows as a tooltip when
// ShowHint is set. It takes no input focus.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TWinControl *AParent);
    void SetGlyph(const TBitmap &glyph);

protected:
    void CaptionChanged(const std::string &qtText) override;
};
