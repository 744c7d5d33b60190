/*
 * Checks a text against the float rule, rewrites it into the form std::from_chars reads, then
 * converts it. normalised drops a plus sign and turns a comma separator into a point; Parse_Float
 * converts the result, and Parse_Float32 narrows that value after a range check.
 */
#include "common/float_rule.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text with its separator as "." when it follows the rule; nothing otherwise.
std::optional<std::string> normalised(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // from_chars takes a minus but no plus.
        if (text[i] == '-') out += '-';
        ++i;
    }
    bool mantissa_digits = false;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            mantissa_digits = true;
            out += c;
        } else if ((c == '.' || c == ',') && !separator) {
            separator = true;
            out += '.';
        } else {
            break;
        }
    }
    if (!mantissa_digits) return std::nullopt;
    // Example: "-1,5e+3" becomes "-1.5e+3", read as -1500; an exponent mark without digits, as in
    // "2e", is refused.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
        bool exponent_digits = false;
        for (; i < text.size() && is_digit(text[i]); ++i) {
            exponent_digits = true;
            out += text[i];
        }
        if (!exponent_digits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<double> Parse_Float(std::string_view text)
{
    const std::optional<std::string> plain = normalised(text);
    if (!plain) return std::nullopt;
    double value = 0;
    const char* last = plain->data() + plain->size();
    const auto [end, ec] = std::from_chars(plain->data(), last, value, std::chars_format::general);
    // An overflowing text such as "1e999" makes from_chars report an error, so it yields nothing
    // rather than infinity.
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> Parse_Float32(std::string_view text)
{
    const std::optional<double> value = Parse_Float(text);
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}
