// Design file bytes written by the benchmarks: little-endian fields, object records and
// the pictures they carry.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/Endian.h"

struct Out {
    std::string bytes;
    void I8(int v) { bytes.push_back(char(v)); }
    void I16(int v) { AppendLe16(bytes, uint32_t(v)); }
    void I32(int64_t v) { AppendLe32(bytes, uint32_t(v)); }
    void Line(const std::string &s) { bytes += s + "\r\n"; }
    // Version 2, three views with their settings, the view marker before the first.
    void Start()
    {
        I8(2);
        for (int v = 0; v < 3; ++v) {
            I8(0);
            I32(0);
            I8(1);
        }
        I32(3);
    }
    // The marker that starts the next view.
    void NextView() { I32(3); }
    // The markers of the two empty views that follow the first.
    void End()
    {
        NextView();
        NextView();
    }
    void Common(int tag, int version, int x, int y, int w, int h)
    {
        I32(tag);
        I32(version);
        I32(x);
        I32(y);
        I32(h);
        I32(w);
    }
    // An image object's record up to its picture's bytes, which follow it.
    void PictureRecord(int x, int y, int w, int h, const std::string &name, int64_t pictureBytes)
    {
        Common(2, 1, x, y, w, h);
        Line(name);
        I32(pictureBytes);
    }
    void Save(const std::string &name) const
    {
        std::ofstream(name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
};

// A one-bit Windows bitmap file of side x side pixels: black and white bands.
inline std::string MonoPicture(int side)
{
    const int stride = (side + 31) / 32 * 4;
    Out b;
    b.I8('B');
    b.I8('M');
    const int64_t offset = 14 + 40 + 8;
    b.I32(offset + int64_t(stride) * side);
    b.I32(0);
    b.I32(offset);
    b.I32(40);
    b.I32(side);
    b.I32(side);
    b.I16(1);
    b.I16(1);
    for (int i = 0; i < 6; ++i)
        b.I32(0);
    b.I32(0x000000);
    b.I32(0xFFFFFF);
    for (int y = 0; y < side; ++y)
        b.bytes.append(size_t(stride), char((y / 64) % 2 ? 0xAA : 0x0F));
    return b.bytes;
}

// A 24-bit Windows bitmap file of w x h pixels: colour gradients with a little noise, as
// a photo has.
inline std::string PhotoPicture(int w, int h)
{
    const int stride = (w * 3 + 3) / 4 * 4;
    Out b;
    b.I8('B');
    b.I8('M');
    const int64_t offset = 14 + 40;
    b.I32(offset + int64_t(stride) * h);
    b.I32(0);
    b.I32(offset);
    b.I32(40);
    b.I32(w);
    b.I32(h);
    b.I16(1);
    b.I16(24);
    for (int i = 0; i < 6; ++i)
        b.I32(0);
    b.bytes.reserve(b.bytes.size() + size_t(stride) * size_t(h));
    uint32_t noise = 1;
    std::string row(size_t(stride), '\0');
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int n = int(noise >> 28);
            row[size_t(3 * x)] = char((x * 255 / w + n) & 0xFF);
            row[size_t(3 * x + 1)] = char((y * 255 / h + n) & 0xFF);
            row[size_t(3 * x + 2)] = char(((x + y) * 127 / (w + h) + n) & 0xFF);
        }
        b.bytes += row;
    }
    return b.bytes;
}
