/*
 * Handles the single-line text object. EditSettings copies its fields into the text dialog and
 * back on OK, and DrawOn places the text by TextAlignOffset and turns it by SetTextDirection. The
 * record holds the common part, the style with the text written inside it, the two alignments,
 * then the direction and point size. Records below version 2 end before those last two fields;
 * reading sets the version to 2, so the next Save writes them.
 */
#include "objects/Unit20.h"

#include "objects/TextDialogBlock.h"
#include "objects/Unit10.h"
#include "objects/Unit3.h"
#include "platform/Dialogs.h"
#include "platform/StdCtrls.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

TTextCtrlObject::TTextCtrlObject() = default;
TTextCtrlObject::~TTextCtrlObject() = default;

void TTextCtrlObject::Init(TPanel *AOwner)
{
    TCtrlObject::Init(AOwner);
    ObjectType = CtrlTextType;
    Object_version = 2;
    InitStyle();
}

bool TTextCtrlObject::EditSettings()
{
    auto dlg = std::make_unique<Tform3>();
    // Form3 points at the dialog only while it runs, and it is cleared before dlg is freed.
    Form3 = dlg.get();
    const TStyleControls style{dlg->textcolor, dlg->backgroundcolor, *dlg->CheckBox1, *dlg->FontDialog1};
    dlg->Edit2->SetText(Text);
    StyleToDialog(*this, style);
    // The dialog's vmode holds the "Horiz." choice and hmode the "Vertical" one, despite
    // their letters: HAlign goes to vmode and VAlign to hmode, and back below.
    dlg->vmode = HAlign;
    dlg->hmode = VAlign;
    dlg->Direction = TextDirection;
    const bool ok = dlg->ShowModal() == cmOK;
    if (ok) {
        // The edited text is cut to kMaxLineBytes, the most that one record line holds.
        Text = Utf8Left(dlg->Edit2->Text(), kMaxLineBytes);
        StyleFromDialog(*this, style);
        HAlign = dlg->vmode;
        VAlign = dlg->hmode;
        TextDirection = dlg->Direction;
    }
    Form3 = nullptr;
    return ok;
}

void TTextCtrlObject::Save(TStream &Stream) const
{
    TCtrlObject::Save(Stream);
    WriteStyle(Stream, TPointSizePlace::KindsOwn, [&] { WriteTextLine(Stream, Text); });
    Stream.WriteInt16(HAlign);
    Stream.WriteInt16(VAlign);
    // Object_version is always 2 here: the set-up and Load both make it so.
    Stream.WriteInt16(TextDirection);
    Stream.WriteInt32(Font->PointSize);
}

void TTextCtrlObject::ReadRecord(TStream &Stream)
{
    TCtrlObject::ReadRecord(Stream);
    ReadStyle(Stream, TPointSizePlace::KindsOwn, [&] { Text = Stream.ReadLn(); });
    HAlign = Stream.ReadInt16();
    VAlign = Stream.ReadInt16();
    // Older records keep the direction and point size that Init gave.
    if (Object_version >= 2) {
        TextDirection = Stream.ReadInt16();
        Font->PointSize = Stream.ReadInt32();
    }
    Object_version = 2;
}

TPoint TextAlignOffset(TCanvas &Canvas, const std::string &S, int16_t Direction, int16_t HAlign,
                       int16_t VAlign, int32_t w, int32_t h)
{
    const int32_t th = Canvas.TextHeight(S);
    TPoint d;
    switch (HAlign) {
    // Example: Direction 0 with w = 100 and a text width of 40 gives 50 - 20 = 30. Turned text
    // centres on a quarter of the height instead.
    case 1: {
        // For the turned directions the text height is halved twice.
        int32_t e = Direction == 1 ? th / 2 : Direction == 2 ? (-th) / 2 : Canvas.TextWidth(S);
        d.X = WrapSub(w / 2, e / 2);
        break;
    }
    case 2:
        // Right and top alignment subtract the unturned width and height whatever the direction.
        d.X = WrapSub(w, Canvas.TextWidth(S));
        break;
    }
    switch (VAlign) {
    case 1: {
        // For downward text the width counts negatively: h = 100 and a width of 40 give 50 - (-20)
        // = 70.
        int32_t e = Direction == 1 ? -Canvas.TextWidth(S) : Direction == 2 ? Canvas.TextWidth(S) : th;
        d.Y = WrapSub(h / 2, e / 2);
        break;
    }
    case 2:
        d.Y = WrapSub(h, th);
        break;
    }
    return d;
}

void SetTextDirection(TCanvas &Canvas, int16_t Direction)
{
    switch (Direction) {
    case 1:
        Canvas.SetCharDirection(0, -1);
        break;
    case 2:
        Canvas.SetCharDirection(0, 1);
        break;
    default:
        Canvas.SetCharDirection(0, 0);
    }
    Canvas.SetCharMode(2);
}

void TTextCtrlObject::DrawOn(TCanvas &canvas, const TPrinterConvert *Convert)
{
    TRect R = GetDrawRect(Convert);
    BeginTextDraw(canvas, R);

    TDrawBox b = GetDrawBox(Convert);
    const TPoint d = TextAlignOffset(canvas, Text, TextDirection, HAlign, VAlign, b.w, b.h);
    // On a printer the text's y is moved by a quarter of the text height.
    if (Convert)
        b.y = WrapAdd(b.y, canvas.TextHeight(Text) / 4);

    SetTextDirection(canvas, TextDirection);
    canvas.TextRect(R, WrapAdd(b.x, d.X), WrapAdd(b.y, d.Y), Text);
    // The canvas goes back to plain horizontal characters and mode 1, so whatever draws on it next
    // is not turned.
    canvas.SetCharDirection(1, 0);
    canvas.SetCharMode(1);
}

std::string TTextCtrlObject::GetMenuCaption() const
{
    return "Text : " + Utf8FirstChars(Text, 25);
}
