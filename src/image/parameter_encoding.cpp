#include "image/parameter_encoding.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <string>

#include "common/converters.h"
#include "common/number_rule.h"
#include "image/byte_writer.h"

namespace {

enum class TEncoding : uint8_t { None, Bit, BitArea, Text, Octets, Integer, Float32, Float64 };

struct TData_Type {
    std::string_view name;
    TEncoding encoding;
    size_t width = 0;  // bytes, for integers
};

constexpr std::array Data_Types{
    TData_Type{"Bit", TEncoding::Bit},
    TData_Type{"BitArea", TEncoding::BitArea},
    TData_Type{"VisibleString", TEncoding::Text},
    TData_Type{"UnicodeString8", TEncoding::Text},
    TData_Type{"61131_STRING", TEncoding::Text},
    TData_Type{"61131_WSTRING", TEncoding::Text},
    TData_Type{"OctetString", TEncoding::Octets},
    TData_Type{"OctetString_S", TEncoding::Octets},
    TData_Type{"Integer8", TEncoding::Integer, 1},
    TData_Type{"Unsigned8", TEncoding::Integer, 1},
    TData_Type{"Boolean", TEncoding::Integer, 1},
    TData_Type{"Unsigned8_S", TEncoding::Integer, 1},
    TData_Type{"Integer16", TEncoding::Integer, 2},
    TData_Type{"Unsigned16", TEncoding::Integer, 2},
    TData_Type{"Unsigned16_S", TEncoding::Integer, 2},
    TData_Type{"Integer16_S", TEncoding::Integer, 2},
    TData_Type{"Integer32", TEncoding::Integer, 4},
    TData_Type{"Unsigned32", TEncoding::Integer, 4},
    TData_Type{"Integer64", TEncoding::Integer, 8},
    TData_Type{"Unsigned64", TEncoding::Integer, 8},
    TData_Type{"Float32", TEncoding::Float32},
    TData_Type{"Float64", TEncoding::Float64},
};

TData_Type find_type(std::string_view name)
{
    for (const TData_Type& type : Data_Types)
        if (type.name == name) return type;
    return {name, TEncoding::None};
}

// Read with the running system's decimal separator; the whole text must be the number.
std::optional<double> parse_float(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// Clears the field's bits in the byte and ORs the value in; a value wider than the field is not
// cut to the field, only to the byte.
void put_bits(uint8_t& byte, uint64_t value, int32_t bit_offset, int32_t bit_length)
{
    if (bit_offset < 0 || bit_offset >= 8) return;  // the field lies outside its byte
    const uint64_t mask = bit_length <= 0 ? 0 : bit_length >= 8 ? 0xFF : (uint64_t{1} << bit_length) - 1;
    byte = static_cast<uint8_t>(byte & ~(mask << bit_offset));
    byte = static_cast<uint8_t>(byte | ((value & 0xFF) << bit_offset));
}

}  // namespace

std::optional<uint64_t> Parse_Integer64(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative && base == 10 && magnitude > (uint64_t{1} << 63)) return std::nullopt;
    return negative ? 0 - magnitude : magnitude;
}

void Put_Constant_Data(std::string_view data_const, int32_t byte_offset, std::span<uint8_t> data)
{
    int64_t position = byte_offset;
    for (size_t start = 0; start <= data_const.size();) {
        size_t comma = data_const.find(',', start);
        if (comma == std::string_view::npos) comma = data_const.size();
        const std::optional<int32_t> value = Parse_Number(data_const.substr(start, comma - start));
        if (value && *value >= 0 && *value <= 255) {
            if (position >= static_cast<int64_t>(data.size())) return;
            if (position >= 0) data[static_cast<size_t>(position)] = static_cast<uint8_t>(*value);
            ++position;
        }
        start = comma + 1;
    }
}

void Put_Parameter(const TNetwork_Param& param, std::span<uint8_t> data)
{
    const std::string& text = param.Value.empty() ? param.DefaultValue : param.Value;
    if (text.empty() || param.DataType.empty() || param.ByteOffset < 0) return;
    const auto at = static_cast<size_t>(param.ByteOffset);
    TByte_View view(data);

    const TData_Type type = find_type(param.DataType);
    switch (type.encoding) {
    case TEncoding::None: return;
    case TEncoding::Bit:
    case TEncoding::BitArea:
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
        for (size_t start = 0; start <= text.size(); ++position) {
            size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            const auto value = Parse_Integer64(Trim(std::string_view(text).substr(start, comma - start)));
            view.Put_Be(position, 1, value ? *value : 0xFF);
            start = comma + 1;
        }
        return;
    }
    case TEncoding::Integer:
        if (const auto value = Parse_Integer64(text)) view.Put_Be(at, type.width, *value);
        return;
    case TEncoding::Float32:
        if (const auto value = parse_float(text)) {
            // Beyond the single range it is infinity, said outright (the plain cast is undefined).
            const float single = std::abs(*value) > std::numeric_limits<float>::max() && std::isfinite(*value)
                                     ? (*value > 0 ? 1 : -1) * std::numeric_limits<float>::infinity()
                                     : static_cast<float>(*value);
            view.Put_Be(at, 4, std::bit_cast<uint32_t>(single));
        }
        return;
    case TEncoding::Float64:
        if (const auto value = parse_float(text)) view.Put_Be(at, 8, std::bit_cast<uint64_t>(*value));
        return;
    }
}
