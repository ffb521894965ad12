/*
 * Checks the conversion, rounding and text helpers: integer and real parsing with their exact
 * error messages, and real formatting that follows the global DecimalSeparator. It also covers
 * Round giving the lowest int32 when there is no int32 result, Divide keeping the sign of a zero
 * divisor, and cuts by bytes or by characters that never split a UTF-8 character. The separator
 * test sets DecimalSeparator back to '.' before it checks parse errors, because later parsing
 * depends on it.
 */
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Conversions, IntegersAndTheirErrors)
{
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(StrToInt("123"), 123);
    // A leading space is accepted and the lowest int32 parses, but "2147483648", one past the
    // highest, fails, as does a trailing space.
    EXPECT_EQ(StrToInt(" -2147483648"), std::numeric_limits<int32_t>::min());
    // A '$' prefix reads the digits as hexadecimal.
    EXPECT_EQ(StrToInt("$FF"), 255);
    for (const char *bad : {"", "12a", "2147483648", "1.5", "-", "12 "}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a legal integer value");
        }
    }
}

TEST(Conversions, RealsInGeneralFormat)
{
    const struct {
        double v;
        const char *text;
    } cases[] = {{270, "270"},
                 {21.43, "21.43"},
                 {-0.5, "-0.5"},
                 {0.1 + 0.2, "0.3"},
                 {1e20, "1E20"},
                 {1.5e-10, "1.5E-10"},
                 {123456789012345.0, "123456789012345"}};
    for (const auto &c : cases) {
        EXPECT_EQ(FloatToStr(c.v), c.text);
        // Each text parses back to the same double that std::stod gives.
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), std::stod(c.text));
    }
}

TEST(Conversions, DecimalSeparatorAndErrors)
{
    DecimalSeparator = ',';
    EXPECT_EQ(FloatToStr(21.43), "21,43");
    EXPECT_EQ(FloatToStrDot(21.43), "21.43");
    EXPECT_DOUBLE_EQ(StrToFloat("21,43"), 21.43);
    // With ',' as the separator a dot is refused, while StrToFloatAnySeparator accepts either.
    EXPECT_THROW(StrToFloat("21.43"), EConvertError);
    DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("21,43"), 21.43);
    EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("21.43"), 21.43);
    for (const char *bad : {"", "abc", "1.2.3", "1e", "--1"}) {
        try {
            StrToFloat(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a legal floating point value");
        }
    }
}

TEST(Rounding, HalvesAwayFromZeroAndUndefinedValues)
{
    EXPECT_EQ(Round(2.5), 3);
    EXPECT_EQ(Round(-2.5), -3);
    EXPECT_EQ(Round(2.4999), 2);
    // Infinities, NaN and values beyond the int32 range such as 1e12 all give the lowest int32
    // instead of a wrapped value.
    EXPECT_EQ(Round(INFINITY), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Round(-INFINITY), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Round(NAN), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Round(1e12), std::numeric_limits<int32_t>::min());
}

TEST(Rounding, DivisionByZeroIsInfiniteAndRoundsToTheLowestInteger)
{
    EXPECT_EQ(Divide(7, 2), 3.5);
    EXPECT_EQ(Divide(1, 0), INFINITY);
    EXPECT_EQ(Divide(-1, 0), -INFINITY);
    // The sign of a zero divisor counts: 1 / -0.0 gives -infinity.
    EXPECT_EQ(Divide(1, -0.0), -INFINITY);
    EXPECT_EQ(Divide(-3, -0.0), INFINITY);
    EXPECT_TRUE(std::isnan(Divide(0, 0)));
    EXPECT_TRUE(std::isnan(Divide(NAN, 0)));
    // Dividing by zero and then rounding ends at the lowest int32.
    EXPECT_EQ(Round(Divide(5, 0)), std::numeric_limits<int32_t>::min());
}

TEST(Text, CutsNeverSplitACharacter)
{
    const std::string s = "ab\xC3\xA9"
                          "cd"; // a b é c d
    // Utf8Left counts bytes, and three bytes would end inside the two-byte é, so it drops back to
    // "ab". Utf8FirstChars counts characters, so 3 keeps a, b and é.
    EXPECT_EQ(Utf8Left(s, 3), "ab");
    EXPECT_EQ(Utf8Left(s, 4), "ab\xC3\xA9");
    EXPECT_EQ(Utf8FirstChars(s, 3), "ab\xC3\xA9");
    EXPECT_EQ(Trim("  x y \t"), "x y");
}

} // namespace
