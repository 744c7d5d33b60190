#pragma once
// How a parameter record's bytes are made: the constant data, then each parameter's value by
// its data type. Numbers go out big-endian; nothing is written past the end of the record.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "image/network_file.h"

// A whole text as a 64-bit integer: optional sign, then decimal digits, or hexadecimal digits after
// "$" or "0x". The two's-complement bit pattern; decimals may reach 18446744073709551615.
std::optional<uint64_t> Parse_Integer64(std::string_view text);

// The comma-separated numbers of `data_const`, one byte each from `byte_offset` on; a number that
// does not convert or lies outside 0..255 is skipped and takes no position.
void Put_Constant_Data(std::string_view data_const, int32_t byte_offset, std::span<uint8_t> data);

// Writes the parameter's value (or, when it is empty, its default value) over `data`. A value
// that does not convert for its type, an empty value and an unknown type write nothing.
void Put_Parameter(const TNetwork_Param& param, std::span<uint8_t> data);

enum class TValue_Problem : uint8_t {
    None,
    Does_Not_Convert,  // nothing is written (an octet string writes 0xFF for the piece)
    Does_Not_Fit,      // a number wider than its field: only its low bits are written
};

// What becomes of the text `Put_Parameter` writes for the parameter's data type. Texts always
// convert; an empty text and an unknown type are not judged.
TValue_Problem Parameter_Value_Problem(const TNetwork_Param& param);

// Whether the written text's number lies inside `allowed` (single values and "a..b" ranges,
// separated by blanks). A value that is not a number of its type, and a list of which no piece
// reads as one, are not judged.
bool Within_Allowed_Values(const TNetwork_Param& param, std::string_view allowed);
