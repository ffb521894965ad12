/*
 * Converts between integers, reals and text, rounds and divides with the processor's edge-case
 * results, trims text, cuts UTF-8 strings without splitting characters and tests whether a file
 * exists. DecimalSeparator is the one piece of shared state: FloatToStr and StrToFloat read it on
 * every call, while FloatToStrDot and StrToFloatAnySeparator ignore it. Any text that is not a
 * number raises EConvertError.
 */
#include "platform/SysUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sys/stat.h>

// StrToFloat accepts a separator only when this is '.' or ','. With any other character it accepts
// no decimal separator at all.
char DecimalSeparator = '.';

void RaiseOutOfMemory(int64_t size)
{
    throw ENotEnoughMemory("Out of memory: a block of " + std::to_string(size) +
                           " bytes could not be obtained");
}

std::string IntToStr(int64_t v)
{
    return std::to_string(v);
}

int32_t StrToInt(const std::string &s)
{
    // Declared to return int32_t so it can be written as "return fail()" in the parser, but it
    // always throws.
    auto fail = [&]() -> int32_t { throw EConvertError("'" + s + "' is not a legal integer value"); };
    size_t i = 0;
    // Only spaces are skipped at the front, and blanks at the end are refused as bad digits.
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix with no digits after it, as in "", "-" or "$", is refused.
    if (i >= s.size())
        return fail();
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return fail();
        v = v * (hex ? 16 : 10) + uint64_t(d);
        // Checking after each digit keeps v at or below 2^32 before the next multiply, so the
        // uint64_t can never overflow. The decimal limit of 2^31 lets "-2147483648" through.
        if (v > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return fail();
    }
    // Hex values wrap to 32 bits: "$FFFFFFFF" gives -1, and "-$1" gives -1 as well.
    if (hex)
        return static_cast<int32_t>(
            static_cast<uint32_t>(neg ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v)));
    // A positive decimal number above 2147483647 is refused, while a negative one may reach
    // -2147483648.
    if (!neg && v > 0x7FFFFFFFull)
        return fail();
    return neg ? static_cast<int32_t>(-static_cast<int64_t>(v)) : static_cast<int32_t>(v);
}

static std::string FormatGeneral(double v, char sep)
{
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    char buf[64];
    // %.15G keeps up to 15 significant digits and writes an uppercase E with a signed exponent of
    // at least two digits, such as 1E-05.
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string raw(buf), out;
    // Exponent as E followed by an optional minus and no leading zeros: 1E20, 1.5E-10.
    size_t e = raw.find('E');
    std::string mant = raw.substr(0, e);
    // Only the mantissa gets the separator, because the exponent has no point in it.
    for (char &c : mant)
        if (c == '.')
            c = sep;
    out = mant;
    if (e != std::string::npos) {
        std::string ex = raw.substr(e + 1);
        bool neg = !ex.empty() && ex[0] == '-';
        size_t k = (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ? 1 : 0;
        // Leading zeros are dropped but at least one digit is kept, so "E+00" becomes "E0" and
        // "E-05" becomes "E-5".
        while (k + 1 < ex.size() && ex[k] == '0')
            ++k;
        out += "E";
        if (neg)
            out += "-";
        out += ex.substr(k);
    }
    return out;
}

std::string FloatToStr(double v)
{
    return FormatGeneral(v, DecimalSeparator);
}
std::string FloatToStrDot(double v)
{
    return FormatGeneral(v, '.');
}

// Surrounding spaces are trimmed, then the text is rebuilt as a string strtod reads the same way
// in any locale, with '.' as the point and 'e' as the exponent mark. A sign is allowed only first
// or right after the exponent mark, one separator only before the exponent, and letters other than
// e or E are refused, so words like "inf" and "nan" fail. For example, "  3,5 " with comma set
// becomes "3.5".
static bool ParseReal(const std::string &s, bool dot, bool comma, double &out)
{
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    std::string t;
    bool digits = false, sepSeen = false, expSeen = false, expDigits = false;
    for (size_t i = b; i < e; ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            (expSeen ? expDigits : digits) = true;
            t += c;
        } else if ((c == '+' || c == '-') && (i == b || (expSeen && (s[i - 1] == 'e' || s[i - 1] == 'E')))) {
            t += c;
        } else if (!expSeen && !sepSeen && ((dot && c == '.') || (comma && c == ','))) {
            sepSeen = true;
            t += '.';
        } else if (!expSeen && digits && (c == 'e' || c == 'E')) {
            expSeen = true;
            t += 'e';
        } else {
            return false;
        }
    }
    // There must be at least one mantissa digit, and any exponent must have digits, so "1e" and
    // "." fail.
    if (!digits || (expSeen && !expDigits))
        return false;
    errno = 0;
    char *end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // Values too large for a double, such as "1e400", come back infinite and are refused.
    if (end != t.c_str() + t.size() || std::isinf(v))
        return false;
    out = v;
    return true;
}

double StrToFloat(const std::string &s)
{
    double v;
    if (!ParseReal(s, DecimalSeparator == '.', DecimalSeparator == ',', v))
        throw EConvertError("'" + s + "' is not a legal floating point value");
    return v;
}

double StrToFloatAnySeparator(const std::string &s)
{
    double v;
    if (!ParseReal(s, true, true, v))
        throw EConvertError("'" + s + "' is not a legal floating point value");
    return v;
}

int32_t Round(double v)
{
    if (!std::isfinite(v))
        return std::numeric_limits<int32_t>::min();
    // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. The range is
    // checked after rounding, so 2147483647.5 becomes 2147483648 and falls out of range.
    double r = std::round(v);
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

double Divide(double a, double b)
{
    // Any nonzero or NaN divisor takes ordinary division.
    if (b != 0 || std::isnan(b))
        return a / b;
    if (a == 0 || std::isnan(a))
        return std::numeric_limits<double>::quiet_NaN();
    // The sign of a zero divisor counts too: 1 / -0.0 gives -infinity.
    return std::copysign(std::numeric_limits<double>::infinity(), a) * std::copysign(1.0, b);
}

std::string Trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    // The cast to unsigned keeps UTF-8 bytes of 0x80 and above, so only ASCII blanks and control
    // bytes are removed.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

std::string Utf8Left(const std::string &s, size_t n)
{
    if (s.size() <= n)
        return s;
    // Step back over continuation bytes so that the cut falls before a lead byte.
    while (n > 0 && Utf8IsContinuation(s[n]))
        --n;
    return s.substr(0, n);
}

size_t Utf8NextChar(const std::string &s, size_t i)
{
    if (i >= s.size())
        return s.size();
    // The lead byte is stepped over, then every continuation byte after it. The bytes are not
    // otherwise validated.
    ++i;
    while (i < s.size() && Utf8IsContinuation(s[i]))
        ++i;
    return i;
}

std::string Utf8FirstChars(const std::string &s, size_t n)
{
    size_t i = 0;
    // With n zero the result is empty. A string shorter than n characters is returned whole.
    for (size_t count = 0; i < s.size() && count < n; ++count)
        i = Utf8NextChar(s, i);
    return s.substr(0, i);
}

bool FileExists(const std::string &name)
{
    struct stat st;
    // An empty name is false without asking the system, and a directory counts as existing.
    return !name.empty() && ::stat(name.c_str(), &st) == 0;
}
