// The float rule: what converts, to which value, and what does not, whatever the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "common/float_rule.h"

namespace {

// An empty value means the text must be refused.
struct Case {
    const char* text;
    std::optional<double> value;
};

// Both '.' and ',' work as the decimal point, and a sign, an exponent or a bare leading or
// trailing point are accepted. Refused: any space, hex, inf and nan, two separators, an incomplete
// exponent, a suffix, and a value past the double range such as 1e400.
const Case Cases[] = {
    {"1.5", 1.5},     {"1,5", 1.5},   {"-2.25", -2.25}, {"+3", 3.0},      {"1e3", 1000.0}, {"2.5E-1", 0.25},
    {"1,5e+2", 150.0}, {".5", 0.5},   {"5.", 5.0},      {"0", 0.0},       {"1e400", {}},   {"", {}},
    {"0x02", {}},     {"inf", {}},    {"nan", {}},      {"infinity", {}}, {"-inf", {}},    {"1.5 ", {}},
    {" 1.5", {}},     {"1.2.3", {}},  {"1,2.3", {}},    {"1e", {}},       {"e5", {}},      {".", {}},
    {"-", {}},        {"1e+", {}},    {"++1", {}},      {"1_000", {}},    {"1.5f", {}},
};

}  // namespace

TEST(FloatRule, WhatConverts)
{
    for (const Case& c : Cases) EXPECT_EQ(Parse_Float(c.text), c.value) << c.text;
}

// 3.4028234e38 is the largest finite float. 3.5e38 is refused rather than rounded to infinity.
TEST(FloatRule, SingleRangeEnds)
{
    EXPECT_EQ(Parse_Float32("3.4028234e38"), 3.4028234e38f);
    EXPECT_EQ(Parse_Float32("-3.4028234e38"), -3.4028234e38f);
    EXPECT_EQ(Parse_Float32("3.5e38"), std::nullopt);
    EXPECT_EQ(Parse_Float32("-1e39"), std::nullopt);
    EXPECT_EQ(Parse_Float32("1,5"), 1.5f);
    EXPECT_EQ(Parse_Float32("nan"), std::nullopt);
}

// The system's decimal separator does not matter.
TEST(FloatRule, SameUnderADecimalCommaLocale)
{
    // The locale name is copied into a string because a later setlocale call may overwrite the
    // buffer it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // The same table must give the same results when the C locale's decimal point is a comma.
    for (const Case& c : Cases) EXPECT_EQ(Parse_Float(c.text), c.value) << c.text;
    std::setlocale(LC_ALL, saved.c_str());
}
