#include "gif/GifUnit.h"

#include <cstring>

#include "platform/AppMessages.h"
#include "platform/Endian.h"
#include "platform/Limits.h"
#include "platform/Graphics.h"

namespace {

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;

// One byte from the stream; false at the end of the data, leaving b as it was.
bool ReadByte(TStream &stream, uint8_t &b)
{
    const std::span<const uint8_t> at = stream.Peek();
    if (at.empty())
        return false;
    b = at[0];
    stream.Skip(1);
    return true;
}

// A colour table of Count entries; entries the data does not reach keep their values.
void ReadColorTable(TStream &stream, TColorTable &table)
{
    uint8_t buf[256 * 3];
    const int n = table.Count <= 256 ? table.Count : 256;
    for (int i = 0; i < n; ++i) {
        buf[3 * i] = table.Entries[i].Red;
        buf[3 * i + 1] = table.Entries[i].Green;
        buf[3 * i + 2] = table.Entries[i].Blue;
    }
    stream.Read(buf, 3 * n);
    for (int i = 0; i < n; ++i)
        table.Entries[i] = MakeRGB(buf[3 * i], buf[3 * i + 1], buf[3 * i + 2]);
}

// The hourglass for as long as a file is being loaded.
class BusyCursor {
public:
    BusyCursor() { SetScreenCursor(crHourGlass); }
    ~BusyCursor() { SetScreenCursor(crDefault); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

std::string Hex2(uint8_t b)
{
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[b >> 4], kDigits[b & 15]};
}

} // namespace

// ---- TGifFile

TGifFile::TGifFile() : GlobalColorTable(std::make_unique<TColorTable>(0)) {}

TGifFile::~TGifFile() = default;

void TGifFile::LoadFromFile(const std::string &fileName)
{
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    LoadFromStream(stream);
}

void TGifFile::LoadFromStream(TStream &stream)
{
    BusyCursor busy;
    stream.SetPosition(0);
    int64_t lastPosition = 0;
    blocksLeft_ = kMaxGifBlocks;
    ReadHeader(stream);
    ReadScreenDescriptor(stream);
    ReadGlobalColorTable(stream);
    uint8_t separator = 0;
    ReadByte(stream, separator);
    while (separator != kTrailer && stream.GetPosition() < stream.GetSize() &&
           stream.GetPosition() != lastPosition) {
        lastPosition = stream.GetPosition();
        std::unique_ptr<TExtensionList> list;
        ReadExtensions(stream, separator, list);
        if (separator != kImageSeparator)
            continue; // extensions not followed by an image are dropped
        if (blocksLeft_ <= 0)
            break; // as many blocks as a file may hold: the rest is not read
        --blocksLeft_;
        auto image = std::make_unique<TGifSubImage>(GlobalColorTable->Count, this);
        image->SetExtensions(std::move(list));
        image->LoadFromStream(stream, Images.empty()); // only the first image is ever shown
        Images.push_back(std::move(image));
        if (stream.GetPosition() < stream.GetSize())
            ReadByte(stream, separator);
        else
            separator = kTrailer;
    }
}

void TGifFile::ReadHeader(TStream &stream)
{
    uint8_t buf[6];
    std::memcpy(buf, GifSignature.data(), 3);
    std::memcpy(buf + 3, GifVersion.data(), 3);
    stream.Read(buf, 6);
    GifSignature.assign(reinterpret_cast<const char *>(buf), 3);
    GifVersion.assign(reinterpret_cast<const char *>(buf + 3), 3);
    if (GifVersion != "87a" && GifVersion != "89a" && GifVersion != "87A" && GifVersion != "89A")
        throw EGifException("Gif Version must be 87a or 89a");
}

void TGifFile::ReadScreenDescriptor(TStream &stream)
{
    uint8_t buf[7];
    PutLe16(buf, ScreenWidth);
    PutLe16(buf + 2, ScreenHeight);
    buf[4] = StatusByte;
    buf[5] = BackgroundColorIndex;
    buf[6] = AspectRatio;
    stream.Read(buf, 7);
    ScreenWidth = GetLe16(buf);
    ScreenHeight = GetLe16(buf + 2);
    StatusByte = buf[4];
    BackgroundColorIndex = buf[5];
    AspectRatio = buf[6];
    DecodeStatusByte();
}

void TGifFile::DecodeStatusByte()
{
    HasGlobalColorTable = (StatusByte & 0x80) != 0;
    GlobalBitsPerPixel = static_cast<uint8_t>((StatusByte & 7) + 1);
    GlobalColorTable->Count = static_cast<uint16_t>(1u << GlobalBitsPerPixel);
}

void TGifFile::ReadGlobalColorTable(TStream &stream)
{
    if (HasGlobalColorTable)
        ReadColorTable(stream, *GlobalColorTable);
}

void TGifFile::ReadExtensions(TStream &stream, uint8_t &separator, std::unique_ptr<TExtensionList> &list)
{
    list = std::make_unique<TExtensionList>();
    while (separator == kExtensionIntroducer) {
        if (blocksLeft_ <= 0) {
            separator = kTrailer; // as many blocks as a file may hold: reading ends here
            return;
        }
        --blocksLeft_;
        TExtensionRec &rec = list->Add(std::make_unique<TExtension>()).EXTREC;
        uint8_t label = 0;
        if (!ReadByte(stream, label))
            return; // end of the data: nothing more to read
        uint8_t buf[13] = {};
        switch (label) {
        case 0xF9: {
            // Six bytes whatever the block size says: the terminator is the sixth.
            rec.Kind = GraphicControlExtension;
            stream.Read(buf, 6);
            TGraphicControlPart &p = rec.GraphicControl;
            p.BlockSize = buf[0];
            p.PackedFields = buf[1];
            p.DelayTime = GetLe16(buf + 2);
            p.TransparentColorIndex = buf[4];
            p.BlockTerminator = buf[5];
            break;
        }
        case 0x01: {
            rec.Kind = PlainTextExtension;
            stream.Read(buf, 13);
            TPlainTextPart &p = rec.PlainText;
            p.BlockSize = buf[0];
            p.GridLeft = GetLe16(buf + 1);
            p.GridTop = GetLe16(buf + 3);
            p.GridWidth = GetLe16(buf + 5);
            p.GridHeight = GetLe16(buf + 7);
            p.CellWidth = buf[9];
            p.CellHeight = buf[10];
            p.ForegroundColorIndex = buf[11];
            p.BackgroundColorIndex = buf[12];
            ReadDataSubBlocks(stream, rec.PlainTextData);
            break;
        }
        case 0xFF: {
            rec.Kind = ApplicationExtension;
            stream.Read(buf, 12);
            TApplicationPart &p = rec.Application;
            p.BlockSize = buf[0];
            std::memcpy(p.Identifier, buf + 1, 8);
            std::memcpy(p.AuthenticationCode, buf + 9, 3);
            ReadDataSubBlocks(stream, rec.ApplicationData);
            break;
        }
        case 0xFE:
            rec.Kind = CommentExtension;
            ReadDataSubBlocks(stream, rec.CommentData);
            break;
        default:
            throw EGifException("Unrecognized extension block.\r\nCode = $" + Hex2(label));
        }
        ReadByte(stream, separator);
    }
}

void ReadDataSubBlocks(TStream &stream, std::unique_ptr<TSubBlockList> &list)
{
    list = std::make_unique<TSubBlockList>();
    list->ReadFrom(stream);
}

std::unique_ptr<TBitmap> TGifFile::AsBitmap() const
{
    if (Images.empty())
        RaiseListIndexError(0);
    // The stream gets its whole room at once, not filled first, and the bitmap takes its
    // bytes over.
    TMemoryStream stream;
    stream.Reserve(Images.front()->BitmapFileSize());
    Images.front()->SaveAsBitmap(stream);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->TakeFromStream(stream);
    return bitmap;
}

// ---- TGifSubImage

TGifSubImage::TGifSubImage(uint16_t nColors, TGifFile *gifFile)
    : CompressedData(std::make_unique<TByteBuffer>()),
      GifFile(gifFile),
      Extensions(std::make_unique<TExtensionList>()),
      Pixels(std::make_unique<TByteArray2D>(0, 0))
{
    switch (nColors) {
    case 2:
        BitsPerPixel = 1;
        break;
    case 4:
        BitsPerPixel = 2;
        break;
    case 8:
        BitsPerPixel = 3;
        break;
    case 16:
        BitsPerPixel = 4;
        break;
    case 32:
        BitsPerPixel = 5;
        break;
    case 64:
        BitsPerPixel = 6;
        break;
    case 128:
        BitsPerPixel = 7;
        break;
    case 256:
        BitsPerPixel = 8;
        break;
    default:
        throw EGifException("Number of colors (" + std::to_string(nColors) + ") wrong; must be a power of 2");
    }
    LZWCodeSize = BitsPerPixel == 1 ? 2 : BitsPerPixel;
    LocalColorTable = std::make_unique<TColorTable>(nColors);
}

TGifSubImage::~TGifSubImage() = default;

void TGifSubImage::SetExtensions(std::unique_ptr<TExtensionList> list)
{
    Extensions = std::move(list);
}

void TGifSubImage::LoadFromStream(TStream &stream, bool decode)
{
    ReadImageDescriptor(stream);
    ReadLocalColorTable(stream);
    ReadImageData(stream);
    if (decode)
        DecodeImage();
    else
        CheckImageData();
}

void TGifSubImage::ReadImageDescriptor(TStream &stream)
{
    uint8_t buf[9];
    PutLe16(buf, ImageLeft);
    PutLe16(buf + 2, ImageTop);
    PutLe16(buf + 4, ImageWidth);
    PutLe16(buf + 6, ImageHeight);
    buf[8] = StatusByte;
    stream.Read(buf, 9);
    ImageLeft = GetLe16(buf);
    ImageTop = GetLe16(buf + 2);
    ImageWidth = GetLe16(buf + 4);
    ImageHeight = GetLe16(buf + 6);
    StatusByte = buf[8];
    DecodeStatusByte();
}

void TGifSubImage::DecodeStatusByte()
{
    HasLocalColorTable = (StatusByte & 0x80) != 0;
    Interlaced = (StatusByte & 0x40) != 0;
    BitsPerPixel = static_cast<uint8_t>((StatusByte & 7) + 1);
    LocalColorTable->Count = static_cast<uint16_t>(1u << BitsPerPixel);
}

void TGifSubImage::ReadLocalColorTable(TStream &stream)
{
    if (HasLocalColorTable)
        ReadColorTable(stream, *LocalColorTable);
}

void TGifSubImage::ReadImageData(TStream &stream)
{
    ReadByte(stream, LZWCodeSize);
    CompressedData->ReadFrom(stream);
}

// ---- LZW decoding

void InitLZW(TLZWState &state, uint8_t codeSize)
{
    state.CodeSize = codeSize;
    if (codeSize < 2 || codeSize > 9)
        throw EGifException("Bad code Size");
    state.CodeWidth = static_cast<int16_t>(codeSize + 1);
    state.ClearCode = static_cast<uint16_t>(1u << codeSize);
    state.EndCode = static_cast<uint16_t>(state.ClearCode + 1);
    state.HighPixelCode = static_cast<uint16_t>(state.ClearCode - 1);
    state.BitsLeft = 0;
    state.Row = 0;
    state.Pass = 1;
}

namespace {

constexpr uint32_t kTableSize = 4096;

// The string table. Each code's string is its prefix's string plus its suffix; its length
// and first pixel are kept so that a string is written in one backward pass.
struct LzwTable {
    uint16_t prefix[kTableSize];
    uint8_t suffix[kTableSize];
    uint8_t first[kTableSize];
    uint16_t length[kTableSize];
};

// The most pixels that dataSize bytes of codes, each at least minWidth bits wide, can stand
// for: the k-th code of a stream stands for at most k + 1 pixels, and no string is longer
// than the table.
int64_t MaxDecodedPixels(int64_t dataSize, int minWidth)
{
    const int64_t n = dataSize * 8 / minWidth;
    const int64_t cap = kTableSize;
    if (n < cap)
        return n * (n + 3) / 2;
    return (cap - 1) * (cap + 2) / 2 + (n - (cap - 1)) * cap;
}

// Runs the code loop, writing each code's string after the pixels pending in rowBuf (which
// has room for a row plus the longest string) and storing every completed row. Returns at
// the end code or at a code that breaks the rules; the buffer's and the matrix's errors
// leave through exceptions.
void DecodeCodes(TLZWState &st, TByteBuffer &data, TByteArray2D &pixels, bool interlaced, LzwTable &t,
                 uint8_t *rowBuf, int32_t &pending)
{
    const int32_t width = pixels.Cols;
    const int32_t height = pixels.Rows;
    for (uint32_t c = 0; c <= st.HighPixelCode; ++c) {
        t.length[c] = 1;
        t.first[c] = t.suffix[c] = static_cast<uint8_t>(c);
        t.prefix[c] = 0;
    }
    uint32_t nextFree = st.EndCode + 1u;
    uint32_t limit = 1u << (st.CodeSize + 1);
    uint32_t prev = 0;
    bool tableFull = false;

    uint32_t code = ReadCode(st, data);
    while (code != st.EndCode) {
        if (code == st.ClearCode) {
            st.CodeWidth = static_cast<int16_t>(st.CodeSize + 1);
            nextFree = st.EndCode + 1u;
            limit = 1u << st.CodeWidth;
            do
                code = ReadCode(st, data);
            while (code == st.ClearCode);
            if (code == st.EndCode)
                return; // an end code right after a clear code
            if (code >= nextFree)
                code = 0; // not in the table yet: pixel value 0
            prev = code;
            rowBuf[pending++] = static_cast<uint8_t>(code);
        } else {
            if (code > nextFree)
                return; // neither in the table nor the code being defined
            // New entry: the previous string plus the first pixel of this code's string,
            // which for the code being defined is the previous string's first pixel.
            t.prefix[nextFree] = static_cast<uint16_t>(prev);
            t.suffix[nextFree] = code == nextFree ? t.first[prev] : t.first[code];
            t.first[nextFree] = t.first[prev];
            t.length[nextFree] = static_cast<uint16_t>(t.length[prev] + 1);
            ++nextFree;
            if (nextFree == limit) {
                if (st.CodeWidth < 12) {
                    limit <<= 1;
                    ++st.CodeWidth;
                } else {
                    tableFull = true;
                }
            }
            // The string, last pixel first, walking the prefixes.
            const uint32_t len = t.length[code];
            uint8_t *out = rowBuf + pending;
            uint32_t c = code;
            for (uint32_t i = len - 1; i > 0; --i) {
                out[i] = t.suffix[c];
                c = t.prefix[c];
            }
            out[0] = static_cast<uint8_t>(c);
            pending += static_cast<int32_t>(len);
            prev = code;
        }
        if (pending >= width) {
            int32_t start = 0;
            do {
                ProcessPendingMessages();
                pixels.SetRow(st.Row + 1, rowBuf + start); // past the last row: ends decoding
                st.Row = interlaced ? NextInterlaceRow(st.Row, height, st.Pass) : st.Row + 1;
                start += width;
            } while (pending - start >= width);
            pending -= start;
            std::memmove(rowBuf, rowBuf + start, static_cast<size_t>(pending));
        }
        code = ReadCode(st, data);
        if (tableFull && code != st.ClearCode)
            return; // the table is full: only a clear code may follow
        tableFull = false;
    }
}

// Sets up the decoder for the image and takes its data from the start, raising as
// decoding does before it begins.
TLZWState StartDecoding(TGifSubImage &image)
{
    TLZWState state;
    InitLZW(state, image.LZWCodeSize);
    image.CompressedData->Reset();
    // Refuse a picture larger than any bitmap takes, which could never be shown, and a huge
    // one larger than its data could ever fill, so that a few bytes cannot ask for
    // hundreds of megabytes. A cut-off picture of ordinary size is made and shows the rows
    // its data reaches.
    const int64_t size = int64_t(image.ImageWidth) * image.ImageHeight;
    if (size > kMaxBitmapPixels ||
        (size > kMaxGifUnfilledPixels &&
         size > MaxDecodedPixels(image.CompressedData->DataSize, state.CodeSize + 1)))
        RaiseNotEnoughMemory(size);
    return state;
}

} // namespace

void TGifSubImage::CheckImageData()
{
    StartDecoding(*this);
}

void TGifSubImage::DecodeImage()
{
    TLZWState state = StartDecoding(*this);
    Pixels.reset();
    Pixels = std::make_unique<TByteArray2D>(ImageWidth, ImageHeight);
    if (ImageWidth == 0)
        return; // the first pixel would have no column: nothing is ever stored
    std::vector<uint8_t> rowBuf(size_t(ImageWidth) + kTableSize);
    auto table = std::make_unique<LzwTable>();
    int32_t pending = 0; // pixels of the row being filled, not yet stored
    try {
        DecodeCodes(state, *CompressedData, *Pixels, Interlaced, *table, rowBuf.data(), pending);
    } catch (const std::exception &) {
        // Running out of data or rows ends decoding; the rows stored so far stay.
    }
    // The row that decoding ended in shows the pixels it got; the rest of it stays 0.
    if (pending > 0 && pending < ImageWidth && state.Row >= 0 && state.Row < ImageHeight) {
        std::memset(rowBuf.data() + pending, 0, size_t(ImageWidth - pending));
        Pixels->SetRow(state.Row + 1, rowBuf.data());
    }
}

// ---- Bitmap conversion

namespace {
constexpr uint32_t kBitmapHeaderSize = 30;
constexpr uint32_t kBitmapPaletteSize = 256 * 4;
} // namespace

int64_t TGifSubImage::BitmapFileSize() const
{
    const int64_t stride = (int64_t(ImageWidth) + 3) & ~int64_t(3);
    return kBitmapHeaderSize + kBitmapPaletteSize + stride * ImageHeight;
}

void TGifSubImage::SaveAsBitmap(TStream &stream) const
{
    const uint32_t width = ImageWidth;
    const uint32_t height = ImageHeight;
    const size_t stride = (width + 3) & ~size_t(3);
    uint8_t head[kBitmapHeaderSize + kBitmapPaletteSize] = {};
    uint8_t *p = head;
    p[0] = 'B';
    p[1] = 'M';
    PutLe32(p + 2, kBitmapHeaderSize);
    PutLe32(p + 10, kBitmapHeaderSize + kBitmapPaletteSize);
    PutLe32(p + 14, 16);
    PutLe32(p + 18, width);
    PutLe32(p + 22, height);
    PutLe16(p + 26, 1);
    PutLe16(p + 28, 8);

    const TColorTable &table = HasLocalColorTable || !GifFile ? *LocalColorTable : *GifFile->GlobalColorTable;
    uint8_t *entry = p + kBitmapHeaderSize;
    for (const TColorEntry &c : table.Entries) {
        entry[0] = c.Blue;
        entry[1] = c.Green;
        entry[2] = c.Red;
        entry += 4;
    }
    stream.SetPosition(0);
    stream.WriteBuffer(head, sizeof head);

    // Bottom row first, each row followed by zero bytes up to a multiple of 4.
    const uint8_t filler[3] = {};
    const bool hasPixels = Pixels->Cols == int32_t(width) && Pixels->Rows == int32_t(height);
    std::vector<uint8_t> blank(hasPixels ? 0 : width);
    for (int32_t r = int32_t(height); r >= 1; --r) {
        stream.WriteBuffer(hasPixels ? Pixels->RowPtr(r) : blank.data(), width);
        stream.WriteBuffer(filler, int64_t(stride - width));
    }
    stream.SetPosition(0);
}
