/*
 * Tests that Format_General writes numbers in printf-style "%.12g" form: twelve significant
 * digits, and exponent form once the exponent reaches 12 or falls below -4.
 */
#include "common/number_format.h"

#include <gtest/gtest.h>

TEST(NumberFormat, GeneralFormatWithTwelveSignificantDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.25, "0.25"},
        {1, "1"},
        {2048, "2048"},
        {0.09375, "0.09375"},
        {1.0 / 3, "0.333333333333"},
        {123456789012.0, "123456789012"},
        {1234567890123.0, "1.23456789012e+12"},
        {0.00001, "1e-05"},
        {0, "0"},
        {-2.5, "-2.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format_General(c.value), c.text) << c.value;
}
