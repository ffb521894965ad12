#include "platform/BitmapFile.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/SysUtils.h"

namespace {

// A run-length encoded file may stand for at most this many pixels per byte of its data.
constexpr int64_t kMaxPixelsPerRleByte = 1024;

enum Compression : uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

[[noreturn]] void Bad(const std::string &why)
{
    throw EInvalidGraphic("Bitmap image is not valid: " + why);
}

class Reader {
public:
    Reader(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    size_t Size() const { return size_; }
    bool Has(size_t pos, size_t count) const { return pos <= size_ && count <= size_ - pos; }
    uint8_t U8(size_t pos) const { return data_[pos]; }
    uint16_t U16(size_t pos) const { return uint16_t(data_[pos] | data_[pos + 1] << 8); }
    uint32_t U32(size_t pos) const
    {
        return uint32_t(data_[pos]) | uint32_t(data_[pos + 1]) << 8 |
               uint32_t(data_[pos + 2]) << 16 | uint32_t(data_[pos + 3]) << 24;
    }
    const uint8_t *At(size_t pos) const { return data_ + pos; }

private:
    const uint8_t *data_;
    size_t size_;
};

struct Header {
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    int bpp = 0;
    uint32_t compression = None;
    uint32_t colorsUsed = 0;
    size_t paletteStart = 0;
    size_t entrySize = 4;
    size_t pixelStart = 0;
    std::array<uint32_t, 3> masks{}; // red, green, blue of 16- and 32-bit bit fields
};

Header ReadHeader(const Reader &in)
{
    constexpr size_t fileHeader = 14;
    if (!in.Has(0, fileHeader + 4))
        Bad("the file is too short");
    if (in.U8(0) != 'B' || in.U8(1) != 'M')
        Bad("not a bitmap file");
    Header h;
    const uint32_t infoSize = in.U32(fileHeader);
    if (infoSize != 12 && infoSize < 16)
        Bad("unknown header size " + std::to_string(infoSize));
    if (!in.Has(fileHeader, infoSize))
        Bad("the header is cut short");
    const size_t info = fileHeader + 4;
    if (infoSize == 12) { // OS/2 1.x: 16-bit sizes, 3-byte palette entries
        h.width = in.U16(info);
        h.height = in.U16(info + 2);
        h.bpp = in.U16(info + 6);
        h.entrySize = 3;
    } else { // OS/2 2.x and Windows share the layout of the fields present
        h.width = int32_t(in.U32(info));
        h.height = int32_t(in.U32(info + 4));
        h.bpp = in.U16(info + 10);
        if (infoSize >= 20)
            h.compression = in.U32(info + 12);
        if (infoSize >= 36)
            h.colorsUsed = in.U32(info + 28);
        if (h.height < 0) {
            h.topDown = true;
            h.height = -h.height;
        }
    }
    h.paletteStart = fileHeader + infoSize;
    h.pixelStart = in.U32(10);

    if (h.width <= 0 || h.height <= 0)
        Bad("width or height is zero or negative");
    // The compression first: embedded JPEG and PNG pictures carry no bit count.
    if (h.compression > BitFields)
        Bad("unsupported compression " + std::to_string(h.compression));
    if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32)
        Bad("unsupported bits per pixel " + std::to_string(h.bpp));
    switch (h.compression) {
    case None:
        if (h.bpp == 16)
            h.masks = {0x7C00, 0x03E0, 0x001F}; // 5-5-5 without masks
        break;
    case Rle8:
        if (h.bpp != 8)
            Bad("RLE8 needs 8 bits per pixel");
        break;
    case Rle4:
        if (h.bpp != 4)
            Bad("RLE4 needs 4 bits per pixel");
        break;
    case BitFields: {
        if (h.bpp != 16 && h.bpp != 32)
            Bad("unsupported compression 3 with " + std::to_string(h.bpp) + " bits per pixel");
        // Windows keeps the masks in the header from its 52-byte version on, else behind it.
        const size_t at = infoSize >= 52 ? info + 36 : h.paletteStart;
        if (!in.Has(at, 12))
            Bad("the colour masks are cut short");
        for (size_t i = 0; i < 3; ++i)
            h.masks[i] = in.U32(at + 4 * i);
        break;
    }
    }
    if (h.pixelStart < h.paletteStart || h.pixelStart >= in.Size())
        Bad("the pixel data offset lies outside the file");
    if (h.width * h.height > MaxBitmapPixels)
        Bad("the picture is too large");
    // Nothing is allocated for more pixels than the data can describe.
    const int64_t dataBytes = int64_t(in.Size() - h.pixelStart);
    if (h.compression == Rle8 || h.compression == Rle4) {
        if (h.width * h.height > dataBytes * kMaxPixelsPerRleByte)
            Bad("the picture is too large for its data");
    } else {
        const int64_t stride = (h.width * h.bpp + 31) / 32 * 4;
        const int64_t lastRow = (h.width * h.bpp + 7) / 8; // the last row may lack its padding
        if (dataBytes < stride * (h.height - 1) + lastRow)
            Bad("the pixel data is cut short");
    }
    return h;
}

// Palette as RGB32 values; entries the file does not hold stay black.
std::array<QRgb, 256> ReadPalette(const Reader &in, const Header &h)
{
    std::array<QRgb, 256> pal;
    pal.fill(qRgb(0, 0, 0));
    if (h.bpp > 8)
        return pal;
    const size_t full = size_t(1) << h.bpp;
    const size_t wanted = h.colorsUsed != 0 && h.colorsUsed < full ? h.colorsUsed : full;
    const size_t room = (h.pixelStart - h.paletteStart) / h.entrySize;
    const size_t count = std::min(wanted, room);
    for (size_t i = 0; i < count; ++i) {
        const size_t p = h.paletteStart + i * h.entrySize;
        pal[i] = qRgb(in.U8(p + 2), in.U8(p + 1), in.U8(p));
    }
    return pal;
}

// One colour channel of a bit-field pixel: the bits under its mask, scaled to 0..255 with
// rounding, so that a 5-bit 16 gives 132 and a 10-bit 512 gives 128.
class MaskChannel {
public:
    explicit MaskChannel(uint32_t mask)
    {
        if (mask == 0)
            return;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift_;
        }
        max_ = mask;
    }
    int operator()(uint32_t v) const
    {
        if (max_ == 0)
            return 0;
        const uint64_t bits = (v >> shift_) & max_;
        return int((bits * 255 + max_ / 2) / max_);
    }

private:
    int shift_ = 0;
    uint64_t max_ = 0;
};

class Picture {
public:
    Picture(const Header &h, const std::array<QRgb, 256> &pal)
        : h_(h), pal_(pal), image_(int(h.width), int(h.height), QImage::Format_RGB32)
    {
        if (image_.isNull())
            Bad("not enough memory for the picture");
    }
    QImage &Image() { return image_; }
    // Row r in file order.
    QRgb *Row(int64_t r) { return reinterpret_cast<QRgb *>(image_.scanLine(int(h_.topDown ? r : h_.height - 1 - r))); }
    void PutIndex(int64_t x, int64_t r, unsigned index)
    {
        if (x >= 0 && x < h_.width && r >= 0 && r < h_.height)
            Row(r)[x] = pal_[index & 0xFF];
    }
    QRgb Color(unsigned index) const { return pal_[index & 0xFF]; }

private:
    const Header &h_;
    const std::array<QRgb, 256> &pal_;
    QImage image_;
};

// One row loop per pixel format, so that the format is decided once per picture.
template <class PixelAt>
void DecodeRows(const Reader &in, const Header &h, Picture &pic, PixelAt pixelAt)
{
    const int64_t stride = (h.width * h.bpp + 31) / 32 * 4;
    for (int64_t r = 0; r < h.height; ++r) {
        const uint8_t *src = in.At(h.pixelStart + size_t(r * stride));
        QRgb *dst = pic.Row(r);
        for (int64_t x = 0; x < h.width; ++x)
            dst[x] = pixelAt(src, x);
    }
}

void DecodeUncompressed(const Reader &in, const Header &h, Picture &pic)
{
    switch (h.bpp) {
    case 1:
        DecodeRows(in, h, pic, [&](const uint8_t *src, int64_t x) {
            return pic.Color((src[x >> 3] >> (7 - (x & 7))) & 1);
        });
        break;
    case 4:
        DecodeRows(in, h, pic, [&](const uint8_t *src, int64_t x) {
            return pic.Color((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
        });
        break;
    case 8:
        DecodeRows(in, h, pic, [&](const uint8_t *src, int64_t x) { return pic.Color(src[x]); });
        break;
    case 24:
        DecodeRows(in, h, pic, [](const uint8_t *src, int64_t x) {
            return qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        });
        break;
    case 16: {
        const MaskChannel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]);
        DecodeRows(in, h, pic, [&](const uint8_t *src, int64_t x) {
            const uint32_t v = uint32_t(src[2 * x]) | uint32_t(src[2 * x + 1]) << 8;
            return qRgb(r(v), g(v), b(v));
        });
        break;
    }
    default:
        if (h.compression == BitFields) {
            const MaskChannel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]);
            DecodeRows(in, h, pic, [&](const uint8_t *src, int64_t x) {
                const uint8_t *p = src + 4 * x;
                const uint32_t v =
                    uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                return qRgb(r(v), g(v), b(v));
            });
        } else {
            DecodeRows(in, h, pic, [](const uint8_t *src, int64_t x) {
                return qRgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]);
            });
        }
    }
}

// RLE8 and RLE4: pairs of count and value; a zero count escapes to end of line (0), end of
// picture (1), a move (2, then dx and dy) or a literal run of that many pixels padded to
// an even number of bytes. Pixels the data never reaches keep palette colour 0.
void DecodeRle(const Reader &in, const Header &h, Picture &pic)
{
    pic.Image().fill(pic.Color(0));
    const bool four = h.compression == Rle4;
    size_t pos = h.pixelStart;
    int64_t x = 0, row = 0;
    while (row < h.height && in.Has(pos, 2)) {
        const unsigned count = in.U8(pos), value = in.U8(pos + 1);
        pos += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i, ++x)
                pic.PutIndex(x, row, four ? (i & 1 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (!in.Has(pos, 2))
                Bad("the compressed data is cut short");
            x += in.U8(pos);
            row += in.U8(pos + 1);
            pos += 2;
        } else {
            const size_t bytes = four ? (value + 1) / 2 : value;
            if (!in.Has(pos, bytes))
                Bad("the compressed data is cut short");
            for (unsigned i = 0; i < value; ++i, ++x) {
                const unsigned b = in.U8(pos + (four ? i / 2 : i));
                pic.PutIndex(x, row, four ? (i & 1 ? b & 0x0F : b >> 4) : b);
            }
            pos += bytes + (bytes & 1);
        }
    }
}

} // namespace

QImage DecodeBitmapFile(const uint8_t *data, size_t size)
{
    const Reader in(data, size);
    const Header h = ReadHeader(in);
    const std::array<QRgb, 256> pal = ReadPalette(in, h);
    Picture pic(h, pal);
    if (h.compression == Rle8 || h.compression == Rle4)
        DecodeRle(in, h, pic);
    else
        DecodeUncompressed(in, h, pic);
    return std::move(pic.Image());
}
