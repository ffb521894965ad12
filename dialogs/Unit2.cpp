#include "dialogs/Unit2.h"

#include "platform/SysUtils.h"

namespace {
constexpr double MmPerInch = 25.4;
}

double konverttoinch(double n, bool inches) { return inches ? n / MmPerInch : n; }

double konvertfrominch(double n, bool inches) { return inches ? n * MmPerInch : n; }

std::string LengthToText(double mm, bool inches) { return FloatToStr(konverttoinch(mm, inches)); }

void tonumbere(const std::string &s, double &e, bool inches)
{
    try {
        e = konvertfrominch(StrToFloat(s), inches);
    } catch (const EConvertError &) {
        // No number: the value stays.
    }
}
