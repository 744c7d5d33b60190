#include <gtest/gtest.h>

#include <vector>

#include "image/byte_writer.h"

using Bytes = std::vector<uint8_t>;

TEST(ByteWriter, NumbersInBothOrdersNeverPassTheEnd)
{
    struct Case { bool big; size_t offset, width; uint64_t value; Bytes expected; };
    const Case cases[] = {
        {false, 0, 4, 0x01020304, {4, 3, 2, 1, 0, 0}},
        {true, 0, 4, 0x01020304, {1, 2, 3, 4, 0, 0}},
        {false, 1, 2, 0xABCD, {0, 0xCD, 0xAB, 0, 0, 0}},
        {true, 4, 4, 0x01020304, {0, 0, 0, 0, 1, 2}},  // big-endian cut: the leading bytes that fit
        {false, 4, 4, 0x01020304, {0, 0, 0, 0, 4, 3}},
        {true, 2, 2, uint64_t(-2), {0, 0, 0xFF, 0xFE, 0, 0}},  // two's complement, low bytes
        {false, 6, 1, 0x55, {0, 0, 0, 0, 0, 0}},
        {false, SIZE_MAX - 1, 4, 0x01020304, {0, 0, 0, 0, 0, 0}},  // offset near the top does not wrap
    };
    for (const auto& c : cases) {
        Bytes buffer(6, 0);
        TByte_View view(buffer);
        c.big ? view.Put_Be(c.offset, c.width, c.value) : view.Put_Le(c.offset, c.width, c.value);
        EXPECT_EQ(buffer, c.expected) << "offset " << c.offset << " width " << c.width << (c.big ? " BE" : " LE");
        if (c.offset <= buffer.size() && c.width <= buffer.size() - c.offset) {
            const uint64_t low = c.value & ((uint64_t{1} << (8 * c.width)) - 1);
            EXPECT_EQ((c.big ? Get_Be : Get_Le)(buffer, c.offset, c.width), low);
        }
    }
}

TEST(ByteWriter, TextIsOneByteOfEachUtf16CodeUnit)
{
    struct Case { const char* utf8; std::string expected; };
    const Case cases[] = {
        {"abc", "abc"},
        {"caf\xC3\xA9", "caf\xE9"},                  // U+00E9
        {"\xE2\x82\xAC", "\xAC"},                   // U+20AC: its low byte
        {"\xF0\x9F\x98\x80", std::string("\x3D\x00", 2)},  // U+1F600: surrogates D83D DE00
        {"a\xFF" "b", "a\xFF" "b"},                  // an invalid byte is taken as it is
        {"\xC3", "\xC3"},                            // a cut sequence too
        {"\xC0\xAF", "\xC0\xAF"},                    // an overlong form is not decoded
    };
    for (const auto& c : cases) EXPECT_EQ(Low_Bytes(c.utf8), c.expected) << c.utf8;
}

TEST(ByteWriter, TextFieldIsClearedFilledAndCut)
{
    const TField field{"Name", 1, 4, TField_Kind::Text};
    Bytes buffer(6, 0xEE);
    TByte_View view(buffer);
    EXPECT_TRUE(view.Put_Text(field, "ab"));
    EXPECT_EQ(buffer, (Bytes{0xEE, 'a', 'b', 0, 0, 0xEE}));
    EXPECT_FALSE(view.Put_Text(field, "abcdef"));
    EXPECT_EQ(buffer, (Bytes{0xEE, 'a', 'b', 'c', 'd', 0xEE}));
    EXPECT_TRUE(view.Put_Text(field, "wxyz"));  // exactly the width: no terminator needed
    EXPECT_EQ(buffer, (Bytes{0xEE, 'w', 'x', 'y', 'z', 0xEE}));
}

TEST(ByteWriter, AppendingRefusesWhatDoesNotFit)
{
    Bytes buffer(10, 0xEE);
    TByte_Writer writer(buffer);
    writer.Le32(0x04030201);
    writer.Be16(0x0506);
    TByte_View record = writer.Record(3);
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5, 6, 0, 0, 0, 0xEE}));  // the record comes zeroed
    record.Put_Le(2, 1, 7);
    EXPECT_EQ(writer.Position(), 9u);
    EXPECT_FALSE(writer.Overflow());

    writer.Le16(0xFFFF);  // needs 2, 1 left: refused whole
    EXPECT_TRUE(writer.Overflow());
    EXPECT_EQ(writer.Position(), 9u);
    EXPECT_EQ(writer.Record(1).Size(), 0u);  // nothing more once overflowed
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5, 6, 0, 0, 7, 0xEE}));
}
