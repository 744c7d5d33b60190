/*
 * Tests that Printable writes control bytes and DEL as uppercase \xHH, doubles backslashes, and
 * leaves all other bytes, including multibyte UTF-8, unchanged.
 */
#include <gtest/gtest.h>

#include "common/printable_text.h"

TEST(PrintableText, EscapesControlsAndBackslashKeepsTheRest)
{
    const struct { std::string in, out; } cases[] = {
        {"plain text", "plain text"},
        {"\x1b[2Jclear", "\\x1B[2Jclear"},
        {"line\nbreak\ttab\r", "line\\x0Abreak\\x09tab\\x0D"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"\xC3\x84rger \xE2\x82\xAC", "\xC3\x84rger \xE2\x82\xAC"},
    };
    for (const auto& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.in;
}
