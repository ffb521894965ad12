// Builders for small GIF files in tests: an LZW encoder, a packer for hand-made code
// streams, and the file layout around them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/Endian.h"

using Bytes = std::vector<uint8_t>;

// Packs codes least significant bit first, each with its own width.
inline Bytes PackCodes(const std::vector<std::pair<int, int>> &codes)
{
    Bytes out;
    uint32_t acc = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
        acc |= uint32_t(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(uint8_t(acc));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        out.push_back(uint8_t(acc));
    return out;
}

// A plain GIF LZW encoder: clear code first, a clear code whenever the table is full,
// the end code last. Widths grow when the next code no longer fits.
// done, when given, receives for each code the number of pixels sent before it.
inline std::vector<std::pair<int, int>> LzwCodes(const Bytes &pixels, int codeSize,
                                                 std::vector<size_t> *done = nullptr)
{
    const int clear = 1 << codeSize, end = clear + 1;
    std::vector<std::pair<int, int>> codes;
    std::map<std::pair<int, int>, int> dict;
    int width = codeSize + 1, next = end + 1;
    codes.push_back({clear, width});
    if (pixels.empty()) {
        codes.push_back({end, width});
        return codes;
    }
    int w = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        int k = pixels[i];
        auto it = dict.find({w, k});
        if (it != dict.end()) {
            w = it->second;
            continue;
        }
        codes.push_back({w, width});
        if (done)
            done->resize(codes.size() - 1, i);
        if (next < 4096) {
            dict[{w, k}] = next++;
            if (next > (1 << width) && width < 12)
                ++width;
        } else {
            codes.push_back({clear, width});
            if (done)
                done->resize(codes.size() - 1, i);
            dict.clear();
            width = codeSize + 1;
            next = end + 1;
        }
        w = k;
    }
    codes.push_back({w, width});
    codes.push_back({end, width});
    return codes;
}

inline Bytes LzwEncode(const Bytes &pixels, int codeSize)
{
    return PackCodes(LzwCodes(pixels, codeSize));
}

// Codes of code size 2 for count pixels of one colour, each string one pixel longer than
// the last and a clear code whenever the table is full: a few kilobytes for millions of
// pixels, as a hostile file holds them.
inline Bytes OneColourCodes(size_t count, int colour)
{
    std::vector<std::pair<int, int>> codes;
    size_t sent = 0;
    int width = 3;
    while (sent < count) {
        codes.push_back({4, width}); // as wide as the codes before it
        width = 3;
        int limit = 8, next = 6;
        codes.push_back({colour, width});
        size_t length = 1;
        sent += length;
        while (sent < count) {
            codes.push_back({next, width});
            sent += ++length;
            if (++next == limit) {
                if (width == 12)
                    break; // the table is full
                limit <<= 1;
                ++width;
            }
        }
    }
    codes.push_back({5, width});
    return PackCodes(codes);
}

// Data split into sub-blocks of up to 255 bytes, with the terminating empty block.
inline Bytes SubBlocks(const Bytes &data, size_t blockSize = 255)
{
    Bytes out;
    for (size_t i = 0; i < data.size(); i += blockSize) {
        size_t n = std::min(blockSize, data.size() - i);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + long(i), data.begin() + long(i + n));
    }
    out.push_back(0);
    return out;
}

struct Rgb {
    uint8_t r, g, b;
};

// Header and screen descriptor; a global table when colours is not empty (its size a
// power of two).
inline Bytes GifHeader(int width, int height, const std::vector<Rgb> &colours, const char *version = "GIF89a",
                       int sizeBits = -1)
{
    const std::string v(version); // six bytes, or fewer for a file cut inside its header
    Bytes b(v.begin(), v.end());
    AppendLe16(b, uint32_t(width));
    AppendLe16(b, uint32_t(height));
    int bits = 0;
    while ((2 << bits) < int(colours.size()))
        ++bits;
    if (sizeBits >= 0)
        bits = sizeBits;
    b.push_back(uint8_t((colours.empty() ? 0 : 0x80) | bits));
    b.push_back(0);
    b.push_back(0);
    for (const Rgb &c : colours) {
        b.push_back(c.r);
        b.push_back(c.g);
        b.push_back(c.b);
    }
    return b;
}

struct ImageParts {
    int width = 1;
    int height = 1;
    bool interlaced = false;
    std::vector<Rgb> local; // local table when not empty
    int codeSize = 2;
    Bytes data; // compressed data, put into sub-blocks
};

// Image separator, descriptor, local table, code size byte and data sub-blocks.
inline Bytes GifImage(const ImageParts &s)
{
    Bytes b{0x2C};
    AppendLe16(b, 0);
    AppendLe16(b, 0);
    AppendLe16(b, uint32_t(s.width));
    AppendLe16(b, uint32_t(s.height));
    int bits = 0;
    while ((2 << bits) < int(s.local.size()))
        ++bits;
    b.push_back(uint8_t((s.local.empty() ? 0 : 0x80) | (s.interlaced ? 0x40 : 0) | bits));
    for (const Rgb &c : s.local) {
        b.push_back(c.r);
        b.push_back(c.g);
        b.push_back(c.b);
    }
    b.push_back(uint8_t(s.codeSize));
    Bytes blocks = SubBlocks(s.data);
    b.insert(b.end(), blocks.begin(), blocks.end());
    return b;
}

// An image of the given pixels (row after row, in the order they are sent), encoded.
inline ImageParts EncodedImage(int width, int height, const Bytes &pixels, int codeSize = 2,
                               bool interlaced = false)
{
    ImageParts s;
    s.width = width;
    s.height = height;
    s.interlaced = interlaced;
    s.codeSize = codeSize;
    s.data = LzwEncode(pixels, codeSize);
    return s;
}

inline Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline const Bytes kTrailer{0x3B};

// A file in a fresh temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string &name, const Bytes &bytes = {}, bool create = true)
    {
        dir_ = std::filesystem::temp_directory_path() /
            ("vardel-gif-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / name).string();
        if (create) {
            std::ofstream out(path_, std::ios::binary);
            out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    ~TempFile()
    {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string &Path() const { return path_; }

private:
    static int &Counter()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_;
    std::string path_;
};

#include "gif/GifUnit.h"

// A GIF file object loaded from bytes.
inline std::unique_ptr<TGifFile> LoadGif(const Bytes &bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), int64_t(bytes.size()));
    auto gif = std::make_unique<TGifFile>();
    gif->LoadFromStream(stream);
    return gif;
}

// The rows of an image's pixel matrix, top row first.
inline std::vector<Bytes> RowsOf(const TGifSubImage &image)
{
    std::vector<Bytes> rows;
    for (int r = 1; r <= image.Pixels->Rows; ++r) {
        const uint8_t *p = image.Pixels->RowPtr(r);
        rows.emplace_back(p, p + image.Pixels->Cols);
    }
    return rows;
}
