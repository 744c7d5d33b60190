#pragma once
// The blocks of PROFINET context management that a connection test sends and reads: each block's
// body declared once as a table of fields after the common six-byte block header.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pnio/wire_table.h"

namespace cm_block {

enum TType : uint16_t {
    Write_Req_Header = 0x0008,
    AR_Req = 0x0101,
    IOCR_Req = 0x0102,
    Alarm_CR_Req = 0x0103,
    Expected_Submodule_Req = 0x0104,
    Release_Req = 0x0114,
    Write_Res_Header = 0x8008,
    AR_Res = 0x8101,
    IOCR_Res = 0x8102,
    Alarm_CR_Res = 0x8103,
    Module_Diff = 0x8104,
    Release_Res = 0x8114,
};

extern const TWire_Table Header;  // BlockType, BlockLength, BlockVersionHigh, BlockVersionLow
inline constexpr size_t Header_Size = 6;

// One block: its type, its body's table, and the names of the repeated fields that follow the
// body's table in the block (for naming a field the device found fault with).
struct TDefinition {
    uint16_t Type;
    std::string_view Name;
    const TWire_Table* Body;
    std::span<const std::string_view> Repeated = {};
};

extern const TDefinition AR_Block_Req;
extern const TDefinition IOCR_Block_Req;
extern const TDefinition Alarm_CR_Block_Req;
extern const TDefinition Expected_Submodule_Block_Req;
extern const TDefinition IOD_Write_Req_Header;
extern const TDefinition IOD_Release_Req;
extern const TDefinition AR_Block_Res;
extern const TDefinition IOCR_Block_Res;
extern const TDefinition Alarm_CR_Block_Res;
extern const TDefinition Module_Diff_Block;
extern const TDefinition IOD_Write_Res_Header;
extern const TDefinition IOD_Release_Res;

// The entries of a ModuleDiffBlock: per API, per module, per submodule.
extern const TWire_Table Module_Diff_API;
extern const TWire_Table Module_Diff_Module;
extern const TWire_Table Module_Diff_Submodule;

// The definition of a block type, or null.
const TDefinition* Find(uint16_t type);

// The name of the block's field at `index` as a device counts them when it reports a fault: the
// four header fields first, then the body in order, then the repeated fields. Empty when out of
// range.
std::string Field_Name(const TDefinition& block, uint32_t index);

// Appends header and body; the header's length and version 1.0 are filled in.
void Append(std::vector<uint8_t>& out, const TWire_Record& body, uint16_t type);

// One block as found in a reply.
struct TFound {
    uint16_t Type = 0;
    uint8_t Version_High = 0;
    uint8_t Version_Low = 0;
    std::span<const uint8_t> Body;
};

// Splits argument bytes into blocks; a header whose length passes the end is an error naming the
// block. Never reads past `bytes`.
std::vector<TFound> Split(std::span<const uint8_t> bytes, std::string& error);

// Reads a found block's body through its table (its trailing repeated part stays unread).
bool Read_Body(const TFound& found, TWire_Record& body, std::string& error);

}  // namespace cm_block
