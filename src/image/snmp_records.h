#pragma once
// The SNMP variable records at the start of bank 2: 256 read records, then 256 write
// records, 48 bytes each, always all of them whatever the number in use. The enabled rows of
// SNMP_Trap.xml fill them in file order; the records after the last one in use stay zero.
#include <array>
#include <cstdint>
#include <string>

#include "image/byte_writer.h"
#include "image/image_layout.h"
#include "snmp/snmp_rows.h"

class TGeneral_Block;
struct TWorkspace;

namespace snmp_record {

using K = TField_Kind;

inline constexpr TField Position{"Position", 0, 2, K::Number};
inline constexpr TField Start_Bit{"Start_Bit", 2, 2, K::Number};
inline constexpr TField Length_Bits{"Length_Bits", 4, 2, K::Number};
inline constexpr TField Conversion{"Conversion", 6, 1, K::Number};
inline constexpr TField Flags{"Flags", 7, 1, K::Hex};
inline constexpr TField Trap_Period{"Trap_Period", 8, 4, K::Number};
inline constexpr TField Community_Name{"Community_Name", 12, 16, K::Text};
inline constexpr TField Description{"Description", 28, 16, K::Text};
// a.b.c.d as the number a * 2^24 + b * 2^16 + c * 2^8 + d: the bytes read d, c, b, a.
inline constexpr TField Trap_Destination{"Trap_Destination", 44, 4, K::Hex};

inline constexpr std::array Fields{Position, Start_Bit, Length_Bits, Conversion, Flags,
                                   Trap_Period, Community_Name, Description, Trap_Destination};

inline constexpr uint8_t Flag_On_Change = 0x01;
inline constexpr uint8_t Flag_On_Command = 0x02;
inline constexpr uint8_t Flag_On_Timer = 0x04;
inline constexpr uint8_t Flag_Integer = 0x08;

}  // namespace snmp_record

class TSNMP_Records {
public:
    using TRecord = std::array<uint8_t, image_layout::SNMP_Record_Size>;
    using TTable = std::array<TRecord, image_layout::SNMP_Records_Per_Table>;

    // Zeroes all 512 records and both counts.
    void Reset_SNMP_Records();

    // Fills the records from the project's SNMP_Trap.xml (`files.File_SNMP_Trap`) and writes the counts and the two
    // record addresses into the general block (the addresses also without the file). A file that
    // exists but cannot be used leaves every record zero.
    // Empty on success, else a message naming the file.
    std::string Build_SNMP_Records(const TWorkspace& files, TGeneral_Block& block);

    // Writes both tables at the writer's position (24576 bytes).
    void Put_SNMP_Records(TByte_Writer& bank2) const;

    uint32_t Read_Count() const { return read_count_; }
    uint32_t Write_Count() const { return write_count_; }

    // The conversion code of a Conversion text: its place in the editor's list, 0 for anything else.
    static uint8_t Conversion_Code(const std::string& text);

private:
    TTable read_{};
    TTable write_{};
    uint32_t read_count_ = 0;
    uint32_t write_count_ = 0;
};

// One record of either table from its row; write records leave the trap fields zero.
void Put_SNMP_Record(TByte_View record, const TSNMP_Row& row, TSNMP_Table_Kind kind);
