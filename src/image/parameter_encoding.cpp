/*
 * Turns a parameter's text into record bytes and judges that text before it is written.
 * Put_Parameter looks the data type up in Data_Types and reads the value (or the default) through
 * parse_integer, Parse_Float or Parse_Float32. It then writes bits, text bytes, octets or
 * big-endian numbers. Parameter_Value_Problem runs the same readers to say whether the text
 * converts and fits its field, and Within_Allowed_Values compares the number with an
 * allowed-values list. The record builder calls Put_Constant_Data before the parameters, so
 * parameter values overwrite constant bytes at the same offsets.
 */
#include "image/parameter_encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <string>

#include "common/converters.h"
#include "common/float_rule.h"
#include "common/number_rule.h"
#include "image/byte_writer.h"

namespace {

// None marks a data type name that is not in Data_Types; each function here treats it as nothing
// to write and nothing to judge.
enum class TEncoding : uint8_t { None, Bit, BitArea, Text, Octets, Integer, Float32, Float64 };

struct TData_Type {
    std::string_view name;
    TEncoding encoding;
    size_t width = 0;  // bytes, for integers
    bool is_signed = false;
};

// Names match exactly and case-sensitively. Boolean and the _S variants read and write as plain
// integers of their width, so Boolean accepts 0..255.
constexpr std::array Data_Types{
    TData_Type{"Bit", TEncoding::Bit},
    TData_Type{"BitArea", TEncoding::BitArea},
    TData_Type{"VisibleString", TEncoding::Text},
    TData_Type{"UnicodeString8", TEncoding::Text},
    TData_Type{"61131_STRING", TEncoding::Text},
    TData_Type{"61131_WSTRING", TEncoding::Text},
    TData_Type{"OctetString", TEncoding::Octets},
    TData_Type{"OctetString_S", TEncoding::Octets},
    TData_Type{"Integer8", TEncoding::Integer, 1, true},
    TData_Type{"Unsigned8", TEncoding::Integer, 1},
    TData_Type{"Boolean", TEncoding::Integer, 1},
    TData_Type{"Unsigned8_S", TEncoding::Integer, 1},
    TData_Type{"Integer16", TEncoding::Integer, 2, true},
    TData_Type{"Unsigned16", TEncoding::Integer, 2},
    TData_Type{"Unsigned16_S", TEncoding::Integer, 2},
    TData_Type{"Integer16_S", TEncoding::Integer, 2, true},
    TData_Type{"Integer32", TEncoding::Integer, 4, true},
    TData_Type{"Unsigned32", TEncoding::Integer, 4},
    TData_Type{"Integer64", TEncoding::Integer, 8, true},
    TData_Type{"Unsigned64", TEncoding::Integer, 8},
    TData_Type{"Float32", TEncoding::Float32},
    TData_Type{"Float64", TEncoding::Float64},
};

// Linear search over the 22 entries; an unknown name comes back with encoding None and width 0,
// keeping the name.
TData_Type find_type(std::string_view name)
{
    for (const TData_Type& type : Data_Types)
        if (type.name == name) return type;
    return {name, TEncoding::None};
}

// An integer text as written: its sign, its magnitude and whether it was hexadecimal.
struct TInteger_Text {
    uint64_t magnitude = 0;
    bool negative = false;
    bool hex = false;

    // Gives the two's complement of the magnitude for a negative text, e.g. "-1" gives
    // 0xFFFFFFFFFFFFFFFF and "-2" gives 0xFFFFFFFFFFFFFFFE.
    uint64_t Bits() const { return negative ? 0 - magnitude : magnitude; }
    long double Value() const { return negative ? -static_cast<long double>(magnitude) : magnitude; }

    // Whether the value fits a field of `bits` bits. Hexadecimal is a bit pattern: it fits when
    // it has no more bits than the field, signed or not.
    bool Fits(unsigned bits, bool is_signed) const
    {
        // At 64 bits or more the shift would be undefined, so the mask is all ones; 0 bits gives
        // mask 0, where only zero fits.
        const uint64_t all = bits >= 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1;
        // A negative value needs a signed field and fits down to -2^(bits-1). For 8 bits, -128 has
        // magnitude-1 = 127 <= 127 and fits, while -129 does not. "-0" has magnitude 0 and goes on
        // as zero.
        if (negative && magnitude != 0) return is_signed && bits > 0 && magnitude - 1 <= all >> 1;
        // A decimal in a signed field stops at 2^(bits-1)-1, so 255 does not fit Integer8 while
        // $FF does; unsigned fields and hex take up to 2^bits-1.
        return hex || !is_signed ? magnitude <= all : magnitude <= all >> 1;
    }
};

std::optional<TInteger_Text> parse_integer(std::string_view text)
{
    TInteger_Text n;
    // The sign comes before any hex prefix, so "-$10" and "-0x10" are negative hexadecimal.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        n.negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.starts_with('$')) {
        n.hex = true;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        n.hex = true;
        text.remove_prefix(2);
    }
    // Nothing left after sign and prefix, or a second sign such as "+-5", is refused.
    if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
    // from_chars takes no prefix itself, hence the stripping above. It fails above 2^64-1, and the
    // end check refuses trailing blanks or letters.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n.magnitude, n.hex ? 16 : 10);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // A negative decimal may reach -9223372036854775808 (magnitude 2^63) but no further; a
    // negative hex text has no such bound.
    if (n.negative && !n.hex && n.magnitude > (uint64_t{1} << 63)) return std::nullopt;
    return n;
}

// The width in bits of a field of this type; 0 for the types that are not integers.
unsigned integer_bits(const TData_Type& type, int32_t bit_length)
{
    switch (type.encoding) {
    case TEncoding::Bit: return 1;
    // BitLength is clamped to one byte, so a 12-bit BitArea is judged as 8 bits and a negative
    // length as 0.
    case TEncoding::BitArea: return static_cast<unsigned>(std::clamp(bit_length, 0, 8));
    case TEncoding::Integer: return static_cast<unsigned>(8 * type.width);
    default: return 0;
    }
}

// The text that is written: the value, or the default value when the value is empty.
const std::string& written_text(const TNetwork_Param& param)
{
    // Returns a reference into param, so param must outlive the result.
    return param.Value.empty() ? param.DefaultValue : param.Value;
}

// A number of the parameter's type as a plain value, for comparing with its allowed values.
std::optional<long double> numeric_value(const TData_Type& type, std::string_view text)
{
    if (type.encoding == TEncoding::Float32 || type.encoding == TEncoding::Float64) {
        if (const auto value = Parse_Float(text)) return *value;
        return std::nullopt;
    }
    // The 8 only makes BitArea count as an integer here. Text, Octets and None return nothing, so
    // Within_Allowed_Values does not judge them.
    if (integer_bits(type, 8) == 0) return std::nullopt;
    if (const auto n = parse_integer(text)) return n->Value();
    return std::nullopt;
}

// Clears the field's bits in the byte and ORs the value in; a value wider than the field is not
// cut to the field, only to the byte.
void put_bits(uint8_t& byte, uint64_t value, int32_t bit_offset, int32_t bit_length)
{
    if (bit_offset < 0 || bit_offset >= 8) return;  // the field lies outside its byte
    // A length of 0 or less clears nothing but still ORs the value in. Example: byte 0xF0, offset
    // 2, length 2, value 1: bits 2-3 are cleared, then 1<<2 is ORed in, giving 0xF4.
    const uint64_t mask = bit_length <= 0 ? 0 : bit_length >= 8 ? 0xFF : (uint64_t{1} << bit_length) - 1;
    byte = static_cast<uint8_t>(byte & ~(mask << bit_offset));
    // Bits shifted above bit 7 are dropped by the cast.
    byte = static_cast<uint8_t>(byte | ((value & 0xFF) << bit_offset));
}

// Calls `f` with each comma-separated piece of an octet string, trimmed.
template <class F>
void for_each_octet(std::string_view text, F&& f)
{
    // The <= makes a trailing comma yield a final empty piece, so "1,2," gives three pieces and an
    // empty text gives one.
    for (size_t start = 0; start <= text.size();) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        f(Trim(text.substr(start, comma - start)));
        start = comma + 1;
    }
}

}  // namespace

std::optional<uint64_t> Parse_Integer64(std::string_view text)
{
    if (const auto n = parse_integer(text)) return n->Bits();
    return std::nullopt;
}

void Put_Constant_Data(std::string_view data_const, int32_t byte_offset, std::span<uint8_t> data)
{
    // Position is 64-bit so a negative byte_offset is stepped through. With offset -1 and "1,2,3"
    // into 2 bytes, 1 is dropped, 2 lands at 0 and 3 at 1.
    int64_t position = byte_offset;
    for (size_t start = 0; start <= data_const.size();) {
        size_t comma = data_const.find(',', start);
        if (comma == std::string_view::npos) comma = data_const.size();
        // Pieces reach Parse_Number untrimmed.
        const std::optional<int32_t> value = Parse_Number(data_const.substr(start, comma - start));
        if (value && *value >= 0 && *value <= 255) {
            // Stops at the first byte past the record instead of reading the rest of the list.
            if (position >= static_cast<int64_t>(data.size())) return;
            if (position >= 0) data[static_cast<size_t>(position)] = static_cast<uint8_t>(*value);
            ++position;
        }
        start = comma + 1;
    }
}

void Put_Parameter(const TNetwork_Param& param, std::span<uint8_t> data)
{
    const std::string& text = written_text(param);
    // A negative ByteOffset writes nothing for any type.
    if (text.empty() || param.DataType.empty() || param.ByteOffset < 0) return;
    const auto at = static_cast<size_t>(param.ByteOffset);
    TByte_View view(data);

    const TData_Type type = find_type(param.DataType);
    switch (type.encoding) {
    case TEncoding::None: return;
    case TEncoding::Bit:
    case TEncoding::BitArea:
        // Bit writes one bit at BitOffset; BitArea uses BitLength, which put_bits limits to one
        // byte. The range check is made here because data[at] is indexed directly.
        if (const auto value = Parse_Integer64(text); value && at < data.size())
            put_bits(data[at], *value, param.BitOffset, type.encoding == TEncoding::Bit ? 1 : param.BitLength);
        return;
    case TEncoding::Text: {
        const std::string bytes = Low_Bytes(text);
        view.Put_Bytes(at, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return;
    }
    case TEncoding::Octets: {
        size_t position = at;
        for_each_octet(text, [&](std::string_view piece) {
            const auto value = Parse_Integer64(piece);
            // Each piece takes one byte in order, and a piece that does not read writes 0xFF. So
            // "1,x,3" gives 01 FF 03, and a trailing comma writes one more 0xFF.
            view.Put_Be(position++, 1, value ? *value : 0xFF);
        });
        return;
    }
    case TEncoding::Integer:
        // A negative value goes out as its two's-complement pattern from Bits(), at the type's
        // width.
        if (const auto value = Parse_Integer64(text)) view.Put_Be(at, type.width, *value);
        return;
    case TEncoding::Float32:
        // The float's IEEE bit pattern is written big-endian, e.g. 1.0 gives 3F 80 00 00.
        if (const auto value = Parse_Float32(text)) view.Put_Be(at, 4, std::bit_cast<uint32_t>(*value));
        return;
    case TEncoding::Float64:
        if (const auto value = Parse_Float(text)) view.Put_Be(at, 8, std::bit_cast<uint64_t>(*value));
        return;
    }
}

TValue_Problem Parameter_Value_Problem(const TNetwork_Param& param)
{
    const std::string& text = written_text(param);
    if (text.empty()) return TValue_Problem::None;
    const TData_Type type = find_type(param.DataType);
    switch (type.encoding) {
    case TEncoding::None:
    case TEncoding::Text: return TValue_Problem::None;
    case TEncoding::Octets: {
        // An unreadable piece decides the result even after a Does_Not_Fit: "300,x" gives
        // Does_Not_Convert, while "300,1" gives Does_Not_Fit.
        TValue_Problem problem = TValue_Problem::None;
        for_each_octet(text, [&](std::string_view piece) {
            const auto n = parse_integer(piece);
            if (!n) problem = TValue_Problem::Does_Not_Convert;
            else if (!n->Fits(8, false) && problem == TValue_Problem::None) problem = TValue_Problem::Does_Not_Fit;
        });
        return problem;
    }
    case TEncoding::Float32: return Parse_Float32(text) ? TValue_Problem::None : TValue_Problem::Does_Not_Convert;
    case TEncoding::Float64: return Parse_Float(text) ? TValue_Problem::None : TValue_Problem::Does_Not_Convert;
    case TEncoding::Bit:
    case TEncoding::BitArea:
    // Bit is judged as one bit, so "2" does not fit; BitArea by its clamped BitLength; integers by
    // the type's width and sign.
    case TEncoding::Integer: {
        const auto n = parse_integer(text);
        if (!n) return TValue_Problem::Does_Not_Convert;
        return n->Fits(integer_bits(type, param.BitLength), type.is_signed) ? TValue_Problem::None
                                                                             : TValue_Problem::Does_Not_Fit;
    }
    }
    // All eight encodings return inside the switch; this return keeps every path returning a
    // value.
    return TValue_Problem::None;
}

bool Within_Allowed_Values(const TNetwork_Param& param, std::string_view allowed)
{
    const TData_Type type = find_type(param.DataType);
    const auto value = numeric_value(type, written_text(param));
    // A value that is empty or does not read for its type passes.
    if (!value) return true;
    bool judged = false;
    std::string_view rest = allowed;
    while (!rest.empty()) {
        // Pieces are split on single blanks; repeated blanks give empty pieces, which are skipped.
        const size_t blank = rest.find(' ');
        const std::string_view piece = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        if (piece.empty()) continue;
        const size_t dots = piece.find("..");
        const auto low = numeric_value(type, piece.substr(0, dots));
        // A piece without ".." is a single value, so low equals high. In "3.." the empty upper
        // text does not read, so that piece is skipped.
        const auto high = dots == std::string_view::npos ? low : numeric_value(type, piece.substr(dots + 2));
        if (!low || !high) continue;  // a piece this rule cannot read says nothing
        judged = true;
        // Example: value 7 against "1..5 10" is judged but matches nothing, so the result is
        // false; value 10 matches the second piece.
        if (*low <= *value && *value <= *high) return true;
    }
    // True only when no piece could be read.
    return !judged;
}
