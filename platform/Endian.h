// Little-endian integers in bytes, as the program's files keep them (designs, bitmaps, GIF
// files, templates): read from a place, put at a place, or appended to a string of bytes.
#pragma once

#include <cstdint>

inline uint16_t GetLe16(const uint8_t *p)
{
    return uint16_t(uint32_t(p[0]) | uint32_t(p[1]) << 8);
}
inline uint32_t GetLe32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint64_t GetLe64(const uint8_t *p)
{
    return uint64_t(GetLe32(p)) | uint64_t(GetLe32(p + 4)) << 32;
}

// Puts the n low bytes of v at p, the lowest first.
inline void PutLe(uint8_t *p, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void PutLe16(uint8_t *p, uint32_t v)
{
    PutLe(p, v, 2);
}
inline void PutLe32(uint8_t *p, uint32_t v)
{
    PutLe(p, v, 4);
}
inline void PutLe64(uint8_t *p, uint64_t v)
{
    PutLe(p, v, 8);
}

// Appends the n low bytes of v, the lowest first, to a string of bytes (a vector of bytes or
// a std::string).
template <class Bytes>
void AppendLe(Bytes &b, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(typename Bytes::value_type(uint8_t(v >> (8 * i))));
}
template <class Bytes>
void AppendLe16(Bytes &b, uint32_t v)
{
    AppendLe(b, v, 2);
}
template <class Bytes>
void AppendLe32(Bytes &b, uint32_t v)
{
    AppendLe(b, v, 4);
}
