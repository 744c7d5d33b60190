#pragma once
// Slot and subslot number lists of a description ("0..3", "1 2 5", "1 3..6"): pieces separated by
// blanks, each a number or an ascending range a..b.
#include <cstdint>
#include <string_view>
#include <vector>

enum class TLast_Piece {
    From_Rest,
    // The description's PhysicalSubslots and UsedInSubslots lists have always been read taking
    // their last piece from the whole text, so in a list of several pieces the last one never
    // converts. Stored network files depend on the subslot counts this gives: keep it.
    From_Whole_Text,
};

// The numbers of the list in order. A piece that does not convert, is negative, lies above
// Max_Slot_Number or is a range ending before it starts is skipped.
std::vector<int32_t> Read_Number_List(std::string_view text, TLast_Piece last = TLast_Piece::From_Rest);

// Slot and subslot numbers are 16-bit on the wire; a larger one cannot be configured, and a huge
// range must not fill memory.
constexpr int32_t Max_Slot_Number = 0xFFFF;
