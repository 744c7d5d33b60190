#pragma once
// The float rule every reader of floating-point texts applies: an optional sign, digits with at
// most one decimal separator ("." as description files write it, or ","), and an optional
// exponent ("e" or "E", an optional sign, digits); nothing else, not even blanks. No
// hexadecimal forms, no "inf" or "nan". The locale plays no part, so the configurator (whose
// toolkit sets the user's locale at start) and the command line read a text alike.
#include <optional>
#include <string_view>

// The value, or nothing when the text breaks the rule or lies outside the double range.
std::optional<double> Parse_Float(std::string_view text);

// The same for a single-precision field: nothing when the value lies outside the Float32 range.
std::optional<float> Parse_Float32(std::string_view text);
