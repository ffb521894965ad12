// The design file named on the command line.
#include "editor/Unit1.h"

#include <gtest/gtest.h>

TEST(getparameter, ArgumentTails)
{
    const struct {
        std::string tail, name;
    } cases[] = {
        {"", ""},
        {"design.cd", "design.cd"},
        {" \"my design.cd\"", "my design.cd"},
        {"  two.cd", " two.cd"}, // only one leading blank goes
        {"first.cd second.cd", "first.cd second.cd"},
        {"\"", ""},
        {"\"\"", ""},
        {"\"open.cd", "open.cd"},   // a lone opening quote goes
        {"shut.cd\"", "shut.cd"},   // a lone closing quote goes
        {"a\"b\".cd", "a\"b\".cd"}, // quotes inside stay
        {" ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParameterOf(c.tail), c.name) << "[" << c.tail << "]";

    // A long name stays whole: its first 255 bytes may name another file.
    const std::string longTail(300, 'x');
    EXPECT_EQ(ParameterOf(longTail), longTail);
    EXPECT_EQ(ParameterOf("\"" + longTail + "\""), longTail);
}
