// Parameter values come from hand-editable network files: any type, value and position must
// write inside the record or not at all, never crash or shift out of range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "image/parameter_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* const types[] = {"Bit",        "BitArea",    "VisibleString", "OctetString", "Integer8",
                                        "Unsigned16", "Integer32", "Unsigned64",    "Float32",     "Float64",
                                        "Date",       ""};
    if (size < 14) return 0;
    const auto i32 = [&](size_t at) {
        return static_cast<int32_t>(uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 |
                                    uint32_t{data[at + 3]} << 24);
    };
    TNetwork_Param param;
    param.DataType = types[data[0] % std::size(types)];
    param.ByteOffset = i32(1) % 64;
    param.BitOffset = i32(5);
    param.BitLength = i32(9);
    const std::string text(reinterpret_cast<const char*>(data + 13), size - 13);
    (data[0] & 0x80 ? param.DefaultValue : param.Value) = text;

    std::vector<uint8_t> record(data[13] % 32);
    Put_Constant_Data(text, param.ByteOffset, record);
    Put_Parameter(param, record);
    return 0;
}
