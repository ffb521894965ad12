#include "objects/Unit19.h"

#include <algorithm>
#include <cstdlib>

#include "gif/GifDecl.h"
#include "gif/GifUnit.h"
#include "objects/DesignBudget.h"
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
    obj->FileName = Utf8Left(FileName, 255);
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

namespace {

// The bytes that a bitmap file of n bytes at the stream's position holds once read: the
// file's bytes and its pixels as its header gives them, decoded (a byte each for a palette
// picture, four for others). The stream stays where it was.
int64_t HeldPictureBytes(TStream &Stream, int32_t n)
{
    uint8_t h[30] = {};
    const int64_t at = Stream.GetPosition();
    const int64_t got = Stream.Read(h, std::min<int64_t>(n, int64_t(sizeof h)));
    Stream.SetPosition(at);
    if (got < 26)
        return n; // too short for a picture: it is refused when read
    const auto u16 = [&](int i) { return int64_t(h[i] | h[i + 1] << 8); };
    const auto i32 = [&](int i) { return int64_t(int32_t(uint32_t(u16(i)) | uint32_t(u16(i + 2)) << 16)); };
    int64_t width, height, bits;
    if (i32(14) == 12) { // the OS/2 1.x header: 16-bit sizes
        width = u16(18);
        height = u16(20);
        bits = u16(24);
    } else {
        width = std::abs(i32(18));
        height = std::abs(i32(22));
        bits = got >= 30 ? u16(28) : 0;
    }
    // Sides up to 2^31 make up to 2^62 pixels: capped far past any budget before they are
    // counted in bytes, so that the sum cannot overflow.
    const int64_t pixels = std::min(width * height, int64_t(1) << 40);
    return n + pixels * (bits <= 8 ? 1 : 4);
}

} // namespace

void TBitmapCtrlObject::ReadRecord(TStream &Stream)
{
    TCtrlObject::ReadRecord(Stream);
    FileName = Stream.ReadLn();
    Bitmap = std::make_unique<TBitmap>();
    int32_t n = ReadByteCount(Stream);
    if (n == 0)
        return; // no picture: the bitmap stays empty
    // Counted before they are read, so that a picture past the budget is never held.
    TDesignBudget::SpendPictureBytes(HeldPictureBytes(Stream, n));
    // The picture's bytes are read straight into the bitmap's own block.
    Bitmap->LoadFromStream(Stream, n);
    TDesignBudget::SpendPixels(int64_t(Bitmap->Width()) * Bitmap->Height());
}

std::string TBitmapCtrlObject::GetMenuCaption() const
{
    return Utf8Left("Image : " + FileName, 255);
}
