#include "objects/Unit19.h"

#include "gif/GifDecl.h"
#include "gif/GifUnit.h"
#include "objects/DesignAccount.h"
#include "platform/Classes.h"
#include "platform/Graphics.h"
#include "platform/SysUtils.h"

TBitmapCtrlObject::TBitmapCtrlObject() = default;
TBitmapCtrlObject::~TBitmapCtrlObject() = default;

void TBitmapCtrlObject::Init(TPanel *AOwner)
{
    TCtrlObject::Init(AOwner);
    ObjectType = CtrlBMPType;
}

std::unique_ptr<TBitmapCtrlObject> TBitmapCtrlObject::CreateFromFile(const std::string &FileName,
                                                                     TPanel *AOwner)
{
    auto obj = Create<TBitmapCtrlObject>(AOwner);
    switch (GetImageFileType(FileName)) {
    case 0:
        obj->Bitmap = std::make_unique<TBitmap>();
        obj->Bitmap->LoadFromFile(FileName);
        break;
    case 1: {
        TGifFile gif;
        gif.LoadFromFile(FileName);
        obj->Bitmap = gif.AsBitmap();
        break;
    }
    default:
        break; // not a picture we know: no bitmap
    }
    obj->FileName = Utf8Left(FileName, kMaxLineBytes);
    // Reading a GIF lets the window repaint before the picture is there: its area is
    // repainted again now that it is.
    obj->Invalidate();
    return obj;
}

void TBitmapCtrlObject::DrawOn(TCanvas &canvas, const TPrinterConvert *Convert)
{
    TDrawBox b = GetDrawBox(Convert);
    if (Bitmap)
        canvas.StretchDraw(TRect{b.x, b.y, WrapAdd(b.x, b.w), WrapAdd(b.y, b.h)}, Bitmap.get());
}

void TBitmapCtrlObject::Save(TStream &Stream) const
{
    TCtrlObject::Save(Stream);
    WriteTextLine(Stream, FileName);
    // The picture's bytes go straight into the stream, after their count.
    Stream.WriteInt32(static_cast<int32_t>(Bitmap ? Bitmap->StreamSize() : 0));
    if (Bitmap)
        Bitmap->SaveToStream(Stream);
}

TDesignCost TBitmapCtrlObject::Cost() const
{
    TDesignCost c = TCtrlObject::Cost();
    if (Bitmap)
        c.DecodedPixels = Bitmap->DecodedPixels();
    return c;
}

void TBitmapCtrlObject::ReadRecord(TStream &Stream)
{
    TCtrlObject::ReadRecord(Stream);
    FileName = Stream.ReadLn();
    Bitmap = std::make_unique<TBitmap>();
    int32_t n = ReadByteCount(Stream);
    if (n == 0)
        return; // no picture: the bitmap stays empty
    // The picture's bytes are read straight into the bitmap's own block.
    Bitmap->LoadFromStream(Stream, n);
}

std::string TBitmapCtrlObject::GetMenuCaption() const
{
    return Utf8Left("Image : " + FileName, kMaxLineBytes);
}
