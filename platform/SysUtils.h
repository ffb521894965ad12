// Exceptions, number conversions and small text and file helpers of the platform layer.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Root of every error the program raises; carries the message text shown to the user.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &msg) : std::runtime_error(msg) {}
    std::string Message() const { return what(); }
};

#define VARDEL_EXCEPTION_KIND(Name, Parent)                                                                  \
    class Name : public Parent {                                                                             \
    public:                                                                                                  \
        explicit Name(const std::string &msg) : Parent(msg) {}                                               \
    };

VARDEL_EXCEPTION_KIND(EConvertError, Exception) // text that is no number
// A stream read or write moved fewer bytes, or a file could not be had; OSError is the
// system's error number behind it (errno), 0 when there is none.
class EStreamError : public Exception {
public:
    explicit EStreamError(const std::string &msg, int osError = 0) : Exception(msg), OSError(osError) {}
    int OSError;
};

#define VARDEL_STREAM_EXCEPTION_KIND(Name)                                                                   \
    class Name : public EStreamError {                                                                       \
    public:                                                                                                  \
        explicit Name(const std::string &msg, int osError = 0) : EStreamError(msg, osError) {}               \
    };

VARDEL_STREAM_EXCEPTION_KIND(EReadError)
VARDEL_STREAM_EXCEPTION_KIND(EWriteError)
VARDEL_STREAM_EXCEPTION_KIND(EFCreateError)        // a file could not be created
VARDEL_STREAM_EXCEPTION_KIND(EFOpenError)          // a file could not be opened
VARDEL_EXCEPTION_KIND(EListError, Exception)       // list index out of range
VARDEL_EXCEPTION_KIND(EIniFileError, Exception)    // settings file refused
VARDEL_EXCEPTION_KIND(ENotEnoughMemory, Exception) // a block could not be obtained
VARDEL_EXCEPTION_KIND(EInvalidGraphic, Exception)  // bitmap data that cannot be decoded

// Raises ENotEnoughMemory "Out of memory: ..." for a block of size bytes that could not be had.
[[noreturn]] void RaiseOutOfMemory(int64_t size);

// Decimal separator used when reals are shown or typed as text.
extern char DecimalSeparator;

std::string IntToStr(int64_t v);
// Decimal (or $hex) 32-bit integer with optional leading blanks and sign;
// raises EConvertError "'<s>' is not a legal integer value".
int32_t StrToInt(const std::string &s);
// General format, up to 15 significant digits, DecimalSeparator as the separator.
std::string FloatToStr(double v);
// Raises EConvertError "'<s>' is not a legal floating point value".
double StrToFloat(const std::string &s);
// StrToFloat that accepts both '.' and ',' as the separator.
double StrToFloatAnySeparator(const std::string &s);
// FloatToStr with '.' as the separator, whatever DecimalSeparator says.
std::string FloatToStrDot(double v);

// Round half away from zero to 32 bits; infinite, undefined or out-of-range values
// give -2147483648, as the processor's conversion does.
int32_t Round(double v);
// a / b, where a division by zero gives an infinite value of the quotient's sign, and 0 / 0
// an undefined one, as the processor's division does.
double Divide(double a, double b);

// Removes leading and trailing blanks (and control characters).
std::string Trim(const std::string &s);
// The first n bytes of s, shortened further so that no UTF-8 character is split.
std::string Utf8Left(const std::string &s, size_t n);
// The first n characters of s (UTF-8), for captions cut by character count.
std::string Utf8FirstChars(const std::string &s, size_t n);
// True for the bytes that continue a multi-byte UTF-8 character.
inline bool Utf8IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
// Offset just behind the character that starts at offset i (at most s.size()).
size_t Utf8NextChar(const std::string &s, size_t i);

// True when a file or directory of that name exists.
bool FileExists(const std::string &name);
