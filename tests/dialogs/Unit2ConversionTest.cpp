#include "dialogs/Unit2.h"

#include <gtest/gtest.h>

#include "platform/SysUtils.h"

namespace {

std::string LengthToText(double mm, bool inches)
{
    return FloatToStr(konverttoinch(mm, inches));
}

TEST(LengthUnit, MillimetresShowAsTheyAre)
{
    EXPECT_EQ(LengthToText(121, false), "121");
    EXPECT_EQ(LengthToText(21.43, false), "21.43");
    double e = 0;
    tonumbere("46.5", e, false);
    EXPECT_EQ(e, 46.5);
}

TEST(LengthUnit, InchesBothWays)
{
    EXPECT_EQ(LengthToText(121, true), "4.76377952755906");
    EXPECT_EQ(LengthToText(25.4, true), "1");
    double e = 0;
    tonumbere("1", e, true);
    EXPECT_EQ(e, 25.4);
    // What is shown in inches comes back as the same length to 15 significant digits.
    tonumbere(LengthToText(121, true), e, true);
    EXPECT_EQ(LengthToText(e, false), "121");
}

TEST(LengthUnit, TextThatIsNoNumberKeepsTheValue)
{
    // A number too large for a length once it is turned into millimetres is none either.
    const std::string huge = "1" + std::string(308, '0');
    for (const std::string &s : {std::string(""), std::string("-"), std::string("."), std::string("+"),
                                 std::string("1.2.3"), std::string("12a"), huge, "-" + huge}) {
        double e = 7;
        tonumbere(s, e, true);
        EXPECT_EQ(e, 7) << s;
    }
}

} // namespace
