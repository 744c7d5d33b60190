/*
 * Tests the text converters: a whole-string integer rule with a fallback value, a splitter that
 * checks dotted IPv4 text, a parser that fills four address bytes, and helpers that map SNMP
 * option words to list indices. Each test runs a table of inputs and compares the results exactly.
 * The integer cases pass -7 as the fallback, so any case expecting -7 is a refused text.
 */
#include <gtest/gtest.h>

#include "common/converters.h"
#include "common/number_rule.h"

TEST(NumberRule, AcceptsDecimalAndHexForms)
{
    struct Case { const char* text; int32_t expected; };
    // Leading spaces are accepted but trailing ones are not. "0x", "0X", "$", "x" and "X" all mark
    // hex. "0xFFFFFFFF" is read as a 32-bit pattern and gives -1. The decimal "2147483648" is one
    // past INT32_MAX and is refused. "010" is decimal 10, not octal.
    const Case cases[] = {
        {"42", 42}, {" 42", 42}, {"42 ", -7}, {"+5", 5}, {"-5", -5}, {"0x002A", 42}, {"0X2a", 42},
        {"$FF", 255}, {"xFF", 255}, {"XFF", 255}, {"0xFFFFFFFF", -1}, {"2147483647", 2147483647},
        {"2147483648", -7}, {"-2147483648", INT32_MIN}, {"", -7}, {"abc", -7}, {"0x", -7}, {"1.5", -7},
        {"0x100000000", -7}, {"010", 10},
    };
    for (const auto& c : cases) EXPECT_EQ(Number_Rule(c.text, -7), c.expected) << '"' << c.text << '"';
}

TEST(Converters, SplitIpAddress)
{
    // Spaces around the whole text and around each part are trimmed before the parts are checked.
    auto ip = Split_IP_Address(" 192 . 168 . 2 . 205 ");
    EXPECT_TRUE(ip.valid);
    EXPECT_EQ(ip.parts, (std::array<std::string, 4>{"192", "168", "2", "205"}));
    // Refused: fewer or more than four parts, a part above 255, a sign, letters, and any hex form
    // within a part.
    for (const char* bad : {"192.168.2", "192.168.2.256", "192.168.2.5.7", "", "a.b.c.d", "1.2.3.-1",
                            "192.168.0x1.1", "$C0.168.1.1", "192.168.1.x1"})
        EXPECT_FALSE(Split_IP_Address(bad).valid) << bad;
}

// An address it refuses still gives back the parts found, trimmed; the update screen must not put
// these into its four fields.
TEST(Converters, SplitIpAddressPartsOfARefusedAddress)
{
    using Parts = std::array<std::string, 4>;
    // The fourth part takes everything after the third dot, so "1 . 2 . 3 . 4 . 5" leaves "4 . 5"
    // there. Parts that were never reached stay empty.
    struct Case { const char* text; Parts parts; };
    const Case cases[] = {
        {"192.168.2", {"192", "168", "", ""}},
        {" 10 . 0 ", {"10", "", "", ""}},
        {"no dots", {"", "", "", ""}},
        {"192.168.2.256", {"192", "168", "2", "256"}},
        {"1 . 2 . 3 . 4 . 5", {"1", "2", "3", "4 . 5"}},
        {"a . b.c.d ", {"a", "b", "c", "d"}},
        {"...", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        const TIP_Parts ip = Split_IP_Address(c.text);
        EXPECT_FALSE(ip.valid) << c.text;
        EXPECT_EQ(ip.parts, c.parts) << c.text;
    }
}

// The result is false only for the well-formed address; true reports a problem. Even then, every
// case except the empty text still writes bytes.
TEST(Converters, ParseIpBytes)
{
    // Starting from 9s shows whether a call wrote the array at all; the empty text leaves it
    // untouched.
    std::array<uint8_t, 4> b{9, 9, 9, 9};
    EXPECT_TRUE(Parse_IP_Bytes("", b));
    EXPECT_EQ(b, (std::array<uint8_t, 4>{9, 9, 9, 9}));
    // A part out of the byte range is stored as 0 and makes the result true.
    EXPECT_TRUE(Parse_IP_Bytes("10.0.300.1", b));
    EXPECT_EQ(b, (std::array<uint8_t, 4>{10, 0, 0, 1}));
    // With three parts, the last part lands in the fourth byte and the third byte stays 0.
    EXPECT_TRUE(Parse_IP_Bytes("1.2.3", b));
    EXPECT_EQ(b, (std::array<uint8_t, 4>{1, 2, 0, 3}));
    EXPECT_FALSE(Parse_IP_Bytes("192.168.2.205", b));
    EXPECT_EQ(b, (std::array<uint8_t, 4>{192, 168, 2, 205}));
    // Unlike Split_IP_Address, spaces are not trimmed here, so "192 " becomes 0.
    EXPECT_TRUE(Parse_IP_Bytes("192 .168.2.205", b));
    EXPECT_EQ(b[0], 0);
    EXPECT_TRUE(Parse_IP_Bytes("0x0A.$10.x1.0X1", b));  // decimal parts only
    EXPECT_EQ(b, (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

// All of these trim and ignore case. Only the word "true" counts, so "1" is false. The indices
// follow the option order: levels 0 to 2, MD5 0 and SHA 1, DES 0 and AES 1.
TEST(Converters, TrueTextAndKeywordMaps)
{
    EXPECT_TRUE(Is_True_Text("  true "));
    EXPECT_TRUE(Is_True_Text("TRUE"));
    EXPECT_FALSE(Is_True_Text("1"));
    EXPECT_EQ(SNMP_Security_Level_Index(" authority privacy "), 2);
    EXPECT_EQ(SNMP_Security_Level_Index("Authority NoPrivacy"), 1);
    EXPECT_EQ(SNMP_Security_Level_Index("NoAuthority NoPrivacy"), 0);
    EXPECT_EQ(SNMP_Auth_Mode_Index("sha"), 1);
    EXPECT_EQ(SNMP_Auth_Mode_Index("MD5"), 0);
    EXPECT_EQ(SNMP_Privacy_Mode_Index(" aes"), 1);
    EXPECT_EQ(SNMP_Privacy_Mode_Index("DES"), 0);
}
