#include "platform/BitmapFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Endian.h"
#include "platform/SysUtils.h"

namespace {

[[noreturn]] void Bad(const std::string &why)
{
    throw EInvalidGraphic("Bitmap image is not valid: " + why);
}

class Reader {
public:
    // The first headSize bytes of a file of size bytes.
    Reader(const uint8_t *data, size_t headSize, size_t size) : data_(data), head_(headSize), size_(size) {}
    size_t Size() const { return size_; }
    bool Has(size_t pos, size_t count) const { return pos <= size_ && count <= size_ - pos; }
    uint8_t U8(size_t pos) const { return pos < head_ ? data_[pos] : 0; }
    uint16_t U16(size_t pos) const
    {
        const uint8_t b[2] = {U8(pos), U8(pos + 1)};
        return GetLe16(b);
    }
    uint32_t U32(size_t pos) const
    {
        const uint8_t b[4] = {U8(pos), U8(pos + 1), U8(pos + 2), U8(pos + 3)};
        return GetLe32(b);
    }
    const uint8_t *At(size_t pos) const { return data_ + pos; }

private:
    const uint8_t *data_;
    size_t head_;
    size_t size_;
};

using Header = TBitmapHeader;

} // namespace

TBitmapHeader ReadBitmapHeader(const uint8_t *head, size_t headSize, size_t fileSize)
{
    const Reader in(head, std::min(headSize, fileSize), fileSize);
    constexpr size_t kFileHeaderBytes = 14;
    if (!in.Has(0, kFileHeaderBytes + 4))
        Bad("the file is too short");
    if (in.U8(0) != 'B' || in.U8(1) != 'M')
        Bad("not a bitmap file");
    Header h;
    const uint32_t infoSize = in.U32(kFileHeaderBytes);
    if (infoSize != 12 && infoSize < 16)
        Bad("unknown header size " + std::to_string(infoSize));
    if (!in.Has(kFileHeaderBytes, infoSize))
        Bad("the header is cut short");
    const size_t info = kFileHeaderBytes + 4;
    if (infoSize == 12) { // OS/2 1.x: 16-bit sizes, 3-byte palette entries
        h.Width = in.U16(info);
        h.Height = in.U16(info + 2);
        h.Bpp = in.U16(info + 6);
        h.EntrySize = 3;
    } else { // OS/2 2.x and Windows share the layout of the fields present
        h.Width = int32_t(in.U32(info));
        h.Height = int32_t(in.U32(info + 4));
        h.Bpp = in.U16(info + 10);
        if (infoSize >= 20)
            h.Compression = in.U32(info + 12);
        if (infoSize >= 36)
            h.ColorsUsed = in.U32(info + 28);
        if (h.Height < 0) {
            h.TopDown = true;
            h.Height = -h.Height;
        }
    }
    h.PaletteStart = kFileHeaderBytes + infoSize;
    h.PixelStart = in.U32(10);

    if (h.Width <= 0 || h.Height <= 0)
        Bad("width or height is zero or negative");
    // The compression first: embedded JPEG and PNG pictures carry no bit count.
    if (h.Compression > bcBitFields)
        Bad("unsupported compression " + std::to_string(h.Compression));
    if (h.Bpp != 1 && h.Bpp != 4 && h.Bpp != 8 && h.Bpp != 16 && h.Bpp != 24 && h.Bpp != 32)
        Bad("unsupported bits per pixel " + std::to_string(h.Bpp));
    switch (h.Compression) {
    case bcNone:
        if (h.Bpp == 16)
            h.Masks = {0x7C00, 0x03E0, 0x001F}; // 5-5-5 without masks
        break;
    case bcRle8:
        if (h.Bpp != 8)
            Bad("RLE8 needs 8 bits per pixel");
        break;
    case bcRle4:
        if (h.Bpp != 4)
            Bad("RLE4 needs 4 bits per pixel");
        break;
    case bcBitFields: {
        if (h.Bpp != 16 && h.Bpp != 32)
            Bad("unsupported compression 3 with " + std::to_string(h.Bpp) + " bits per pixel");
        // Windows keeps the masks in the header from its 52-byte version on, else behind it.
        const size_t at = infoSize >= 52 ? info + 36 : h.PaletteStart;
        if (!in.Has(at, 12))
            Bad("the colour masks are cut short");
        for (size_t i = 0; i < 3; ++i)
            h.Masks[i] = in.U32(at + 4 * i);
        break;
    }
    }
    if (h.PixelStart < h.PaletteStart || h.PixelStart >= in.Size())
        Bad("the pixel data offset lies outside the file");
    if (h.Width * h.Height > kMaxBitmapPixels)
        Bad("the picture is too large");
    // Nothing is allocated for more pixels than the data can describe.
    const int64_t dataBytes = int64_t(in.Size() - h.PixelStart);
    if (h.RunLength()) {
        if (h.Width * h.Height > dataBytes * kMaxPixelsPerRleByte)
            Bad("the picture is too large for its data");
    } else {
        const int64_t lastRow = (h.Width * h.Bpp + 7) / 8; // the last row may lack its padding
        if (dataBytes < h.Stride() * (h.Height - 1) + lastRow)
            Bad("the pixel data is cut short");
    }
    return h;
}

namespace {

// Palette as RGB32 values; entries the file does not hold stay black.
std::array<QRgb, 256> ReadPalette(const Reader &in, const Header &h)
{
    std::array<QRgb, 256> pal;
    pal.fill(qRgb(0, 0, 0));
    if (h.Bpp > 8)
        return pal;
    const size_t full = size_t(1) << h.Bpp;
    const size_t wanted = h.ColorsUsed != 0 && h.ColorsUsed < full ? h.ColorsUsed : full;
    const size_t room = (h.PixelStart - h.PaletteStart) / h.EntrySize;
    const size_t count = std::min(wanted, room);
    for (size_t i = 0; i < count; ++i) {
        const size_t p = h.PaletteStart + i * h.EntrySize;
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
        if (!scaled_.empty())
            return scaled_[bits];
        return Scale(bits);
    }

    // Channels up to 16 bits wide are scaled through a table made once per picture.
    void MakeTable()
    {
        if (max_ == 0 || max_ > 0xFFFF)
            return;
        scaled_.resize(size_t(max_) + 1);
        for (uint64_t bits = 0; bits <= max_; ++bits)
            scaled_[bits] = uint8_t(Scale(bits));
    }

private:
    int Scale(uint64_t bits) const { return int((bits * 255 + max_ / 2) / max_); }

    int shift_ = 0;
    uint64_t max_ = 0;
    std::vector<uint8_t> scaled_;
};

// The decoded picture. A palette bitmap is kept as its colour indexes with the palette
// as colour table (Format_Mono for 1 bit per pixel, else Format_Indexed8) when indexes
// are asked for, else as the colours of its indexes; other bitmaps are Format_RGB32.
class Picture {
public:
    Picture(const Header &h, const std::array<QRgb, 256> &pal, bool indexes)
        : h_(h),
          pal_(pal),
          indexed_(indexes && h.Bpp <= 8),
          image_(int(h.Width), int(h.Height),
                 !indexed_                                 ? QImage::Format_RGB32 :
                     h.Bpp == 1 && h.Compression == bcNone ? QImage::Format_Mono :
                                                             QImage::Format_Indexed8)
    {
        if (image_.isNull())
            Bad("not enough memory for the picture");
        if (indexed_)
            image_.setColorTable(QList<QRgb>(pal.begin(), pal.begin() + (h.Bpp == 1 ? 2 : 256)));
        // Rows are reached through the image's own block, taken once: every scanLine call
        // would check again whether the image is shared.
        bits_ = image_.bits();
        bytesPerLine_ = image_.bytesPerLine();
    }
    QImage &Image() { return image_; }
    bool Indexed() const { return indexed_; }
    // Row r in file order.
    template <class T>
    T *Row(int64_t r)
    {
        return reinterpret_cast<T *>(bits_ + (h_.TopDown ? r : h_.Height - 1 - r) * bytesPerLine_);
    }
    // What a picture of pixels of type T holds for a colour index.
    template <class T>
    T Pixel(unsigned index) const
    {
        if constexpr (std::is_same_v<T, QRgb>)
            return pal_[index & 0xFF];
        else
            return T(index);
    }

private:
    const Header &h_;
    const std::array<QRgb, 256> &pal_;
    bool indexed_;
    QImage image_;
    uchar *bits_ = nullptr;
    int64_t bytesPerLine_ = 0;
};

// One row loop per pixel format, so that the format is decided once per picture: row(src,
// dst) decodes one file row into one picture row.
template <class T, class DecodeRow>
void DecodeRows(const Reader &in, const Header &h, Picture &pic, DecodeRow row)
{
    const int64_t stride = h.Stride();
    for (int64_t r = 0; r < h.Height; ++r)
        row(in.At(h.PixelStart + size_t(r * stride)), pic.Row<T>(r));
}

// Row decoding of a pixel format with a function of the row and the column.
template <class T, class PixelAt>
void DecodePixels(const Reader &in, const Header &h, Picture &pic, PixelAt pixelAt)
{
    DecodeRows<T>(in, h, pic, [&](const uint8_t *src, T *dst) {
        for (int64_t x = 0; x < h.Width; ++x)
            dst[x] = pixelAt(src, x);
    });
}

// Uncompressed palette bitmaps as their colour indexes.
void DecodeIndexes(const Reader &in, const Header &h, Picture &pic)
{
    if (h.Bpp == 1 || h.Bpp == 8) {
        // The rows as they stand; 1-bit rows hold the leftmost pixel in the highest bit.
        DecodeRows<uint8_t>(in, h, pic, [&](const uint8_t *src, uint8_t *dst) {
            std::memcpy(dst, src, size_t((h.Width * h.Bpp + 7) / 8));
        });
    } else { // 4 bits: two pixels a byte, the left one in the high half
        DecodePixels<uint8_t>(in, h, pic, [](const uint8_t *src, int64_t x) {
            return uint8_t(x & 1 ? src[x >> 1] & 0x0F : src[x >> 1] >> 4);
        });
    }
}

// Calls f once with the function colourAt(row, x) that gives the colour of pixel x of a
// file row of an uncompressed picture of this header and palette, so that the format is
// decided once for all the pixels that f colours; pixels tells about how many that is.
template <class F>
void WithColourAt(const Header &h, const std::array<QRgb, 256> &pal, int64_t pixels, F f)
{
    switch (h.Bpp) {
    case 1:
        f([&pal](const uint8_t *src, int64_t x) { return pal[size_t((src[x >> 3] >> (7 - (x & 7))) & 1)]; });
        break;
    case 4:
        f([&pal](const uint8_t *src, int64_t x) {
            return pal[size_t(x & 1 ? src[x >> 1] & 0x0F : src[x >> 1] >> 4)];
        });
        break;
    case 8:
        f([&pal](const uint8_t *src, int64_t x) { return pal[size_t(src[x])]; });
        break;
    case 24:
        f([](const uint8_t *src, int64_t x) { return qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); });
        break;
    case 16: {
        MaskChannel r(h.Masks[0]), g(h.Masks[1]), b(h.Masks[2]);
        for (MaskChannel *c : {&r, &g, &b})
            c->MakeTable();
        auto value = [](const uint8_t *src, int64_t x) { return uint32_t(GetLe16(src + 2 * x)); };
        if (pixels < (int64_t(1) << 16)) {
            f([&](const uint8_t *src, int64_t x) {
                const uint32_t v = value(src, x);
                return qRgb(r(v), g(v), b(v));
            });
            break;
        }
        // Many pixels look up every 16-bit value's colour, made once.
        std::vector<QRgb> colours(size_t(1) << 16);
        for (uint32_t v = 0; v < colours.size(); ++v)
            colours[v] = qRgb(r(v), g(v), b(v));
        f([&](const uint8_t *src, int64_t x) { return colours[value(src, x)]; });
        break;
    }
    default:
        // Masks of one whole byte each take their bytes as they stand.
        const auto byteOf = [](uint32_t mask) {
            for (int k = 0; k < 4; ++k)
                if (mask == 0xFFu << (8 * k))
                    return k;
            return -1;
        };
        const int rb = byteOf(h.Masks[0]), gb = byteOf(h.Masks[1]), bb = byteOf(h.Masks[2]);
        if (h.Compression == bcBitFields && rb >= 0 && gb >= 0 && bb >= 0) {
            f([rb, gb, bb](const uint8_t *src, int64_t x) {
                return qRgb(src[4 * x + rb], src[4 * x + gb], src[4 * x + bb]);
            });
        } else if (h.Compression == bcBitFields) {
            MaskChannel r(h.Masks[0]), g(h.Masks[1]), b(h.Masks[2]);
            for (MaskChannel *c : {&r, &g, &b})
                c->MakeTable();
            f([&](const uint8_t *src, int64_t x) {
                const uint32_t v = GetLe32(src + 4 * x);
                return qRgb(r(v), g(v), b(v));
            });
        } else {
            f([](const uint8_t *src, int64_t x) { return qRgb(src[4 * x + 2], src[4 * x + 1], src[4 * x]); });
        }
    }
}

void DecodeUncompressed(const Reader &in, const Header &h, const std::array<QRgb, 256> &pal, Picture &pic)
{
    if (pic.Indexed())
        DecodeIndexes(in, h, pic);
    else
        WithColourAt(h, pal, h.Width * h.Height,
                     [&](auto colourAt) { DecodePixels<QRgb>(in, h, pic, colourAt); });
}

// RLE8 and RLE4: pairs of count and value; a zero count escapes to end of line (0), end of
// picture (1), a move (2, then dx and dy) or a literal run of that many pixels padded to
// an even number of bytes. Pixels the data never reaches keep colour index 0; pixels
// beyond a row's end are dropped.
template <class T>
void DecodeRle(const Reader &in, const Header &h, Picture &pic)
{
    const bool four = h.Compression == bcRle4;
    size_t pos = h.PixelStart;
    int64_t x = 0, row = 0;
    for (int64_t r = 0; r < h.Height; ++r)
        std::fill_n(pic.Row<T>(r), h.Width, pic.Pixel<T>(0));
    T *dst = pic.Row<T>(0);
    while (row < h.Height && in.Has(pos, 2)) {
        // Taken as they stand: the pair lies within the file, checked above.
        const uint8_t *pair = in.At(pos);
        const unsigned count = pair[0], value = pair[1];
        pos += 2;
        if (count > 0) {
            const int64_t end = std::min<int64_t>(x + count, h.Width);
            if (!four) {
                if (x < end)
                    std::fill(dst + x, dst + end, pic.Pixel<T>(value));
            } else {
                const T even = pic.Pixel<T>(value >> 4), odd = pic.Pixel<T>(value & 0x0F);
                for (int64_t i = x; i < end; ++i)
                    dst[i] = (i - x) & 1 ? odd : even;
            }
            x += count;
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
            const uint8_t *src = in.At(pos);
            const int64_t end = std::min<int64_t>(x + value, h.Width);
            for (int64_t i = x; i < end; ++i) {
                const int64_t k = i - x;
                dst[i] = pic.Pixel<T>(four ? (k & 1 ? src[k / 2] & 0x0F : src[k / 2] >> 4) : src[k]);
            }
            x += value;
            pos += bytes + (bytes & 1);
        }
        if (row < h.Height && (value == 0 || value == 2))
            dst = pic.Row<T>(row);
    }
}

} // namespace

TBitmapRows::TBitmapRows(const uint8_t *data, size_t size)
    : data_(data),
      size_(size),
      header_(ReadBitmapHeader(data, size, size)),
      palette_(ReadPalette(Reader(data, size, size), header_))
{
}

QImage TBitmapRows::Decode(bool indexes) const
{
    const Reader in(data_, size_, size_);
    const TBitmapHeader &h = header_;
    Picture pic(h, palette_, indexes);
    if (h.RunLength()) {
        if (pic.Indexed())
            DecodeRle<uint8_t>(in, h, pic);
        else
            DecodeRle<QRgb>(in, h, pic);
    } else {
        DecodeUncompressed(in, h, palette_, pic);
    }
    return std::move(pic.Image());
}

void TBitmapRows::Pick(const std::vector<int> &rows, const std::vector<int> &columns, QImage &out) const
{
    const int width = out.width();
    WithColourAt(header_, palette_, int64_t(width) * out.height(), [&](auto colourAt) {
        PickPixels(rows, out, [&](int row, QRgb *dst) {
            const uint8_t *src = data_ + header_.RowStart(row);
            for (int x = 0; x < width; ++x) {
                const int column = columns[size_t(x)];
                dst[x] = column < 0 ? QRgb(0xFF000000u) : colourAt(src, column);
            }
        });
    });
}

QImage DecodeBitmapFile(const uint8_t *data, size_t size, bool indexes)
{
    return TBitmapRows(data, size).Decode(indexes);
}
