// Helpers shared by the design object tests.
#pragma once

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/Graphics.h"

class TPanel;

// Bytes from hex digits; blanks and line breaks between them are ignored.
inline std::vector<uint8_t> Hex(const std::string &hex)
{
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// Hex digits of text bytes, for readable fixtures.
inline std::string HexOf(const std::string &s)
{
    static const char *const kDigits = "0123456789abcdef";
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

inline TMemoryStream StreamOf(const std::vector<uint8_t> &bytes, size_t from = 0)
{
    TMemoryStream m;
    if (bytes.size() > from)
        m.WriteBuffer(bytes.data() + from, static_cast<int64_t>(bytes.size() - from));
    m.SetPosition(0);
    return m;
}

template <class T>
std::vector<uint8_t> Saved(const T &obj)
{
    TMemoryStream m;
    obj.Save(m);
    return m.Bytes();
}

// A new object of kind T made from obj's record, on the panel given.
template <class T>
std::unique_ptr<T> Reloaded(const T &obj, TPanel *panel)
{
    TMemoryStream m = StreamOf(Saved(obj), 4); // behind the kind tag
    return T::Load(panel, m);
}

// A bitmap decoded from the hex digits of a bitmap file.
inline std::unique_ptr<TBitmap> BitmapOf(const std::string &hex)
{
    auto bytes = StreamOf(Hex(hex));
    auto b = std::make_unique<TBitmap>();
    b->LoadFromStream(bytes);
    return b;
}
