/*
 * Turns a list of slot numbers and ranges, separated by blanks, into its numbers in order.
 * Read_Number_List cuts the trimmed text at blanks, Add_Piece expands each piece, and Slot_Number
 * converts and bounds each end of a piece.
 */
#include "network/slot_numbers.h"

#include <string>

#include "common/converters.h"
#include "common/number_rule.h"

namespace {

std::optional<int32_t> Slot_Number(std::string_view text)
{
    std::optional<int32_t> n = Parse_Number(Trim(text));
    if (!n || *n < 0 || *n > Max_Slot_Number) return std::nullopt;
    return n;
}

void Add_Piece(std::string_view piece, std::vector<int32_t>& numbers)
{
    const size_t dots = piece.find("..");
    if (dots == std::string_view::npos) {
        if (auto n = Slot_Number(piece)) numbers.push_back(*n);
        return;
    }
    auto first = Slot_Number(piece.substr(0, dots));
    auto last = Slot_Number(piece.substr(dots + 2));
    if (!first || !last || *last < *first) return;
    // Both ends are bounded, so a range adds at most 65536 numbers; "0..3" adds 0, 1, 2, 3.
    for (int32_t n = *first; n <= *last; ++n) numbers.push_back(n);
}

}  // namespace

std::vector<int32_t> Read_Number_List(std::string_view text, TLast_Piece last)
{
    std::vector<int32_t> numbers;
    const std::string whole = Trim(text);
    std::string rest = whole;
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        if (blank == std::string::npos) {
            // When the list has one piece, whole and rest are the same text, so the choice only
            // matters when blanks split the text.
            Add_Piece(last == TLast_Piece::From_Whole_Text ? whole : rest, numbers);
            break;
        }
        Add_Piece(Trim(std::string_view(rest).substr(0, blank)), numbers);
        rest = Trim(std::string_view(rest).substr(blank + 1));
    }
    return numbers;
}
