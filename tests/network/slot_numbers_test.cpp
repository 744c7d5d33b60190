#include "network/slot_numbers.h"

#include <gtest/gtest.h>

namespace {

using Numbers = std::vector<int32_t>;

struct Case {
    const char* text;
    Numbers from_rest;        // an ordinary list
    Numbers from_whole_text;  // PhysicalSubslots / UsedInSubslots
};

TEST(SlotNumbers, PiecesRangesAndTheLastPieceOfSubslotLists)
{
    const Case cases[] = {
        {"", {}, {}},
        {"   ", {}, {}},
        {"5", {5}, {5}},
        {" 7 ", {7}, {7}},
        {"0..3", {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"1..3", {1, 2, 3}, {1, 2, 3}},
        // Blanks split the range; taken whole, the last piece is the range with its ends trimmed.
        {"1 .. 3", {1, 3}, {1, 1, 2, 3}},
        {"1 2 3", {1, 2, 3}, {1, 2}},
        {"1 3..5", {1, 3, 4, 5}, {1}},
        {"1..2 4", {1, 2, 4}, {1, 2}},
        {"1  2", {1, 2}, {1}},          // blanks collapse between pieces
        {"0x10 $11", {16, 17}, {16}},   // the number rule's hexadecimal forms
        {"3..1", {}, {}},               // a range ending before it starts
        {"2..2", {2}, {2}},
        {"-1 4", {4}, {}},              // negative numbers are skipped
        {"a 4 b", {4}, {4}},
        {"1..x 6", {6}, {}},
        {"5 1", {5, 1}, {5}},           // order is kept, nothing is sorted
        {"65535 65536", {65535}, {65535}},
        {"0..2147483647", {}, {}},      // beyond the 16-bit slot numbers: skipped, not billions of slots
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read_Number_List(c.text), c.from_rest) << '"' << c.text << '"';
        EXPECT_EQ(Read_Number_List(c.text, TLast_Piece::From_Whole_Text), c.from_whole_text) << '"' << c.text << '"';
    }
}

}  // namespace
