#pragma once
// The number rule every reader of numbers in project and description files applies:
// optional leading spaces, optional sign, then decimal digits or a hexadecimal number
// introduced by "0x", "0X", "$", "x" or "X"; nothing may follow. Decimal values must fit
// 32-bit signed; hexadecimal values may use all 32 bits and are taken as that bit pattern.
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<int32_t> Parse_Number(std::string_view text);

inline int32_t Number_Rule(std::string_view text, int32_t parse_default)
{
    return Parse_Number(text).value_or(parse_default);
}

// The number rule without its hexadecimal forms: what an address octet may be.
inline int32_t Decimal_Number(std::string_view text, int32_t parse_default)
{
    if (text.find_first_of("xX$") != std::string_view::npos) return parse_default;
    return Number_Rule(text, parse_default);
}
